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
//      - no code holds -1 any more: the wait ends as Answered: the check stops, the screen's callback
//        gets the codes with the cover still up, and then the cover goes (unless
//        `keepCoverWhenAnswered`, or the callback went on with `goOn`);
//      - some code still holds -1 and the overlay's `checkTimeout()` holds (or `maxChecks` checks have
//        run): the wait is given up (TimedOut): the check stops, "服务器连接超时！！！" is shown when
//        `timeoutNotice` is on (the 0.5 s screens; the 1.0 s screens give up silently), the cover goes
//        and the callback is told;
//      - otherwise the interval in milliseconds is added to the overlay's `elapsed`.
//   With the limit 5000 a 0.5 s wait gives up at its 12th check (6 s), a 1.0 s wait at its 7th (7 s),
//   a 0.5 s wait started at -25000 at its 62nd (31 s).
//
// Two requests under one cover: the callback of an answered wait may call `goOn` on the wait (it is
// in the result) with the next requests. The cover stays up, the next requests are sent and the same
// wait checks again every interval, now for the codes of both stages, and the next callback gets the
// codes of both. The overlay's counter either goes on from where it is (`Counter::Kept`: one limit for
// both stages together) or starts again (`Counter::Restarted`: from `startElapsed`, the check count
// from 0). A stage that is not answered gives up as any wait does.
//
// A callback that throws while handling an answer ends the wait as a failure: a stage it started is
// stopped, the cover goes (even with `keepCoverWhenAnswered`), `failureTip` is shown ("系统异常！"
// unless the screen names its own; none when empty), and the callback is called once more with
// Outcome::Failed so that the screen can make itself usable again (what that call throws is logged).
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
//
//   // A claim, then the refreshed list under the same overlay and the same time limit:
//   ReplyWait::send(this, {{"x002", body}}, [this](const ReplyWait::Result& claim) {
//       if (claim.outcome != ReplyWait::Outcome::Answered) return;
//       if (claim.code("x002") != 0) { UtilTips::showTip(...); return; }
//       claim.wait->goOn({{"x001", ""}}, [this](const ReplyWait::Result& list) {
//           if (list.outcome == ReplyWait::Outcome::Answered) rebuild();
//       }, ReplyWait::Counter::Kept);
//   });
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
    std::string failureTip = "系统异常！";  // shown when a callback throws on an answer; "" for none
    ReplyWaitCover cover = ReplyWaitCover::Loading;
    engine::Node* coverParent = nullptr;  // null: the running scene
    int coverZ = 9999;
    int coverTag = kDefaultTag;  // kDefaultTag: 700 for the overlay, 120 for the blocker; -1: none
};

class ReplyWait : public engine::Ref {
public:
    enum class Outcome {
        Answered,
        TimedOut,
        Exception,
        Failed,  // the callback threw while handling the answer (its second call)
    };
    // What `goOn` does with the overlay's counter.
    enum class Counter {
        Kept,       // goes on: one limit for the stages together
        Restarted,  // starts again from `startElapsed` (and the check count from 0)
    };

    struct Request {
        std::string code;
        std::string body;       // "" is sent as "{}"
        bool requested = true;  // false: RET[code] = 0, nothing sent, not waited for
    };

    struct Result {
        Outcome outcome = Outcome::Answered;
        // `RET` of every code the wait names, as found at its end.
        std::map<std::string, int> codes;
        // The overlay; on the scene while the callback of an answer runs, and after it only with
        // `keepCoverWhenAnswered` or when the callback went on with `goOn`.
        UtilLoading* overlay = nullptr;
        // The wait itself, for `goOn` from the callback of an answer.
        ReplyWait* wait = nullptr;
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
    // The common case of `send`: one request, and `answered` gets its code once it is answered (a
    // wait given up or failed calls nothing).
    static ReplyWait* ask(engine::Node* owner, const std::string& code, const std::string& body,
                          std::function<void(int code)> answered, const Options& options = Options());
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

    // From the callback of an answered wait only: goes on under the same cover with the next
    // requests (their `RET` set and sent in order as `send` does), checked on the same owner with the
    // same options, for the codes named so far and these; `done` gets the next outcome. Returns this
    // wait, or null (logged, nothing sent) when called at any other time.
    ReplyWait* goOn(const std::vector<Request>& requests, Callback done, Counter counter);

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
    // Calls `done` with the outcome; false when it threw (logged).
    bool deliver(const Callback& done, Outcome outcome);
    // The end of a wait whose callback threw on an answer.
    void fail(const Callback& done);

    engine::RefPtr<engine::Node> owner_;
    std::vector<std::string> codes_;
    Callback done_;
    Options options_;
    engine::RefPtr<engine::Node> cover_;
    engine::RefPtr<UtilLoading> overlay_;
    std::string key_;
    int checks_ = 0;
    bool finished_ = false;
    bool answering_ = false;  // the callback of an answer is running
    bool wentOn_ = false;     // ... and it called goOn
};
