#pragma once
// The loading overlay a screen puts up while it waits for a reply: a black colour layer at opacity
// 100 over the window, with a spinner ("progress_1.png" to "progress_8.png", 0.1 s a frame, scale 2,
// at the window's centre). It claims and swallows every touch at priority INT_MIN + 1: while it is up
// only the exit pop-up and a `showTip` notice added after it are asked before it.
//
// It also carries the wait's counter: the waiting check adds its interval in milliseconds to
// `elapsed` while no reply is in, and gives up once `checkTimeout()` holds. `elapsed` may be set
// negative to lengthen a wait (-25000 for the login steps) or past the limit to end it at the next
// check (the hub's exception rule sets 50000). See ReplyWait for the wait itself.
#include "Classes/Util/PopupParts.h"
#include "platform/engine/Sprite.h"

class UtilLoading : public popup::SwallowingLayer {
public:
    ENGINE_CREATE_FUNC(UtilLoading)
    bool init() override;

    // True when `elapsed` > `timeout` (strictly).
    bool checkTimeout() const { return elapsed > timeout; }

    engine::Sprite* getSpinner() const { return spinner_; }
    const char* getTypeName() const override { return "UtilLoading"; }

    static constexpr int kDefaultTimeout = 5000;

    // Milliseconds waited so far.
    int elapsed = 0;
    // The limit `checkTimeout` compares with.
    int timeout = kDefaultTimeout;

protected:
    UtilLoading() = default;

private:
    engine::Sprite* spinner_ = nullptr;
};
