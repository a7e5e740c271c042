// The host's pieces on the headless engine: option parsing, the transcript's view of scenes and
// pop-ups, and the script's commands on real nodes and widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>

#include "Classes/Util/PopupParts.h"
#include "Classes/Util/QZPurchase.h"
#include "app/Global.h"
#include "host/HostActivity.h"
#include "host/HostOptions.h"
#include "host/Script.h"
#include "host/Transcript.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"

namespace {

using engine::Point;
using engine::Size;

// Builds a command line the way main would get it: a program name goes in front, then argv points
// into the strings of args. The by-value copy keeps those strings alive through the call, and
// nothing may be added to args once the pointers are taken. The inner code starts at -1, so a 0 or
// 2 seen by a test was set by parseOptions. The message is dropped.
std::optional<host::Options> parse(std::vector<std::string> args, int* exitCode = nullptr) {
    args.insert(args.begin(), "brevinor-host");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::string message;
    int code = -1;
    auto options = host::parseOptions(static_cast<int>(argv.size()), argv.data(), message, code);
    if (exitCode) *exitCode = code;
    return options;
}

// Covers three outcomes of the parser: options with their defaults, options with the values given,
// and no options at all. In the last case only the exit code tells a refusal (2) from a request
// for help (0).
TEST(HostOptions, ValuesAndDefaults) {
    auto defaults = parse({});
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->frameWidth, 720);
    EXPECT_EQ(defaults->frameHeight, 1200);
    // seconds is itself optional: left out, it holds no value rather than 0, so "no limit given"
    // stays distinct from a number.
    EXPECT_FALSE(defaults->seconds);
    EXPECT_FALSE(defaults->realtime);
    EXPECT_TRUE(defaults->dataDir.empty());

    // All the values differ from the defaults checked above, so a field that parsing left alone
    // would show. The server argument is split at its colon into a host and a numeric port.
    auto all = parse({"--frame", "1080x1920", "--data", "d", "--server", "10.0.0.5:9999", "--seconds", "2.5",
                      "--realtime", "--script", "s.txt", "--preset", "p.sqlite", "--assets", "a"});
    ASSERT_TRUE(all);
    EXPECT_EQ(all->frameWidth, 1080);
    EXPECT_EQ(all->frameHeight, 1920);
    EXPECT_EQ(all->dataDir, "d");
    EXPECT_EQ(all->serverHost, "10.0.0.5");
    EXPECT_EQ(all->serverPort, 9999);
    EXPECT_DOUBLE_EQ(*all->seconds, 2.5);
    EXPECT_TRUE(all->realtime);
    EXPECT_EQ(all->scriptFile, "s.txt");
    EXPECT_EQ(all->presetFile, "p.sqlite");
    EXPECT_EQ(all->assetsDir, "a");

    // The rows cover a frame with a missing or zero side, a server without a host, ports just
    // outside 1 to 65535 (0 and 65536), a port with a trailing letter, a time that is not a number
    // or is negative, an empty value, an option with its value missing, and an unknown option.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--frame", "720"},
                                                                              {"--frame", "x1200"},
                                                                              {"--frame", "720x0"},
                                                                              {"--server", ":99"},
                                                                              {"--server", "h:0"},
                                                                              {"--server", "h:65536"},
                                                                              {"--server", "h:9x"},
                                                                              {"--seconds", "nan"},
                                                                              {"--seconds", "-2"},
                                                                              {"--data", ""},
                                                                              {"--script"},
                                                                              {"-x"}}) {
        // Starts at 0 so that the 2 expected below must have been written by the call.
        int code = 0;
        EXPECT_FALSE(parse(bad, &code)) << bad[0];
        EXPECT_EQ(code, 2) << bad[0];
    }
    // Help also gives no options, yet with code 0, so a caller has to go by the code and not take
    // missing options for an error.
    int code = -1;
    EXPECT_FALSE(parse({"--help"}, &code));
    EXPECT_EQ(code, 0);
}

using testsupport::readFile;

// Gives each test a running empty scene, a transcript whose lines are gathered in lines_, and a
// host activity that writes to the driver's directory. Tests add nodes to scene_, play script text
// against them with load and play, and then check the lines as well as the effects on the nodes.
class HostPieces : public testsupport::GameTest {
protected:
    // The order matters: the driver supplies the writable directory, and the activity is built on
    // both that directory and the transcript. The scene is running when a test begins but has not
    // been observed yet, so the first observe() is the one that reports it.
    void SetUp() override {
        GameTest::SetUp();
        driver_ = std::make_unique<testsupport::ScreenDriver>();
        transcript_ =
            std::make_unique<host::Transcript>([this](const std::string& line) { lines_.push_back(line); });
        activity_ = std::make_unique<host::HostActivity>(*transcript_, driver_->writableDir(), "");
        scene_ = engine::Scene::create();
        driver_->run(scene_);
    }
    // Undoes SetUp backwards: the activity was given the transcript by reference and so goes
    // before it, and the base class is torn down once the driver has gone.
    void TearDown() override {
        activity_.reset();
        transcript_.reset();
        driver_.reset();
        GameTest::TearDown();
    }

    // Lines from index `from` on that contain `fragment`.
    size_t count(const std::string& fragment, size_t from = 0) const {
        size_t n = 0;
        // The comparison adds 0 or 1, so this counts lines, not occurrences: a line holding the
        // fragment twice still counts once.
        for (size_t i = from; i < lines_.size(); ++i) n += lines_[i].find(fragment) != std::string::npos;
        return n;
    }
    // Joins the lines for failure messages, and for checks that a text appears nowhere in the
    // transcript.
    std::string all() const {
        std::string text;
        for (const auto& l : lines_) text += l + "\n";
        return text;
    }

