/*
 * Takes pictures of a two-colour scene, shares them, and reads back the saved JPEG, the requests
 * recorded by ShareSdk and the lines that reach a local game server. shareScreen saves the scene
 * and opens the menu with the picture's path; the menu's callback later turns a result into a tip
 * and, on success, into an a018 line. ShareSdk keeps its requests in static state, so the fixture
 * resets it before and after each test. The picture has one fixed name in the driver's writable
 * folder.
 */
#include "Classes/Util/ShareUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Util/UtilTips.h"
#include "app/Global.h"
#include "app/Settings.h"
#include "net/SocketManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "tests/Classes/Util/PopupFixture.h"
#include "tests/support/GameServerDouble.h"

namespace {

using testsupport::GameServerDouble;

const engine::Color4B kRed(255, 0, 0, 255);
const engine::Color4B kBlue(0, 0, 255, 255);
const engine::Color4B kGreen(0, 255, 0, 255);

class ShareTest : public uikit::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        share::ShareSdk::reset();
        // What the scene shows: red everywhere, blue over the lower-left quarter of the window.
        background = engine::LayerColor::create(kRed);
        scene->addChild(background, 0);
        // Blue starts at the lower-left corner and covers 360 by 600 of the 720 by 1200 scene, so
        // a picture that is upside down, cropped or wrongly scaled shows at the sample points.
        scene->addChild(engine::LayerColor::create(kBlue, 360, 600), 1);
    }
    void TearDown() override {
        SocketManager::getInstance()->closeSocket();  // before the driver drops the link's timer
        share::ShareSdk::reset();
        PopupTest::TearDown();
    }

    std::string picturePath() const { return driver->writableDir() + "share.jpg"; }

    // A picture that fails to load is reported here with the loader's reason, but the test goes on
    // with whatever the image holds.
    render::Image savedPicture() const {
        render::Image image;
        std::string error;
        EXPECT_TRUE(render::loadImageFile(picturePath(), &image, &error)) << error;
        return image;
    }
    // Near a colour, allowing for JPEG's loss.
    static bool near(engine::Color4B got, engine::Color4B want) {
        // Each channel may be off by up to 39. Red, green and blue differ from one another by 255
        // in two channels, so they cannot be mixed up.
        auto close = [](int a, int b) { return a - b < 40 && b - a < 40; };
        return close(got.r, want.r) && close(got.g, want.g) && close(got.b, want.b);
    }

    bool connect() {
        SocketManager* link = SocketManager::getInstance();
        link->startSocket(GameServerDouble::ip(), server.port());
        // Both ends are waited for, the link's own flag and the connection at the double, so that
        // a line sent next has a receiver.
        return testsupport::pumpUntil([link] { return link->isConnected(); }, 60, &server) &&
               server.waitForConnections(1);
    }
    // The "a018{}" lines the double has received, once the link's frames have had the chance to
    // write at least `expected` of them (a line sent by mistake shows up in a later count).
    size_t shareReports(size_t expected) {
        auto count = [this] {
            const std::vector<std::string> lines = server.requests();
            return static_cast<size_t>(std::count(lines.begin(), lines.end(), "a018{}"));
        };
        // With 0 expected the wait below ends at once, so these three frames are what gives a
        // wrongly sent line time to turn up.
        testsupport::pumpFrames(3);
        testsupport::pumpUntil([&] { return count() >= expected; }, 60, &server);
        return count();
    }

    size_t tipsOnScene() const {
        size_t n = 0;
        for (engine::Node* child : scene->getChildren()) n += dynamic_cast<UtilTips*>(child) ? 1 : 0;
        return n;
    }

    UtilTips* tipOnScene() const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* tip = dynamic_cast<UtilTips*>(child)) return tip;
        }
        return nullptr;
    }

    GameServerDouble server;
    engine::LayerColor* background = nullptr;
};

