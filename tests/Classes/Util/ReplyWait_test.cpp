/*
 * Drives ReplyWait through simulated time and checks when it ends, with which outcome, and what is
 * left on the scene. A test sends codes through a sender that only records them, plays the server
 * by writing into RET or status, and advances the driver until a periodic check sees the change.
 * In RET, -1 means no answer yet; 0 is a success and the other numbers used here are answers
 * without success. Outcomes reach the fixture through record(). Tests that read a wait after its
 * end hold it in a RefPtr.
 */
#include "Classes/Util/ReplyWait.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Util/UtilTips.h"
#include "tests/Classes/Util/PopupFixture.h"

namespace {

// The running scene's tags by their values: the notice (time-out and exception tips), the loading
// overlay and the touch blocker.
namespace tags {
constexpr int kBlocker = 120;
constexpr int kNotice = 600;
constexpr int kLoadingOverlay = 700;
}  // namespace tags

// Adds to the popup scene a screen that the waits run on. Covers go on the scene unless the
// options name another parent, so the lifetimes of screen and cover can be tested apart.
class ReplyWaitTest : public uikit::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // Takes the place of the network: requests end in `sent` as (code, body), the reverse of
        // the sender's argument order.
        ReplyWait::setSender(
            [this](const std::string& body, const std::string& code) { sent.emplace_back(code, body); });
        screen = engine::Layer::create();
        scene->addChild(screen);
    }
    void TearDown() override {
        // The sender captures this fixture, so it is dropped before the fixture's members go.
        ReplyWait::setSender(nullptr);
        PopupTest::TearDown();
    }

    // The result is copied, so it can be read after the callback has returned, and calls shows
    // whether the callback ran once, more often or not at all.
    ReplyWait::Callback record() {
        return [this](const ReplyWait::Result& r) {
            result = r;
            ++calls;
        };
    }
    // Runs frames until the wait has ended (at most `limit` seconds); returns the seconds it took.
    double runUntilFinished(ReplyWait* wait, double limit) {
        engine::RefPtr<ReplyWait> keep(wait);
        double waited = 0;
        const double frame = engine::Director::getInstance()->getAnimationInterval();
        while (!wait->isFinished() && waited < limit) {
            driver->frames(1);
            waited += frame;
        }
        return waited;
    }
    // Empty both when no notice is up and when the node under the tag is no UtilTips.
    std::string noticeText() const {
        auto* notice = dynamic_cast<UtilTips*>(scene->getChildByTag(tags::kNotice));
        return notice ? notice->getTipLabel()->getString() : std::string();
    }

    std::vector<std::pair<std::string, std::string>> sent;
    engine::Layer* screen = nullptr;
    std::optional<ReplyWait::Result> result;
    int calls = 0;
};

}  // namespace

TEST_F(ReplyWaitTest, SetsTheCodesCoversTheWindowAndSends) {
    RET["s001"] = 3;  // left over from an earlier request
    ReplyWait* wait = ReplyWait::send(screen, {{"s001", ""}, {"t001", "{\"a\":1}\n"}}, record());
    ASSERT_NE(wait, nullptr);
    // Without this reset the 3 from before would pass for an answer at the first check.
    EXPECT_EQ(RET["s001"], -1);
    EXPECT_EQ(RET["t001"], -1);
    auto* overlay = dynamic_cast<UtilLoading*>(scene->getChildByTag(tags::kLoadingOverlay));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay, wait->getOverlay());
    EXPECT_EQ(overlay->getZOrder(), 9999);
    EXPECT_EQ(sent,
              (std::vector<std::pair<std::string, std::string>>{{"s001", ""}, {"t001", "{\"a\":1}\n"}}));
    EXPECT_EQ(wait->checkCount(), 0);
}