    // Saves the text in the writable directory and loads it from there, so includes and relative
    // names in a test's script start from that directory. Each call overwrites the same file. A
    // load error is recorded as a failure but the script is still returned, and the test goes on.
    host::Script load(const std::string& text) {
        const std::string path = driver_->writableDir() + "script.txt";
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before load reads it.
        std::ofstream(path) << text;
        host::Script script;
        std::string error;
        EXPECT_TRUE(script.load(path, error)) << error;
        return script;
    }

    // Steps the script and runs frames until it is no longer running (at most `frames`).
    host::Script::State play(host::Script& script, int frames = 600) {
        // Each round lets the script act, then runs one frame, then lets the transcript look at
        // the result. The round in which the script ends returns before its frame and its
        // observe(), so a test that expects a line from the last step may have to call observe()
        // itself. A script still going after the given number of frames returns Running, which
        // fails a check for Done, Failed or Quit.
        for (int i = 0; i < frames; ++i) {
            host::Script::State state = script.step(*transcript_, *activity_);
            if (state != host::Script::State::Running) return state;
            driver_->frames(1);
            transcript_->observe();
        }
        return host::Script::State::Running;
    }

    // A text menu item at `at` running `click`, in a menu at the origin added to the scene at z 1
    // under `menuTag`.
    engine::MenuItemLabel* addMenuItem(const std::string& text, const Point& at, std::function<void()> click,
                                       int menuTag) {
        auto* item = engine::MenuItemLabel::create(engine::LabelTTF::create(text, "Arial", 30),
                                                   [click](engine::Ref*) { click(); });
        // With the menu at (0, 0), the item's position is also its place in the scene. A test can
        // therefore name the very point where a tap on the item will land.
        item->setPosition(at);
        auto* menu = engine::Menu::create({item});
        menu->setPosition(Point(0, 0));
        scene_->addChild(menu, 1, menuTag);
        return item;
    }

    std::unique_ptr<testsupport::ScreenDriver> driver_;
    // Filled by the transcript's callback. It is declared before transcript_ and so is destroyed
    // after it, and the callback never writes to a dead vector.
    std::vector<std::string> lines_;
    std::unique_ptr<host::Transcript> transcript_;
    std::unique_ptr<host::HostActivity> activity_;
    // Borrowed: the fixture never deletes it, and it keeps pointing at the first scene even when a
    // test runs another one.
    engine::Scene* scene_ = nullptr;
};

TEST_F(HostPieces, TranscriptReportsScenesAndPopupsWithTheirTexts) {
    transcript_->observe();
    EXPECT_EQ(count(" scene    Scene"), 1u) << all();

    // A tip at z 9999 tag 600 with a text, a dialog at z 9000 tag 2 with a title and a button.
    engine::Layer* tip = engine::Layer::create();
    tip->addChild(engine::LabelTTF::create("服务器连接超时！！！", "Arial", 24));
    scene_->addChild(tip, 9999, 600);
    engine::Layer* dialog = engine::Layer::create();
    dialog->addChild(engine::LabelTTF::create("确定退出游戏吗？", "Arial", 24));
    ui::Button* ok = ui::Button::create();
    ok->setTitleText("确定");
    dialog->addChild(ok);
    scene_->addChild(dialog, 9000, 2);
    // The counter-example: a layer at z 20 with tag 100 is an ordinary page, so its text must not
    // be reported as a pop-up.
    engine::Layer* page = engine::Layer::create();
    page->addChild(engine::LabelTTF::create("不是弹窗", "Arial", 24));
    scene_->addChild(page, 20, 100);
    transcript_->observe();
    transcript_->observe();  // nothing new the second time
    EXPECT_EQ(count("tip      shown: 服务器连接超时！！！"), 1u) << all();
    EXPECT_EQ(count("dialog   shown: 确定退出游戏吗？ | 确定"), 1u) << all();
    EXPECT_EQ(count("不是弹窗"), 0u) << all();

    // A closing is noticed at the next observe(), when the node is no longer there. The dialog is
    // still up and gets no line, which shows that the two pop-ups are followed separately.
    tip->removeFromParent();
    transcript_->observe();
    EXPECT_EQ(count("tip      closed"), 1u) << all();
    EXPECT_EQ(count("dialog   closed"), 0u) << all();

    engine::Scene* next = engine::Scene::create();
    // A child of the scene is listed by its type and tag, here Layer#3000. The new scene gets its
    // own line although its class is the same as the first one's.
    next->addChild(engine::Layer::create(), 0, 3000);
    driver_->run(next);
    transcript_->observe();
    EXPECT_EQ(count(" scene    Scene [Layer#3000]"), 1u) << all();
}

// The lines arrive as the log is written, without an observe(). The leading word decides the kind:
// "request" becomes send and "reply" becomes recv, each without that word. A warning is kept under
// log with its level, and debug output is left out.
TEST_F(HostPieces, TranscriptSortsTheLogIntoSendsRepliesAndTheRest) {
    engine::log(engine::LogLevel::Info, "request i006");
    engine::log(engine::LogLevel::Info, "reply i006 {\"ret\":0}");
    engine::log(engine::LogLevel::Warn, "something odd");
    engine::log(engine::LogLevel::Debug, "socket read 12 bytes");
    EXPECT_EQ(count("send     i006"), 1u) << all();
    EXPECT_EQ(count("recv     i006 {\"ret\":0}"), 1u) << all();
    EXPECT_EQ(count("log      warn something odd"), 1u) << all();
    EXPECT_EQ(count("socket read"), 0u) << all();
}