TEST_F(ShareTest, SavesAHalfSizeJpegOfTheSceneWhateverTheFrame) {
    const engine::Size frames[] = {{720, 1200}, {1080, 1920}, {480, 800}};
    for (const engine::Size& frame : frames) {
        SCOPED_TRACE(std::to_string(frame.width) + " x " + std::to_string(frame.height));
        engine::Director::getInstance()->getOpenGLView()->setFrameSize(frame.width, frame.height);
        // Removed first, or the picture from the previous frame size could pass the checks.
        std::filesystem::remove(picturePath());
        ASSERT_TRUE(ShareUtils::ScreenShoot());

        std::ifstream file(picturePath(), std::ios::binary);
        char magic[2] = {};
        file.read(magic, 2);
        EXPECT_EQ(static_cast<unsigned char>(magic[0]), 0xFF);  // a JPEG, whatever the name says
        EXPECT_EQ(static_cast<unsigned char>(magic[1]), 0xD8);
        render::Image picture = savedPicture();
        // Picture points count half as much as scene points, with y from the top: (90, 450) is x
        // 180 and 1200 - 900 = 300 from the bottom, inside the blue. (270, 450) is x 540, to its
        // right, and (90, 150) is 900 from the bottom, above it.
        ASSERT_EQ(picture.width, 360);
        ASSERT_EQ(picture.height, 600);
        // The whole scene at half size: blue in the lower-left quarter, red elsewhere (rows from the top).
        EXPECT_TRUE(near(picture.at(90, 450), kBlue));
        EXPECT_TRUE(near(picture.at(270, 450), kRed));
        EXPECT_TRUE(near(picture.at(90, 150), kRed));
        EXPECT_TRUE(near(picture.at(350, 10), kRed));
    }
}

TEST_F(ShareTest, SceneScaleAndAnchorComeBackEvenWhenSavingFails) {
    // An uneven anchor shows that the old value is put back and not a default.
    scene->setAnchorPoint(engine::Point(0.25f, 0.75f));
    ASSERT_TRUE(ShareUtils::ScreenShoot());
    EXPECT_EQ(scene->getScaleX(), 1.0f);
    EXPECT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_EQ(scene->getAnchorPoint(), engine::Point(0.25f, 0.75f));

    // A directory in the picture's place: the file cannot be written.
    std::filesystem::remove(picturePath());
    // The entry inside keeps the folder from being removed as an empty one could be, so saving has
    // to fail. Scale and anchor must come back on this path too, or the live scene would stay as
    // it was set for the picture.
    std::filesystem::create_directories(picturePath() + "/taken");
    EXPECT_FALSE(ShareUtils::ScreenShoot());
    EXPECT_EQ(scene->getScaleX(), 1.0f);
    EXPECT_EQ(scene->getScaleY(), 1.0f);
    EXPECT_EQ(scene->getAnchorPoint(), engine::Point(0.25f, 0.75f));

    // Sharing then opens no menu and tells the player.
    ShareUtils::shareScreen("acct-1");
    EXPECT_TRUE(share::ShareSdk::requests().empty());
    EXPECT_NE(driver->findByText("分享失败！"), nullptr);
    EXPECT_EQ(scene->getScale(), 1.0f);
}

TEST_F(ShareTest, OpensTheShareMenuWithThePictureAndTexts) {
    const std::string settings = driver->writableDir() + "settings.json";
    // Both addresses in the menu come from these settings: downloadPage becomes url, and the short
    // link goes into the middle of content.
    std::ofstream(settings)
        << R"({"web": {"downloadPage": "http://dl.test/page", "downloadShortLink": "http://s.test/x"}})";
    ASSERT_TRUE(Settings::load(settings));
    ShareUtils::shareScreen("acct-1");
    ASSERT_EQ(share::ShareSdk::requests().size(), 1u);
    const share::ShareMenuRequest& menu = share::ShareSdk::requests()[0];
    EXPECT_EQ(menu.platforms, (std::vector<int>{23, 2, 1}));
    EXPECT_EQ(menu.anchor, engine::Point(560, 700));
    EXPECT_EQ(menu.arrowDirection, 8);
    EXPECT_TRUE(static_cast<bool>(menu.callback));
    const share::TextMap expected = {
        {"content", "这是我在《Brevinor》中取得的最新战果。兄弟姐妹们快去下载" +
                        Settings::downloadShortLink() +
                        "与我一同战斗吧！强烈推荐，超好玩的游戏！！#Brevinor#"},
        {"image", picturePath()},
        {"title", "最近在玩一个超酷的游戏，快来下载一起玩吧！"},
        {"description", "Brevinor"},
        {"url", "http://dl.test/page"},
        {"type", "2"},
    };
    EXPECT_EQ(menu.content, expected);
    EXPECT_EQ(savedPicture().width, 360);
    EXPECT_EQ(tipsOnScene(), 0u);  // nothing is shown before the SDK answers
}