TEST_F(ReplyWaitTest, ActsOnAReplyAtItsNextCheck) {
    ReplyWait* wait = ReplyWait::send(screen, {{"s001", ""}}, record());
    engine::RefPtr<ReplyWait> keep(wait);
    driver->advance(0.2);
    RET["s001"] = 0;  // the handler's result, 0.2 s after the send
    // 0.2 + 0.25 = 0.45 s is still short of the first check at 0.5 s, so the answer lies
    // unnoticed; the next 0.1 s goes past it.
    driver->advance(0.25);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(scene->getChildByTag(tags::kLoadingOverlay), nullptr);
    driver->advance(0.1);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::Answered);
    EXPECT_EQ(result->code("s001"), 0);
    EXPECT_TRUE(result->allSucceeded());
    EXPECT_EQ(wait->checkCount(), 1);
    EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), nullptr);
    // The timer runs on the screen under a key that holds the wait's object id, which keeps
    // several waits on one screen apart. It has to be gone once the wait has ended.
    EXPECT_FALSE(screen->isScheduled(std::string("ReplyWait#") + std::to_string(wait->getObjectId())));
    driver->advance(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ReplyWaitTest, AskingHandsTheAnswersCodeOnAndNothingWhenTheWaitGivesUp) {
    std::vector<int> codes;
    // ask hands on just the number, and an answer need not be a success: the 3 set below still
    // reaches the callback.
    ReplyWait* answered =
        ReplyWait::ask(screen, "s020", "{\"pid\":\"p1\"}", [&](int code) { codes.push_back(code); });
    ASSERT_NE(answered, nullptr);
    engine::RefPtr<ReplyWait> keepAnswered(answered);
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"s020", "{\"pid\":\"p1\"}"}}));
    RET["s020"] = 3;
    runUntilFinished(answered, 1);
    EXPECT_EQ(codes, std::vector<int>{3});

    ReplyWait* unanswered = ReplyWait::ask(
        screen, "s111", "", [&](int code) { codes.push_back(code); }, ReplyWait::oneSecond());
    ASSERT_NE(unanswered, nullptr);
    engine::RefPtr<ReplyWait> keepUnanswered(unanswered);
    // A one-second wait gives up after about 7 s, inside the limit of 10. This callback gets no
    // outcome to tell a time-out by, so it is not called and codes keeps its single 3.
    runUntilFinished(unanswered, 10);
    EXPECT_TRUE(unanswered->isFinished());
    EXPECT_EQ(codes, std::vector<int>{3});
}

TEST_F(ReplyWaitTest, GivesUpAtTheTwelfthHalfSecondCheckWithTheNotice) {
    ReplyWait* wait = ReplyWait::send(screen, {{"g003", ""}}, record());
    engine::RefPtr<ReplyWait> keep(wait);
    // 5.8 s lies between the 11th check at 5.5 s and the 12th at 6.0 s. Each unanswered check has
    // added 500 to the overlay's elapsed, 11 * 500 = 5500, and the check that finds this value
    // gives up.
    driver->advance(5.8);
    EXPECT_EQ(wait->checkCount(), 11);
    EXPECT_EQ(wait->getOverlay()->elapsed, 5500);
    EXPECT_EQ(calls, 0);
    double total = 5.8 + runUntilFinished(wait, 1);
    EXPECT_NEAR(total, 6.0, 0.05);
    EXPECT_EQ(wait->checkCount(), 12);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::TimedOut);
    EXPECT_EQ(result->code("g003"), -1);
    EXPECT_EQ(noticeText(), "服务器连接超时！！！");
    EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), nullptr);
}

TEST_F(ReplyWaitTest, OneSecondWaitGivesUpSilentlyAtTheSeventhCheck) {
    ReplyWait* wait = ReplyWait::send(screen, {{"a002", ""}}, record(), ReplyWait::oneSecond());
    engine::RefPtr<ReplyWait> keep(wait);
    // The counter grows by 1000 a check here: the 6th check finds 5000 and goes on, the 7th finds
    // 6000 and gives up. Half-second checks likewise go on at 5000 and stop at 5500.
    double total = runUntilFinished(wait, 10);
    EXPECT_NEAR(total, 7.0, 0.05);
    EXPECT_EQ(wait->checkCount(), 7);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::TimedOut);
    EXPECT_EQ(scene->getChildByTag(tags::kNotice), nullptr);
    EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), nullptr);
}

