// The host's contact sheet on the headless engine: a numbered picture at each new screen (a scene, a
// pop-up, a layer over the frame, controls that take touches), taken once the screen has stood a
// second or just before a step acts on it, and an index that shows them in order with their lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "host/ContactSheet.h"
#include "host/HostActivity.h"
#include "host/HostOptions.h"
#include "host/ScreenPicture.h"
#include "host/Script.h"
#include "host/Transcript.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UI.h"
#include "tests/support/TestPaths.h"
#include "tests/support/GameTest.h"
#include "tests/support/ScenePicture.h"
#include "tests/support/ScreenDriver.h"

namespace {

using engine::Color4B;
using engine::Point;
using engine::Size;

const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

using testsupport::readFile;

class ContactSheetTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        driver_ = std::make_unique<testsupport::ScreenDriver>();
        transcript_ =
            std::make_unique<host::Transcript>([this](const std::string& line) { lines_.push_back(line); });
        activity_ = std::make_unique<host::HostActivity>(*transcript_, driver_->writableDir(), "");
        scene_ = engine::Scene::create();
        driver_->run(scene_);
        dir_ = driver_->writableDir() + "sheet";
    }
    void TearDown() override {
        sheet_.reset();
        activity_.reset();
        transcript_.reset();
        driver_.reset();
        GameTest::TearDown();
    }

    // A button of 200 x 80 showing `text`, centred at (x, y) of `parent`.
    static ui::Button* button(engine::Node* parent, const std::string& text, float x, float y,
                              std::function<void()> click) {
        ui::Button* b = ui::Button::create();
        b->setContentSize(Size(200, 80));
        b->setTitleText(text);
        b->setPosition(Point(x, y));
        b->addClickListener([click](ui::Widget*) { click(); });
        parent->addChild(b);
        return b;
    }
    // A full-frame panel of one colour, taking touches.
    static ui::Layout* panel(Color4B colour) {
        ui::Layout* p = ui::Layout::createColorPanel(colour, Size(720, 1200));
        p->setTouchEnabled(true);
        return p;
    }

    // Plays the script with the sheet watching, frame by frame, as the host does.
    host::Script::State play(const std::string& text, int frames = 900) {
        const std::string path = driver_->writableDir() + "walk.txt";
        std::ofstream(path) << text;
        std::string error;
        EXPECT_TRUE(script_.load(path, error)) << error;
        sheet_ = std::make_unique<host::ContactSheet>(dir_, "walk.txt", *transcript_);
        EXPECT_TRUE(sheet_->open(error)) << error;
        script_.setCommandObserver([this](const host::ScriptCommand& c) { sheet_->beforeCommand(c); });
        sheet_->afterFrame();
        host::Script::State state = host::Script::State::Running;
        for (int i = 0; i < frames && state == host::Script::State::Running; ++i) {
            state = script_.step(*transcript_, *activity_);
            if (state != host::Script::State::Running) break;
            driver_->frames(1);
            transcript_->observe();
            sheet_->afterFrame();
        }
        sheet_->finish();
        return state;
    }
    std::string picture(int n) const {
        char name[16];
        std::snprintf(name, sizeof name, "/%03d.png", n);
        return dir_ + name;
    }
    std::string all() const {
        std::string text;
        for (const auto& l : lines_) text += l + "\n";
        return text;
    }

    std::unique_ptr<testsupport::ScreenDriver> driver_;
    std::vector<std::string> lines_;
    std::unique_ptr<host::Transcript> transcript_;
    std::unique_ptr<host::HostActivity> activity_;
    std::unique_ptr<host::ContactSheet> sheet_;
    host::Script script_;
    engine::Scene* scene_ = nullptr;
    std::string dir_;
};

