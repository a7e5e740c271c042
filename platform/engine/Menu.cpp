/*
 * Turns touches on menu items into callbacks. An item holds a callable; label and sprite items add
 * child nodes whose colour or visibility follows the item's state. A menu claims a touch that
 * begins on an enabled item, remembers the item in selected_ while tracking_ is set, swaps it as
 * the finger moves, and activates the last one when the touch ends. selected_ is a plain pointer
 * kept valid by the child list, so removing a child or leaving the scene also has to reset it.
 */
#include "platform/engine/Menu.h"

#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"

namespace engine {
namespace {

MenuCallback bind(Ref* target, SEL_MenuHandler selector) {
    // A missing target or selector gives an empty callback, which makes activate do nothing. The
    // target is captured as a plain pointer without a retain, so it must live as long as the
    // callback can still run.
    if (!target || !selector) return nullptr;
    return [target, selector](Ref* sender) { (target->*selector)(sender); };
}

}  // namespace

// ---- MenuItem ----

MenuItem::MenuItem() { anchor_ = Point(0.5f, 0.5f); }

MenuItem* MenuItem::create(MenuCallback callback) {
    auto* item = new MenuItem();
    return finishCreate(item, [&](auto* object) { return object->initWithCallback(std::move(callback)); });
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) { return create(bind(target, selector)); }

bool MenuItem::init() { return initWithCallback(nullptr); }

bool MenuItem::initWithCallback(MenuCallback callback) {
    anchor_ = Point(0.5f, 0.5f);
    callback_ = std::move(callback);
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) { callback_ = bind(target, selector); }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item or install another callback on it. Holding a reference and
    // calling a copy keeps both the item and the running callable alive until the call returns.
    RefPtr<MenuItem> keep(this);
    MenuCallback callback = callback_;
    guardedCall("menu item callback", [&] { callback(this); });
}

// ---- MenuItemLabel ----

MenuItemLabel* MenuItemLabel::create(Node* label, MenuCallback callback) {
    auto* item = new MenuItemLabel();
    return finishCreate(item,
                        [&](auto* object) { return object->initWithLabel(label, std::move(callback)); });
}

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    return create(label, bind(target, selector));
}

bool MenuItemLabel::initWithLabel(Node* label, MenuCallback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // Passing the current label again works: removal clears its parent but defers the last
    // release, so it can be added back below. Its actions and timers are dropped by the cleanup.
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label) {
        setContentSize(Size());
        return;
    }
    label->setAnchorPoint(Point(0, 0));
    label->setPosition(Point(0, 0));
    // Remembered so that enabling a disabled item can bring the label's own colour back.
    enabledColor_ = label->getColor();
    addChild(label);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* ttf = dynamic_cast<LabelTTF*>(label_)) {
        ttf->setString(text);
    } else if (auto* bm = dynamic_cast<LabelBMFont*>(label_)) {
        bm->setString(text);
    } else {
        return;
    }
    // The item's size is a copy, not a link to the label, so it has to be taken again after the
    // text changes or the touch area would keep the old width.
    setContentSize(label_->getContentSize());
}