TEST_F(ReplyWaitTest, LoginWaitFromMinus25000GivesUpAfterAbout31Seconds) {
    ReplyWait* wait = ReplyWait::send(screen, {{"i005", ""}, {"i003", ""}}, record(), ReplyWait::login());
    engine::RefPtr<ReplyWait> keep(wait);
    // The negative start only buys time: 25000 / 500 = 50 further checks on top of the usual 12
    // make 62, and at 0.5 s each that is 31 s.
    EXPECT_EQ(wait->getOverlay()->elapsed, -25000);
    double total = runUntilFinished(wait, 40);
    EXPECT_NEAR(total, 31.0, 0.05);
    EXPECT_EQ(wait->checkCount(), 62);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::TimedOut);
    EXPECT_EQ(noticeText(), "服务器连接超时！！！");
}

TEST_F(ReplyWaitTest, ExceptionRuleEndsTheWaitAtItsNextCheckUnderTheExceptionNotice) {
    ReplyWait* wait = ReplyWait::send(screen, {{"s002", ""}}, record());
    engine::RefPtr<ReplyWait> keep(wait);
    driver->advance(2.1);
    EXPECT_FALSE(ReplyWait::applyServerException());  // nothing to act on yet
    EXPECT_EQ(scene->getChildByTag(tags::kNotice), nullptr);

    status["exception"] = true;  // a reply carried "ret" 2
    EXPECT_TRUE(ReplyWait::applyServerException());
    EXPECT_FALSE(status["exception"].asBool());
    // The wait is not ended on the spot. Its counter is pushed far past the limit, so it gives up
    // at the next check, due at 2.5 s, which is why the outcome below is TimedOut and not
    // Exception.
    EXPECT_EQ(wait->getOverlay()->elapsed, 50000);
    EXPECT_EQ(noticeText(), "系统异常！");
    int checks = wait->checkCount();
    double took = runUntilFinished(wait, 1);
    EXPECT_LE(took, 0.55);
    EXPECT_EQ(wait->checkCount(), checks + 1);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::TimedOut);
    // Its own time-out notice was dropped: the exception notice is the one tip up.
    EXPECT_EQ(noticeText(), "系统异常！");
    EXPECT_EQ(driver->findByText("服务器连接超时！！！"), nullptr);
    EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), nullptr);
}

TEST_F(ReplyWaitTest, SeveralCodesWaitForAllButACodeNotRequested) {
    // The false in the third field means that a007 is not sent. Its RET entry is set to 0 instead
    // of -1, so it does not hold the wait up and reads as a success in the result.
    ReplyWait* wait = ReplyWait::send(screen, {{"x003", ""}, {"a007", "", false}}, record());
    engine::RefPtr<ReplyWait> keep(wait);
    EXPECT_EQ(RET["a007"], 0);
    EXPECT_EQ(sent.size(), 1u);
    driver->advance(1.1);
    EXPECT_EQ(calls, 0);
    RET["x003"] = 4;
    runUntilFinished(wait, 1);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(result->code("x003"), 4);
    EXPECT_EQ(result->code("a007"), 0);
    EXPECT_FALSE(result->allSucceeded());

    // Both requested: one answer is not enough.
    calls = 0;
    ReplyWait* both = ReplyWait::send(screen, {{"x003", ""}, {"a007", ""}}, record());
    engine::RefPtr<ReplyWait> keepBoth(both);
    RET["x003"] = 0;
    driver->advance(1.1);
    EXPECT_EQ(calls, 0);
    RET["a007"] = 0;
    runUntilFinished(both, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result->allSucceeded());
}