TEST(HostTranscript, EscapesWhatCouldEndOrDisturbALine) {
    using host::Transcript;
    struct Case {
        std::string text;
        std::string shown;
    };
    // C2 85 decodes to U+0085 and is escaped, while C2 A0 is U+00A0 and stays. ED A0 80 would be
    // the surrogate U+D800 and F4 90 80 80 would be 0x110000, above the last code point 0x10FFFF,
    // so both are escaped byte by byte. The text with a zero byte is joined from pieces because
    // "\001" in one literal would be a single octal escape; its result reads as \x00 followed by
    // the plain text 01.
    const Case cases[] = {
        {"plain text", "plain text"},
        {"服务器连接超时！！！", "服务器连接超时！！！"},
        {"emoji \xF0\x9F\x98\x80 stays", "emoji \xF0\x9F\x98\x80 stays"},
        {std::string("s") + '\0' + "01 {}", "s\\x0001 {}"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {"\x1B[2J\x07\x7F", "\\x1B[2J\\x07\\x7F"},
        {"next line \xC2\x85 and \xE2\x80\xA8 \xE2\x80\xA9", "next line \\u0085 and \\u2028 \\u2029"},
        {"\xC2\xA0 no-break space stays", "\xC2\xA0 no-break space stays"},
        {"stray \x80 byte", "stray \\x80 byte"},
        {"cut \xE7\x90", "cut \\xE7\\x90"},
        {"cut \xE7\x90 then ok", "cut \\xE7\\x90 then ok"},
        {"overlong \xC0\x80 \xE0\x80\xAF", "overlong \\xC0\\x80 \\xE0\\x80\\xAF"},
        {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},
        {"too high \xF4\x90\x80\x80 \xF5", "too high \\xF4\\x90\\x80\\x80 \\xF5"},
        {"\xFF\xFE", "\\xFF\\xFE"},
    };
    for (const Case& c : cases) EXPECT_EQ(Transcript::escaped(c.text), c.shown) << c.shown;
}

// Takes three ways into the transcript, a logged reply, a logged warning and a direct print, and
// expects one line from each, whatever control bytes the text holds.
TEST_F(HostPieces, EveryEventStaysOnItsOneLine) {
    engine::log(engine::LogLevel::Info, std::string("reply s") + '\0' + "01 {\"ret\":0}");
    engine::log(engine::LogLevel::Warn, "two\nlines");
    transcript_->print("tip", "shown: \r\x1B[1A fake");
    ASSERT_EQ(lines_.size(), 3u) << all();
    // The first ten characters stand before the line's kind and are not checked here, so the
    // comparison starts after them.
    EXPECT_EQ(lines_[0].substr(10), "recv     s\\x0001 {\"ret\":0}");
    EXPECT_EQ(lines_[1].substr(10), "log      warn two\\nlines");
    EXPECT_EQ(lines_[2].substr(10), "tip      shown: \\r\\x1B[1A fake");
    for (const std::string& line : lines_) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // fail the comparison although they are allowed.
        for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << line;
    }
}

// The menu item is found by its text. The button has no title and can only be reached by its path
// 3100/7, the page's tag followed by its own. The page takes touches over the whole frame but lies
// at z 0, below the menu at z 1, so it does not get the menu's tap.
TEST_F(HostPieces, ScriptTapsByTextAndTagAndPressesBack) {
    int menuClicks = 0, buttonClicks = 0;
    addMenuItem("开始游戏", Point(360, 300), [&] { ++menuClicks; }, 3000);

    ui::Layout* page = ui::Layout::create();
    page->setContentSize(Size(720, 1200));
    page->setTouchEnabled(true);
    ui::Button* button = ui::Button::create();
    button->setContentSize(Size(200, 80));
    button->setPosition(Point(360, 900));
    button->addClickListener([&](ui::Widget*) { ++buttonClicks; });
    page->addChild(button, 0, 7);
    scene_->addChild(page, 0, 3100);

    struct BackKey : engine::KeypadDelegate {
        int presses = 0;
        void keyBackClicked() override { ++presses; }
    } backKey;
    // The delegate lives on this function's stack, so it has to be removed before the function
    // returns. The checks in between are EXPECTs for that reason: a failed ASSERT would return
    // early and leave it registered.
    engine::Director::getInstance()->getKeypadDispatcher()->addDelegate(&backKey);

    host::Script script = load("tap text 开始游戏\nwait 0.5\ntap tag 3100/7\nback\n");
    EXPECT_EQ(play(script), host::Script::State::Done) << all();
    EXPECT_EQ(menuClicks, 1);
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(backKey.presses, 1);
    EXPECT_EQ(count("script   line 4: back key"), 1u) << all();
    engine::Director::getInstance()->getKeypadDispatcher()->removeDelegate(&backKey);
}