std::string MenuItemLabel::getString() const { return label_ ? label_->getDescriptionText() : std::string(); }

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts only on a real change of state. Without this test, disabling twice would save the
    // disabled colour as the enabled one, and the label would stay grey after being enabled.
    // Reading the colour at the moment of disabling also picks up changes made since setLabel.
    if (isEnabled() != enabled && label_) {
        if (!enabled) {
            enabledColor_ = label_->getColor();
            label_->setColor(disabledColor_);
        } else {
            label_->setColor(enabledColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    auto* item = new MenuItemSprite();
    return finishCreate(item, [&](auto* object) {
        return object->initWithImages(normal, selected, disabled, std::move(callback));
    });
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    return create(normal, selected, disabled, bind(target, selector));
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, MenuCallback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// The slot is a reference to one of the three image members, so assigning it changes the item
// itself. The refresh at the end is needed because a new or missing image can change which one has
// to be shown.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // The touch area follows the normal image alone; a larger selected or disabled image does not
    // widen it.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

// The selected image needs an enabled item. A disabled item without a disabled image therefore
// shows the normal one even while its selected flag is set.
Node* MenuItemSprite::currentImage() const {
    if (!isEnabled() && disabled_) return disabled_;
    if (isEnabled() && isSelected() && selectedImage_) return selectedImage_;
    return normal_;
}

void MenuItemSprite::updateImages() {
    Node* shown = currentImage();
    for (Node* image : {normal_, selectedImage_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

void MenuItemSprite::selected() {
    // The base call stores the flag that currentImage reads, so it has to come before the refresh.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

std::string MenuItemSprite::getPictureName() const {
    Node* shown = currentImage();
    return shown ? shown->getPictureName() : std::string();
}

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuCallback callback) {
    auto* item = new MenuItemImage();
    Node* n = Sprite::create(normal);
    // An empty name leaves the slot null instead of building a sprite, and currentImage then falls
    // back to the normal picture.
    Node* s = selected.empty() ? nullptr : Sprite::create(selected);
    Node* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    return finishCreate(item,
                        [&](auto* object) { return object->initWithImages(n, s, d, std::move(callback)); });
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     MenuCallback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Ref* target, SEL_MenuHandler selector) {
    return create(normal, selected, disabled, bind(target, selector));
}

// ---- Menu ----

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return finishCreate(menu, [&](auto* object) { return object->initWithArray(items); });
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    // The menu sits at the window's centre with its origin there: items are placed around it.
    Size win = Director::getInstance()->getWinSize();
    // With the anchor ignored, the position places the local origin rather than the anchor. In an
    // 800 by 600 window the position is (400, 300), so an item at (0, 0) appears in the centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Point(win.width / 2, win.height / 2));
    setTouchPriority(kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    // Null entries still use up a number, so z equals the place in the list: {a, null, b} gives a
    // 0 and b 2. Later items lie in front and win where items overlap.
    int z = 0;
    for (MenuItem* item : items) {
        if (item) addChild(item, z);
        ++z;
    }
    return true;
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding cancels the extra one added after the last item. Three items
    // 20 high with padding 5 give 70, so the top edge is at 35 and the centres land at 25, 0 and
    // -25. The positions are centres because items are anchored in their middle.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // The same scheme from left to right: widths 30 and 50 with padding 10 give 90, so the row
    // starts at -45 and the centres land at -30 and 20.
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                       isSwallowsTouches());
}

MenuItem* Menu::itemForTouch(const Point& world) {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {  // topmost first
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isEnabled() && item->hitTest(world)) return item;
    }
    return nullptr;
}

Node* Menu::touchTargetAt(const Point& world) {
    // Refusing while tracking_ is set limits the menu to one touch at a time: a second finger is
    // not claimed and cannot disturb the current selection.
    if (tracking_ || !enabled_ || !isRunning() || !isVisibleInTree()) return nullptr;
    return itemForTouch(world);
}

bool Menu::touchBegan(Touch* touch, Event*) {
    auto* item = dynamic_cast<MenuItem*>(touchTargetAt(touch->getLocation()));
    if (!item) return false;
    selected_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    // Asks itemForTouch directly, since touchTargetAt returns null during tracking. Off the items
    // this yields null, so lifting the finger there activates nothing, while sliding back selects
    // again.
    MenuItem* item = itemForTouch(touch->getLocation());
    if (item == selected_) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

void Menu::touchEnded(Touch*, Event*) {
    if (!tracking_) return;
    // The menu's state is reset before the callback runs, because the callback may remove the
    // item, leave the scene or drop the menu. The local references keep menu and item alive until
    // this method returns. The end position is not tested again; the last move decides.
    tracking_ = false;
    RefPtr<Menu> keep(this);
    MenuItem* item = selected_;
    selected_ = nullptr;
    if (item) {
        RefPtr<MenuItem> keepItem(item);
        item->unselected();
        item->activate();
    }
}

void Menu::touchCancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    if (selected_) selected_->unselected();
    selected_ = nullptr;
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == selected_) {
        // Prevents a dangling pointer when an item goes away under the finger. tracking_ stays
        // set, so the same touch can still move on to another item.
        selected_ = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::onExit() {
    // If the menu left the scene in mid-touch with tracking_ still set, touchTargetAt would refuse
    // new touches after the menu's return.
    if (tracking_) {
        if (selected_) selected_->unselected();
        selected_ = nullptr;
        tracking_ = false;
    }
    Layer::onExit();
}

}  // namespace engine