TEST_F(ReplyWaitTest, LoginVariantsEndOnAServerExceptionAndCanKeepTheirCover) {
    ReplyWait* wait = ReplyWait::send(screen, {{"i005", ""}}, record(), ReplyWait::login());
    engine::RefPtr<ReplyWait> keep(wait);
    driver->advance(1.2);
    // With the login options the wait reads this flag itself: the check at 1.5 s ends it with
    // Outcome::Exception, clears the flag and puts up the tip, without a call of
    // applyServerException.
    status["exception"] = true;
    runUntilFinished(wait, 1);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::Exception);
    EXPECT_FALSE(status["exception"].asBool());
    EXPECT_EQ(noticeText(), "系统异常！");
    EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), nullptr);

    // The start-up data wait: requests already sent, an untagged overlay inside the screen at z 9000,
    // the first check after 1.0 s, and the overlay left up when everything came in.
    scene->removeChildByTag(tags::kNotice);
    for (const char* code : {"s001", "x001"}) RET[code] = -1;
    ReplyWait::Options options = ReplyWait::login();
    options.coverParent = screen;
    options.coverZ = 9000;
    options.coverTag = -1;
    // Without the delay the first check would come at 0.5 s and find both answers, so the missing
    // call at 0.9 s shows the delay at work.
    options.firstDelay = 1.0f;
    options.keepCoverWhenAnswered = true;
    sent.clear();
    calls = 0;
    ReplyWait* startUp = ReplyWait::await(screen, {"s001", "x001"}, record(), options);
    engine::RefPtr<ReplyWait> keepStartUp(startUp);
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(startUp->getOverlay()->getParent(), screen);
    EXPECT_EQ(startUp->getOverlay()->getZOrder(), 9000);
    RET["s001"] = 0;
    RET["x001"] = 0;
    driver->advance(0.9);
    EXPECT_EQ(calls, 0);
    driver->advance(0.2);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::Answered);
    EXPECT_EQ(result->overlay, startUp->getOverlay());
    EXPECT_EQ(startUp->getOverlay()->getParent(), screen);
}

TEST_F(ReplyWaitTest, BlockerWaitChecksOnceAfterOneSecond) {
    ReplyWait::Options options = ReplyWait::oneSecond();
    options.cover = ReplyWait::Cover::Blocker;
    // One check is all this wait gets, so without an answer it ends at 1.0 s instead of after the
    // seven checks that oneSecond otherwise allows.
    options.maxChecks = 1;
    ReplyWait* wait = ReplyWait::send(screen, {{"a014", ""}}, record(), options);
    engine::RefPtr<ReplyWait> keep(wait);
    EXPECT_EQ(wait->getOverlay(), nullptr);
    ASSERT_NE(scene->getChildByTag(tags::kBlocker), nullptr);
    EXPECT_EQ(std::string(scene->getChildByTag(tags::kBlocker)->getTypeName()), "BlockTouchLayer");
    double took = runUntilFinished(wait, 3);
    EXPECT_NEAR(took, 1.0, 0.05);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::TimedOut);
    EXPECT_EQ(scene->getChildByTag(tags::kBlocker), nullptr);
    EXPECT_EQ(scene->getChildByTag(tags::kNotice), nullptr);
}

TEST_F(ReplyWaitTest, TouchesWhileWaitingReachNothingBeneath) {
    int clicks = 0;
    ui::Button* below = addScreenButton(engine::Point(360, 600), &clicks);
    ReplyWait* wait = ReplyWait::send(screen, {{"s002", ""}}, record());
    engine::RefPtr<ReplyWait> keep(wait);
    // tap reports success both times, so only clicks tells whether the button got the touch or the
    // cover took it.
    ASSERT_TRUE(driver->tap(below));
    EXPECT_EQ(clicks, 0);
    RET["s002"] = 0;
    runUntilFinished(wait, 1);
    ASSERT_TRUE(driver->tap(below));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ReplyWaitTest, AScreenThatGoesAwayTakesItsWaitAndCoverWithIt) {
    ReplyWait* wait = ReplyWait::send(screen, {{"s003", ""}}, record());
    ASSERT_NE(wait, nullptr);
    driver->advance(0.6);
    // The cover hangs on the scene, so removing the screen does not take it along by itself; the
    // end of the wait has to. The reply that comes later must find no callback to run, since the
    // screen it would act on is gone.
    screen->removeFromParent();
    driver->frames(2);
    EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), nullptr);
    RET["s003"] = 0;
    driver->advance(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(ReplyWaitTest, CancelAndBadCallersAreHandled) {
    ReplyWait* wait = ReplyWait::send(screen, {{"s004", ""}}, record());
    engine::RefPtr<ReplyWait> keep(wait);
    // cancel ends the wait at once, without a check and without the callback, and a late answer
    // changes nothing.
    wait->cancel();
    EXPECT_TRUE(wait->isFinished());
    EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), nullptr);
    RET["s004"] = 0;
    driver->advance(1);
    EXPECT_EQ(calls, 0);

    sent.clear();
    // With no screen to run on, the call stops before sending, so no request goes out that nobody
    // waits for.
    EXPECT_EQ(ReplyWait::send(nullptr, {{"s005", ""}}, record()), nullptr);
    EXPECT_TRUE(sent.empty());

    // A throwing screen callback is logged; the wait still ends cleanly.
    ReplyWait* throwing = ReplyWait::send(screen, {{"s006", ""}},
                                          [](const ReplyWait::Result&) { throw std::runtime_error("bad"); });
    engine::RefPtr<ReplyWait> keepThrowing(throwing);
    RET["s006"] = 0;
    runUntilFinished(throwing, 1);
    EXPECT_TRUE(logs.contains("bad"));
    EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), nullptr);
}

