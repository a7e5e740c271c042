// Chapter one on the real hub: the tag lines, the newspapers and the phone call (only before the
// club's first match), the secretary's tips in the home tab's bubble, the mask over the league
// button and the two roads to the match dialog (a stand-in registered under its name), the
// schedule request's failures, the part after the match with the tour of the home tab, and the end.
#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/PopupParts.h"
#include "Classes/Util/UtilLoading.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/UserDefault.h"
#include "scenes/hub/ChapterOneHook.h"
#include "scenes/hub/ManageMainLayer.h"
#include "story/ChapterOneLayer.h"
#include "tests/story/ChapterFixture.h"
#include "tests/support/ScenePicture.h"

namespace {

// Stands in for the pre-match dialog: takes every touch at INT_MIN + 2 as the dialog's tutorial
// mode does, and counts them.
class StandInDialog : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(StandInDialog)
    bool init() override {
        if (!engine::Layer::init()) return false;
        // This is the priority the chapter registers its own handler at, so a test that taps the
        // dialog first checks that the chapter is no longer registered.
        setTouchPriority(INT_MIN + 2);
        setSwallowsTouches(true);
        setTouchEnabled(true);
        return true;
    }
    // Returning true claims the touch. Only the beginning of a touch is counted, so one full tap
    // adds one.
    bool touchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
    // The argument the page factory was called with; the fixture also appends it to `made`.
    int type = 0;

protected:
    StandInDialog() = default;
};

// The full text of the close-up after the match. The label is typed character by character, so
// comparing it with this holds only once the line is complete.
const char* const kPostMatch = "（沉声）始终有个问题，为什么，是我？";

class ChapterOneTest : public storytest::ChapterTest {
protected:
    void SetUp() override {
        ChapterTest::SetUp();
        // played() counts entries in the audio engine's list of effects, and the tests expect
        // goal.mp3 and ring.mp3 there, so the sound setting is put at 1 before a hub exists.
        engine::UserDefault::getInstance()->setIntegerForKey("sound_effect", 1);
        gameDialog = hub::PageFactory::entry(pages::kMatchupStartLayer);
        hub::PageFactory::add(pages::kMatchupStartLayer, [this](int arg) -> engine::Node* {
            // Noted before the dialog is created, so `made` holds one entry for each call to the
            // factory, in call order.
            made.push_back(arg);
            StandInDialog* dialog = StandInDialog::create();
            dialog->type = arg;
            return dialog;
        });
    }

    // Null when no chapter one is on the hub, which the tests also use as the sign that the
    // chapter has ended.
    ChapterOneLayer* one() const { return dynamic_cast<ChapterOneLayer*>(chapter(1)); }
    // Gives an empty string while the home tab or its tip label does not exist, so a wait can poll
    // it from the start without checking for either.
    std::string bubble() const {
        auto* home = dynamic_cast<ManageMainLayer*>(hubChild(hub::kHomePage));
        return home && home->getTipLabel() ? home->getTipLabel()->getString() : std::string();
    }
    StandInDialog* dialog() const {
        return dynamic_cast<StandInDialog*>(driver.scene()->getChildByTag(ChapterOneLayer::kDialogTag));
    }
    // Counts exact matches of the path over the whole list, so a sound played twice gives 2 and
    // one that was not played gives 0.
    static size_t played(const std::string& effect) {
        size_t n = 0;
        for (const std::string& file : engine::AudioEngine::getInstance()->getPlayedEffects())
            n += file == effect;
        return n;
    }
    bool handlerRegistered(engine::TouchDelegate* delegate) const {
        return engine::Director::getInstance()->getTouchDispatcher()->isRegistered(delegate);
    }
    // From a new club's hub to the mask over the league button.
    ChapterOneLayer* toTheMask() {
        enterHub(1000);
        ChapterOneLayer* layer = one();
        if (!layer) return nullptr;
        // The static cast relies on the null check above: chapter 1 is already known to be a
        // ChapterOneLayer here.
        play(1, 400,
             [](story::ChapterLayer* c) { return static_cast<ChapterOneLayer*>(c)->getMask()->isVisible(); });
        // play() can come back without the mask on screen, so its visibility is tested again; null
        // then stops the calling test at its ASSERT_NE.
        return layer->getMask()->isVisible() ? layer : nullptr;
    }
    // A club back from its first match: the hub makes the chapter again.
    ChapterOneLayer* afterTheMatch() {
        // All three values must be in place before enterHub, because the hub makes the chapter
        // there. The config flag alone skips the newspapers and the call but still types the tag
        // lines; with chapterOneGameOver as well, the tag lines are left out too.
        ConfigDao::setInt("isNotFirstGameacct-1", 1);
        status["chapterOneGameOver"] = true;
        // Starts at false so that finding it true afterwards shows that the new chapter set it.
        status["chapterOne"] = false;
        enterHub(1000);
        return one();
    }
    // A box in world units from the top-left corner, y down (the way the holes are given).
    static void expectHole(const engine::Node* node, float left, float top, float right, float bottom) {
        // World boxes have their origin at the bottom left with y up, so both edges are turned
        // over on the 1200-unit height. The league hole, for example, has origin y 725 and height
        // 95: its top is 1200 - (725 + 95) = 380 and its bottom 1200 - 725 = 475.
        const engine::Rect r = node->worldBoundingBox();
        EXPECT_NEAR(r.origin.x, left, 0.01f);
        EXPECT_NEAR(1200 - (r.origin.y + r.size.height), top, 0.01f);
        EXPECT_NEAR(r.origin.x + r.size.width, right, 0.01f);
        EXPECT_NEAR(1200 - r.origin.y, bottom, 0.01f);
    }
    static void expectMaskAround(const ChapterOneLayer* layer, float left, float top, float right,
                                 float bottom) {
        // Four panels frame the hole: the top and bottom ones span the full width, the side ones
        // only the height of the hole, so they meet without overlapping. For the hole 20, 380,
        // 700, 475 they cover y 0 to 380, x 0 to 20, x 700 to 720, and y 475 to 775.
        const story::HoleMask* holes = layer->getHoleMask();
        expectHole(holes->top(), 0, 0, 720, top);
        expectHole(holes->left(), 0, top, left, bottom);
        expectHole(holes->right(), right, top, 720, bottom);
        // The lower edge stays at 775 wherever the hole is; the strip from there to the bottom
        // panel at 1070 is left uncovered, and the continue prompt appears in it.
        expectHole(holes->bottom(), 0, bottom, 720, 775);
    }