TEST_F(ShareTest, TwoSharesOverwriteTheSamePicture) {
    ShareUtils::shareScreen("");
    // (270, 150) lies in the upper right, where only the background shows, so its change from red
    // to green proves that the second picture replaced the first.
    EXPECT_TRUE(near(savedPicture().at(270, 150), kRed));
    background->setColor(engine::Color3B(0, 255, 0));
    ShareUtils::shareScreen("");
    ASSERT_EQ(share::ShareSdk::requests().size(), 2u);
    EXPECT_EQ(share::ShareSdk::requests()[1].content.at("image"), picturePath());
    EXPECT_TRUE(near(savedPicture().at(270, 150), kGreen));
    EXPECT_TRUE(near(savedPicture().at(90, 450), kBlue));
}

TEST_F(ShareTest, ResultsShowTheirTipAndOnlySuccessTellsTheServer) {
    ASSERT_TRUE(connect());
    struct Case {
        int state;
        const char* tip;  // null: nothing shown
        size_t a018;      // lines "a018" sent in all after this result
    };
    const Case cases[] = {
        {0, nullptr, 0},       // begin
        {3, nullptr, 0},       // cancel
        {7, nullptr, 0},       // unknown
        {2, "分享失败！", 0},  // failure
        {1, "分享成功！", 1},  // success
        {1, "分享成功！", 2},  // a second success is sent again
    };
    // One share serves all six results: the same menu callback is fired again for each case, and
    // the a018 count runs on from case to case.
    ShareUtils::shareScreen("acct-1");
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        ASSERT_TRUE(share::ShareSdk::fireResult(c.state, 23));
        if (c.tip) {
            UtilTips* tip = tipOnScene();
            ASSERT_NE(tip, nullptr);
            EXPECT_EQ(tip->getZOrder(), 9999);
            EXPECT_EQ(tip->getTipLabel()->getString(), c.tip);
            EXPECT_EQ(tip->getCancelButton(), nullptr);  // only OK
            ASSERT_NE(tip->getOkButton(), nullptr);
            ASSERT_TRUE(driver->tap(tip->getOkButton()));  // OK closes it
        }
        EXPECT_EQ(tipsOnScene(), 0u);
        // The count must match exactly, so a line sent for begin, cancel, unknown or failure would
        // show here or in a later case.
        EXPECT_EQ(shareReports(c.a018), c.a018);
    }
    EXPECT_FALSE(RET.count("a018"));  // sent without waiting for a reply
}

TEST_F(ShareTest, SavedPictureCanBeReadBackAndDeleted) {
    render::Image image;
    // No picture has been saved yet, and reading and deleting both say so by returning false.
    EXPECT_FALSE(ShareUtils::getScreenShoot(&image));
    EXPECT_FALSE(ShareUtils::delScreenShoot());
    ASSERT_TRUE(ShareUtils::ScreenShoot());
    ASSERT_TRUE(ShareUtils::getScreenShoot(&image));
    EXPECT_EQ(image.width, 360);
    EXPECT_EQ(image.height, 600);
    EXPECT_TRUE(ShareUtils::delScreenShoot());
    EXPECT_FALSE(std::filesystem::exists(picturePath()));
}

}  // namespace
