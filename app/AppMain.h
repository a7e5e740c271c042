#pragma once
// The library's way in, independent of JNI: the renderer's start hook and the two activity
// callbacks. The JNI entry points call these; the Linux host calls them directly.
namespace appmain {

// The renderer's GL surface is ready. The first call sets the view's frame size and creates and runs
// the application (which runs its launch hook once). A later call means the GL context was
// re-created after a return from the background: the GL state is reloaded and
// "event_come_to_foreground" is posted; the application is not created again.
void rendererStarted(int width, int height);

// The activity's web view closed: stores 1 under "WebViewRemoved" in RET at the next frame.
void webViewRemoved();
// The activity's notice panel closed: sets status "signReceived" and "canExit" at the next frame.
void notificationDone();

// Whether the application has been created by the start hook.
bool isStarted();

// Forgets the application, so that the next start hook launches a new one (tests only).
void resetForTests();

}  // namespace appmain
