/*
 * Feeds the shared chapter engine a two-person talk that is interrupted by two close-ups and a
 * rules panel, and ends on a third close-up. The script's tables drive nearly everything: the tick
 * types the talk and plays a close-up at each threshold, and a tap moves on from there. The panel
 * is the exception, handled by three steps that init registers under the names the tables and
 * timers use. Those steps share the state and the talk index with the engine, so they have to
 * leave both as the tables expect.
 */
#include "story/ChapterThreeLayer.h"

#include "Classes/Util/PageKit/PageFactory.h"
#include "platform/ui/Label.h"

namespace {

// Constructed during static initialisation, which lets the page factory build the chapter from its
// page id. The integer argument is ignored.
const hub::PageRegistration kRegistration(pages::kChapterThreeLayer,
                                          [](int) -> engine::Node* { return ChapterThreeLayer::create(); });

// The chapter's states, in the order they come.
enum State : int {
    kIntro = 1,          // the intro line is typed
    kIntroShown = 2,     // the talk starts 2 s later
    kFirstTalk = 3,      // the talk up to the first close-up
    kFirstCloseUp = 4,   // a tap goes back to the talk
    kSecondTalk = 5,     // the talk up to the second close-up
    kSecondCloseUp = 6,  // a tap shows the group league's rules
    kRulesShown = 7,     // the rules are up: a tap closes them
    kThirdTalk = 8,      // the talk after the rules, up to the last close-up
    kLastCloseUp = 9,    // a tap ends the chapter
};

}  // namespace

story::ChapterScript ChapterThreeLayer::script() {
    using story::Tap;
    story::ChapterScript s;
    s.number = 3;
    s.statusKey = "chapterThree";
    s.title = "第三章";
    s.style = story::TextStyle::Plain;
    // Thresholds and resume indexes refer to positions in this list, counted from 1. Adding or
    // removing a line means shifting the numbers in the talk and tap tables, and the index set in
    // closeRules.
    s.dialogue = {
        {2, "说起来他们说的“Brevinor”到底是怎么一回事啊？"},
        {1, "你都带我们俱乐部突破了两级联赛了，你还不知道什么是“Brevinor”啊？"},
        {2, "一直忙着带队，哪有功夫去了解这些无关紧要的事情啊。"},
        {1, "既然无关紧要，那不知道也没关系吧……"},
        {2, "………………………………"},
        {1, "好吧，既然你诚心诚意的问了，我就大发慈悲的告诉你吧！"},
        {1, "所谓“Brevinor”，就是说在世界联赛和分组赛中都取得顶级成绩的，被新世界足联认可的顶级足球人才啊！"},
        {1, "这是世界上所有球队老板的目标啊，Mr.Big就差一步就……"},
        {2, "就差一步就枪毙吧……………"},
        {2, "说到分组赛，我们到现在还没参加过啊，你怎么也不把这些事情安排到我的日程上去？"},
        {1, "抱歉啊，之前我们没办法参加啊，不过现在可以了，我们已经到了地区联赛，现在可以参加分组赛了。"},
        {1, "分组赛想打到高等级是很考验队伍强度的，所以搜集好球员加入球队也是很重要的。"},
        {2, "嗯，说的是，怎么搜集呢？"},
        {1, "派出强力球探呗，这事情可不能抠门，雇佣好的球探就会带来好的球员，好球探都是要花点券的。"},
        {1,
         "说到这个，Mr.Big之前派了一位普通球探出去，这会球探报告应该已经拿回来了，你去转会名单里面看看吧。"},
    };
    s.intro = {{kIntro, "人生是没有次回预告的", engine::Point(185, 780)}};
    s.afterIntro = {kIntroShown, "startTalk", 2.0f};
    s.talks = {{kFirstTalk, 6, "boySpeak_1", 1.0f},
               {kSecondTalk, 11, "boySpeak_2", 1.0f},
               {kThirdTalk, 15, "boySpeak_3", 1.0f}};
    // The third close-up names no portrait, so it keeps "my6.png" from the second. Its line is
    // longer, and the tap prompt waits 4.5 s instead of 3.5.
    s.closeUps = {
        {"boySpeak_1", "my1.png", "能像正常人那样交谈吗？", kFirstCloseUp, 3.5f},
        {"boySpeak_2", "my6.png", "好，既然如此就让我们到分组赛里面去一展身手吧。", kSecondCloseUp, 3.5f},
        {"boySpeak_3", "", "哈哈，球队老板最难抗拒的就是球探报告了，会是哪位呢？好期待。", kLastCloseUp,
         4.5f}};
    // The second close-up runs a step instead of resuming, because the rules come before the talk
    // goes on; closeRules then does the rest of what a resume would do.
    s.taps = {{kFirstCloseUp, Tap::Kind::Resume, 7, kSecondTalk},
              {kSecondCloseUp, Tap::Kind::Step, 0, 0, "showRules"},
              {kRulesShown, Tap::Kind::Step, 0, 0, "closeRules"},
              {kLastCloseUp, Tap::Kind::End}};
    s.lastState = kLastCloseUp;
    s.closeUpPortrait = "my3.png";
    s.skipTip = "确认跳过第三章教程？";
    s.background = true;
    return s;
}

