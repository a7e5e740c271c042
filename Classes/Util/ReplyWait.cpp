/*
 * Runs a wait for server replies by polling shared state. `start` builds the wait, puts up its
 * cover, marks the requested codes in `RET`, sends the requests and then starts a timer on the
 * owner that runs `check`. Each check looks for codes still at -1 and either lets the wait run on
 * or ends it as answered, timed out or stopped by an exception. Those endings go through `finish`,
 * which stops the timer, and `deliver`, which hands the `RET` values to the callback. While
 * handling an answer, that callback may start another stage with `goOn`.
 */
#include "Classes/Util/ReplyWait.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "Classes/Util/BlockTouchLayer.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "net/SocketManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

const char* const ReplyWait::kTimeoutText = "服务器连接超时！！！";
const char* const ReplyWait::kExceptionText = "系统异常！";

namespace {

ReplyWait::Sender& sender() {
    static ReplyWait::Sender current;
    return current;
}

void sendRequest(const std::string& body, const std::string& code) {
    if (sender()) {
        sender()(body, code);
    } else {
        SocketManager::getInstance()->sendMessage(body, code);
    }
}

// Adds in 64 bits and clamps, so a counter near INT_MAX stays there: 2147483600 + 500 gives
// 2147483647 instead of overflowing.
int addSaturating(int value, int add) {
    long long sum = static_cast<long long>(value) + add;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

bool exceptionRaised() { return json::boolOf(status, "exception"); }

}  // namespace

// After a time-out -1 can also be the value of a named code that was still unanswered, so check
// the outcome first.
int ReplyWait::Result::code(const std::string& name) const {
    auto it = codes.find(name);
    return it == codes.end() ? -1 : it->second;
}

bool ReplyWait::Result::allSucceeded() const {
    for (const auto& entry : codes) {
        if (entry.second != 0) return false;
    }
    return true;
}

ReplyWait::Options ReplyWait::halfSecond() { return Options(); }

ReplyWait::Options ReplyWait::oneSecond() {
    Options options;
    options.interval = 1.0f;
    options.timeoutNotice = false;
    return options;
}

ReplyWait::Options ReplyWait::login() {
    Options options;
    options.startElapsed = kLoginStartElapsed;
    options.endOnException = true;
    return options;
}

void ReplyWait::setSender(Sender s) { sender() = std::move(s); }

ReplyWait::ReplyWait(engine::Node* owner, std::vector<std::string> codes, Callback done,
                     const Options& options)
    : owner_(owner), codes_(std::move(codes)), done_(std::move(done)), options_(options) {
    // The object id gives each wait its own timer key, so several waits can run on one owner side
    // by side.
    key_ = "ReplyWait#" + std::to_string(getObjectId());
    // Written as a negation so that NaN also falls back to 0.5.
    if (!(options_.interval > 0)) options_.interval = 0.5f;
}

ReplyWait::~ReplyWait() {
    if (finished_ || !cover_ || cover_->getParent() == nullptr) return;
    // The owner went away with the wait still running: its cover must not stay over the window. It is
    // taken down at the next frame, outside whatever removal is tearing the owner down now.
    engine::RefPtr<engine::Node> cover = cover_;
    // The lambda holds its own reference to the cover and does not touch this wait, which is gone
    // by then. The parent is tested again because the cover may have been removed in the meantime.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([cover] {
        if (cover->getParent() != nullptr) cover->removeFromParentAndCleanup(true);
    });
}

ReplyWait* ReplyWait::send(engine::Node* owner, const std::vector<Request>& requests, Callback done,
                           const Options& options) {
    std::vector<std::string> codes;
    for (const Request& request : requests) codes.push_back(request.code);
    return start(owner, std::move(codes), requests, std::move(done), options);
}

ReplyWait* ReplyWait::ask(engine::Node* owner, const std::string& code, const std::string& body,
                          std::function<void(int code)> answered, const Options& options) {
    return send(
        owner, {{code, body}},
        [code, answered = std::move(answered)](const Result& result) {
            // If `answered` throws, the wait calls this lambda again with Failed, and the outcome
            // test keeps `answered` from running twice.
            if (result.outcome == Outcome::Answered && answered) answered(result.code(code));
        },
        options);
}