// The node a tap finds by its text may lie under a pop-up that takes the touch at its centre: the
// tap goes where a player's finger would, and the transcript names the node that took it.
TEST_F(HostPieces, ScriptSaysWhichNodeTookATapMeantForAnother) {
    // A tap looks up its target by text but is delivered as a touch at a point. Here the item and
    // the pop-up's button share the centre (360, 600), so the button is clicked. The step still
    // counts as done, and the transcript names the taker by type, path 600/7 and text.
    int itemClicks = 0, okClicks = 0;
    addMenuItem("奖品兑换", Point(360, 600), [&] { ++itemClicks; }, 3000);
    engine::LabelTTF* notice = engine::LabelTTF::create("公告", "Arial", 20);
    notice->setPosition(Point(360, 1000));
    scene_->addChild(notice, 1, 3001);
    // A modal pop-up as the game's are made, its OK button where the item lies under it.
    ui::Layout* popup = ui::Layout::create();
    popup::setUpModal(popup, popup::kExitPriority);
    ui::Button* ok = ui::Button::create();
    ok->setContentSize(Size(200, 80));
    ok->setPosition(Point(360, 600));
    ok->setTitleText("确定");
    ok->addClickListener([&](ui::Widget*) { ++okClicks; });
    popup->addChild(ok, 9001, 7);
    scene_->addChild(popup, 9999, 600);

    host::Script covered = load("tap text 奖品兑换\n");
    EXPECT_EQ(play(covered), host::Script::State::Done) << all();
    EXPECT_EQ(itemClicks, 0);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(count("line 1: the touch at (360, 600) went to " + std::string(ok->getTypeName()) + " 600/7 \"确定\""),
              1u)
        << all();

    // With the pop-up gone the item takes its own tap, and nothing more is said; a label no handler
    // claims gets the tap's note that nothing takes it.
    popup->removeFromParent();
    // Clears the first script's lines, whose "went to" would otherwise spoil the counts of zero
    // below.
    lines_.clear();
    // The label at (360, 1000) has no touch handler, so its tap only leaves a note, and the script
    // still ends as Done.
    host::Script open = load("tap text 奖品兑换\ntap text 公告\n");
    EXPECT_EQ(play(open), host::Script::State::Done) << all();
    EXPECT_EQ(itemClicks, 1);
    EXPECT_EQ(count("went to"), 0u) << all();
    EXPECT_EQ(count("line 1: nothing takes"), 0u) << all();
    EXPECT_EQ(count("line 2: nothing takes a touch at (360, 1000)"), 1u) << all();

    // A caption laid over a button (a sibling drawn after it, not its child) is the button's own
    // text: the tap reaching the button is what it means, and nothing is said.
    int buttonClicks = 0;
    // The button has no title of its own, so the text search can only find the caption, which lies
    // at z 2 over the button at z 1 with the same centre.
    ui::Button* claim = ui::Button::create();
    claim->setContentSize(Size(200, 80));
    claim->setPosition(Point(360, 300));
    claim->addClickListener([&](ui::Widget*) { ++buttonClicks; });
    scene_->addChild(claim, 1, 3002);
    engine::LabelTTF* caption = engine::LabelTTF::create("确认领取", "Arial", 20);
    caption->setPosition(Point(360, 300));
    scene_->addChild(caption, 2, 3003);
    lines_.clear();
    host::Script captioned = load("tap text 确认领取\n");
    EXPECT_EQ(play(captioned), host::Script::State::Done) << all();
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(count("went to"), 0u) << all();
}

// A step that finds nothing lists what the scene shows: its texts, its pictures and the nodes a tap
// would reach, with the tag paths a script names them by.
TEST_F(HostPieces, AFailedStepListsWhatWasShown) {
    engine::MenuItemLabel* item = addMenuItem("开始游戏", Point(360, 300), [] {}, 3000);
    engine::LabelTTF* title = engine::LabelTTF::create("积分榜", "Arial", 20);
    title->setPosition(Point(360, 1100));
    scene_->addChild(title, 0, 5);
    engine::Sprite* flag = engine::Sprite::create("flag/5.png");
    flag->setPosition(Point(100, 1100));
    scene_->addChild(flag, 0, 6);
    engine::LabelTTF* hidden = engine::LabelTTF::create("看不见", "Arial", 20);
    hidden->setVisible(false);
    scene_->addChild(hidden, 0, 8);

    // The item's tag is read back rather than assumed, since addMenuItem sets none itself. The
    // path is the menu's tag, a slash and the item's tag.
    const std::string itemName = std::string(item->getTypeName()) + " 3000/" + std::to_string(item->getTag());
    // Two steps that fail differently, one by running out of its 0.2 seconds and one at once, must
    // give the same lists. The texts come in drawing order, the title at z 0 before the menu at z
    // 1. The item and the label inside it give their shared text once, and the invisible label
    // appears in no list.
    for (const char* text : {"waitfor text 奖品兑换 0.2\n", "tap text 奖品兑换\n"}) {
        SCOPED_TRACE(text);
        lines_.clear();
        host::Script script = load(text);
        EXPECT_EQ(play(script), host::Script::State::Failed) << all();
        EXPECT_EQ(count("line 1: shown texts: 积分榜 | 开始游戏"), 1u) << all();
        EXPECT_EQ(count("line 1: shown pictures: flag/5.png"), 1u) << all();
        EXPECT_EQ(count("line 1: touchable: " + itemName + " \"开始游戏\""), 1u) << all();
        EXPECT_EQ(count("看不见"), 0u) << all();
    }
}