ChapterThreeLayer::ChapterThreeLayer() : story::ChapterLayer(script()) {}

bool ChapterThreeLayer::init() {
    if (!initChapter()) return false;
    // The names must match the strings in the tap table and in showRules exactly, since steps are
    // found by name.
    addStep("showRules", [this] { showRules(); });
    addStep("closeRules", [this] { closeRules(); });
    addStep("setRuleButtonClickable", [this] { setRuleButtonClickable(); });
    initOneboyTalkLayer();
    initRule();
    initSkip();
    return true;
}

void ChapterThreeLayer::initRule() {
    rulePanel_ = ui::Layout::create();
    rulePanel_->setVisible(false);
    rulePanel_->setTouchPriority(kOverlayPriority);
    rulePanel_->setTouchEnabled(true);
    rulePanel_->addChild(story::picture("bg_info.png", ui::TextureResType::Local, story::at(360, 600)));
    ui::Label* title = story::plainLabel("分组赛规则", 50);
    title->setPosition(story::at(360, 1022));
    rulePanel_->addChild(title);
    ui::Label* rules = story::plainLabel(kRules, 30);
    rules->setTextAreaSize(engine::Size(545, 800));
    rules->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    rules->setTextVerticalAlignment(engine::TextVAlignment::Top);
    // Anchored at its top centre, so the 545 x 800 text area hangs down from y 965 and spans x
    // 87.5 to 632.5.
    rules->setAnchorPoint(engine::Point(0.5f, 1));
    rules->setPosition(story::at(360, 965));
    rulePanel_->addChild(rules);
    ui::Label* signature = story::plainLabel("新国际足联", 30);
    signature->setAnchorPoint(engine::Point(1, 1));
    signature->setPosition(story::at(650, 280));
    rulePanel_->addChild(signature);
    closeButton_ = ui::Button::create("btn_green.png", "btn_green_clicked.png", "btn_black_clicked.png",
                                      ui::TextureResType::Plist);
    closeButton_->setTitleFontName("fonts/font.ttf");
    closeButton_->setTitleFontSize(40);
    closeButton_->setTitleText("关闭");
    closeButton_->enableTitleShadow(engine::Size(2, 2), 0.1f, 0.1f);
    closeButton_->setPosition(story::at(360, 175));
    // The button doesn't close the panel itself. Its click goes through the tap table, where the
    // rules state leads to closeRules.
    closeButton_->addClickListener([this](ui::Widget* sender) { onClick(sender); });
    // Stays disabled until the timed step enables it, which keeps the rules up for their minimum
    // time.
    closeButton_->setEnabled(false);
    rulePanel_->addChild(closeButton_);
    addChild(rulePanel_);
}

void ChapterThreeLayer::setRuleButtonClickable() { closeButton_->setEnabled(true); }

// Takes over from the second close-up. The rules state has no talk or tick row, so the tick does
// nothing while the panel is up.
void ChapterThreeLayer::showRules() {
    setFingerUnvisible();
    closeUpLayer_->setVisible(false);
    rulePanel_->setVisible(true);
    // The last close-up doesn't ask for the label to be emptied first, so the old line is removed
    // here.
    setLabelText(closeUpLabel_, "");
    setState(kRulesShown);
    scheduleStep("setRuleButtonClickable", 3.0f);
}

void ChapterThreeLayer::closeRules() {
    rulePanel_->setVisible(false);
    if (talkLayout_) talkLayout_->setVisible(true);
    talkIndex_ = 12;
    setState(kThirdTalk);
}
