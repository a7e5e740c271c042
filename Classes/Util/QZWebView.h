#pragma once
// The game's side of the activity's web views: the rectangular web view of the guide page and the
// notice panel shown after the daily sign-in. Rectangles are given in design units of the 720 x 1200
// frame and reach the activity in pixels of the GL view's frame. Every call is fire-and-forget; the
// activity reports a closed web view or closed notices through its native callbacks.
#include <map>
#include <string>

#include "platform/engine/Node.h"

class QZWebView : public engine::Node {
public:
    QZWebView() = default;
    bool init() override { return true; }

    // "displayWebView" with the scaled rectangle, n unchanged and the address.
    void showWebView(float x, float y, float w, float h, int n, const std::string& url);
    // "hiddenWebView" when hidden, else "showWebView".
    void setHidden(bool hidden);
    void loadUrl(const std::string& url);
    void removeWebView();

    // "displayNotificationWebView" with the scaled rectangle.
    static void displayNotificationWebView(float x, float y, float w, float h);
    // "setNotices" with the map (keys "0", "1", ...; values "title,url").
    static void setNotices(const std::map<std::string, std::string>& notices);
    static void showNotification();

    // A design x or width in pixels of a frame `frameWidth` wide (and the same for y or height with
    // the frame's height): the design value truncated, scaled in single precision, truncated.
    static int scaleX(float designX, float frameWidth);
    static int scaleY(float designY, float frameHeight);
};
