#pragma once
// Layers: full-window nodes that can take touches and keys, and the colour layer.
#include <climits>

#include "platform/engine/KeypadDispatcher.h"
#include "platform/engine/Node.h"
#include "platform/engine/TouchDispatcher.h"

namespace engine {

// A layer, the size of the window and anchored at its lower-left corner.
//
// With touch enabled it registers with the director's touch dispatcher when it enters the running
// scene (and unregisters when it leaves), by default as a targeted handler at its touch priority
// (0 unless set) that swallows what it claims; subclasses may register differently by overriding
// registerWithTouchDispatcher. The default touchBegan claims nothing.
// With the keypad enabled it receives keyBackClicked / keyMenuClicked while running.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    ENGINE_CREATE_FUNC(Layer)
    ~Layer() override;
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallows_; }
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    bool touchBegan(Touch* touch, Event* event) override;
    void touchMoved(Touch* touch, Event* event) override;
    void touchEnded(Touch* touch, Event* event) override;
    void touchCancelled(Touch* touch, Event* event) override;
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

    void onEnter() override;
    void onExit() override;
    const char* getTypeName() const override { return "Layer"; }

protected:
    Layer() = default;

private:
    void reregisterTouch();
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallows_ = true;
    bool touchRegistered_ = false;
    bool keypadRegistered_ = false;
    int touchPriority_ = 0;
};

// A layer filled with one colour and opacity.
class LayerColor : public Layer {
public:
    ENGINE_CREATE_FUNC(LayerColor)
    // Colour layer covering the window.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    // (Re-)initialises with a colour and size: a layer may be initialised again with new ones.
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    const char* getTypeName() const override { return "LayerColor"; }

protected:
    LayerColor() = default;
};

}  // namespace engine
