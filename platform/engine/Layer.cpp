/*
 * Connects a node to the touch and keypad dispatchers for the time it is running, and adds a
 * variant filled with a colour. Whether input is wanted and whether the layer is registered are
 * kept as separate flags: the setters record the wish and act at once on a running layer,
 * onEnter() registers what is wanted, and onExit() takes it back but keeps the wish for the next
 * entry.
 */
#include "platform/engine/Layer.h"

#include "platform/engine/Director.h"

namespace engine {
namespace {
TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }
KeypadDispatcher* keys() { return Director::getInstance()->getKeypadDispatcher(); }
}  // namespace

Layer::~Layer() {
    // The dispatchers are left holding no pointer to a destroyed layer, even if onExit() did not
    // run. The dispatcher is called directly, since an override in a subclass is out of reach by
    // now.
    if (touchRegistered_) touches()->removeDelegate(this);
    if (keypadRegistered_) keys()->removeDelegate(this);
}

bool Layer::init() {
    setAnchorPoint(Point(0, 0));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // A layer that is not running just keeps the flag, and onEnter() registers it later.
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    } else {
        unregisterWithTouchDispatcher();
    }
}

// A registered layer registers again with its new settings (and counts as registered last).
void Layer::reregisterTouch() {
    if (!touchRegistered_) return;
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
    // Unregistering cleared the flag, so it has to be set again, or onExit() would leave the layer
    // registered.
    touchRegistered_ = true;
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reregisterTouch();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallows_ == swallows) return;
    swallows_ = swallows;
    reregisterTouch();
}

// Priority and swallowing are handed over at registration, which is why changing either on a
// registered layer goes through reregisterTouch().
void Layer::registerWithTouchDispatcher() { touches()->addTargetedDelegate(this, touchPriority_, swallows_); }

void Layer::unregisterWithTouchDispatcher() {
    touches()->removeDelegate(this);
    touchRegistered_ = false;
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        keys()->addDelegate(this);
        keypadRegistered_ = true;
    } else {
        keys()->removeDelegate(this);
        keypadRegistered_ = false;
    }
}

bool Layer::touchBegan(Touch*, Event*) { return false; }
void Layer::touchMoved(Touch*, Event*) {}
void Layer::touchEnded(Touch*, Event*) {}
void Layer::touchCancelled(Touch*, Event*) {}

void Layer::onEnter() {
    // The second flag keeps a layer that is already registered from being added twice.
    if (touchEnabled_ && !touchRegistered_) {
        registerWithTouchDispatcher();
        touchRegistered_ = true;
    }
    if (keypadEnabled_ && !keypadRegistered_) {
        keys()->addDelegate(this);
        keypadRegistered_ = true;
    }
    Node::onEnter();
}

void Layer::onExit() {
    if (touchRegistered_) unregisterWithTouchDispatcher();
    if (keypadRegistered_) {
        keys()->removeDelegate(this);
        keypadRegistered_ = false;
    }
    Node::onExit();
}

// ---- LayerColor ----

LayerColor* LayerColor::create(const Color4B& color) {
    return finishCreate(new LayerColor(), [&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return finishCreate(new LayerColor(),
                        [&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

// Without a size the layer covers the director's window size as it is at this moment.
bool LayerColor::initWithColor(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Named with its class because the virtual init() leads back here. It also sets the content
    // size to the window's, so the requested size has to be set after it.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    // The alpha goes into the node's opacity: Color4B(255, 0, 0, 128) becomes colour (255, 0, 0)
    // with opacity 128.
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

}  // namespace engine