    std::vector<int> made;
    hub::PageEntry gameDialog;  // the game's own pre-match dialog
};

// Follows the opening of a new club from the tag lines to the hand-over to the home tab. Each wait
// starts from the moment the previous one ended, so the checks have to stay in the order in which
// the chapter shows things.
TEST_F(ChapterOneTest, ANewClubSeesTheTagLinesTheNewspapersAndTheCall) {
    enterHub(1000);
    ChapterOneLayer* layer = one();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getZOrder(), 1000);
    EXPECT_TRUE(status["chapterOne"].asBool());
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(story::ChapterLayer::labelText(layer->getTitle()), "第一章");
    // Asserted, not just expected, because the lines below index both labels.
    ASSERT_EQ(layer->getIntroLabels().size(), 2u);
    for (engine::Node* label : layer->getIntroLabels()) {
        ASSERT_NE(dynamic_cast<engine::LabelBMFont*>(label), nullptr);
        EXPECT_EQ(static_cast<engine::LabelBMFont*>(label)->getFntFile(), "string.fnt");
        EXPECT_FLOAT_EQ(label->getScale(), 0.8f);
    }
    EXPECT_EQ(layer->getIntroLabels()[0]->getPosition(), engine::Point(270, 780));
    EXPECT_EQ(layer->getIntroLabels()[1]->getPosition(), engine::Point(270, 730));
    ASSERT_TRUE(advanceUntil(
        [&] { return story::ChapterLayer::labelText(layer->getIntroLabels()[1]) == "我们不平凡吗？"; }, 10));
    EXPECT_EQ(story::ChapterLayer::labelText(layer->getIntroLabels()[0]), "我们平凡吗？");

    // The newspapers, one after the other, the club named in four of them.
    ASSERT_TRUE(advanceUntil([&] { return layer->getNewspapers()[0]->isVisible(); }, 5));
    EXPECT_EQ(played("sound/goal.mp3"), 1u);
    EXPECT_FALSE(layer->getTitle()->isVisible());
    EXPECT_FALSE(layer->getIntroLabels()[0]->isVisible());
    ASSERT_EQ(layer->getNewspapers().size(), 6u);
    const char* const seconds[6] = {"Mr.Big已步入传奇殿堂",     "测试俱乐部六连霸几无悬念",
                                    "我们的时代才刚开始！",     "测试俱乐部涉嫌假球？",
                                    "测试俱乐部被勒令一降到底", "测试俱乐部大厦将倾？"};
    const char* const headlines[6] = {"势不可挡！三冠王堪称伟大", "瓦尔德斯一射一传，球队豪取五连胜",
                                      "Mr.Big：审美疲劳？",       "王朝背后的黑幕？",
                                      "大量假球证据被查实",       "急报Mr.Big已中风入院"};
    // The first paper is already up, so the first pass does not wait. The texts are searched under
    // the paper itself, so a line on another paper cannot satisfy the check.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(advanceUntil([&] { return layer->getNewspapers()[i]->isVisible(); }, 5));
        EXPECT_NE(driver.findByText(headlines[i], layer->getNewspapers()[i]), nullptr);
        EXPECT_NE(driver.findByText(seconds[i], layer->getNewspapers()[i]), nullptr);
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(layer->getNewspapers()[i]->isVisible());  // the sixth comes alone

    // The interlude on the title, then the phone rings and the call is typed.
    ASSERT_TRUE(
        advanceUntil([&] { return story::ChapterLayer::labelText(layer->getTitle()) == "三个月后…"; }, 6));
    EXPECT_TRUE(layer->getTitle()->isVisible());
    EXPECT_EQ(layer->getTitle()->getPosition(), engine::Point(360, 600));
    ASSERT_TRUE(advanceUntil(
        [&] { return story::ChapterLayer::labelText(layer->getTitle()) == "电话铃声响起…"; }, 4));
    ASSERT_TRUE(advanceUntil([&] { return played("sound/ring.mp3") == 1; }, 4));
    // State 4 is the phone call. The talk layout is built on this road; a club that has played
    // skips the call and its layout stays null.
    ASSERT_TRUE(advanceUntil([&] { return layer->getState() == 4; }, 3));
    EXPECT_FALSE(layer->getTitle()->isVisible());
    ASSERT_NE(layer->getTalkLayout(), nullptr);

    // Ends at state 5, where the secretary goes on in the home tab, so the recorded lines are
    // those of the call alone.
    const storytest::ChapterRun run = play(1, 120, [](story::ChapterLayer* c) { return c->getState() == 5; });
    // The number in front of each line is the speaker: 1 for the secretary on the phone, 2 for the
    // player. Comparing the whole list also catches a line that is missing, repeated or out of
    // order.
    EXPECT_EQ(
        run.lines,
        (std::vector<storytest::TypedLine>{
            {1, "在忙么？"},
            {2, "忙着呢，干嘛？"},
            {1, "我秦莉啊，Mr.Big的秘书，你认识的。好几天没见你来上班了，赶紧到俱乐部来一趟吧？"},
            {2, "到底啥事啊？俱乐部都那样了，我们这些小鱼小虾不赶紧自谋生路，你还想我们变成主席那样啊？"},
            {1, "电话里一时说不清楚，你快来吧，绝对是大事。（挂断）"},
            {2, "（自言自语）在俱乐部干了五年啊…看来今天是到头喽。"},
        }));
    EXPECT_EQ(layer->getSecretaryLabel()->getPosition(), engine::Point(235, 821));
    EXPECT_EQ(layer->getPlayerLabel()->getPosition(), engine::Point(40, 359));
    // The same tick hands over to the home tab: the talk goes, the chapter turns transparent.
    EXPECT_FALSE(layer->getTalkLayout()->isVisible());
    EXPECT_EQ(layer->getOpacity(), 0);
}