// `nodes FILE` writes the node view of the running scene; its paths are the ones `tap tag` takes,
// also for a second child with the same tag.
TEST_F(HostPieces, ScriptWritesTheVisibleNodesAndTapsTheirPaths) {
    int first = 0, second = 0;
    auto* one = engine::MenuItemLabel::create(engine::LabelTTF::create("一", "Arial", 30),
                                              [&](engine::Ref*) { ++first; });
    one->setPosition(Point(200, 300));
    auto* two = engine::MenuItemLabel::create(engine::LabelTTF::create("二", "Arial", 30),
                                              [&](engine::Ref*) { ++second; });
    two->setPosition(Point(500, 300));
    auto* menu = engine::Menu::create({one, two});
    menu->setPosition(Point(0, 0));
    scene_->addChild(menu, 1, 3000);
    // Set after the menu has been made, so both items hold tag 4 whatever tags they had before.
    // The first is then 3000/4 and the second 3000/4#2.
    one->setTag(4);
    two->setTag(4);
    engine::Sprite* flag = engine::Sprite::create("flag/5.png");
    // 100.3 and 1100.6 have no exact float form, so coordinates written without rounding would
    // show a long tail of decimals, which the pattern below looks for.
    flag->setPosition(Point(100.3f, 1100.6f));
    scene_->addChild(flag, 0, 6);

    const std::string dir = driver_->writableDir();
    // The views folder does not exist yet, so the step has to create it. The tap then uses a path
    // in the form the written file gives.
    host::Script script = load("nodes " + dir + "views/first.json\ntap tag 3000/4#2\n");
    EXPECT_EQ(play(script), host::Script::State::Done) << all();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    std::ifstream in(dir + "views/first.json");
    Json::Value view;
    Json::CharReaderBuilder reader;
    std::string error;
    ASSERT_TRUE(Json::parseFromStream(reader, in, &view, &error)) << error;
    ASSERT_TRUE(view.isArray());
    // Design units to the hundredth, as a script writer reads them.
    const std::string text = readFile(dir + "views/first.json");
    EXPECT_FALSE(std::regex_search(text, std::regex(R"(\.\d{3})"))) << text;
    // The path appears twice because the line repeats the command before giving its result, and
    // the number must match the entries really in the file.
    EXPECT_EQ(count("line 1: nodes " + dir + "views/first.json: " + std::to_string(view.size()) +
                    " nodes written to " + dir + "views/first.json"),
              1u)
        << all();
    std::vector<std::string> paths;
    for (const Json::Value& entry : view) paths.push_back(entry["path"].asString());
    // The entries follow drawing order with a parent before its children: the sprite at z 0, then
    // the menu at z 1, then each item followed by its label. This puts the second item at index 4,
    // which the checks below rely on.
    EXPECT_EQ(paths, (std::vector<std::string>{"6", "3000", "3000/4", "3000/4/" + std::to_string(one->getChildren()[0]->getTag()),
                                               "3000/4#2", "3000/4#2/" + std::to_string(two->getChildren()[0]->getTag())}));
    EXPECT_EQ(view[0]["picture"], "flag/5.png");
    // JsonCpp gives null for a member that is not there, so this holds when the entry for a
    // picture simply has no text.
    EXPECT_TRUE(view[0]["text"].isNull());
    EXPECT_FALSE(view[0]["touch"].asBool());
    EXPECT_EQ(view[4]["text"], "二");
    EXPECT_EQ(view[4]["kind"], "MenuItemLabel");
    EXPECT_TRUE(view[4]["touch"].asBool());
    ASSERT_EQ(view[4]["box"].size(), 4u);
    // The item is centred at x 500. The first and third numbers of its box lie on either side of
    // that, so they are its left and right edges and not a start and a width.
    EXPECT_LT(view[4]["box"][0].asDouble(), 500);
    EXPECT_GT(view[4]["box"][2].asDouble(), 500);

    // A file whose folder cannot be made fails the step.
    std::ofstream(dir + "plain.txt") << "a file\n";
    // plain.txt is a file, so no folder of that name can be made. The step must fail with a
    // message instead of being skipped.
    host::Script blocked = load("nodes " + dir + "plain.txt/nodes.json\n");
    EXPECT_EQ(play(blocked), host::Script::State::Failed) << all();
    EXPECT_EQ(count("cannot create the folder " + dir + "plain.txt"), 1u) << all();
    // Nor can a file where a folder is.
    host::Script folder = load("nodes " + dir + "views\n");
    EXPECT_EQ(play(folder), host::Script::State::Failed) << all();
    EXPECT_EQ(count("nodes " + dir + "views: cannot be written"), 1u) << all();
}

// Matches are numbered from 1 in drawing order: the label on the page at z 0 is 1, the menu item
// at z 1 is 2 and the button at z 2 is 3. The item and its inner label would otherwise make two
// matches and push the button to 4.
TEST_F(HostPieces, ScriptTapsTheNthNodeOfATextShownMoreThanOnce) {
    int labelClicks = 0, itemClicks = 0, buttonClicks = 0;
    ui::Layout* page = ui::Layout::create();
    page->setContentSize(Size(720, 1200));
    page->setTouchEnabled(true);
    ui::Label* label = ui::Label::create("添加", "Arial", 30);
    label->setTouchEnabled(true);
    label->setPosition(Point(180, 900));
    label->addClickListener([&](ui::Widget*) { ++labelClicks; });
    page->addChild(label, 0);
    scene_->addChild(page, 0, 3100);
    // A menu item and its label show the text too: one match.
    auto* item = engine::MenuItemLabel::create(engine::LabelTTF::create("添加", "Arial", 30),
                                               [&](engine::Ref*) { ++itemClicks; });
    item->setPosition(Point(360, 600));
    auto* menu = engine::Menu::create({item});
    menu->setPosition(Point(0, 0));
    scene_->addChild(menu, 1, 3000);
    ui::Button* button = ui::Button::create();
    button->setContentSize(Size(200, 80));
    button->setTitleText("添加");
    button->setPosition(Point(360, 300));
    button->addClickListener([&](ui::Widget*) { ++buttonClicks; });
    scene_->addChild(button, 2);

    // The numbers are used out of order to show that each tap counts afresh. The last tap has no
    // number and takes the topmost match, so the button is clicked twice, by "3" and by the plain
    // text.
    host::Script script = load("tap text 添加 2\ntap text 添加 1\ntap text 添加 3\ntap text 添加\n");
    EXPECT_EQ(play(script), host::Script::State::Done) << all();
    EXPECT_EQ(labelClicks, 1);
    EXPECT_EQ(itemClicks, 1);
    EXPECT_EQ(buttonClicks, 2);  // the topmost, with no number
    EXPECT_EQ(count("script   line 1: tap text 添加 2"), 1u) << all();

    host::Script beyond = load("tap text 添加 4\n");
    EXPECT_EQ(play(beyond), host::Script::State::Failed) << all();
    EXPECT_EQ(count("nothing to tap at text 添加 4"), 1u) << all();

    // These are refused while loading, before any step runs: a count below 1, a count that is not
    // a number, a number after a tag path, which already names one node, and a word too many.
    for (const char* bad :
         {"tap text 添加 0\n", "tap text 添加 x\n", "tap tag 3100 2\n", "tap text 添加 1 2\n"}) {
        const std::string path = driver_->writableDir() + "bad.txt";
        std::ofstream(path) << bad;
        host::Script refused;
        std::string error;
        EXPECT_FALSE(refused.load(path, error)) << bad;
        EXPECT_NE(error.find("tap takes"), std::string::npos) << error;
    }
}