TEST_F(ReplyWaitTest, TwoRequestsUnderOneOverlay) {
    // A claim, then the list it changed: the same overlay throughout, the codes of both at the end.
    std::vector<ReplyWait::Result> stages;
    UtilLoading* overlayAtClaim = nullptr;
    // The handler of an answer may start a second stage on the same wait. goOn returns that wait,
    // sends the new code and makes record() the callback from then on.
    ReplyWait* wait = ReplyWait::send(screen, {{"x002", "{\"sps\":101}\n"}}, [&](const ReplyWait::Result& r) {
        stages.push_back(r);
        overlayAtClaim = dynamic_cast<UtilLoading*>(scene->getChildByTag(tags::kLoadingOverlay));
        ASSERT_NE(r.wait, nullptr);
        EXPECT_EQ(r.wait->goOn({{"x001", ""}}, record(), ReplyWait::Counter::Kept), r.wait);
    });
    engine::RefPtr<ReplyWait> keep(wait);
    UtilLoading* overlay = wait->getOverlay();
    driver->advance(1.2);
    RET["x002"] = 0;
    driver->advance(0.35);  // the check at 1.5 s
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0].outcome, ReplyWait::Outcome::Answered);
    EXPECT_EQ(overlayAtClaim, overlay);  // still up while the claim is handled
    EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), overlay);
    EXPECT_FALSE(wait->isFinished());
    EXPECT_EQ(RET["x001"], -1);
    EXPECT_EQ(sent,
              (std::vector<std::pair<std::string, std::string>>{{"x002", "{\"sps\":101}\n"}, {"x001", ""}}));
    // The checks at 0.5 s and 1.0 s added 500 each; the one at 1.5 s found the answer and added
    // nothing.
    EXPECT_EQ(overlay->elapsed, 1000);  // kept

    driver->advance(0.7);
    RET["x001"] = 0;
    runUntilFinished(wait, 1);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::Answered);
    EXPECT_EQ(result->codes, (std::map<std::string, int>{{"x001", 0}, {"x002", 0}}));
    EXPECT_EQ(result->overlay, overlay);
    EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), nullptr);
    EXPECT_EQ(stages.size(), 1u);
    EXPECT_EQ(scene->getChildByTag(tags::kNotice), nullptr);
}

