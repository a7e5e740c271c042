/*
 * Passes web view requests to the Android activity as void calls, each named by a method string
 * and a JNI signature. The two calls that take a rectangle first read the GL view's frame size,
 * then scale x and width by its width and y and height by its height. The others forward their
 * arguments as they are. Nothing is remembered between calls, and a failed call shows up as a
 * logged warning, not as a return value.
 */
#include "Classes/Util/QZWebView.h"

#include <vector>

#include "platform/android/ActivityBridge.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Log.h"

namespace {

constexpr float kDesignWidth = 720.0f;
constexpr float kDesignHeight = 1200.0f;

// Calls the activity's instance method; a method the activity lacks is logged and nothing happens.
void callActivity(const std::string& method, const std::string& signature,
                  const std::vector<android::JavaArg>& args = {}) {
    if (!android::ActivityBridge::callActivityVoid(method, signature, args))
        engine::logf(engine::LogLevel::Warn, "jni:%s 函数不存在", method.c_str());
}

// Without a GL view the design size stands in for the frame, so the scale is 1 and whole design
// values pass through unchanged.
engine::Size frameSize() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    return view ? view->getFrameSize() : engine::Size(kDesignWidth, kDesignHeight);
}

// Both casts cut toward zero: 719.9 on a frame 1080 wide becomes 719, then 719 * 1080 / 720 =
// 1078.5, which gives 1078.
int scaled(float design, float frame, float designExtent) {
    const float whole = static_cast<float>(static_cast<int>(design));
    return static_cast<int>(whole * frame / designExtent);
}

}  // namespace

int QZWebView::scaleX(float designX, float frameWidth) { return scaled(designX, frameWidth, kDesignWidth); }

int QZWebView::scaleY(float designY, float frameHeight) {
    return scaled(designY, frameHeight, kDesignHeight);
}

void QZWebView::showWebView(float x, float y, float w, float h, int n, const std::string& url) {
    const engine::Size frame = frameSize();
    // The signature's five I's are the four scaled values and `n`, in the order of the argument
    // list; change both together.
    callActivity("displayWebView", "(IIIIILjava/lang/String;)V",
                 {scaleX(x, frame.width), scaleY(y, frame.height), scaleX(w, frame.width),
                  scaleY(h, frame.height), n, url});
}

void QZWebView::setHidden(bool hidden) {
    if (hidden)
        callActivity("hiddenWebView", "()V");
    else
        callActivity("showWebView", "()V");
}

void QZWebView::loadUrl(const std::string& url) { callActivity("loadUrl", "(Ljava/lang/String;)V", {url}); }

void QZWebView::removeWebView() { callActivity("removeWebView", "()V"); }

void QZWebView::displayNotificationWebView(float x, float y, float w, float h) {
    const engine::Size frame = frameSize();
    engine::logf(engine::LogLevel::Info, "jni:%f, %f", frame.width, frame.height);
    callActivity(
        "displayNotificationWebView", "(IIII)V",
        {scaleX(x, frame.width), scaleY(y, frame.height), scaleX(w, frame.width), scaleY(h, frame.height)});
}

void QZWebView::setNotices(const std::map<std::string, std::string>& notices) {
    callActivity("setNotices", "(Ljava/util/Map;)V", {notices});
}

void QZWebView::showNotification() { callActivity("showNotification", "()V"); }