// Each span is measured from the moment the previous wait ended, so nothing may advance the clock
// between two measurements.
TEST_F(ChapterOneTest, TheNewspapersAndTheInterludeKeepTheirTimes) {
    enterHub(1000);
    ChapterOneLayer* layer = one();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return layer->getNewspapers()[0]->isVisible(); }, 20));
    // Seconds of frames until `done` holds (at most `limit`).
    auto secondsUntil = [&](const std::function<bool()>& done, double limit) {
        // Time is counted in frames at 30 per second: 3.5 s is 105 frames, and the 0.1 s tolerance
        // is three of them. If `done` does not come true, the loop stops at the limit and returns
        // about 6.0, which fails the comparison instead of hanging.
        int frames = 0;
        while (!done() && frames < limit * 30) {
            driver.frames(1);
            ++frames;
        }
        return frames / 30.0;
    };
    // The index is captured by value because the returned lambda outlives this call.
    auto paperShown = [&](int i) { return [layer, i] { return layer->getNewspapers()[i]->isVisible(); }; };
    // The second paper 3.5 s after the first, the next ones 2.5 s apart.
    EXPECT_NEAR(secondsUntil(paperShown(1), 6), 3.5, 0.1);
    for (int i = 2; i < 6; ++i) EXPECT_NEAR(secondsUntil(paperShown(i), 6), 2.5, 0.1) << i;
    // "三个月后…" 4.5 s after the last paper; it fades in (0.8 s), stays 1 s and fades out (0.8 s)
    // before the next line.
    auto titleReads = [&](const char* text) {
        return [layer, text] { return story::ChapterLayer::labelText(layer->getTitle()) == text; };
    };
    // The text is set as the fade-in begins, so this span ends at the start of the fade and the
    // next one holds the whole display: 0.8 + 1 + 0.8 = 2.6 s.
    EXPECT_NEAR(secondsUntil(titleReads("三个月后…"), 6), 4.5, 0.1);
    EXPECT_NEAR(secondsUntil(titleReads("电话铃声响起…"), 6), 2.6, 0.1);
}