// A page with a button; the button opens a red dialog whose button lays a blue page over the frame.
// Each of the three screens is on the sheet once, in order, with the line it came up during, and
// each picture shows that screen.
TEST_F(ContactSheetTest, EachNewScreenOncePicturedWithItsLine) {
    if (!host::canDrawPictures()) GTEST_SKIP() << "no software renderer in this build";
    engine::Layer* dialog = nullptr;
    button(scene_, "打开", 360, 300, [&] {
        dialog = engine::Layer::create();
        engine::LayerColor* red = engine::LayerColor::create(kRed, 400, 300);
        red->setPosition(Point(160, 700));
        dialog->addChild(red);
        button(dialog, "确定", 360, 750, [&] { scene_->addChild(panel(kBlue), 50); });
        scene_->addChild(dialog, 9000, 2);
    });
    ASSERT_EQ(host::Script::State::Done,
              play("wait 2\ntap text 打开\nwait 3\nwait 1\ntap text 确定\nwait 2\n"))
        << all();
    ASSERT_EQ(3u, sheet_->pictures()) << all();
    EXPECT_FALSE(std::filesystem::exists(picture(4)));

    const render::Image first = testsupport::readPicture(picture(1));
    const render::Image second = testsupport::readPicture(picture(2));
    const render::Image third = testsupport::readPicture(picture(3));
    ASSERT_EQ(720, first.width);
    ASSERT_EQ(1200, first.height);
    EXPECT_FALSE(kRed == testsupport::pixelAt(first, 360, 850));
    EXPECT_EQ(kRed, testsupport::pixelAt(second, 360, 850));
    EXPECT_FALSE(kRed == testsupport::pixelAt(second, 60, 100));
    EXPECT_EQ(kBlue, testsupport::pixelAt(third, 60, 100));

    const std::string index = readFile(dir_ + "/index.html");
    const size_t one = index.find("<img src=\"001.png\"");
    const size_t two = index.find("<img src=\"002.png\"");
    const size_t three = index.find("<img src=\"003.png\"");
    ASSERT_NE(std::string::npos, one) << index;
    ASSERT_NE(std::string::npos, two) << index;
    ASSERT_NE(std::string::npos, three) << index;
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_NE(std::string::npos, index.find("<title>walk.txt</title>")) << index;
    // The first was there from the start; the dialog came with the tap, with its texts; the page over
    // the frame with the second tap.
    EXPECT_NE(std::string::npos, index.find("during <code>the start</code>", one)) << index;
    EXPECT_NE(std::string::npos, index.find("during <code>line 2: tap text 打开</code>", two)) << index;
    EXPECT_NE(std::string::npos, index.find("1 pop-up: 确定", two)) << index;
    EXPECT_NE(std::string::npos, index.find("during <code>line 5: tap text 确定</code>", three)) << index;
    EXPECT_NE(std::string::npos, index.find("1 layer over the frame: Layout#", three)) << index;
    const std::string transcript = all();
    EXPECT_NE(std::string::npos, transcript.find("host     contact sheet 002.png: 1 pop-up: 确定"))
        << transcript;
}

// A screen a step acts on within its first second is pictured just before the step; a screen that
// comes and goes within the second with nothing done on it is not on the sheet.
TEST_F(ContactSheetTest, TakenBeforeAStepActsAndNotForAPassingScreen) {
    if (!host::canDrawPictures()) GTEST_SKIP() << "no software renderer in this build";
    int seconds = 0;
    button(scene_, "一", 360, 300, [&] {
        button(scene_, "二", 360, 500, [&] { ++seconds; });
        // A loading panel that is gone half a second later.
        ui::Layout* loading = panel(kBlue);
        loading->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::CallFunc::create([loading] { loading->removeFromParent(); })));
        scene_->addChild(loading, 60);
    });
    ASSERT_EQ(host::Script::State::Done, play("wait 1.5\ntap text 一\nwait 0.8\ntap text 二\nwait 0.2\n"))
        << all();
    EXPECT_EQ(1, seconds);
    ASSERT_EQ(2u, sheet_->pictures()) << all();
    const render::Image second = testsupport::readPicture(picture(2));
    EXPECT_FALSE(kBlue == testsupport::pixelAt(second, 60, 100));  // the loading panel had gone
    const std::string index = readFile(dir_ + "/index.html");
    EXPECT_NE(std::string::npos, index.find("taken before <code>line 4: tap text 二</code>")) << index;
    EXPECT_NE(std::string::npos, index.find("1 control: 二")) << index;
    EXPECT_EQ(std::string::npos, index.find("layer over the frame")) << index;
}

