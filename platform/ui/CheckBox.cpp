/*
 * Keeps the check box's five picture names and its selected flag, and works out which background
 * and cross apply from the enabled, bright, highlighted and selected states each time they are
 * asked for. A released touch flips the flag, tells the listener, then runs the base widget's
 * release handling.
 */
#include "platform/ui/CheckBox.h"

#include "platform/ui/Layout.h"

namespace ui {

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
    CheckBox* box = create();
    if (box) box->loadTextures(background, "", cross, "", "", type);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    background_ = background;
    backgroundSelected_ = backgroundSelected;
    cross_ = cross;
    backgroundDisabled_ = backgroundDisabled;
    crossDisabled_ = crossDisabled;
    type_ = type;
    engine::Size size = pictureSize(background_, type_);
    // An empty background name gives a zero size, so a box made of a cross alone takes its size
    // from the cross.
    if (size.width <= 0) size = pictureSize(cross_, type_);
    engine::Node::setContentSize(size);
}

const std::string& CheckBox::getCurrentBackground() const {
    // Disabled or dimmed outranks selected, but only when that picture was given. A disabled,
    // selected box without a disabled picture falls through to the selected background, then to
    // the plain one.
    if ((!isEnabled() || !isBright()) && !backgroundDisabled_.empty()) return backgroundDisabled_;
    if ((isHighlighted() || selected_) && !backgroundSelected_.empty()) return backgroundSelected_;
    return background_;
}

std::string CheckBox::getCurrentCross() const {
    if (!selected_) return std::string();
    if ((!isEnabled() || !isBright()) && !crossDisabled_.empty()) return crossDisabled_;
    return cross_;
}

void CheckBox::releaseUpEvent() {
    // Flipped before the report, so a listener that asks the box for its state reads the new
    // value.
    selected_ = !selected_;
    if (eventListener_) {
        // The copy keeps the running function alive if the handler installs another listener on
        // this box.
        EventListener listener = eventListener_;
        engine::RefPtr<CheckBox> self(this);
        CheckBoxEventType type = selected_ ? CheckBoxEventType::Selected : CheckBoxEventType::Unselected;
        guard("check box", [&] { listener(this, type); });
    }
    Widget::releaseUpEvent();
}

}  // namespace ui