// Goes from the first tip to the mask: two tips, a close-up in state 5, a third tip, a second
// close-up in state 6, then the tip and the mask. Both close-ups wait for a tap on the prompt; the
// tips before them pass by themselves.
TEST_F(ChapterOneTest, TheSecretarySpeaksInTheHomeBubbleThenTheCloseUpsAndTheMask) {
    enterHub(1000);
    ChapterOneLayer* layer = one();
    ASSERT_NE(layer, nullptr);
    play(1, 400, [](story::ChapterLayer* c) { return c->getState() == 5; });
    // play() may also stop without reaching the state, so it is asserted before the waits that
    // depend on it.
    ASSERT_EQ(layer->getState(), 5);
    ASSERT_TRUE(advanceUntil(
        [&] {
            return bubble() ==
                   "可把你等来了。这儿你也很熟啦，Mr.Big日常办公的经理室。以前他老人家就在这儿执掌球会。";
        },
        2));
    ASSERT_TRUE(advanceUntil(
        [&] { return bubble() == "经董事会授权，现在由我向你宣布俱乐部刚刚作出的一个艰难决定。"; }, 3));
    ASSERT_TRUE(advanceUntil([&] { return layer->getCloseUpLayer()->isVisible(); }, 3));
    EXPECT_EQ(layer->getCloseUpPortrait()->getTexture(), "my5.png");
    // The backdrop is lighter here than in the close-ups after the match, which use 180.
    EXPECT_EQ(layer->getOpacity(), 100);
    // The prompt 3.5 s later; a tap before it does nothing.
    driver.advance(3.3);
    // At 3.3 s the prompt is still 0.2 s away. The wait below allows one more second, so together
    // they place it between 3.3 and 4.3 s after the close-up.
    driver.tapAt(engine::Point(360, 600));
    EXPECT_EQ(layer->getState(), 5);
    EXPECT_TRUE(layer->getCloseUpLayer()->isVisible());
    ASSERT_TRUE(advanceUntil([&] { return layer->getContinueLabel()->isVisible(); }, 1));
    EXPECT_EQ(story::ChapterLayer::labelText(layer->getCloseUpLabel()), "（暗自嘀咕）该来的迟早要来……");
    // Drawn above the close-up layer.
    EXPECT_EQ(layer->getContinueLabel()->getZOrder(), 99);
    EXPECT_EQ(layer->getFinger()->getZOrder(), 99);
    ASSERT_TRUE(driver.tap(layer->getContinueLabel()));
    EXPECT_FALSE(layer->getCloseUpLayer()->isVisible());
    EXPECT_EQ(layer->getOpacity(), 0);
    ASSERT_TRUE(advanceUntil(
        [&] {
            return bubble() ==
                   "请看，这里是Mr."
                   "Big亲笔签名：自签字之日开始，你将成为测试俱乐部的新一任主席。并带领俱乐部征战全新的世"
                   "界联赛。";
        },
        2));
    ASSERT_TRUE(advanceUntil([&] { return layer->getState() == 6; }, 3));
    EXPECT_EQ(layer->getCloseUpPortrait()->getTexture(), "my2.png");
    // Taken at the change to state 6, the moment the 5.5 s to the prompt are counted from.
    const double secondAt = now();
    ASSERT_TRUE(advanceUntil([&] { return layer->getContinueLabel()->isVisible(); }, 7));
    EXPECT_NEAR(now() - secondAt, 5.5, 0.05);
    EXPECT_EQ(story::ChapterLayer::labelText(layer->getCloseUpLabel()),
              "什么？你不是开玩笑吧，我将要管理整个俱乐部？");
    ASSERT_TRUE(driver.tap(layer->getContinueLabel()));
    ASSERT_TRUE(advanceUntil([&] { return layer->getMask()->isVisible(); }, 2));
    // rfind with position 0 can match only at the start, so this is a starts-with test and does
    // not depend on the rest of the tip.
    EXPECT_TRUE(bubble().rfind("我哪敢和新任主席开玩笑呀。", 0) == 0) << bubble();

    // The mask: the hole over the league button, the highlight in it, the band above the tab bar open.
    EXPECT_EQ(layer->getMask()->getTouchPriority(), INT_MIN + 1);
    expectMaskAround(layer, 20, 380, 700, 475);
    expectHole(layer->getHighlight(), 20, 380, 700, 475);
    EXPECT_EQ(layer->getHighlight()->getPictureName(), "select.png");
    expectHole(layer->getBottomPanel(), 0, 1070, 720, 1200);
    EXPECT_TRUE(layer->getMaskFinger()->isVisible());
    // At this step only the highlight may react, so the mask's full-screen button is off; the
    // sponsors' step of the tour turns it on to take the prompt's tap.
    EXPECT_FALSE(layer->getMaskButton()->isTouchEnabled());
    // A tap beside the hole does nothing.
    driver.tapAt(engine::Point(360, 100));
    // A press on the highlight ends in one of two ways, a dialog or a schedule request. With
    // neither, the tap had no effect.
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(requestsOf("g002").empty());
}

TEST_F(ChapterOneTest, WithTheScheduleLoadedTheHighlightOpensTheDialogAtOnce) {
    // A non-zero value counts as a loaded schedule and must be there before the highlight is
    // tapped; it is what spares the g002 request.
    status["schedule_init"] = 1;
    ChapterOneLayer* layer = toTheMask();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(driver.tap(layer->getHighlight()));
    // Checked with no time advanced after the tap, so the dialog has to open within it. Comparing
    // the whole list also proves that only one dialog was made.
    ASSERT_EQ(made, std::vector<int>{1});
    StandInDialog* opened = dialog();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getZOrder(), 50);
    // The dialog hangs on the scene and not on the chapter, which is why dialog() searches the
    // scene's children.
    EXPECT_EQ(opened->getParent(), driver.scene());
    engine::Node* highlight = opened->getChildByTag(ChapterOneLayer::kDialogHighlightTag);
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->getPictureName(), "select.png");
    const engine::Rect box = highlight->worldBoundingBox();
    EXPECT_NEAR(box.size.width, 223, 0.01f);
    EXPECT_NEAR(box.size.height, 94, 0.01f);
    // These are world units with y up, unlike the boxes of expectHole. The centre (221, 185) with
    // a size of 223 by 94 spans x 109.5 to 332.5 and y 138 to 232.
    EXPECT_NEAR(box.origin.x + box.size.width / 2, 221, 0.01f);
    EXPECT_NEAR(box.origin.y + box.size.height / 2, 185, 0.01f);
    EXPECT_FALSE(layer->getMask()->isVisible());
    EXPECT_TRUE(requestsOf("g002").empty());
    // The chapter has handed the touches to the dialog.
    EXPECT_FALSE(handlerRegistered(layer));
    driver.tapAt(engine::Point(221, 185));
    EXPECT_EQ(opened->touches, 1);
}

