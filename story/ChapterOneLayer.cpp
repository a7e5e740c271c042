/*
 * Runs chapter one, which mixes the shared engine with a guided tour of the home tab. The phone
 * call and two of the close-ups come from the script table; the tour is a chain of named steps,
 * each scheduling the next or setting a state whose tap row continues the chain. The secretary's
 * tour lines are not typed on this layer but written to the shared `status` table by `girlTip`,
 * while the layer is made transparent so that the hub shows through. The steps use the close-up
 * layer and the mask without null checks, so `init` has to build both before the first tick.
 */
#include "story/ChapterOneLayer.h"

#include "Classes/Util/PageKit/PageFactory.h"
#include "app/Global.h"
#include "app/JsonUtil.h"
#include "data/ConfigDao.h"

namespace {

const hub::PageRegistration kRegistration(pages::kChapterOneLayer,
                                          [](int) -> engine::Node* { return ChapterOneLayer::create(); });

constexpr const char* kPostMatchLine = "（沉声）始终有个问题，为什么，是我？";

// The close-ups of the home tour, each started by a tap.
story::CloseUp tourCloseUp() {
    // The zero keeps the chapter in the sponsor state. No tap follows this close-up: after 7.5 s
    // `toManageGirlTalk_6` goes on by itself and sets the next state.
    story::CloseUp closeUp{"", "", "莫非老主席一早知道我是个财迷……不对，我的定位明明是Brevinor。", 0, 7.5f};
    closeUp.then = "toManageGirlTalk_6";
    closeUp.dimTo = 180;
    return closeUp;
}

story::CloseUp lastCloseUp() {
    story::CloseUp closeUp{
        "", "my6.png",
        "呼，这个时候通常该是出字幕“历史的车轮又开始缓缓启动了”的时刻吧…等等，好像忘了问我自己能拿"
        "多少钱了，Brevinor也要吃饭呀……",
        ChapterOneLayer::kLastCloseUp, 9.5f};
    closeUp.dimTo = 180;
    // `toManageGirlTalk_6` hides the previous close-up without emptying its label. Without this
    // clearing the old line would show for 1.2 s, until the first new character.
    closeUp.clearFirst = true;
    return closeUp;
}

story::CloseUp postMatchCloseUp() {
    // The line has 18 characters and is complete after about 1.2 + 17 x 0.03 = 1.71 s, well inside
    // the 5.5 s before the next step.
    story::CloseUp closeUp{"", "my4.png", kPostMatchLine, ChapterOneLayer::kPostMatchCloseUp, 5.5f};
    closeUp.dimTo = 180;
    return closeUp;
}

}  // namespace

std::string ChapterOneLayer::signatureTip(const std::string& clubName) {
    return "请看，这里是Mr.Big亲笔签名：自签字之日开始，你将成为" + clubName +
           "俱乐部的新一任主席。并带领俱乐部征战全新的世界联赛。";
}

std::string ChapterOneLayer::clubLine(const std::string& clubName, const char* rest) {
    return clubName + rest;
}

