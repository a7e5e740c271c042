#include "Classes/Util/ReplyWait.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Util/UtilTips.h"
#include "tests/Classes/Util/PopupFixture.h"

namespace {

class ReplyWaitTest : public uikit::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        ReplyWait::setSender(
            [this](const std::string& body, const std::string& code) { sent.emplace_back(code, body); });
        screen = engine::Layer::create();
        scene->addChild(screen);
    }
    void TearDown() override {
        ReplyWait::setSender(nullptr);
        PopupTest::TearDown();
    }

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
    std::string noticeText() const {
        auto* notice = dynamic_cast<UtilTips*>(scene->getChildByTag(600));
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
    EXPECT_EQ(RET["s001"], -1);
    EXPECT_EQ(RET["t001"], -1);
    auto* overlay = dynamic_cast<UtilLoading*>(scene->getChildByTag(700));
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
    driver->advance(0.25);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(scene->getChildByTag(700), nullptr);
    driver->advance(0.1);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::Answered);
    EXPECT_EQ(result->code("s001"), 0);
    EXPECT_TRUE(result->allSucceeded());
    EXPECT_EQ(wait->checkCount(), 1);
    EXPECT_EQ(scene->getChildByTag(700), nullptr);
    EXPECT_FALSE(screen->isScheduled(std::string("ReplyWait#") + std::to_string(wait->getObjectId())));
    driver->advance(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(ReplyWaitTest, GivesUpAtTheTwelfthHalfSecondCheckWithTheNotice) {
    ReplyWait* wait = ReplyWait::send(screen, {{"g003", ""}}, record());
    engine::RefPtr<ReplyWait> keep(wait);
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
    EXPECT_EQ(scene->getChildByTag(700), nullptr);
}

TEST_F(ReplyWaitTest, OneSecondWaitGivesUpSilentlyAtTheSeventhCheck) {
    ReplyWait* wait = ReplyWait::send(screen, {{"a002", ""}}, record(), ReplyWait::oneSecond());
    engine::RefPtr<ReplyWait> keep(wait);
    double total = runUntilFinished(wait, 10);
    EXPECT_NEAR(total, 7.0, 0.05);
    EXPECT_EQ(wait->checkCount(), 7);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::TimedOut);
    EXPECT_EQ(scene->getChildByTag(600), nullptr);
    EXPECT_EQ(scene->getChildByTag(700), nullptr);
}

TEST_F(ReplyWaitTest, LoginWaitFromMinus25000GivesUpAfterAbout31Seconds) {
    ReplyWait* wait = ReplyWait::send(screen, {{"i005", ""}, {"i003", ""}}, record(), ReplyWait::login());
    engine::RefPtr<ReplyWait> keep(wait);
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
    EXPECT_EQ(scene->getChildByTag(600), nullptr);

    status["exception"] = true;  // a reply carried "ret" 2
    EXPECT_TRUE(ReplyWait::applyServerException());
    EXPECT_FALSE(status["exception"].asBool());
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
    EXPECT_EQ(scene->getChildByTag(700), nullptr);
}

TEST_F(ReplyWaitTest, SeveralCodesWaitForAllButACodeNotRequested) {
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
    status["exception"] = true;
    runUntilFinished(wait, 1);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::Exception);
    EXPECT_FALSE(status["exception"].asBool());
    EXPECT_EQ(noticeText(), "系统异常！");
    EXPECT_EQ(scene->getChildByTag(700), nullptr);

    // The start-up data wait: requests already sent, an untagged overlay inside the screen at z 9000,
    // the first check after 1.0 s, and the overlay left up when everything came in.
    scene->removeChildByTag(600);
    for (const char* code : {"s001", "x001"}) RET[code] = -1;
    ReplyWait::Options options = ReplyWait::login();
    options.coverParent = screen;
    options.coverZ = 9000;
    options.coverTag = -1;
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
    options.maxChecks = 1;
    ReplyWait* wait = ReplyWait::send(screen, {{"a014", ""}}, record(), options);
    engine::RefPtr<ReplyWait> keep(wait);
    EXPECT_EQ(wait->getOverlay(), nullptr);
    ASSERT_NE(scene->getChildByTag(120), nullptr);
    EXPECT_EQ(std::string(scene->getChildByTag(120)->getTypeName()), "BlockTouchLayer");
    double took = runUntilFinished(wait, 3);
    EXPECT_NEAR(took, 1.0, 0.05);
    EXPECT_EQ(result->outcome, ReplyWait::Outcome::TimedOut);
    EXPECT_EQ(scene->getChildByTag(120), nullptr);
    EXPECT_EQ(scene->getChildByTag(600), nullptr);
}

TEST_F(ReplyWaitTest, TouchesWhileWaitingReachNothingBeneath) {
    int clicks = 0;
    ui::Button* below = addScreenButton(engine::Point(360, 600), &clicks);
    ReplyWait* wait = ReplyWait::send(screen, {{"s002", ""}}, record());
    engine::RefPtr<ReplyWait> keep(wait);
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
    screen->removeFromParent();
    driver->frames(2);
    EXPECT_EQ(scene->getChildByTag(700), nullptr);
    RET["s003"] = 0;
    driver->advance(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(ReplyWaitTest, CancelAndBadCallersAreHandled) {
    ReplyWait* wait = ReplyWait::send(screen, {{"s004", ""}}, record());
    engine::RefPtr<ReplyWait> keep(wait);
    wait->cancel();
    EXPECT_TRUE(wait->isFinished());
    EXPECT_EQ(scene->getChildByTag(700), nullptr);
    RET["s004"] = 0;
    driver->advance(1);
    EXPECT_EQ(calls, 0);

    sent.clear();
    EXPECT_EQ(ReplyWait::send(nullptr, {{"s005", ""}}, record()), nullptr);
    EXPECT_TRUE(sent.empty());

    // A throwing screen callback is logged; the wait still ends cleanly.
    ReplyWait* throwing = ReplyWait::send(screen, {{"s006", ""}},
                                          [](const ReplyWait::Result&) { throw std::runtime_error("bad"); });
    engine::RefPtr<ReplyWait> keepThrowing(throwing);
    RET["s006"] = 0;
    runUntilFinished(throwing, 1);
    EXPECT_TRUE(logs.contains("bad"));
    EXPECT_EQ(scene->getChildByTag(700), nullptr);
}