TEST_F(ReplyWaitTest, AChainedWaitGivesUpByItsCounterKeptOrRestarted) {
    struct Case {
        const char* name;
        ReplyWait::Options options;
        ReplyWait::Counter counter;
        double givesUpAt;    // seconds after the first send
        const char* notice;  // "" for none
    };
    // The first reply comes before the third check (1.5 s or 3 s), which goes on; the second never.
    const Case cases[] = {
        {"0.5 s, kept (sponsor claim then list)", ReplyWait::halfSecond(), ReplyWait::Counter::Kept, 6.5,
         "服务器连接超时！！！"},
        {"0.5 s, restarted", ReplyWait::halfSecond(), ReplyWait::Counter::Restarted, 7.5,
         "服务器连接超时！！！"},
        {"1 s, kept (friends, then requests)", ReplyWait::oneSecond(), ReplyWait::Counter::Kept, 8.0, ""},
        {"1 s, restarted (inheritance, then the player)", ReplyWait::oneSecond(),
         ReplyWait::Counter::Restarted, 10.0, ""},
    };
    // Two unanswered checks come first, and the third finds the answer and goes on without adding.
    // Kept at 0.5 s, the counter continues from 1000, nine more checks bring it to 5500 and the
    // 13th gives up at 6.5 s. Restarted, twelve checks follow the third: 15 * 0.5 = 7.5 s. At 1 s
    // it continues from 2000, four more bring 6000 and the 8th gives up at 8 s; restarted it takes
    // 3 + 7 = 10 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A notice left by the case before would be read as this one's and break the cases that
        // expect none.
        scene->removeChildByTag(tags::kNotice);
        calls = 0;
        int firstCalls = 0;
        int elapsedAfterGoOn = -1;
        ReplyWait* wait = ReplyWait::send(
            screen, {{"s099", "{}"}},
            [&](const ReplyWait::Result& r) {
                ++firstCalls;
                if (r.outcome != ReplyWait::Outcome::Answered) return;
                r.wait->goOn({{"t006", "{\"pid\":\"p1\"}"}}, record(), c.counter);
                elapsedAfterGoOn = r.overlay->elapsed;
            },
            c.options);
        engine::RefPtr<ReplyWait> keep(wait);
        const float interval = c.options.interval;
        driver->advance(interval * 2.5);
        RET["s099"] = 0;
        double waited = interval * 2.5 + runUntilFinished(wait, 20);
        EXPECT_EQ(firstCalls, 1);
        EXPECT_EQ(elapsedAfterGoOn,
                  c.counter == ReplyWait::Counter::Kept ? static_cast<int>(interval * 2000) : 0);
        ASSERT_EQ(calls, 1);
        EXPECT_EQ(result->outcome, ReplyWait::Outcome::TimedOut);
        EXPECT_EQ(result->code("s099"), 0);
        EXPECT_EQ(result->code("t006"), -1);
        EXPECT_NEAR(waited, c.givesUpAt, 0.05);
        EXPECT_EQ(noticeText(), c.notice);
        EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), nullptr);
    }
}

TEST_F(ReplyWaitTest, GoOnOnlyFromTheHandlingOfAnAnswer) {
    ReplyWait* wait = ReplyWait::send(
        screen, {{"a007", ""}},
        [&](const ReplyWait::Result& r) {
            ++calls;
            if (r.outcome == ReplyWait::Outcome::Answered) {
                // One answer allows one further stage: the first goOn takes it, and the second
                // gets nullptr.
                EXPECT_NE(r.wait->goOn({{"a010", ""}}, record(), ReplyWait::Counter::Kept), nullptr);
                EXPECT_EQ(r.wait->goOn({{"a011", ""}}, record(), ReplyWait::Counter::Kept),
                          nullptr);  // twice
            } else {
                EXPECT_EQ(r.wait->goOn({{"a012", ""}}, record(), ReplyWait::Counter::Kept),
                          nullptr);  // gave up
            }
        },
        ReplyWait::oneSecond());
    engine::RefPtr<ReplyWait> keep(wait);
    // A refused goOn returns nullptr, logs a line and leaves no trace in sent or RET, as the
    // checks at the end show.
    EXPECT_EQ(wait->goOn({{"a013", ""}}, record(), ReplyWait::Counter::Kept), nullptr);  // still waiting
    RET["a007"] = 0;
    driver->advance(1.05);
    EXPECT_EQ(calls, 1);
    RET["a010"] = 2;  // the second stage's code is not looked at by the wait
    runUntilFinished(wait, 2);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::Answered);
    EXPECT_FALSE(result->allSucceeded());
    EXPECT_EQ(wait->goOn({{"a014", ""}}, record(), ReplyWait::Counter::Kept), nullptr);  // ended
    std::vector<std::string> codes;
    for (const auto& request : sent) codes.push_back(request.first);
    EXPECT_EQ(codes, (std::vector<std::string>{"a007", "a010"}));
    // count is used because RET[code] would itself create the entry that must not be there.
    for (const char* code : {"a011", "a012", "a013", "a014"}) EXPECT_EQ(RET.count(code), 0u) << code;
    EXPECT_TRUE(logs.contains("goOn outside the handling of an answer"));
}