// The tap sends the request and shows the loading layer; the chapter then looks for the result
// every 0.5 s. Advancing 0.6 s after the answer is therefore enough for one check, which opens the
// dialog and removes the loading layer.
TEST_F(ChapterOneTest, WithoutTheScheduleTheHighlightLoadsItFirst) {
    ChapterOneLayer* layer = toTheMask();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(driver.tap(layer->getHighlight()));
    EXPECT_EQ(requestsOf("g002"), std::vector<std::string>{"g002{}"});
    EXPECT_NE(dynamic_cast<UtilLoading*>(driver.scene()->getChildByTag(popup::kLoadingTag)), nullptr);
    // While the answer is outstanding no dialog may exist; it is made by the check that finds the
    // result.
    EXPECT_TRUE(made.empty());
    ASSERT_TRUE(answer("g002{}"));
    driver.advance(0.6);
    EXPECT_EQ(status["schedule_init"].asInt(), 2);
    ASSERT_EQ(made, std::vector<int>{1});
    ASSERT_NE(dialog(), nullptr);
    EXPECT_NE(dialog()->getChildByTag(ChapterOneLayer::kDialogHighlightTag), nullptr);
    EXPECT_EQ(driver.scene()->getChildByTag(popup::kLoadingTag), nullptr);
    EXPECT_FALSE(layer->getMask()->isVisible());
    EXPECT_FALSE(handlerRegistered(layer));
}

// A failed load must leave everything as it was before the tap: the mask and highlight shown, the
// handler registered, no dialog made.
TEST_F(ChapterOneTest, ATimeOutKeepsTheMaskForAnotherTap) {
    ChapterOneLayer* layer = toTheMask();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(driver.tap(layer->getHighlight()));
    // Twelve checks 0.5 s apart: the eleventh still waits, the twelfth gives up.
    driver.advance(5.55);
    EXPECT_NE(driver.scene()->getChildByTag(popup::kLoadingTag), nullptr);
    EXPECT_TRUE(tips().empty());
    // The eleventh check falls at 5.5 s and the twelfth at 6.0 s. The first advance ends between
    // them, at 5.55 s, and this one reaches 6.05 s, just past the last.
    driver.advance(0.5);
    EXPECT_EQ(driver.scene()->getChildByTag(popup::kLoadingTag), nullptr);
    EXPECT_EQ(tipText(), "服务器连接超时！！！");
    EXPECT_TRUE(layer->getMask()->isVisible());
    EXPECT_TRUE(layer->getHighlight()->isVisible());
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(handlerRegistered(layer));
    ASSERT_TRUE(driver.tap(tips().back()->getOkButton()));
    ASSERT_TRUE(driver.tap(layer->getHighlight()));
    // The list covers the whole test, so two entries mean that the second tap sent a request of
    // its own.
    EXPECT_EQ(requestsOf("g002").size(), 2u);
}

TEST_F(ChapterOneTest, AnErrorCodeKeepsTheMaskForAnotherTap) {
    ChapterOneLayer* layer = toTheMask();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(driver.tap(layer->getHighlight()));
    ASSERT_EQ(requestsOf("g002").size(), 1u);
    // Written straight into the result table in place of an answer; the next check, 0.5 s after
    // the tap, finds it within the 0.6 s advanced below.
    RET["g002"] = 3;  // what a handler would store for a refused request
    driver.advance(0.6);
    EXPECT_EQ(tipText(), "系统异常！");
    EXPECT_EQ(driver.scene()->getChildByTag(popup::kLoadingTag), nullptr);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(layer->getMask()->isVisible());
    EXPECT_TRUE(handlerRegistered(layer));
    // Passes when the key is missing and when it is 0. Any other value would make the next tap
    // skip the request and open the dialog without a schedule.
    EXPECT_FALSE(status.isMember("schedule_init") && status["schedule_init"].asInt() != 0);
}