story::ChapterScript ChapterOneLayer::script() {
    using story::Tap;
    story::ChapterScript s;
    s.number = 1;
    s.statusKey = "chapterOne";
    s.title = "第一章";
    s.style = story::TextStyle::Bitmap;
    s.dialogue = {
        {1, "在忙么？"},
        {2, "忙着呢，干嘛？"},
        {1, "我秦莉啊，Mr.Big的秘书，你认识的。好几天没见你来上班了，赶紧到俱乐部来一趟吧？"},
        {2, "到底啥事啊？俱乐部都那样了，我们这些小鱼小虾不赶紧自谋生路，你还想我们变成主席那样啊？"},
        {1, "电话里一时说不清楚，你快来吧，绝对是大事。（挂断）"},
        {2, "（自言自语）在俱乐部干了五年啊…看来今天是到头喽。"},
    };
    s.intro = {{kFirstIntro, "我们平凡吗？", engine::Point(270, 780)},
               {kSecondIntro, "我们不平凡吗？", engine::Point(270, 730)}};
    s.afterIntro = {kIntroShown, "showNewspapers1", 2.0f};
    // The phone call: once its six lines are typed, the same tick hands over to the home tab.
    s.talks = {{kPhoneCall, 6, "endPhone", 0}};
    s.tickSteps = {{kAfterTheMatch, "matchUpEnd", 0}};
    // State 0 leaves the state alone here: `endPhone` has already set `kFirstCloseUp`. The second
    // close-up sets its own state, so its tap finds `tap6` and not `tap5` again.
    story::CloseUp first{"toChapterOneBoyTalk_1", "my5.png", "（暗自嘀咕）该来的迟早要来……", 0, 3.5f};
    first.dimTo = 100;
    story::CloseUp second{"toChapterOneBoyTalk_2", "my2.png", "什么？你不是开玩笑吧，我将要管理整个俱乐部？",
                          kSecondCloseUp, 5.5f};
    second.dimTo = 100;
    s.closeUps = {first, second};
    // The two zeros are the talk index and next state, which `onClick` reads only for a Resume
    // row.
    s.taps = {{kFirstCloseUp, Tap::Kind::Step, 0, 0, "tap5"},
              {kSecondCloseUp, Tap::Kind::Step, 0, 0, "tap6"},
              {kPostMatchCloseUp, Tap::Kind::Step, 0, 0, "tap8"},
              {kTourSponsors, Tap::Kind::Step, 0, 0, "tap9"},
              {kTourEnd, Tap::Kind::Step, 0, 0, "tap10"},
              {kLastCloseUp, Tap::Kind::End}};
    s.lastState = kLastCloseUp;
    s.closeUpPortrait = "my4.png";
    return s;
}

// `script()` is static because it is called before the base class exists.
ChapterOneLayer::ChapterOneLayer() : story::ChapterLayer(script()) {}

bool ChapterOneLayer::init() {
    // The home tab's bubble starts empty.
    status["newTip"] = " ";
    status["newTips"] = true;
    characterCount_ = 0;
    if (!initChapter()) return false;
    // The steps are registered before the widgets they use are built. That is fine because they
    // run only later, from the tick, a timer or a tap.
    addNewspaperSteps();
    addTourSteps();
    setNewspapers();
    initOneboyTalkLayer();
    initMask();
    if (json::boolOf(status, "chapterOneGameOver")) {
        // After the tutorial match: no tag lines.
        title_->setVisible(false);
        // Skips both intro states, so the first tick goes straight to scheduling
        // `showNewspapers1`.
        setState(kIntroShown);
    }
    return true;
}

void ChapterOneLayer::girlTip(const std::string& text) {
    status["newTip"] = text;
    status["newTips"] = true;
}

// The state is left as it was until a later step changes it. Hiding the prompt also disables the
// tap buttons, which keeps a second tap from running the same step again. At alpha 0 the layer
// still claims touches, since `touchBegan` does not look at the opacity.
void ChapterOneLayer::tipAfterCloseUp(const std::string& tip, const std::string& next) {
    setFingerUnvisible();
    closeUpLayer_->setVisible(false);
    setLabelText(closeUpLabel_, "");
    dimTo(0);
    girlTip(tip);
    scheduleStep(next, 1.5f);
}

