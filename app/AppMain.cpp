/*
 * Turns the renderer's start and the activity's callbacks into engine work. The first start
 * creates and runs the single application; later ones only restore GL state. The two callbacks
 * pass their writes to the director's scheduler, so `RET` and `status` change on the main thread
 * and not on the calling one.
 */
#include "app/AppMain.h"

#include <memory>

#include "app/GameApplication.h"
#include "app/Global.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Texture.h"

namespace appmain {

namespace {

// The application lives for the process once the first start hook has made it.
std::unique_ptr<GameApplication>& application() {
    static std::unique_ptr<GameApplication> app;
    return app;
}

void inMainThread(std::function<void()> fn) {
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(std::move(fn));
}

}  // namespace

void rendererStarted(int width, int height) {
    engine::Director* director = engine::Director::getInstance();
    if (application()) {
        // The GL context was re-created: everything the old context held is loaded again.
        director->reloadShaders();
        director->resetDrawState();
        engine::TextureCache::getInstance()->reloadAllTextures();
        // Posted once shaders and textures are reloaded, so observers can count on both.
        engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground", nullptr);
        director->setGLDefaultValues();
        return;
    }
    // The frame size must be in place before `run`, because the launch hook fits the design
    // resolution to this view and derives `gameScale` from it.
    director->getOpenGLView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    application() = std::make_unique<GameApplication>();
    application()->run();
}

void webViewRemoved() {
    engine::log(engine::LogLevel::Info, "WebViewRemove from jni");
    inMainThread([] { RET["WebViewRemoved"] = 1; });
}

void notificationDone() {
    engine::log(engine::LogLevel::Info, "NotificationDone from jni");
    inMainThread([] {
        // Both flags are set in one queued function, so main-thread code does not see one without
        // the other.
        status["signReceived"] = true;
        status["canExit"] = true;
    });
}

bool isStarted() { return application() != nullptr; }

void resetForTests() { application().reset(); }

}  // namespace appmain