TEST_F(ChapterOneTest, TheDialogsCloseBringsTheHandlerBackAndThePartAfterTheMatch) {
    status["schedule_init"] = 1;
    ChapterOneLayer* layer = toTheMask();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(driver.tap(layer->getHighlight()));
    ASSERT_FALSE(handlerRegistered(layer));
    // The dialog closes without a match (as its close does, through the hub's interface).
    hub::ChapterOneHook* hook = hub::runningChapterOne();
    // The hub knows the chapter only through the interface, so the layer is converted to the same
    // type before the two pointers are compared.
    ASSERT_EQ(hook, static_cast<hub::ChapterOneHook*>(layer));
    driver.scene()->removeChildByTag(ChapterOneLayer::kDialogTag);
    // The dialog is gone from the scene before the hook is called; the call itself registers the
    // handler again and moves the chapter on.
    hook->matchUpEnd();
    EXPECT_TRUE(handlerRegistered(layer));
    EXPECT_EQ(engine::Director::getInstance()->getTouchDispatcher()->getPriority(layer), INT_MIN + 2);
    // No time passes between the hook and these checks: on this road the close-up is up at once,
    // while a newly made hub shows it about three seconds in.
    EXPECT_EQ(layer->getState(), 8);
    EXPECT_TRUE(layer->getCloseUpLayer()->isVisible());
    // Taps under the talk after it reach no hub button.
    driver.tapAt(engine::Point(220, 30));
    driver.advance(0.5);
    // The tap at y 30 lies 1170 from the top, within the bottom panel's 1070 to 1200, over the tab
    // bar. The home page must still be current and the club page must not have been made.
    EXPECT_EQ(nowLayer, hub::kHomePage);
    EXPECT_EQ(hubChild(hub::kClubPage), nullptr);
}

// With the game's own pre-match dialog: it opens in tutorial mode for a league match, and its start
// button, the one thing it lets be touched, hides the highlight and sends the match request.
TEST_F(ChapterOneTest, TheGamesOwnDialogStartsTheTutorialMatch) {
    // Has to come before the highlight is tapped, since the factory makes the dialog at that
    // moment. From here on `made` stays empty and dialog() returns null.
    hub::PageFactory::restore(pages::kMatchupStartLayer, gameDialog);
    status["schedule_init"] = 1;
    ChapterOneLayer* layer = toTheMask();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(driver.tap(layer->getHighlight()));
    engine::Node* opened = driver.scene()->getChildByTag(ChapterOneLayer::kDialogTag);
    ASSERT_NE(opened, nullptr);
    EXPECT_STREQ(opened->getTypeName(), "MatchupStartLayer");
    EXPECT_EQ(opened->getZOrder(), 50);
    engine::Node* highlight = opened->getChildByTag(ChapterOneLayer::kDialogHighlightTag);
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->isVisible());
    EXPECT_FALSE(handlerRegistered(layer));
    // A touch beside the start button does nothing; the start itself goes.
    driver.tapAt(engine::Point(600, 1000));
    EXPECT_TRUE(highlight->isVisible());
    EXPECT_TRUE(requestsOf("g001").empty());
    ASSERT_TRUE(driver.tapText("开始比赛"));
    EXPECT_FALSE(highlight->isVisible());
    // One request in all, so the touch beside the button sent nothing and the start sent its
    // request once.
    EXPECT_EQ(requestsOf("g001").size(), 1u);
}

// Each newspaper, shown still at the centre at its final scale: its two lines lie on the paper and
// read on it.
TEST_F(ChapterOneTest, TheNewspapersLinesLieOnThePaperAndReadOnIt) {
    enterHub(1000);
    ChapterOneLayer* layer = one();
    ASSERT_NE(layer, nullptr);
    // The papers exist from the start, hidden, so the test poses them by hand instead of waiting
    // for each to come up.
    const std::vector<ui::ImageView*> papers = layer->getNewspapers();
    ASSERT_EQ(papers.size(), 6u);
    for (size_t i = 0; i < papers.size(); ++i) {
        SCOPED_TRACE(i);
        // Hides the paper of the previous pass too, so that the picture holds one paper at a time.
        for (ui::ImageView* other : papers) other->setVisible(false);
        ui::ImageView* paper = papers[i];
        paper->setVisible(true);
        paper->setOpacity(255);
        paper->setRotation(0);
        paper->setScale(0.9f);
        paper->setPosition(engine::Point(360, 600));
        // Read after the scale and position are set, because the box depends on both.
        const engine::Rect sheet = paper->worldBoundingBox();
        std::vector<ui::Label*> lines;
        for (engine::Node* child : paper->getChildren())
            if (auto* label = dynamic_cast<ui::Label*>(child)) lines.push_back(label);
        ASSERT_EQ(lines.size(), 2u);
        for (ui::Label* line : lines) line->setVisible(false);
        // The paper without its lines is the background for the contrast check, so it has to be
        // taken while both lines are hidden.
        const render::Image bare = testsupport::scenePicture();
        for (ui::Label* line : lines) {
            SCOPED_TRACE(line->getString());
            line->setVisible(true);
            const engine::Rect box = line->worldBoundingBox();
            EXPECT_GE(box.minX(), sheet.minX());
            EXPECT_LE(box.maxX(), sheet.maxX());
            EXPECT_GE(box.minY(), sheet.minY());
            EXPECT_LE(box.maxY(), sheet.maxY());
            // Shows that the line is really drawn: an empty or invisible label would pass the
            // checks of its box and its contrast.
            EXPECT_GT(testsupport::pixelsDrawnBy(line, testsupport::wholeUnits(box)), 300);
            const engine::Color3B ink = line->getColor();
            // Compares the ink with each pixel of the bare paper inside the line's box and counts
            // those with a contrast below 4.5. A single one fails the test, so a dark patch under
            // part of a dark line is enough.
            EXPECT_EQ(
                testsupport::countPixels(
                    bare, box, [ink](engine::Color4B p) { return testsupport::contrastRatio(ink, p) < 4.5; }),
                0);
        }
    }
}

