#include "story/ChapterFourLayer.h"

#include "Classes/Util/PageKit/PageFactory.h"

namespace {

const hub::PageRegistration kRegistration(pages::kChapterFourLayer,
                                          [](int) -> engine::Node* { return ChapterFourLayer::create(); });

constexpr const char* kFirstCloseUp =
    "既然是世界一流当然是签下再说啊，肯定不是个技术粗糙、动作反应慢、意识差、缺乏大局观的货。";
constexpr const char* kSecondCloseUp = "想在更高级联赛拿个好名次，怎么也得再有三五个这样的球员才行。";

// The chapter's states, in the order they come (an intro line's state is followed by the next one).
enum State : int {
    kIntro = 1,               // the intro line is typed
    kIntroShown = 2,          // the talk starts 2 s later
    kTalk = 3,                // the talk, up to the first close-up
    kSecondCloseUpShown = 4,  // the second close-up is up: a tap ends the chapter
};

}  // namespace

story::ChapterScript ChapterFourLayer::script() {
    using story::Tap;
    story::ChapterScript s;
    s.number = 4;
    s.statusKey = "chapterFour";
    s.title = "第四章";
    s.style = story::TextStyle::Plain;
    s.dialogue = {
        {2, "我感觉遇到瓶颈了啊。"},
        {1, "怎么了？"},
        {2, "按照现在这个状态，虽然升到了丙级联赛，但是感觉上也很难突破了啊。"},
        {1, "是啊，球队如果想更上一层楼的话，不想点办法是不行的啊。"},
        {2, "有什么好办法么？"},
        {1, "要么就得自己培养球员，多派些球探找些资质高的球员，然后送去留学，升级到紫色可以有很大提升。"},
        {1, "不然就直接去请好球探帮我们找顶级球员回来。"},
        {2, "我们现在能请到好球员吗？"},
        {1, "按照我们的现在水平来说，应该是有好球员要加盟吧。"},
        {1,
         "今早我来的时候，助理教练让我转告你，一个叫卡洛斯·维兰德的球员来俱乐部试训了。他先去了别的俱乐部，"
         "人家根本没正眼看他。"},
        {2, "他水平怎么样？"},
        {1, "助理教练说他是世界一流的水平，让你赶紧签下来，等他被哪家豪门看上就来不及了。"},
        {3, kFirstCloseUp},
        {3, kSecondCloseUp},
    };
    s.intro = {{kIntro, "拉链要慢慢往上拉", engine::Point(220, 780)}};
    s.afterIntro = {kIntroShown, "startTalk", 2.0f};
    s.talks = {{kTalk, 12, "boySpeak_1", 1.0f}};
    // The first close-up leads to the second by itself, without a prompt; the second waits for the tap.
    story::CloseUp first{"boySpeak_1", "my4.png", kFirstCloseUp, story::kWaitingState, 7.0f};
    first.then = "boySpeak_2";
    s.closeUps = {first, {"boySpeak_2", "my6.png", kSecondCloseUp, kSecondCloseUpShown, 3.5f}};
    s.taps = {{kSecondCloseUpShown, Tap::Kind::End}};
    s.lastState = kSecondCloseUpShown;
    s.closeUpPortrait = "my3.png";
    s.skipTip = "确认跳过第四章教程？";
    s.background = true;
    return s;
}

ChapterFourLayer::ChapterFourLayer() : story::ChapterLayer(script()) {}

bool ChapterFourLayer::init() {
    if (!initChapter()) return false;
    initOneboyTalkLayer();
    initSkip();
    return true;
}