// A button that becomes tappable is a new screen; one that is disabled or slid off the frame does
// not count as a control.
TEST_F(ContactSheetTest, ControlsCountWhenTheyTakeTouchesOnTheFrame) {
    if (!host::canDrawPictures()) GTEST_SKIP() << "no software renderer in this build";
    ui::Button* later = button(scene_, "稍后", 360, 300, [] {});
    later->setTouchEnabled(false);
    button(scene_, "外面", 900, 300, [] {});
    ui::Button* disabled = button(scene_, "禁用", 360, 600, [] {});
    disabled->setEnabled(false);
    later->runAction(engine::Sequence::create(engine::DelayTime::create(2),
                                              engine::CallFunc::create([later] { later->setTouchEnabled(true); })));
    ASSERT_EQ(host::Script::State::Done, play("wait 4\n")) << all();
    ASSERT_EQ(2u, sheet_->pictures()) << all();
    const std::string index = readFile(dir_ + "/index.html");
    EXPECT_NE(std::string::npos, index.find("1 control: 稍后")) << index;
    EXPECT_EQ(std::string::npos, index.find("外面")) << index;
    EXPECT_EQ(std::string::npos, index.find("禁用")) << index;
}

// Opening a sheet removes an earlier one's pictures and index and nothing else; a directory that
// cannot be made is refused.
TEST_F(ContactSheetTest, OpeningReplacesAnEarlierSheetOnly) {
    if (!host::canDrawPictures()) GTEST_SKIP() << "no software renderer in this build";
    std::filesystem::create_directories(dir_);
    for (const char* name : {"001.png", "017.png", "1234.png", "index.html", "cover.png", "notes.txt", "12.png"})
        std::ofstream(dir_ + "/" + name) << "x";
    host::ContactSheet sheet(dir_, "walk.txt", *transcript_);
    std::string error;
    ASSERT_TRUE(sheet.open(error)) << error;
    for (const char* gone : {"001.png", "017.png", "1234.png"})
        EXPECT_FALSE(std::filesystem::exists(dir_ + "/" + gone)) << gone;
    for (const char* kept : {"cover.png", "notes.txt", "12.png"})
        EXPECT_TRUE(std::filesystem::exists(dir_ + "/" + kept)) << kept;
    // The fresh index shows no picture yet.
    const std::string index = readFile(dir_ + "/index.html");
    EXPECT_NE(std::string::npos, index.find("0 screens")) << index;
    EXPECT_EQ(std::string::npos, index.find("<img")) << index;

    const std::string file = driver_->writableDir() + "plain-file";
    std::ofstream(file) << "x";
    host::ContactSheet under(file + "/sheet", "walk.txt", *transcript_);
    EXPECT_FALSE(under.open(error));
    EXPECT_NE(std::string::npos, error.find("cannot make the pictures directory")) << error;
}

// The index shows a step by its place and words, never what `type` types (it may be a password), and
// its texts are safe in HTML.
TEST(ContactSheetText, StepsAndTextsAsTheIndexShowsThem) {
    const std::vector<std::pair<host::ScriptCommand, std::string>> cases = {
        {{3, "", {"tap", "text", "公测1服 电信  推荐"}}, "line 3: tap text \"公测1服 电信  推荐\""},
        {{7, "registration.txt", {"type", "tag", "3000/3100/2", "walk-password"}},
         "registration.txt line 7: type tag 3000/3100/2"},
        {{9, "", {"waitfor", "picture", "finger.png", "5"}}, "line 9: waitfor picture finger.png 5"}};
    for (const auto& [command, shown] : cases) EXPECT_EQ(shown, host::ContactSheet::describe(command));
    EXPECT_EQ("&lt;b&gt; &amp; &quot;x&quot; &#39;y&#39;", host::ContactSheet::html("<b> & \"x\" 'y'"));
}

TEST(ContactSheetOption, PicturesTakesADirectory) {
    std::vector<std::string> args = {"brevinor-host", "--pictures", "build/pictures/walk"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::string message;
    int code = -1;
    const auto options = host::parseOptions(static_cast<int>(argv.size()), argv.data(), message, code);
    ASSERT_TRUE(options) << message;
    EXPECT_EQ("build/pictures/walk", options->picturesDir);
    for (std::vector<std::string> bad : {std::vector<std::string>{"brevinor-host", "--pictures"},
                                         std::vector<std::string>{"brevinor-host", "--pictures", ""}}) {
        argv.clear();
        for (auto& a : bad) argv.push_back(a.data());
        EXPECT_FALSE(host::parseOptions(static_cast<int>(argv.size()), argv.data(), message, code));
        EXPECT_EQ(2, code);
    }
    EXPECT_NE(std::string::npos, host::usage().find("--pictures DIR")) << host::usage();
}

}  // namespace
