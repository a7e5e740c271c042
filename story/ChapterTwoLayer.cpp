#include "story/ChapterTwoLayer.h"

#include "Classes/Util/PageKit/PageFactory.h"
#include "platform/engine/Action.h"

namespace {

const hub::PageRegistration kRegistration(pages::kChapterTwoLayer,
                                          [](int) -> engine::Node* { return ChapterTwoLayer::create(); });

// The chapter's states, in the order they come (an intro line's state is followed by the next one).
enum State : int {
    kFirstIntro = 1,          // the first intro line is typed
    kSecondIntro = 2,         // the second intro line is typed
    kIntroShown = 3,          // the talk starts 2 s later
    kFirstTalk = 4,           // the talk up to the first close-up
    kFirstCloseUp = 5,        // a tap goes back to the talk
    kSecondTalk = 6,          // the talk up to the second close-up
    kSecondCloseUp = 7,       // a tap goes back to the talk
    kThirdTalk = 8,           // the talk up to the explanation of the player card
    kFirstExplanation = 9,    // a tap shows the next part of the card
    kSecondExplanation = 10,  // a tap shows the next part
    kThirdExplanation = 11,   // a tap shows the last part
    kLastExplanation = 12,    // a tap ends the explanation
    kLastTalk = 13,           // the talk up to the last close-up
    kLastCloseUp = 14,        // a tap ends the chapter
};

// One step of the explanation: the hole, the caption and its place, the state it leads to.
// The tap prompt ("点击继续", the finger 50 above it) stands clear of the caption: at (576, 190)
// under the first and third captions, near the bottom edge under the second, which runs down to
// y 190, and at (576, 250) from the last hole on, for the rest of the chapter.
struct Explanation {
    story::Hole hole;
    const char* caption;
    engine::Point captionAt;
    int stateAfter;
    engine::Point promptAt;
};

const Explanation kExplanations[] = {
    {{21, 384, 697, 543},
     "这里显示的是球员的基本属性，其中攻防素质就是刚刚所说的球员天赋，数值越大天赋越好，能力提升空间越大。",
     engine::Point(360, 579),
     kFirstExplanation,
     engine::Point(576, 190)},
    {{21, 586, 697, 763},
     "这里显示的是球员当前的状态值。运动生涯进入成长期和黄金期后能力有额外加成哦。可是进入衰退期后有一定的减"
     "幅。",
     engine::Point(360, 369),
     kSecondExplanation,
     engine::Point(576, 40)},
    {{516, 111, 700, 187},
     "售出球员可以获得一些金币，并空出球队位置以便新的球员加盟。",
     engine::Point(360, 957),
     kThirdExplanation,
     engine::Point(576, 190)},
    {{21, 972, 700, 1095},
     "使用骨龄卡将延长球员运动生涯。\n使用顿悟卡可以重置球员攻防素质。\n右上角提示的是卡片数量。",
     engine::Point(410, 564),
     kLastExplanation,
     engine::Point(576, 250)},
};

}  // namespace

story::ChapterScript ChapterTwoLayer::script() {
    using story::Tap;
    story::ChapterScript s;
    s.number = 2;
    s.statusKey = "chapterTwo";
    s.title = "第二章";
    s.style = story::TextStyle::Plain;
    s.dialogue = {
        {1, "终于还是在低级联赛升级了，感觉怎么样？我有一个好消息和一个坏消息，你想要先听哪个？"},
        {2, "当然是先听好消息！"},
        {1, "由于经费不足现在青年队经营不下去了，人都走光了。"},
        {1, "你刚接手俱乐部，肯定忙不过来啊，少个部门要操心不是好事么，所以是大好消息。"},
        {2, "你能不能像个正常人那样说话啊。那么坏消息是什么？"},
        {1, "坏消息是，青年队有个球员资质不错想留在俱乐部，而以前转出去的老队员也计划回到我们俱乐部来。"},
        {1,
         "问题是，这两个都是门将~"
         "常言道，一山不容二虎，尤其还是在守门员这个特殊位置上。所以是大大的坏消息啊。"},
        {2, "这………………………………"},
        {1, "反正这俩都流入了转会市场，赶快去转会中心定夺吧！"},
        {2, "呃，依你的意见，选哪个好？"},
        {1, "能力上他俩其实都差不多，年轻的有天赋有潜力，而年长的则胜在经验。"},
        {1, "天赋高的球员升级的时候增长的数值比较多，所以有天赋的球员也要努力升级才能发挥效应。"},
        {1, "所谓天赋就是球员的攻守素质，选拔新人的主要观察点，当然就是天赋咯。"},
        {1,
         "还有哇，一定要人尽其才。若是被丢到不擅长的位置上，再强力的球员也会大失水准，你不想看到折翼的天使转"
         "眼变天屎吧。"},
        {2, "………"},
        {1,
         "可惜，以我们队现有大部分球员的能力来说，根本还没到拼天赋的那个地步。赶快先想办法罗织一些高手吧。"},
    };
    s.intro = {{kFirstIntro, "以大多数人的努力程度来说", engine::Point(155, 780)},
               {kSecondIntro, "根本到不了拼天赋的程度", engine::Point(155, 730)}};
    s.afterIntro = {kIntroShown, "startTalk", 2.0f};
    s.talks = {{kFirstTalk, 3, "boySpeak_1", 1.0f},
               {kSecondTalk, 6, "boySpeak_2", 1.0f},
               {kThirdTalk, 12, "boySpeak_3", 1.0f},
               {kLastTalk, 16, "boySpeak_4", 1.0f}};
    s.closeUps = {{"boySpeak_1", "", "这叫哪门子好消息啊？！", kFirstCloseUp, 3.5f},
                  {"boySpeak_2", "my1.png", "这不明显是好消息么？！", kSecondCloseUp, 3.5f},
                  {"boySpeak_4", "my6.png", "咳，要想成为Brevinor，先得捂着鼻子把天屎淘成天使啊。",
                   kLastCloseUp, 4.5f}};
    s.taps = {{kFirstCloseUp, Tap::Kind::Resume, 4, kSecondTalk},
              {kSecondCloseUp, Tap::Kind::Resume, 7, kThirdTalk},
              {kFirstExplanation, Tap::Kind::Step, 0, 0, "explanation_2"},
              {kSecondExplanation, Tap::Kind::Step, 0, 0, "explanation_3"},
              {kThirdExplanation, Tap::Kind::Step, 0, 0, "explanation_4"},
              {kLastExplanation, Tap::Kind::Step, 0, 0, "endExplanation"},
              {kLastCloseUp, Tap::Kind::End}};
    s.lastState = kLastCloseUp;
    s.closeUpPortrait = "my3.png";
    s.skipTip = "确认跳过第二章教程？";
    s.background = true;
    return s;
}

