/*
 * Keeps a process-wide pointer to the application built last and turns the result of its launch
 * callback into an exit code.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Director.h"
#include "platform/engine/Guard.h"

namespace engine {
namespace {
Application*& current() {
    static Application* app = nullptr;
    return app;
}
}  // namespace

Application::Application() { current() = this; }

Application::~Application() {
    // A newer application may have taken the slot, and its registration must survive.
    if (current() == this) current() = nullptr;
}

Application* Application::getInstance() { return current(); }

int Application::run() {
    // Stays false unless the callback returns true, so run() then gives 1.
    bool ok = false;
    guardedCall("applicationDidFinishLaunching", [&] { ok = applicationDidFinishLaunching(); });
    launched_ = ok;
    return ok ? 0 : 1;
}

void Application::setAnimationInterval(double seconds) {
    Director::getInstance()->setAnimationInterval(seconds);
}

}  // namespace engine