ReplyWait* ReplyWait::await(engine::Node* owner, const std::vector<std::string>& codes, Callback done,
                            const Options& options) {
    return start(owner, codes, {}, std::move(done), options);
}

ReplyWait* ReplyWait::start(engine::Node* owner, std::vector<std::string> codes,
                            const std::vector<Request>& requests, Callback done, const Options& options) {
    if (owner == nullptr) {
        engine::log(engine::LogLevel::Error, "ReplyWait: no screen to check on, the request is not sent");
        return nullptr;
    }
    ReplyWait* wait = new ReplyWait(owner, std::move(codes), std::move(done), options);
    engine::RefPtr<ReplyWait> hold(wait);
    wait->release();  // `hold` and then the owner's timer keep it
    if (!wait->putUpCover()) return nullptr;
    // All marks are set before the first send, so a sender that answers at once does not have its
    // result overwritten with -1.
    for (const Request& request : requests) RET[request.code] = request.requested ? -1 : 0;
    for (const Request& request : requests) {
        if (request.requested) sendRequest(request.body, request.code);
    }
    wait->schedule();
    return wait;
}

bool ReplyWait::putUpCover() {
    if (options_.cover == Cover::None) return true;
    engine::Node* parent = options_.coverParent;
    if (parent == nullptr) parent = engine::Director::getInstance()->getRunningScene();
    if (parent == nullptr) {
        engine::log(engine::LogLevel::Error, "ReplyWait: no running scene, the request is not sent");
        return false;
    }
    int tag = options_.coverTag;
    if (options_.cover == Cover::Loading) {
        UtilLoading* loading = UtilLoading::create();
        if (loading == nullptr) return false;
        loading->elapsed = options_.startElapsed;
        overlay_.reset(loading);
        cover_.reset(loading);
        if (tag == kDefaultTag) tag = popup::kLoadingTag;
    } else {
        BlockTouchLayer* blocker = BlockTouchLayer::create();
        if (blocker == nullptr) return false;
        // `overlay_` stays empty here, so such a wait has no time limit of its own; only
        // `maxChecks` can make it give up.
        cover_.reset(blocker);
        if (tag == kDefaultTag) tag = popup::kBlockerTag;
    }
    parent->addChild(cover_.get(), options_.coverZ, tag);
    return true;
}

void ReplyWait::schedule() {
    float delay = options_.firstDelay > 0 ? options_.firstDelay : options_.interval;
    engine::RefPtr<ReplyWait> self(this);
    owner_->schedule([self](float) { self->check(); }, key_, options_.interval, engine::kRepeatForever,
                     delay);
}

void ReplyWait::check() {
    if (finished_) return;
    engine::RefPtr<ReplyWait> keep(this);  // unscheduling drops the timer's reference
    ++checks_;
    // Tested before the codes, so a raised exception wins even when the replies are already in.
    // Clearing the flag keeps the next wait from ending on the same exception.
    if (options_.endOnException && exceptionRaised()) {
        status["exception"] = false;
        finish();
        removeCover();
        UtilTips::showTip(kExceptionText);
        deliver(done_, Outcome::Exception);
        return;
    }
    bool waiting = false;
    for (const std::string& code : codes_) {
        // A code missing from `RET` counts as answered, and `deliver` reports it as 0.
        auto it = RET.find(code);
        if (it != RET.end() && it->second == -1) waiting = true;
    }
    if (!waiting) {
        // The timer is stopped first so that `goOn` can schedule again under the same key. The
        // callback is copied because `goOn` replaces `done_` while the old one is still running.
        finish();
        // The cover stays up while the screen handles the answer: it may go on with `goOn`.
        const Callback done = done_;
        answering_ = true;
        wentOn_ = false;
        const bool handled = deliver(done, Outcome::Answered);
        answering_ = false;
        if (!handled) {
            fail(done);
        } else if (!wentOn_ && !options_.keepCoverWhenAnswered) {
            removeCover();
        }
        return;
    }
    // The limit is tested before this interval is added, so the first check sees `startElapsed`
    // itself. With `maxChecks` 3, the third unanswered check ends the wait.
    bool expired = overlay_ && overlay_->checkTimeout();
    bool exhausted = options_.maxChecks > 0 && checks_ >= options_.maxChecks;
    if (expired || exhausted) {
        finish();
        if (options_.timeoutNotice) UtilTips::showTip(kTimeoutText);
        removeCover();
        deliver(done_, Outcome::TimedOut);
        return;
    }
    if (overlay_) {
        // Rounded, not truncated: 0.7f is slightly below 0.7 and would otherwise count as 699 ms
        // instead of 700.
        int step = static_cast<int>(std::lround(static_cast<double>(options_.interval) * 1000.0));
        overlay_->elapsed = addSaturating(overlay_->elapsed, step);
    }
}