ChapterTwoLayer::ChapterTwoLayer() : story::ChapterLayer(script()) {}

bool ChapterTwoLayer::init() {
    if (!initChapter()) return false;
    addStep("boySpeak_3", [this] { boySpeak_3(); });
    addStep("explanation_2", [this] { explain(1); });
    addStep("explanation_3", [this] { explain(2); });
    addStep("explanation_4", [this] { explain(3); });
    addStep("endExplanation", [this] { endExplanation(); });
    initOneboyTalkLayer();
    initMask();
    initSkip();
    return true;
}

void ChapterTwoLayer::initMask() {
    mask_ = ui::Layout::create();
    mask_->setVisible(false);
    mask_->setTouchPriority(kOverlayPriority);
    mask_->setTouchEnabled(true);
    // "select.png" framed as a 284 x 80 nine-patch, so that its scale frames the hole exactly.
    highlight_ = ui::Scale9Sprite::createWithSpriteFrameName("select.png");
    highlight_->setPreferredSize(engine::Size(284, 80));
    highlight_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.4f), engine::FadeOut::create(0.2f))));
    holes_ = std::make_unique<story::HoleMask>(mask_, highlight_, 284.0f, 80.0f, 1200.0f);
    caption_ = story::plainLabel("", 35);
    caption_->setTextAreaSize(engine::Size(600, 553));
    caption_->setAnchorPoint(engine::Point(0.5f, 1));
    mask_->addChild(caption_);
    maskButtonWidget_ = story::fullScreenButton();
    maskButtonWidget_->addClickListener([this](ui::Widget* sender) { onClick(sender); });
    mask_->addChild(maskButtonWidget_);
    maskButton_ = maskButtonWidget_;
    addChild(mask_);
}

void ChapterTwoLayer::setLayoutPosition(int x1, int y1, int x2, int y2) {
    if (holes_) holes_->place({x1, y1, x2, y2});
}

void ChapterTwoLayer::explain(int index) {
    const Explanation& step = kExplanations[index];
    setFingerUnvisible();
    setLayoutPosition(step.hole.left, step.hole.top, step.hole.right, step.hole.bottom);
    caption_->setText(step.caption);
    caption_->setPosition(story::at(step.captionAt.x, step.captionAt.y));
    placePrompt(step.promptAt.x, step.promptAt.y);
    setState(step.stateAfter);
    scheduleStep("setFingerVisible", 3.5f);
}

void ChapterTwoLayer::boySpeak_3() {
    background_->loadTexture("player.jpg", ui::TextureResType::Local);
    background_->setVisible(true);
    background_->setScaleY(1.0f);
    if (talkLayout_) talkLayout_->setVisible(false);
    explain(0);
    mask_->setVisible(true);
}

void ChapterTwoLayer::endExplanation() {
    setFingerUnvisible();
    mask_->setVisible(false);
    background_->loadTexture("bg_manage.jpg", ui::TextureResType::Local);
    background_->setScaleY(1.5f);
    setLabelText(secretaryLabel_, " ");
    if (talkLayout_) talkLayout_->setVisible(true);
    talkIndex_ = 13;
    setState(kLastTalk);
}