TEST_F(HostPieces, ScriptWaitsForANodeAndGivesUpInTime) {
    // The label appears only after one second, so the first look finds nothing. The wait must then
    // end soon after it appears: at least 1,000,000 and under 1,200,000 microseconds on the
    // engine's clock, well before the limit of 3 seconds.
    scene_->scheduleOnce([this](float) { scene_->addChild(engine::LabelTTF::create("公告", "Arial", 20)); },
                         "later", 1.0f);
    host::Script script = load("waitfor text 公告 3\n");
    const int64_t start = engine::Clock::nowMicros();
    EXPECT_EQ(play(script), host::Script::State::Done) << all();
    const int64_t waited = engine::Clock::nowMicros() - start;
    EXPECT_GE(waited, 1000000);
    EXPECT_LT(waited, 1200000);

    // No node has this path, so the wait runs out after half a second. That fails the script
    // instead of letting it carry on.
    host::Script never = load("waitfor tag 9/9 0.5\n");
    EXPECT_EQ(play(never), host::Script::State::Failed) << all();
    EXPECT_EQ(count("gave up waiting for tag 9/9"), 1u) << all();
}

// The boxes are reached in two ways, by placeholder text and by tag path. After typing, the box
// must no longer be in editing state.
TEST_F(HostPieces, ScriptTypesIntoEditBoxesAndNeverPrintsAPassword) {
    ui::Layout* page = ui::Layout::create();
    page->setContentSize(Size(720, 1200));
    page->setTouchEnabled(true);
    ui::EditBox* email = ui::EditBox::create(Size(400, 80), "input.png");
    email->setPosition(Point(360, 700));
    email->setPlaceHolder("请输入邮箱");
    page->addChild(email, 0, 1);
    ui::EditBox* password = ui::EditBox::create(Size(400, 80), "input.png");
    password->setPosition(Point(360, 600));
    // This flag is what separates the two boxes in the transcript: the address is shown in full,
    // but for this box only a length is given. "s3cret pw" is 6 + 1 + 2 = 9 bytes, and the quotes
    // in the script keep its space inside one word.
    password->setInputFlag(ui::EditBoxInputFlag::Password);
    page->addChild(password, 0, 2);
    scene_->addChild(page, 0, 3100);

    host::Script script = load("type text 请输入邮箱 new@example.com\ntype tag 3100/2 \"s3cret pw\"\n");
    EXPECT_EQ(play(script), host::Script::State::Done) << all();
    EXPECT_EQ(email->getText(), "new@example.com");
    EXPECT_EQ(password->getText(), "s3cret pw");
    EXPECT_FALSE(email->isEditing());
    EXPECT_EQ(count("\"new@example.com\""), 1u) << all();
    EXPECT_EQ(count("9 bytes (password)"), 1u) << all();
    EXPECT_EQ(count("s3cret"), 0u) << all();

    host::Script missing = load("type tag 3100/5 x\n");
    EXPECT_EQ(play(missing), host::Script::State::Failed) << all();
}

// Quit is a result of its own, returned as soon as the step runs, so the wait of 5 seconds after
// it is never played. The effects are read from the game's shared status and RET documents.
TEST_F(HostPieces, ScriptClosesTheActivitysPanelsLikeThePlayer) {
    host::Script script = load("close notices\nclose webview\nwait 0.1\nquit\nwait 5\n");
    EXPECT_EQ(play(script), host::Script::State::Quit) << all();
    EXPECT_EQ(status["signReceived"], Json::Value(true));
    EXPECT_EQ(status["canExit"], Json::Value(true));
    EXPECT_EQ(RET["WebViewRemoved"], 1);
}

// Quotes keep spaces together, and an empty pair still makes a word, so a step can pass empty
// text. A # at the start of a word begins a comment; inside a word it belongs to the word, as in
// the path 3000/4#2. A trailing carriage return is dropped, so files with Windows line ends work.
// An open quote refuses the line, and the words are then not compared.
TEST_F(HostPieces, ScriptLinesSplitOnSpacesAndQuotes) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
        bool ok;
    };
    const Case cases[] = {
        {"tap text 登录", {"tap", "text", "登录"}, true},
        {"  type tag 1/2   \"a b  c\"  # comment", {"type", "tag", "1/2", "a b  c"}, true},
        {"# only a comment", {}, true},
        {"type text \"\" x", {"type", "text", "", "x"}, true},
        {"wait 1\r", {"wait", "1"}, true},
        {"tap text \"open", {}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_EQ(host::Script::parseLine(c.line, words, error), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(words, c.words) << c.line;
        }
    }
}