void ReplyWait::finish() {
    if (finished_) return;
    finished_ = true;
    // The timer's function holds a reference to this wait, and unscheduling may drop the last one;
    // `keep` holds the object until the method returns.
    engine::RefPtr<ReplyWait> keep(this);
    owner_->unschedule(key_);
}

void ReplyWait::removeCover() {
    if (cover_ && cover_->getParent() != nullptr) cover_->removeFromParentAndCleanup(true);
}

ReplyWait* ReplyWait::goOn(const std::vector<Request>& requests, Callback done, Counter counter) {
    if (!answering_ || wentOn_) {
        engine::log(engine::LogLevel::Error,
                    "ReplyWait: goOn outside the handling of an answer, the requests are not sent");
        return nullptr;
    }
    // Clearing `finished_` makes the wait live again: `check` runs, and the destructor looks after
    // the cover once more.
    wentOn_ = true;
    finished_ = false;
    done_ = std::move(done);
    // Codes of the earlier stage stay in the list. Already answered, they do not hold up the new
    // stage unless it requests them again, which sets them back to -1.
    for (const Request& request : requests) {
        if (std::find(codes_.begin(), codes_.end(), request.code) == codes_.end())
            codes_.push_back(request.code);
    }
    // With `Kept`, a 0.5 s wait answered at its 4th check goes on from 1500 ms, so with the limit
    // 5000 the next stage gives up at its 9th check rather than its 12th.
    if (counter == Counter::Restarted) {
        checks_ = 0;
        if (overlay_) overlay_->elapsed = options_.startElapsed;
    }
    for (const Request& request : requests) RET[request.code] = request.requested ? -1 : 0;
    for (const Request& request : requests) {
        if (request.requested) sendRequest(request.body, request.code);
    }
    engine::RefPtr<ReplyWait> self(this);
    owner_->schedule([self](float) { self->check(); }, key_, options_.interval, engine::kRepeatForever,
                     options_.interval);
    return this;
}

// `done` is the callback that threw, not one given to `goOn`. `finish` does nothing here unless
// `goOn` had made the wait live again.
void ReplyWait::fail(const Callback& done) {
    // A stage the callback started before it threw goes with it.
    finish();
    removeCover();
    if (!options_.failureTip.empty()) UtilTips::showTip(options_.failureTip);
    deliver(done, Outcome::Failed);
}

void ReplyWait::cancel() {
    if (finished_) return;
    engine::RefPtr<ReplyWait> keep(this);
    finish();
    removeCover();
}

// The result's `overlay` and `wait` are plain pointers that hold no reference, so a callback must
// not store them for later use. An empty callback counts as handled.
bool ReplyWait::deliver(const Callback& done, Outcome outcome) {
    Result result;
    result.outcome = outcome;
    for (const std::string& code : codes_) {
        auto it = RET.find(code);
        result.codes[code] = it == RET.end() ? 0 : it->second;
    }
    result.overlay = overlay_.get();
    result.wait = this;
    if (!done) return true;
    try {
        done(result);
        return true;
    } catch (const std::exception& e) {
        engine::logf(engine::LogLevel::Error, "ReplyWait: the screen's reply handling failed: %s", e.what());
    } catch (...) {
        engine::log(engine::LogLevel::Error, "ReplyWait: the screen's reply handling failed");
    }
    return false;
}

bool ReplyWait::applyServerException() {
    if (!exceptionRaised()) return false;
    status["exception"] = false;
    UtilTips::showTip(kExceptionText);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene != nullptr) {
        // The cast leaves a child with this tag alone if it is not a `UtilLoading`. Without a
        // scene or an overlay the flag is still cleared and the result is still true.
        if (auto* overlay = dynamic_cast<UtilLoading*>(scene->getChildByTag(popup::kLoadingTag))) {
            overlay->elapsed = kExceptionElapsed;
        }
    }
    return true;
}