TEST_F(ChapterOneTest, AClubThatHasPlayedSkipsTheNewspapersAndTheCall) {
    // Only the config flag is set here, not chapterOneGameOver, so the chapter still opens with
    // the tag lines.
    ConfigDao::setInt("isNotFirstGameacct-1", 1);
    enterHub(1000);
    ChapterOneLayer* layer = one();
    ASSERT_NE(layer, nullptr);
    // The two tag lines, then straight to the part after the match.
    ASSERT_TRUE(advanceUntil([&] { return layer->getState() == 8; }, 20));
    EXPECT_EQ(story::ChapterLayer::labelText(layer->getIntroLabels()[1]), "我们不平凡吗？");
    for (ui::ImageView* paper : layer->getNewspapers()) EXPECT_FALSE(paper->isVisible());
    EXPECT_EQ(layer->getTalkLayout(), nullptr);
    EXPECT_EQ(played("sound/ring.mp3"), 0u);
}

TEST_F(ChapterOneTest, AfterTheMatchThePostMatchCloseUpComesAboutThreeSecondsIn) {
    // Read before the hub is entered, so the 3.2 s include the time spent entering it; the
    // tolerance is wider than for spans measured from a state change.
    const double created = now();
    ChapterOneLayer* layer = afterTheMatch();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(status["chapterOne"].asBool());
    EXPECT_FALSE(layer->getTitle()->isVisible());
    ASSERT_TRUE(advanceUntil([&] { return layer->getCloseUpLayer()->isVisible(); }, 5));
    EXPECT_NEAR(now() - created, 3.2, 0.15);
    EXPECT_EQ(layer->getState(), 8);
    EXPECT_EQ(layer->getOpacity(), 180);
    EXPECT_EQ(layer->getCloseUpPortrait()->getTexture(), "my4.png");
    // The tour uses the highlight only to point at things, so its touch is off from the start on
    // this road.
    EXPECT_FALSE(layer->getHighlight()->isTouchEnabled());
    // The tag lines were not typed.
    EXPECT_EQ(story::ChapterLayer::labelText(layer->getIntroLabels()[0]), "");
    for (ui::ImageView* paper : layer->getNewspapers()) EXPECT_FALSE(paper->isVisible());
    ASSERT_TRUE(advanceUntil(
        [&] { return story::ChapterLayer::labelText(layer->getCloseUpLabel()) == kPostMatch; }, 5));
}

