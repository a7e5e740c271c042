#pragma once
// The wait for a reply, in one place for every screen.
//
// A screen that asks the server something:
//   1. stores -1 in `RET` under each command code it requests (0 under a code it names but does not
//      request this time, which the wait then does not wait for);
//   2. covers the window: a `UtilLoading` (tag 700, z 9999 on the running scene) unless told
//      otherwise;
//   3. sends the requests in order (`SocketManager::sendMessage(body, code)`);
//   4. checks every `interval` seconds on the screen's own node (the first check one interval after
//      the send, or after `firstDelay`):
//      - no code holds -1 any more: the wait ends as Answered: the check stops, the cover goes (unless
//        `keepCoverWhenAnswered`), and the screen's callback gets the codes;
//      - some code still holds -1 and the overlay's `checkTimeout()` holds (or `maxChecks` checks have
//        run): the wait is given up (TimedOut): the check stops, "服务器连接超时！！！" is shown when
//        `timeoutNotice` is on (the 0.5 s screens; the 1.0 s screens give up silently), the cover goes
//        and the callback is told;
//      - otherwise the interval in milliseconds is added to the overlay's `elapsed`.
//   With the limit 5000 a 0.5 s wait gives up at its 12th check (6 s), a 1.0 s wait at its 7th (7 s),
//   a 0.5 s wait started at -25000 at its 62nd (31 s).
//
// A wait with `endOnException` (the login chain) also ends at a check that finds status "exception"
// true: it clears the flag, removes the cover, shows "系统异常！" and reports Exception. On the hub,
// `ReplyWait::applyServerException()` (run by the hub's 1 s check) shows "系统异常！" and pushes the
// running scene's overlay past its limit, so whatever wait is running gives up at its next check (its
// own time-out notice is dropped while the exception notice, tag 600, is up).
//
// The check runs as a timer of the owner node: it is paused while the owner is off the running scene
// and dies with it; a wait whose owner goes away before it ended takes its cover down at the next
// frame. A reply that comes after the wait ended is still handled in full by its reply handler.
//
// Usage:
//   ReplyWait::send(this, {{"x003", ""}, {"a007", "", !friendsLoaded}},
//                   [this](const ReplyWait::Result& r) {
//                       if (r.outcome != ReplyWait::Outcome::Answered) return;
//                       if (r.code("x003") != 0) UtilTips::showTip("系统异常！"); else openStats();
//                   });
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/Util/UtilLoading.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

// What covers the window during a wait.
enum class ReplyWaitCover {
    Loading,  // a UtilLoading (default tag 700, z 9999)
    Blocker,  // a BlockTouchLayer (default tag 120, z 9999), without a counter
    None,     // nothing (the caller covers the window itself)
};
struct ReplyWaitOptions {
    static constexpr int kDefaultTag = -2;
    float interval = 0.5f;        // seconds between checks (not above 0: 0.5)
    float firstDelay = 0;         // > 0: the first check comes after this delay instead
    bool timeoutNotice = true;    // "服务器连接超时！！！" when giving up
    int startElapsed = 0;         // the overlay's counter at the start
    int maxChecks = 0;            // > 0: give up after this many unanswered checks
    bool endOnException = false;  // end when status "exception" is true
    bool keepCoverWhenAnswered = false;
    ReplyWaitCover cover = ReplyWaitCover::Loading;
    engine::Node* coverParent = nullptr;  // null: the running scene
    int coverZ = 9999;
    int coverTag = kDefaultTag;  // kDefaultTag: 700 for the overlay, 120 for the blocker; -1: none
};

class ReplyWait : public engine::Ref {
public:
    enum class Outcome { Answered, TimedOut, Exception };

    struct Request {
        std::string code;
        std::string body;       // "" is sent as "{}"
        bool requested = true;  // false: RET[code] = 0, nothing sent, not waited for
    };

    struct Result {
        Outcome outcome = Outcome::Answered;
        // `RET` of every code the wait names, as found at its end.
        std::map<std::string, int> codes;
        // The overlay; still on the scene only after an answer with `keepCoverWhenAnswered`.
        UtilLoading* overlay = nullptr;
        // The code's value, -1 for a code the wait does not name.
        int code(const std::string& name) const;
        // True when every named code holds 0.
        bool allSucceeded() const;
    };
    using Callback = std::function<void(const Result&)>;

    using Cover = ReplyWaitCover;
    using Options = ReplyWaitOptions;
    static constexpr int kDefaultTag = ReplyWaitOptions::kDefaultTag;

    // The 0.5 s wait with the time-out notice (most screens).
    static Options halfSecond();
    // The 1.0 s wait that gives up silently (shop, player development, gift code, friends).
    static Options oneSecond();
    // The login steps: 0.5 s, counter from -25000 (about 31 s), ending on a server exception.
    static Options login();

    // Steps 1 to 4 above for the requests, checked on `owner`. Returns the wait (kept alive by the
    // owner's timer until it ends), or null when `owner` is null or no scene is running.
    static ReplyWait* send(engine::Node* owner, const std::vector<Request>& requests, Callback done,
                           const Options& options = Options());
    // Covers and checks for codes whose requests the caller has already sent (with their RET set).
    static ReplyWait* await(engine::Node* owner, const std::vector<std::string>& codes, Callback done,
                            const Options& options = Options());

    // The hub's rule for a reply that carried "ret" 2: when status "exception" is true, sets it to
    // false, shows "系统异常！" and sets the `elapsed` of the running scene's child with tag 700 (an
    // overlay) to 50000. True when it acted.
    static bool applyServerException();

    // Where requests go: by default the game-server link; tests and hosts may replace it (an empty
    // function restores the default).
    using Sender = std::function<void(const std::string& body, const std::string& code)>;
    static void setSender(Sender sender);

    // Ends the wait now without calling back; the cover goes.
    void cancel();
    bool isFinished() const { return finished_; }
    int checkCount() const { return checks_; }
    UtilLoading* getOverlay() const { return overlay_.get(); }
    engine::Node* getCover() const { return cover_.get(); }

    ~ReplyWait() override;

    static const char* const kTimeoutText;    // "服务器连接超时！！！"
    static const char* const kExceptionText;  // "系统异常！"
    static constexpr int kExceptionElapsed = 50000;
    static constexpr int kLoginStartElapsed = -25000;

private:
    ReplyWait(engine::Node* owner, std::vector<std::string> codes, Callback done, const Options& options);
    static ReplyWait* start(engine::Node* owner, std::vector<std::string> codes,
                            const std::vector<Request>& requests, Callback done, const Options& options);
    bool putUpCover();
    void schedule();
    void check();
    void finish();
    void removeCover();
    void deliver(Outcome outcome);

    engine::RefPtr<engine::Node> owner_;
    std::vector<std::string> codes_;
    Callback done_;
    Options options_;
    engine::RefPtr<engine::Node> cover_;
    engine::RefPtr<UtilLoading> overlay_;
    std::string key_;
    int checks_ = 0;
    bool finished_ = false;
};