TEST_F(ReplyWaitTest, ACallbackThatThrowsOnAnAnswerEndsTheWaitAsAFailure) {
    struct Case {
        const char* name;
        bool keepCover;
        bool wentOn;  // goOn before the throw
        // Text of the notice put up on a failure; empty means that none is shown.
        std::string failureTip;
        const char* shown;
    };
    const Case cases[] = {
        {"the default tip", false, false, ReplyWait::Options().failureTip, "系统异常！"},
        {"a kept cover goes too", true, false, "系统异常！", "系统异常！"},
        {"a screen's own tip", false, false, "领取失败", "领取失败"},
        {"no tip", false, false, "", ""},
        {"a stage started before the throw stops", false, true, "系统异常！", "系统异常！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeChildByTag(tags::kNotice);
        sent.clear();
        int clicks = 0;
        ui::Button* below = addScreenButton(engine::Point(360, 600), &clicks);
        std::vector<ReplyWait::Outcome> outcomes;
        ReplyWait::Options options = ReplyWait::halfSecond();
        options.keepCoverWhenAnswered = c.keepCover;
        options.failureTip = c.failureTip;
        ReplyWait* wait = ReplyWait::send(
            screen, {{"s001", ""}},
            [&](const ReplyWait::Result& r) {
                // The callback runs twice: with Answered, where it throws, and then with Failed,
                // which gives a screen the chance to clean up. Here the second call only notes its
                // outcome and returns.
                outcomes.push_back(r.outcome);
                if (r.outcome != ReplyWait::Outcome::Answered) return;
                if (c.wentOn) r.wait->goOn({{"x001", ""}}, record(), ReplyWait::Counter::Kept);
                throw std::runtime_error("statues is not a number");
            },
            options);
        engine::RefPtr<ReplyWait> keep(wait);
        calls = 0;
        RET["s001"] = 0;
        driver->advance(0.55);
        EXPECT_TRUE(wait->isFinished());
        EXPECT_EQ(outcomes, (std::vector<ReplyWait::Outcome>{ReplyWait::Outcome::Answered,
                                                             ReplyWait::Outcome::Failed}));
        // keepCoverWhenAnswered does not hold for a failure: a cover left up would block the
        // screen with nobody to take it down.
        EXPECT_EQ(wait->getOverlay()->getParent(), nullptr);
        EXPECT_EQ(noticeText(), c.shown);
        EXPECT_TRUE(logs.contains("statues is not a number"));
        // Once the tip is closed the screen takes touches again; nothing more is checked or called
        // back.
        if (auto* tip = dynamic_cast<UtilTips*>(scene->getChildByTag(tags::kNotice))) {
            ASSERT_TRUE(driver->tap(tip->getOkButton()));
        }
        EXPECT_EQ(scene->getChildByTag(tags::kNotice), nullptr);
        ASSERT_TRUE(driver->tap(below));
        EXPECT_EQ(clicks, 1);
        // This answers the stage that was started before the throw. Its request had gone out,
        // hence 2 in sent below, but its checks have stopped and record() is not called.
        RET["x001"] = 0;
        driver->advance(2);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(outcomes.size(), 2u);
        EXPECT_EQ(sent.size(), c.wentOn ? 2u : 1u);
        below->getParent()->removeFromParent();
    }

    // A callback that throws on its second call too is only logged.
    int thrown = 0;
    // The first throw comes with Answered and leads to the Failed call. A throw from that one
    // leads to no third call, or the two would go on without end, and the wait and its cover still
    // go.
    ReplyWait* twice = ReplyWait::send(screen, {{"s002", ""}}, [&](const ReplyWait::Result&) {
        ++thrown;
        throw std::runtime_error("again");
    });
    engine::RefPtr<ReplyWait> keepTwice(twice);
    RET["s002"] = 0;
    driver->advance(2);
    EXPECT_EQ(thrown, 2);
    EXPECT_TRUE(twice->isFinished());
    EXPECT_EQ(scene->getChildByTag(tags::kLoadingOverlay), nullptr);
}