// Runs from the close-up after the match to the end of the chapter: states 8 to 11, with the
// mask's hole moving over three parts of the home tab. Taps lead on from the close-ups and the
// last two tips that show a prompt; the steps between run on timers.
TEST_F(ChapterOneTest, TheTourOfTheHomeTabAndTheEnd) {
    ChapterOneLayer* layer = afterTheMatch();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(advanceUntil([&] { return layer->getContinueLabel()->isVisible(); }, 12));
    ASSERT_TRUE(driver.tap(layer->getContinueLabel()));
    EXPECT_FALSE(layer->getCloseUpLayer()->isVisible());
    EXPECT_EQ(layer->getOpacity(), 0);
    ASSERT_TRUE(advanceUntil([&] { return bubble().rfind("我也不知道Mr.Big为什么", 0) == 0; }, 2));

    // Money and coupons, then the action points, then the sponsors, 4.5 s apart.
    ASSERT_TRUE(advanceUntil([&] { return layer->getMask()->isVisible(); }, 2));
    EXPECT_FALSE(layer->getMaskFinger()->isVisible());
    expectMaskAround(layer, 535, 15, 715, 170);
    expectHole(layer->getHighlight(), 535, 15, 715, 170);
    // The highlight blinks there but cannot be pressed.
    ASSERT_TRUE(driver.tap(layer->getHighlight()));
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(requestsOf("g002").empty());
    ASSERT_TRUE(advanceUntil([&] { return bubble().rfind("这里显示的是俱乐部现有的资金状况", 0) == 0; }, 2));
    const double moneyAt = now();
    // The left edge of the hole marks the second stop, because the state number is first waited on
    // at the third, where it becomes 9.
    ASSERT_TRUE(advanceUntil([&] { return layer->getHoleMask()->hole().left == 180; }, 5));
    // The tolerance is wide because moneyAt is taken when the tip appears, which can be after the
    // mask has moved; that delay makes the measured span shorter than 4.5 s.
    EXPECT_NEAR(now() - moneyAt, 4.5, 1.1);
    expectMaskAround(layer, 180, 120, 532, 170);
    ASSERT_TRUE(advanceUntil([&] { return bubble().rfind("中间这部分就是你的行动力了。", 0) == 0; }, 2));
    ASSERT_TRUE(advanceUntil([&] { return layer->getState() == 9; }, 5));
    expectMaskAround(layer, 600, 260, 710, 370);
    // Taken at the state change and not at the tip, which allows the tight 0.05 s below.
    const double sponsorAt = now();
    ASSERT_TRUE(advanceUntil([&] { return bubble().rfind("球队虽然这样了，", 0) == 0; }, 2));
    ASSERT_TRUE(advanceUntil([&] { return layer->getContinueLabel()->isVisible(); }, 5));
    EXPECT_NEAR(now() - sponsorAt, 4.5, 0.05);
    auto* home = dynamic_cast<ManageMainLayer*>(hubChild(hub::kHomePage));
    ASSERT_NE(home, nullptr);
    expectPromptClearOf(layer, home->getTipLabel());
    const std::vector<engine::Node*> homeBubble = bubblesIn(home);
    // One bubble exactly, asserted before it is indexed, so the text is checked against the bubble
    // that holds it.
    ASSERT_EQ(homeBubble.size(), 1u);
    expectTextInBubble(home->getTipLabel(), homeBubble[0]);
    // The prompt shows in the open band above the tab bar; the mask's full-screen button takes it.
    EXPECT_TRUE(layer->getMaskButton()->isTouchEnabled());
    ASSERT_TRUE(driver.tap(layer->getContinueLabel()));
    EXPECT_FALSE(layer->getMask()->isVisible());
    EXPECT_TRUE(layer->getCloseUpLayer()->isVisible());
    EXPECT_EQ(layer->getOpacity(), 180);
    ASSERT_TRUE(advanceUntil(
        [&] {
            return story::ChapterLayer::labelText(layer->getCloseUpLabel()) ==
                   "莫非老主席一早知道我是个财迷……不对，我的定位明明是Brevinor。";
        },
        5));

    // 7.5 s later: transparent, the mask all dark, the last tip.
    ASSERT_TRUE(advanceUntil([&] { return layer->getState() == 10; }, 8));
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_TRUE(layer->getMask()->isVisible());
    EXPECT_FALSE(layer->getCloseUpLayer()->isVisible());
    EXPECT_FALSE(layer->getHighlight()->isVisible());
    // The bottom panel now starts at 0 and covers everything down to 775, which leaves no hole. In
    // the earlier steps it started at the lower edge of the hole.
    expectHole(layer->getHoleMask()->bottom(), 0, 0, 720, 775);
    ASSERT_TRUE(
        advanceUntil([&] { return bubble() == "好吧，那先讲到这吧。加油喔，未来的那什么，Brevinor！"; }, 2));
    ASSERT_TRUE(advanceUntil([&] { return layer->getContinueLabel()->isVisible(); }, 5));
    expectPromptClearOf(layer, home->getTipLabel());
    ASSERT_TRUE(driver.tap(layer->getContinueLabel()));
    EXPECT_EQ(layer->getState(), 11);
    EXPECT_EQ(layer->getOpacity(), 180);
    EXPECT_FALSE(layer->getMask()->isVisible());
    // The label is emptied on the tap, so the line of the previous close-up does not stand beside
    // the new portrait.
    EXPECT_EQ(story::ChapterLayer::labelText(layer->getCloseUpLabel()), "");
    EXPECT_EQ(layer->getCloseUpPortrait()->getTexture(), "my6.png");
    const double lastAt = now();
    ASSERT_TRUE(advanceUntil([&] { return layer->getContinueLabel()->isVisible(); }, 11));
    EXPECT_NEAR(now() - lastAt, 9.5, 0.05);
    EXPECT_EQ(story::ChapterLayer::labelText(layer->getCloseUpLabel()),
              "呼，这个时候通常该是出字幕“历史的车轮又开始缓缓启动了”的时刻吧…等等，好像忘了问我自己能拿多少"
              "钱了，Br"
              "evinor也要吃饭呀……");
    // Nothing has been sent up to the last prompt, so the single a011 found after the next tap
    // belongs to the end of the chapter.
    EXPECT_EQ(requestsOf("a011").size(), 0u);

    // The end.
    engine::RefPtr<ChapterOneLayer> kept(layer);
    ASSERT_TRUE(driver.tap(layer->getContinueLabel()));
    EXPECT_EQ(one(), nullptr);
    // The flag is true while a chapter runs and is cleared at its end, together with the step to
    // 1001 and the account's speed setting.
    EXPECT_FALSE(status["chapterOne"].asBool());
    EXPECT_EQ(clubInfo["statues"].asInt(), 1001);
    EXPECT_EQ(ConfigDao::getIntForKey("speed_acct-1"), 1);
    EXPECT_EQ(requestsOf("a011"), std::vector<std::string>{"a011{}"});
    EXPECT_FALSE(handlerRegistered(kept.get()));
    EXPECT_TRUE(tips().empty());  // no closing tip
    // The chapter no longer exists, so this tip shows that the home tab's bubble goes on without
    // it.
    ASSERT_TRUE(
        advanceUntil([&] { return bubble() == "总而言之，先努力升上更高一级的联赛是肯定没错的。"; }, 2));
    // The hub starts no chapter until "statues" is 2000.
    enterHub(1001, 1.0);
    EXPECT_EQ(one(), nullptr);
}

}  // namespace