// A script plays the commands of the files it includes in place, each named by its file in the
// transcript; includes nest, and a file that cannot be read or that includes itself is refused.
TEST_F(HostPieces, ScriptIncludesOtherScriptsInPlace) {
    const std::string dir = driver_->writableDir();
    std::filesystem::create_directories(dir + "parts");
    std::ofstream(dir + "parts/inner.txt") << "# the innermost part\nwait 0.1\n";
    std::ofstream(dir + "parts/outer.txt") << "wait 0.2\ninclude inner.txt\nwait 0.3\n";
    host::Script script = load("wait 0.4\ninclude parts/outer.txt\nquit\n");
    EXPECT_EQ(play(script), host::Script::State::Quit) << all();
    const std::vector<std::string> order = {"line 1: wait 0.4 s", "parts/outer.txt line 1: wait 0.2 s",
                                            "inner.txt line 2: wait 0.1 s",
                                            "parts/outer.txt line 3: wait 0.3 s", "line 3: quit"};
    // The position is not reset between steps, so each step has to be found at or after the
    // previous one. This checks the order as well as the presence.
    size_t at = 0;
    for (const std::string& step : order) {
        while (at < lines_.size() && lines_[at].find(step) == std::string::npos) ++at;
        EXPECT_LT(at, lines_.size()) << step << "\n" << all();
    }

    // Not beside the script: taken from the shared directory; one beside it comes first.
    std::filesystem::create_directories(dir + "shared");
    // The waits differ so that the transcript shows which file was read: 0.5 exists only in the
    // shared directory, while inner.txt holds 0.6 there and 0.7 beside the script. Finding 0.7 and
    // no 0.6 proves which one wins.
    std::ofstream(dir + "shared/common.txt") << "wait 0.5\n";
    std::ofstream(dir + "shared/inner.txt") << "wait 0.6\n";
    std::filesystem::create_directories(dir + "mine");
    std::ofstream(dir + "mine/inner.txt") << "wait 0.7\n";
    std::ofstream(dir + "mine/walk.txt") << "include common.txt\ninclude inner.txt\n";
    host::Script mine;
    // Has to come before load, because includes are read during loading. Without it the same
    // script is refused there, as the second object below shows.
    mine.setSharedDirectory(dir + "shared/");
    std::string error;
    ASSERT_TRUE(mine.load(dir + "mine/walk.txt", error)) << error;
    lines_.clear();
    EXPECT_EQ(play(mine), host::Script::State::Done) << all();
    EXPECT_EQ(count("common.txt line 1: wait 0.5 s"), 1u) << all();
    EXPECT_EQ(count("inner.txt line 1: wait 0.7 s"), 1u) << all();
    EXPECT_EQ(count("wait 0.6"), 0u) << all();
    host::Script unshared;
    EXPECT_FALSE(unshared.load(dir + "mine/walk.txt", error));
    EXPECT_NE(error.find("cannot read the script"), std::string::npos) << error;

    struct Bad {
        const char* text;
        const char* error;
    };
    // A file that includes itself would be read without end, so loading has to notice the loop.
    // The other messages give the file and the number of the include line.
    std::ofstream(dir + "self.txt") << "include self.txt\n";
    const Bad bad[] = {
        {"include\n", "script.txt:1: include takes a script file"},
        {"include missing.txt\n", "script.txt:1: cannot read the script"},
        {"wait 1\ninclude self.txt\n", "self.txt includes itself"},
    };
    for (const Bad& b : bad) {
        const std::string path = dir + "script.txt";
        std::ofstream(path) << b.text;
        host::Script refused;
        std::string error;
        EXPECT_FALSE(refused.load(path, error)) << b.text;
        EXPECT_NE(error.find(b.error), std::string::npos) << error;
    }
}

TEST_F(HostPieces, ActivityCopiesThePresetAndKeepsTheDeviceCode) {
    const std::string dir = testsupport::makeTempDir("brevinor-activity");
    const std::string preset = dir + "shipped.sqlite";
    std::ofstream(preset) << "first";
    const std::string data = dir + "data/";
    std::filesystem::create_directories(data);
    host::HostActivity activity(*transcript_, data, preset);
    // The first call copies the preset into the data directory. The shipped file is then changed,
    // and the second call still succeeds but leaves the copy alone, so "first" is read back.
    ASSERT_TRUE(activity.installPreset());
    std::ofstream(preset) << "second";
    EXPECT_TRUE(activity.installPreset());  // already there: left alone
    std::ifstream in(data + "preset.sqlite");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "first");

    activity.install();
    // Puts a request in the recorder as if the game had asked for the copy, and service() then
    // carries it out. Unlike installPreset(), this replaces the file that is there, so "second" is
    // read.
    android::RecordingActivity::instance().calls.push_back({false, "copyPreset", "()V", {}});
    activity.service();
    std::ifstream again(data + "preset.sqlite");
    again >> text;
    EXPECT_EQ(text, "second");
    EXPECT_EQ(count("activity copyPreset()"), 1u) << all();

    // Repeated calls must give the same text: four fields parted by three bars, beginning with
    // "host-".
    const std::string fields = activity.deviceFields();
    EXPECT_EQ(activity.deviceFields(), fields);
    EXPECT_EQ(std::count(fields.begin(), fields.end(), '|'), 3) << fields;
    EXPECT_EQ(fields.rfind("host-", 0), 0u) << fields;
    std::filesystem::create_directories(dir + "other/");
    host::HostActivity other(*transcript_, dir + "other/", preset);
    // The first 21 characters are "host-" and the 16 after it. An activity with another data
    // directory must differ within them, so two data directories do not pass for the same device.
    EXPECT_NE(other.deviceFields().substr(0, 21), fields.substr(0, 21));
}

}  // namespace

