/*
 * Builds the common pieces of modal pop-ups and handles their clicks and their removal. A pop-up
 * is first made modal by setUpModal, then gets its panel, texts and a ButtonPair. The pair stores
 * the caller's handlers but does not run them: its clicks go to the onOk and onCancel callbacks
 * given to build, and runHandler tells whoever calls it whether there was a handler to run.
 * SwallowingLayer blocks touches in a different way, by registering itself with the touch
 * dispatcher.
 */
#include "Classes/Util/PopupParts.h"

#include <exception>

#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/TouchDispatcher.h"

namespace popup {

namespace {
const char* const kFont = "fonts/font.ttf";
}

// A null target or member function yields an empty Handler, which runHandler answers with false,
// instead of a call through null. The lambda holds the bare target pointer and does not extend its
// life.
Handler bind(engine::Ref* target, engine::SEL_CallFunc handler) {
    if (target == nullptr || handler == nullptr) return Handler();
    return [target, handler] { (target->*handler)(); };
}

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Point windowCentre() {
    engine::Size size = windowSize();
    return engine::Point(size.width / 2, size.height / 2);
}

ui::Layout* dimmingPanel(uint8_t opacity) {
    ui::Layout* dim = ui::Layout::createColorPanel(engine::Color4B(0, 0, 0, opacity), windowSize());
    // Anchor and position are both the centre, so the panel covers the window exactly: at 720 x
    // 1200 it sits on (360, 600) and reaches from 0 to 720 and from 0 to 1200.
    dim->setAnchorPoint(engine::Point(0.5f, 0.5f));
    dim->setPosition(windowCentre());
    dim->setTouchEnabled(true);
    return dim;
}

void setUpModal(ui::Layout* popup, int priority) {
    popup->setTouchEnabled(true);
    popup->setTouchPriority(priority);
    popup->setContentSize(windowSize());
    popup->setZOrder(9000);
    // Siblings of the dimming panel need a z order above 9000 to be sure of showing in front of
    // it; the buttons and tip texts here use 9001 within their own parents.
    popup->addChild(dimmingPanel(200), 9000);
}

ui::Layout* imagePanel(const std::string& picture, const engine::Size& size) {
    ui::Layout* panel = ui::Layout::createImagePanel(picture, ui::TextureResType::Local, size);
    panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return panel;
}

ui::Button* button(ButtonColour colour, const std::string& title, float fontSize) {
    bool green = colour == ButtonColour::Green;
    ui::Button* b = ui::Button::create(green ? "btn_green.png" : "btn_red.png",
                                       green ? "btn_green_clicked.png" : "btn_red_clicked.png",
                                       "btn_black.png", ui::TextureResType::Plist);
    b->setTitleFontSize(fontSize);
    b->setTitleFontName(kFont);
    b->setTitleText(title);
    b->enableTitleShadow(engine::Size(2, 2), 0.1f, 0.1f);
    return b;
}

ui::Layout* tipPanel() {
    ui::Layout* panel = imagePanel("bg_tips_pop.png", engine::Size(680, 480));
    panel->setPosition(windowCentre());
    return panel;
}

ui::Label* addTipTitle(ui::Layout* panel, const std::string& text) {
    ui::Label* title = ui::Label::create(text, kFont, 50);
    title->setColor(engine::Color3B::white());
    title->setAnchorPoint(engine::Point(0.5f, 1.0f));
    title->setPosition(engine::Point(341, 455));
    panel->addChild(title, 9001);
    return title;
}

ui::Label* addTipMessage(ui::Layout* panel, const std::string& text) {
    ui::Label* message = ui::Label::create(text, kFont, 35);
    message->setTextAreaSize(engine::Size(600, 220));
    message->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    message->setTextVerticalAlignment(engine::TextVAlignment::Center);
    message->setColor(engine::Color3B::white());
    message->setPosition(engine::Point(340, 240));
    panel->addChild(message, 9001);
    return message;
}

// True means that a handler was present, not that it succeeded: an exception is logged and ends
// here, so it does not reach the click code. `what` only labels the log line.
bool runHandler(const Handler& handler, const char* what) {
    if (!handler) return false;
    try {
        handler();
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "%s: the button handler failed: %s", what, e.what());
    } catch (...) {
        engine::logf(engine::LogLevel::Error, "%s: the button handler failed", what);
    }
    return true;
}

void close(engine::Node* popup, engine::Node* panel) {
    engine::RefPtr<engine::Node> keep(popup);  // alive to the end of this call
    // The panel is emptied before the pop-up's children go, because that next step may release the
    // panel itself and leave the pointer dangling. `popup` must not be null, while `panel` may be.
    if (panel != nullptr) panel->removeAllChildrenWithCleanup(true);
    popup->removeAllChildrenWithCleanup(true);
    popup->removeFromParentAndCleanup(true);
}

// Both callbacks must be set, as the click listeners call them without a test and an empty
// std::function throws. They are copied into the listeners, so the caller's own objects need not
// live on.
void ButtonPair::build(engine::Node* parent, float fontSize, const engine::Point& okAt,
                       const engine::Point& cancelAt, std::function<void()> onOk,
                       std::function<void()> onCancel) {
    ok = button(ButtonColour::Green, "确定", fontSize);
    ok->addClickListener([onOk](ui::Widget*) { onOk(); });
    ok->setPosition(okAt);
    parent->addChild(ok, 9001);
    cancel = button(ButtonColour::Red, "取消", fontSize);
    cancel->addClickListener([onCancel](ui::Widget*) { onCancel(); });
    cancel->setPosition(cancelAt);
    parent->addChild(cancel, 9001);
}

// The handler is stored even when the button has been removed; only the caption needs a live
// button.
void ButtonPair::setOk(const std::string& text, Handler handler) {
    if (ok != nullptr) ok->setTitleText(text);
    okHandler = std::move(handler);
}

void ButtonPair::setCancel(const std::string& text, Handler handler) {
    if (cancel != nullptr) cancel->setTitleText(text);
    cancelHandler = std::move(handler);
}

void ButtonPair::hide(bool hidden, const engine::Point& centre) {
    // A reference to the member, so that setting it to null below clears `ok` or `cancel` itself
    // and later setOk or setCancel calls skip the removed button. Calling hide with true and then
    // with false removes both buttons.
    ui::Button*& removed = hidden ? ok : cancel;
    ui::Button* kept = hidden ? cancel : ok;
    if (removed != nullptr) {
        removed->removeFromParentAndCleanup(true);
        removed = nullptr;
    }
    if (kept != nullptr) kept->setPosition(centre);
}

bool SwallowingLayer::initSwallowing(const engine::Color4B& colour, const engine::Size& size, int priority) {
    if (!engine::LayerColor::initWithColor(colour, size.width, size.height)) return false;
    // The priority is set before touch is switched on, because registerWithTouchDispatcher reads
    // it when it registers the layer.
    setTouchPriority(priority);
    setTouchEnabled(true);
    return true;
}

void SwallowingLayer::registerWithTouchDispatcher() {
    // The last argument asks for swallowing: a touch this layer claims is not passed on to
    // delegates with a higher priority number.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(),
                                                                               true);
}

// Claiming every touch wherever it lands is what makes the swallowing total; returning false would
// let the touch through to what lies beneath.
bool SwallowingLayer::touchBegan(engine::Touch*, engine::Event*) { return true; }

void SwallowingLayer::touchMoved(engine::Touch*, engine::Event*) {}

void SwallowingLayer::touchEnded(engine::Touch*, engine::Event*) {}

}  // namespace popup