// The chain runs from `endPhone` through two tips to the first close-up, then `tap5`, the second
// close-up, `tap6` and `maskStart`. After the match `matchUpEnd` leads to `tap8`, tips 3 to 5,
// `tap9`, tip 6 and `tap10`, whose close-up ends the chapter on the next tap.
void ChapterOneLayer::addTourSteps() {
    addStep("startPhone", [this] { startTalk(); });
    addStep("endPhone", [this] {
        if (talkLayout_) talkLayout_->setVisible(false);
        dimTo(0);
        runStep("toManageGirlTalk_1");
        // The state has to leave the phone call within this call, or the next tick would run
        // `endPhone` again. It is set early: the first close-up itself comes 1.5 + 1.5 = 3 s
        // later.
        setState(kFirstCloseUp);
    });
    addStep("toManageGirlTalk_1", [this] {
        girlTip("可把你等来了。这儿你也很熟啦，Mr.Big日常办公的经理室。以前他老人家就在这儿执掌球会。");
        scheduleStep("toManageGirlTalk_2", 1.5f);
    });
    addStep("toManageGirlTalk_2", [this] {
        girlTip("经董事会授权，现在由我向你宣布俱乐部刚刚作出的一个艰难决定。");
        scheduleStep("toChapterOneBoyTalk_1", 1.5f);
    });
    addStep("tap5", [this] {
        tipAfterCloseUp(signatureTip(json::textOf(clubInfo, "clubName")), "toChapterOneBoyTalk_2");
    });
    addStep("tap6", [this] {
        tipAfterCloseUp(
            "我哪敢和新任主席开玩笑呀。好啦，虽然是最低级联赛，但你也不要掉以轻心，毕竟咱们已经今非昔比了，"
            "你能玩转联赛么？我来给您解释一下。",
            "maskStart");
    });
    addStep("maskStart", [this] { maskStart(); });
    addStep("matchUpEnd", [this] { matchUpEnd(); });
    addStep("tap8", [this] {
        tipAfterCloseUp(
            "我也不知道Mr.Big为什么要把球会交给你管理，大概是你平时的努力打动了他吧。不过低级比赛总是很轻"
            "松的，是吧？你这看起来还挺轻车熟路的，让球队起死回生就看你的啦！",
            "toManageGirlTalk_3");
    });
    // Tips 3, 4 and 5 follow each other by timer, 4.5 s apart, with the prompt hidden, so it
    // returns 13.5 s after this step.
    addStep("toManageGirlTalk_3", [this] {
        maskFinger_->setVisible(false);
        setLayoutPosition({535, 15, 715, 170});
        mask_->setVisible(true);
        girlTip(
            "这里显示的是俱乐部现有的资金状况，多少账上还有点罚款完抛售剩下的钱。升级设施、特训什么的要用金币"
            "。"
            "派人留学什么的要花点券，这些应该你都知道的。");
        scheduleStep("toManageGirlTalk_4", 4.5f);
    });
    addStep("toManageGirlTalk_4", [this] {
        setLayoutPosition({180, 120, 532, 170});
        girlTip(
            "中间这部分就是你的行动力了。没有哪个教练愿意这时来接手这个烂摊子，所以暂时就麻烦你主席教练一肩挑"
            "啦。"
            "你也要注意劳逸结合，没有行动力就购买些来，或者干脆休息休息。");
        scheduleStep("toManageGirlTalk_5", 4.5f);
    });
    addStep("toManageGirlTalk_5", [this] {
        // The tour's tips fill the home tab's bubble right of x 225: the prompt stands left of them,
        // over the secretary, for the rest of the chapter.
        placePrompt(120, 190);
        setLayoutPosition({600, 260, 710, 370});
        girlTip(
            "球队虽然这样了，但是还是有人赞助的，说明还是有人信任我们啊。每天去赞助商那边领取些也是不无小补"
            "。");
        // Set before the prompt appears, so the tap runs `tap9`; until here the state was still
        // that of the close-up after the match.
        setState(kTourSponsors);
        scheduleStep("setFingerVisible", 4.5f);
    });
    addStep("tap9", [this] {
        setFingerUnvisible();
        // The mask makes way for the close-up, and `toManageGirlTalk_6` brings it back.
        mask_->setVisible(false);
        playCloseUp(tourCloseUp());
    });
    addStep("toManageGirlTalk_6", [this] {
        dimTo(0);
        mask_->setVisible(true);
        closeUpLayer_->setVisible(false);
        highlight_->setVisible(false);
        setLayoutPosition({0, 0, 0, 0});
        girlTip("好吧，那先讲到这吧。加油喔，未来的那什么，Brevinor！");
        // As with the sponsor tip, the state changes 4.5 s before the tap buttons are switched on.
        setState(kTourEnd);
        scheduleStep("setFingerVisible", 4.5f);
    });
    addStep("tap10", [this] {
        setFingerUnvisible();
        mask_->setVisible(false);
        playCloseUp(lastCloseUp());
    });
}

void ChapterOneLayer::matchUpEnd() {
    if (highlight_) highlight_->setTouchEnabled(false);
    status["chapterOne"] = true;
    // The dialog took the chapter's touch handler; without it taps would reach the hub.
    if (!isTouchEnabled()) setTouchEnabled(true);
    // The close-up also moves the state on, which stops the tick from running this step every
    // second.
    playCloseUp(postMatchCloseUp());
}

// Replaces the shared ending without calling it, so the closing tip of the other chapters does not
// appear. Nothing is hidden one by one: the widgets go with the layer when `leave` removes it, and
// that call has to stay last.
void ChapterOneLayer::end() {
    girlTip("总而言之，先努力升上更高一级的联赛是肯定没错的。");
    ConfigDao::setInt("speed_" + json::textOf(status, "uuid"), 1);
    leave(1001);
}