namespace {

// Where the renderer is built in, this checks the saved file, its size and its pixels. Where it is
// not, the step must still count as done, with a note in the transcript and no file, so that
// scripts with pictures run in either build.
TEST_F(HostPieces, ScriptSavesAPictureOfTheScreen) {
    const std::string file = driver_->writableDir() + "screen.png";
    // A red panel of 100 x 80 at (50, 60) on the screen.
    engine::LayerColor* panel = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 100, 80);
    panel->setPosition(engine::Point(50, 60));
    scene_->addChild(panel);
    host::Script script = load("picture " + file + "\n");
#if __has_include("platform/render/RenderTexture.h")
    EXPECT_EQ(play(script), host::Script::State::Done) << all();
    std::ifstream in(file, std::ios::binary);
    // The first eight bytes of a PNG file are its fixed signature. The stream is opened as binary
    // because the signature holds line-end bytes that a text mode could change.
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(count("saved " + file), 1u) << all();
    // The picture shows the screen at its size: the panel red where it lies, nothing drawn round it.
    const render::Image picture = testsupport::readPicture(file);
    EXPECT_EQ(picture.width, 720);
    EXPECT_EQ(picture.height, 1200);
    // The panel covers x from 50 to 150 and y from 60 to 140. The samples lie one unit inside two
    // opposite corners and near the middle, and those of the next loop lie one unit beyond the
    // left, right and top edges and far away. A shifted, flipped or scaled picture would fail one
    // of them.
    for (const engine::Point& inside :
         {engine::Point(51, 61), engine::Point(100, 100), engine::Point(149, 139)})
        EXPECT_EQ(testsupport::pixelAt(picture, inside.x, inside.y), engine::Color4B(255, 0, 0, 255));
    for (const engine::Point& outside :
         {engine::Point(49, 100), engine::Point(151, 100), engine::Point(100, 141), engine::Point(360, 600)})
        EXPECT_EQ(testsupport::pixelAt(picture, outside.x, outside.y), engine::Color4B(0, 0, 0, 0));
    // A missing folder is made; one that cannot be (a file is in the way) fails the step.
    host::Script nested = load("picture " + driver_->writableDir() + "new/folder/screen.png\n");
    EXPECT_EQ(play(nested), host::Script::State::Done) << all();
    EXPECT_TRUE(std::filesystem::exists(driver_->writableDir() + "new/folder/screen.png"));
    std::ofstream(driver_->writableDir() + "plain.txt") << "a file\n";
    // A file stands where the folder would have to be, so the step must fail and name the folder.
    host::Script unwritable = load("picture " + driver_->writableDir() + "plain.txt/screen.png\n");
    EXPECT_EQ(play(unwritable), host::Script::State::Failed) << all();
    EXPECT_EQ(count("cannot create the folder " + driver_->writableDir() + "plain.txt"), 1u) << all();
#else
    EXPECT_EQ(play(script), host::Script::State::Done) << all();
    EXPECT_EQ(count("saving pictures is not available in this build"), 1u) << all();
    EXPECT_FALSE(std::filesystem::exists(file));
#endif
}

// The three buttons share a parent and a z order, so they are drawn, and numbered, in the order
// they were added. Each of the three taps must reach a different button.
TEST_F(HostPieces, ScriptTapsTheNthMatchInDrawingOrder) {
    ui::Layout* page = ui::Layout::create();
    page->setContentSize(Size(720, 1200));
    page->setTouchEnabled(true);
    int clicks[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        ui::Button* button = ui::Button::create();
        button->setContentSize(Size(200, 80));
        button->setTitleText("攻");
        button->setPosition(Point(360, 300 + 200 * i));
        // The index is captured by value, because the loop variable has changed or gone by the
        // time the click runs. The array outlives the clicks and is captured by reference.
        button->addClickListener([&clicks, i](ui::Widget*) { ++clicks[i]; });
        page->addChild(button);
    }
    scene_->addChild(page, 0, 3100);
    host::Script script = load("tap text 攻 2\ntap text 攻 3\ntap text 攻 1\n");
    EXPECT_EQ(play(script), host::Script::State::Done) << all();
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(clicks[2], 1);
    EXPECT_EQ(count("script   line 1: tap text 攻 2"), 1u) << all();
    host::Script past = load("tap text 攻 4\n");
    EXPECT_EQ(play(past), host::Script::State::Failed) << all();
    EXPECT_EQ(count("nothing to tap at text 攻 4"), 1u) << all();

    // A number is accepted only after a text: with a tag path or a picture it is refused at load,
    // as are 0 and a word that is no number.
    for (const char* bad :
         {"tap text 攻 0\n", "tap text 攻 x\n", "tap tag 3100/1 2\n", "tap picture a.png 1\n"}) {
        const std::string path = driver_->writableDir() + "bad.txt";
        std::ofstream(path) << bad;
        host::Script refused;
        std::string error;
        EXPECT_FALSE(refused.load(path, error)) << bad;
    }
}

TEST_F(HostPieces, OrdersAreReportedWithoutTheirSerialAndScriptsEndThem) {
    // With no order handed over there is nothing to end, so the step fails instead of making up a
    // result.
    host::Script early = load("pay 0\n");
    EXPECT_EQ(play(early), host::Script::State::Failed) << all();
    EXPECT_EQ(count("cannot end the payment"), 1u) << all();

    QZPurchase::sharedPurchase()->loadIAPPlugin();
    QZPurchase::sharedPurchase()->pay({{"productId", "201"},
                                       {"productName", "10万金币"},
                                       {"productPrice", "6.00"},
                                       {"productDesc", "立即获得100000金币"},
                                       {"productSno", "BRV0000000042"}});
    // The order reaches the transcript when the activity is serviced. A second service must not
    // report it again, and the line leaves out the serial number given as productSno.
    activity_->service();
    activity_->service();  // reported once
    EXPECT_EQ(count("order    handed over #1: productId 201, 10万金币, 6.00"), 1u) << all();
    EXPECT_EQ(all().find("BRV0000000042"), std::string::npos) << all();

    host::Script script = load("pay 0\npay 0\n");
    EXPECT_EQ(play(script), host::Script::State::Failed) << all();
    EXPECT_EQ(count("script   line 1: payment ended with result 0"), 1u) << all();
    EXPECT_EQ(count("the latest order has ended already"), 1u) << all();
    // play returns without observing after the step that fails, so this call makes sure the tip
    // from the finished payment has been seen. The count of one also shows that it is not reported
    // twice.
    transcript_->observe();
    EXPECT_EQ(count("tip      shown: 提示 | 支付完成！"), 1u) << all();

    // Refused at load: results outside the accepted range (4 and -1), a missing result and a
    // second one.
    for (const char* bad : {"pay 4\n", "pay\n", "pay -1\n", "pay 0 1\n"}) {
        const std::string path = driver_->writableDir() + "bad.txt";
        std::ofstream(path) << bad;
        host::Script refused;
        std::string error;
        EXPECT_FALSE(refused.load(path, error)) << bad;
    }
    // The purchase object is shared by the whole process, so it is dropped here to keep this order
    // from reaching later tests.
    QZPurchase::purgePurchase();
}

}  // namespace
