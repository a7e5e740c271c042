#pragma once
// Parts the modal pop-ups of the UI kit share: the window's size and centre, the full-window dimming
// panel that swallows every touch outside a pop-up's buttons, the green and red buttons, the way a
// caller's button handler is held, and the pop-ups' z orders, tags and touch priorities.
//
// Touch priorities (lower is asked first): the exit pop-up INT_MIN, `UtilTips::showTip` notices and
// the loading overlay INT_MIN + 1, tips and the touch blocker -128, widget layouts 0.
#include <climits>
#include <functional>
#include <string>

#include "platform/engine/Action.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

namespace popup {

constexpr int kExitPriority = INT_MIN;
constexpr int kNoticePriority = INT_MIN + 1;
constexpr int kLoadingPriority = INT_MIN + 1;
constexpr int kTipPriority = -128;
constexpr int kBlockerPriority = -128;

// z orders and tags on the running scene.
constexpr int kTipZ = 9999;
constexpr int kNoticeTag = 600;  // the one notice of `UtilTips::showTip`, and the exit pop-up
constexpr int kDialogZ = 9000;
constexpr int kDialogTag = 2;
constexpr int kLoadingZ = 9999;
constexpr int kLoadingTag = 700;
constexpr int kBlockerZ = 9999;
constexpr int kBlockerTag = 120;

// A caller's handler for a pop-up button. The screens give "target + member function" pairs
// (`callfunc_selector(Screen::onOk)`); a plain function serves as well. An empty handler means the
// button closes its pop-up. The target is not retained: it must outlive the pop-up or remove it first.
using Handler = std::function<void()>;
// Empty when the target or the member function is null.
Handler bind(engine::Ref* target, engine::SEL_CallFunc handler);

// The design window (720 x 1200) and its centre.
engine::Size windowSize();
engine::Point windowCentre();

// A window-sized black panel of the given opacity, touch-enabled, anchored at its centre on the
// window's centre: inside a pop-up it claims every touch that no button takes.
ui::Layout* dimmingPanel(uint8_t opacity);

// The common start of a modal pop-up: touch on at `priority`, the window's size, z 9000, and the
// dimming panel (black, opacity 200) at z 9000.
void setUpModal(ui::Layout* popup, int priority);

// A panel of the given size and background picture, anchored at its centre.
ui::Layout* imagePanel(const std::string& picture, const engine::Size& size);

// The pop-ups' buttons: green ("btn_green.png", pressed "btn_green_clicked.png") or red ("btn_red.png",
// "btn_red_clicked.png"), disabled "btn_black.png", frames of the button sheet; the title in
// "fonts/font.ttf" at the given size with the shadow offset (2, 2), opacity 0.1, blur 0.1.
enum class ButtonColour { Green, Red };
ui::Button* button(ButtonColour colour, const std::string& title, float fontSize);

// The 680 x 480 panel of the tips and the exit pop-up ("bg_tips_pop.png"), centred on the window.
ui::Layout* tipPanel();
// Its title: size 50, white, anchored at its top centre at (341, 455), z 9001 in the panel.
ui::Label* addTipTitle(ui::Layout* panel, const std::string& text);
// Its message: size 35, white, a 600 x 220 box centred both ways at (340, 240), z 9001 in the panel.
ui::Label* addTipMessage(ui::Layout* panel, const std::string& text);

// Runs a button's handler when there is one (true), else false.
bool runHandler(const Handler& handler, const char* what);

// Takes a pop-up down: removes every child of its panel and of the pop-up (with cleanup), then the
// pop-up from its parent.
void close(engine::Node* popup, engine::Node* panel);

// The OK (green, "确定") and Cancel (red, "取消") buttons of a pop-up with the caller's handlers.
struct ButtonPair {
    ui::Button* ok = nullptr;      // null once removed
    ui::Button* cancel = nullptr;  // null once removed
    Handler okHandler;
    Handler cancelHandler;

    // Adds both buttons to `parent` at z 9001; their clicks call onOk and onCancel.
    void build(engine::Node* parent, float fontSize, const engine::Point& okAt, const engine::Point& cancelAt,
               std::function<void()> onOk, std::function<void()> onCancel);
    // A button's caption and handler.
    void setOk(const std::string& text, Handler handler);
    void setCancel(const std::string& text, Handler handler);
    // hidden: OK is removed and Cancel moves to `centre`; otherwise Cancel is removed and OK moves.
    void hide(bool hidden, const engine::Point& centre);
};

// A colour layer that claims and swallows every touch at a fixed priority (its moved and ended steps
// do nothing): the base of the loading overlay and the touch blocker.
class SwallowingLayer : public engine::LayerColor {
public:
    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;
    engine::Node* touchTargetAt(const engine::Point&) override { return this; }

protected:
    // Colour and size of the layer, and the priority it takes touches at.
    bool initSwallowing(const engine::Color4B& colour, const engine::Size& size, int priority);
};

}  // namespace popup
