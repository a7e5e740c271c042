// The launch, the lifecycle hooks, the renderer start hook and the activity callbacks, on a fresh
// writable directory with the shipped preset and a game-server double as the default server.
#include "app/GameApplication.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "Classes/Util/SoundUtils.h"
#include "app/AppMain.h"
#include "app/Global.h"
#include "app/RuleTables.h"
#include "app/Settings.h"
#include "data/GameServer.h"
#include "data/GameServerDao.h"
#include "data/KompexSQLiteManage.h"
#include "net/SocketManager.h"
#include "platform/android/ActivityBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Node.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteFrame.h"
#include "platform/engine/Texture.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/GameTest.h"
#include "tests/support/TestPaths.h"

namespace {

using engine::AudioEngine;
using engine::Director;
using engine::UserDefault;

// Gives a launch a known starting point. The director, the caches, the audio engine and the user
// defaults are shared singletons that outlive a single test, so they are reset here rather than
// rebuilt. The server double stands in as the default address, and an empty scene replaces the
// real first screen.
class LaunchTest : public testsupport::GameTest {
protected:
    // Resets come first and test values after them, because a reset would wipe a value that was
    // placed earlier.
    void SetUp() override {
        GameTest::SetUp();
        Director::getInstance()->resetForTests();
        engine::FileUtils::getInstance()->resetForTests(testsupport::assetsDir(), dir);
        UserDefault::resetForTests();
        AudioEngine::getInstance()->resetForTests();
        engine::SpriteFrameCache::getInstance()->resetForTests();
        engine::TextureCache::getInstance()->resetForTests();
        engine::NotificationCenter::getInstance()->resetForTests();
        // The reply holds four fields parted by bars: code, dpi, system version and device name.
        // Tests that need another reply overwrite this one before they launch.
        android::RecordingActivity::instance().stringResults["getUC"] = "dev-42|480|13|Pixel 7";
        appmain::resetForTests();
        server_ = std::make_unique<testsupport::GameServerDouble>();
        // The port is known only once the double exists, so it has to be created before this call.
        ASSERT_TRUE(Settings::setServerOverride(server_->ip(), server_->port()));
        firstScene_ = nullptr;
        // The factory is stored statically but captures this fixture, so TearDown has to clear it;
        // a later launch would otherwise write through a dead pointer.
        GameApplication::setFirstSceneFactory([this] {
            firstScene_ = engine::Scene::create();
            return firstScene_;
        });
    }

    void TearDown() override {
        SocketManager* link = SocketManager::getInstance();
        // An attempt to connect is given time to settle before the socket is closed. The result is
        // ignored, so a link that never settles does not block the rest of the clean-up. The
        // double is still alive at this point because it is a member of the fixture.
        testsupport::pumpUntil([link] { return !link->isConnecting(); }, 300, server_.get());
        link->closeSocket();
        GameApplication::setFirstSceneFactory(nullptr);
        Director::getInstance()->resetForTests();
        appmain::resetForTests();
        GameTest::TearDown();
    }

    // The fallback of -1 keeps a key that was never written apart from a switch stored as 0.
    int storedInt(const char* key) {
        UserDefault::getInstance()->reload();  // what the file holds, not what is cached
        return UserDefault::getInstance()->getIntegerForKey(key, -1);
    }

    std::unique_ptr<testsupport::GameServerDouble> server_;
    // Not owned. It is null until the factory runs during the launch, which lets a test compare
    // the running scene with the one it supplied.
    engine::Scene* firstScene_ = nullptr;
};

TEST_F(LaunchTest, FirstLaunchSetsUpTheFrameTheDeviceAndTheSwitches) {
    appmain::rendererStarted(1080, 1920);
    ASSERT_TRUE(appmain::isStarted());
    ASSERT_NE(engine::Application::getInstance(), nullptr);

    Director* director = Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    EXPECT_EQ(view->getFrameSize().width, 1080);
    EXPECT_EQ(view->getFrameSize().height, 1920);
    EXPECT_EQ(view->getDesignResolutionSize().width, 720);
    EXPECT_EQ(view->getDesignResolutionSize().height, 1200);
    // Exact fit stretches the two axes separately: 1080 / 720 = 1.5 across but 1920 / 1200 = 1.6
    // up, so the proportions are not kept.
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::ExactFit);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_FLOAT_EQ(gameScale, 1.0f);
    EXPECT_EQ(pointZ.x, 0);
    EXPECT_EQ(pointZ.y, 0);
    // The centre is half of the 720 x 1200 design size, not half of the 1080 x 1920 frame.
    EXPECT_EQ(pointC.x, 360);
    EXPECT_EQ(pointC.y, 600);

    EXPECT_EQ(uniqueCode, "dev-42");
    EXPECT_EQ(deviceDpi, "480");
    EXPECT_EQ(deviceSystemVersion, "13");
    EXPECT_EQ(deviceName, "Pixel 7");
    EXPECT_EQ(writablePath, dir);

    EXPECT_EQ(director->getRunningScene(), firstScene_);
    EXPECT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
    EXPECT_TRUE(std::filesystem::exists(dir + "db.sqlite"));

    // Neither key existed before, so the launch itself must have written both switches as on.
    EXPECT_EQ(storedInt("bg_music"), 1);
    EXPECT_EQ(storedInt("sound_effect"), 1);
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCurrentMusic(), "sound/bg.mp3");
    EXPECT_TRUE(audio->isMusicLooping());
    // Comparing the whole list shows that the start sound played once and that no other effect
    // did.
    EXPECT_EQ(audio->getPlayedEffects(), std::vector<std::string>{"sound/matchup_start.mp3"});

    // The link goes to the default server (the double) and comes up within the frame loop.
    SocketManager* link = SocketManager::getInstance();
    EXPECT_EQ(link->getInetAddress().getPort(), server_->port());
    EXPECT_TRUE(testsupport::pumpUntil([link] { return link->isConnected(); }, 300, server_.get()));
    EXPECT_TRUE(server_->waitForConnections(1));
}

TEST_F(LaunchTest, LaterLaunchKeepsThePlayersSwitches) {
    struct Case {
        int music, effects;
    };
    // Only the value 1 means on. The last case stores 2: the music stays silent, yet the 2 is kept
    // as it is and not turned into 0 or 1.
    for (Case c : {Case{0, 1}, Case{1, 0}, Case{0, 0}, Case{1, 1}, Case{2, 1}}) {
        SCOPED_TRACE(testing::Message() << "bg_music " << c.music << ", sound_effect " << c.effects);
        // A fatal failure inside a helper only leaves that helper. The wrapper makes it end this
        // test as well, so the loop cannot go on with a half-reset state.
        ASSERT_NO_FATAL_FAILURE(restart());
        // The switches have to be written after the restart and before the launch, because the
        // launch acts on them.
        UserDefault::getInstance()->setIntegerForKey("bg_music", c.music);
        UserDefault::getInstance()->setIntegerForKey("sound_effect", c.effects);

        appmain::rendererStarted(720, 1200);

        EXPECT_EQ(storedInt("bg_music"), c.music);
        EXPECT_EQ(storedInt("sound_effect"), c.effects);
        AudioEngine* audio = AudioEngine::getInstance();
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.music == 1);
        // The start count tells music that never started from music that was started and then
        // stopped, which the playing flag alone cannot.
        EXPECT_EQ(audio->getMusicStartCount(), c.music == 1 ? 1 : 0);
        std::vector<std::string> expected;
        if (c.effects == 1) expected.push_back("sound/matchup_start.mp3");
        EXPECT_EQ(audio->getPlayedEffects(), expected);
    }
}

TEST_F(LaunchTest, DeviceFieldsKeepTheirPlacesWhateverGetUcReturns) {
    struct Case {
        const char* text;  // null: the activity has no getUC
        const char *code, *dpi, *version, *name;
    };
    // Fields are matched by position, and an empty one still holds its place: in "dev-42||13|Pixel
    // 7" the dpi is empty and 13 remains the version. Skipping empty parts would move 13 into the
    // dpi. Missing fields at the end become empty, and a fifth field is ignored.
    const Case cases[] = {
        {"dev-42|480|13|Pixel 7", "dev-42", "480", "13", "Pixel 7"},
        {"dev-42|480|13", "dev-42", "480", "13", ""},
        {"dev-42||13|Pixel 7", "dev-42", "", "13", "Pixel 7"},
        {"|480|13|Pixel 7", "", "480", "13", "Pixel 7"},
        {"dev-42|480|13|", "dev-42", "480", "13", ""},
        {"dev-42|480|13|Pixel 7|extra", "dev-42", "480", "13", "Pixel 7"},
        {"设备|320|14|华为", "设备", "320", "14", "华为"},
        {"", "", "", "", ""},
        {nullptr, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(no getUC)");
        // These are globals, so a value left from the previous case could otherwise satisfy the
        // next one.
        uniqueCode = deviceDpi = deviceSystemVersion = deviceName = "";
        auto& activity = android::RecordingActivity::instance();
        activity.reset();
        if (c.text) {
            activity.stringResults["getUC"] = c.text;
        } else {
            // An activity without the method is a different case from one that returns empty text,
            // but both must leave all four fields empty.
            activity.missingMethods.insert("getUC");
        }
        GameApplication::readDeviceFields();
        EXPECT_EQ(uniqueCode, c.code);
        EXPECT_EQ(deviceDpi, c.dpi);
        EXPECT_EQ(deviceSystemVersion, c.version);
        EXPECT_EQ(deviceName, c.name);
    }
}

TEST_F(LaunchTest, ThreeFieldGetUcAtLaunchLeavesTheModelEmpty) {
    android::RecordingActivity::instance().stringResults["getUC"] = "abc|2.0|4.4";
    appmain::rendererStarted(720, 1200);
    EXPECT_EQ(uniqueCode, "abc");
    EXPECT_EQ(deviceDpi, "2.0");
    EXPECT_EQ(deviceSystemVersion, "4.4");
    EXPECT_EQ(deviceName, "");
    // The activity is asked once for the whole launch, and the four fields are filled from that
    // single reply.
    EXPECT_EQ(android::RecordingActivity::instance().callsOf("getUC").size(), 1u);
}

// Calling rendererStarted while the application is already running is treated as a lost GL
// context: graphics state is reloaded and the foreground event is posted, but the launch steps are
// not repeated.
TEST_F(LaunchTest, LostGlContextReloadsStateAndPostsForegroundOnce) {
    appmain::rendererStarted(720, 1200);
    engine::Application* app = engine::Application::getInstance();
    engine::Scene* scene = Director::getInstance()->getRunningScene();
    AudioEngine* audio = AudioEngine::getInstance();
    // Taken after the launch, so these counts already include its music and start sound; the later
    // comparison shows that nothing was added.
    const int musicStarts = audio->getMusicStartCount();
    const size_t effects = audio->getPlayedEffects().size();

    int posted = 0;
    // The observer is in no scene, so this pointer is what keeps the node alive until the event
    // arrives.
    engine::RefPtr<engine::Node> observer(engine::Node::create());
    engine::NotificationCenter::getInstance()->addObserver(
        observer.get(),
        [&posted](engine::Ref* object) {
            EXPECT_EQ(object, nullptr);
            ++posted;
        },
        "event_come_to_foreground");

    // The size differs from the first call on purpose. The frame width staying at 720 shows that
    // the second size was not applied.
    appmain::rendererStarted(1080, 1920);

    EXPECT_EQ(posted, 1);
    const auto& reloads = Director::getInstance()->getGLReloadCounts();
    EXPECT_EQ(reloads.shaders, 1);
    EXPECT_EQ(reloads.drawState, 1);
    EXPECT_EQ(reloads.glDefaults, 1);
    EXPECT_EQ(engine::TextureCache::getInstance()->reloadCount(), 1);
    // Not launched again: same application, same scene, frame size untouched, no new sound.
    EXPECT_EQ(engine::Application::getInstance(), app);
    // A frame is run first so that a scene queued by the second call would have shown up by now.
    Director::getInstance()->mainLoop();
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize().width, 720);
    EXPECT_EQ(audio->getMusicStartCount(), musicStarts);
    EXPECT_EQ(audio->getPlayedEffects().size(), effects);
    EXPECT_EQ(android::RecordingActivity::instance().callsOf("getUC").size(), 1u);
    // The callback refers to the local counter, so it has to be unregistered before this function
    // returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
}

// The stored number is cleared whatever it was, negative values included. It is read back from the
// file, so a reset made only in memory would fail.
TEST_F(LaunchTest, ReadWeeklyReportsIsZeroAfterEveryLaunch) {
    for (int before : {1, 7, 0, -3}) {
        SCOPED_TRACE(before);
        ASSERT_NO_FATAL_FAILURE(restart());
        UserDefault::getInstance()->setIntegerForKey("readWeeklyReports", before);
        appmain::rendererStarted(720, 1200);
        EXPECT_EQ(storedInt("readWeeklyReports"), 0);
    }
}

TEST_F(LaunchTest, LaunchLoadsTheTwelveSpriteSheets) {
    const char* const sheets[] = {"progress",     "button",        "title",        "title_reflection",
                                  "manage",       "icon_facility", "icon_sponsor", "icon_road",
                                  "layer_manage", "card",          "game_level",   "shadow"};
    const std::string resources = testsupport::makeTempDir("brevinor-sheets");
    for (const char* sheet : sheets) {
        // The stream is a temporary that closes at the end of the statement, so the sheet is
        // completely written before the launch reads it. Its one frame is named after the sheet,
        // for example card_0.png, which keeps frame names from clashing.
        std::ofstream(resources + sheet + ".plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
               "<key>frames</key><dict><key>"
            << sheet
            << "_0.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict></dict>"
               "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
    }
    // Replaces the asset folder chosen in SetUp and must come before the launch, which is when the
    // sheets are loaded.
    engine::FileUtils::getInstance()->setResourceRoot(resources);

    appmain::rendererStarted(720, 1200);

    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : sheets) {
        SCOPED_TRACE(sheet);
        EXPECT_TRUE(cache->isSheetLoaded(std::string(sheet) + ".plist"));
        EXPECT_TRUE(cache->hasSpriteFrame(std::string(sheet) + "_0.png"));
    }
    // With one frame per sheet, twelve frames in total also rule out a further sheet having been
    // loaded.
    EXPECT_EQ(cache->size(), 12u);
}

TEST_F(LaunchTest, LinkGoesToTheCurrentServerOfTheLocalTable) {
    // The default address leads nowhere; the table's current server is the double.
    ASSERT_TRUE(Settings::setServerOverride("127.0.0.1", 1));
    GameServer server;
    server.ip = testsupport::GameServerDouble::ip();
    server.port = server_->port();
    server.serverId = 2001;
    server.name = "测试服";
    GameServerDao::saveGameServer(&server);
    // The number 2001 ties the two calls together: the row is saved first and then marked as
    // current.
    GameServerDao::updateCurrentServer(2001);

    appmain::rendererStarted(720, 1200);

    SocketManager* link = SocketManager::getInstance();
    // The default address has port 1, so a match with the double's port proves that the table's
    // current server took precedence.
    EXPECT_EQ(link->getInetAddress().getPort(), server_->port());
    EXPECT_TRUE(testsupport::pumpUntil([link] { return link->isConnected(); }, 300, server_.get()));
}

TEST_F(LaunchTest, BackgroundAndForegroundFollowTheMusicSwitch) {
    appmain::rendererStarted(720, 1200);
    engine::Application* app = engine::Application::getInstance();
    AudioEngine* audio = AudioEngine::getInstance();
    Director* director = Director::getInstance();

    // With the switch on, going to the background stops the animation and pauses the music, and
    // coming back undoes both.
    app->applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(audio->isMusicPaused());
    app->applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_FALSE(audio->isMusicPaused());
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // With music switched off the music is left alone in both directions.
    UserDefault::getInstance()->setIntegerForKey("bg_music", 0);
    // The switch changed after the launch and still takes effect, so it is read at the time of the
    // call. Animation stops regardless of it.
    app->applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_FALSE(audio->isMusicPaused());
    // The music is paused by hand because the background call left it running. If it is still
    // paused after the return to the foreground, that call did not resume it.
    audio->pauseBackgroundMusic();
    app->applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_TRUE(audio->isMusicPaused());
}

TEST_F(LaunchTest, ActivityCallbacksFromAnotherThreadApplyAtTheNextFrame) {
    appmain::rendererStarted(720, 1200);
    std::thread ui([] {
        appmain::notificationDone();
        appmain::webViewRemoved();
    });
    // Once joined, both callbacks have finished, so the missing values below show that the work
    // was queued and not merely that the thread was slow.
    ui.join();
    // isMember and count only look. Reading with square brackets would create the entry and spoil
    // the check.
    EXPECT_FALSE(status.isMember("signReceived"));
    EXPECT_FALSE(status.isMember("canExit"));
    EXPECT_EQ(RET.count("WebViewRemoved"), 0u);

    // The queued work runs on the thread that drives the frame loop, so the shared values change
    // there and not on the calling thread.
    Director::getInstance()->mainLoop();
    EXPECT_EQ(status["signReceived"], Json::Value(true));
    EXPECT_EQ(status["canExit"], Json::Value(true));
    EXPECT_EQ(RET["WebViewRemoved"], 1);
}

// Clears the factory from SetUp, so the launch has to come up with a scene of its own.
TEST_F(LaunchTest, WithoutAFactoryTheLaunchStillShowsAScene) {
    GameApplication::setFirstSceneFactory(nullptr);
    appmain::rendererStarted(720, 1200);
    EXPECT_NE(Director::getInstance()->getRunningScene(), nullptr);
}

// A factory that returns null costs only the first scene: the local database is still opened and
// the switches are still written.
TEST_F(LaunchTest, AFailingFirstSceneDoesNotStopTheRestOfTheLaunch) {
    GameApplication::setFirstSceneFactory([]() -> engine::Scene* { return nullptr; });
    appmain::rendererStarted(720, 1200);
    EXPECT_TRUE(KompexSQLiteManage::getInstance()->cacheReady());
    EXPECT_EQ(storedInt("bg_music"), 1);
}

}  // namespace

namespace {

TEST_F(LaunchTest, DefaultServerComesFromTheSettingsFileOfTheAssets) {
    const std::string resources = testsupport::makeTempDir("brevinor-settings");
    // Only the host is given, so the port has to fall back to DEFAULT_PORT.
    std::ofstream(resources + "settings.json") << R"({"server": {"host": "127.0.0.2"}})";
    engine::FileUtils::getInstance()->setResourceRoot(resources);
    // The override from SetUp would otherwise take precedence over the settings file.
    Settings::clearServerOverride();

    appmain::rendererStarted(720, 1200);

    const CInetAddress& address = SocketManager::getInstance()->getInetAddress();
    EXPECT_EQ(address.getIp(), "127.0.0.2");
    EXPECT_EQ(address.getPort(), DEFAULT_PORT);
    // Drops the values read from this temporary file so that they do not carry over into later
    // tests.
    Settings::reset();
}

}  // namespace

extern "C" {
// These are declared by hand because Java looks them up by exported name. With C linkage the
// linker compares names only, so a wrong parameter list here would still link; any change to the
// definitions has to be repeated here.
jint JNI_OnLoad(JavaVM* vm, void* reserved);
void Java_com_vaskel_brevinor_BrevinorRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height);
void Java_com_vaskel_brevinor_brevinor_nativeRemoveWebView(JNIEnv*, jclass);
void Java_com_vaskel_brevinor_brevinor_nativeNotificationDone(JNIEnv*, jclass);
}

namespace {

// The exported entry points need nothing of their JNI arguments, so they can be driven directly.
TEST_F(LaunchTest, ExportedEntryPointsLaunchOnceAndQueueTheCallbacks) {
    EXPECT_EQ(JNI_OnLoad(nullptr, nullptr), JNI_VERSION_1_4);
    Java_com_vaskel_brevinor_BrevinorRenderer_nativeInit(nullptr, nullptr, 480, 800);
    ASSERT_TRUE(appmain::isStarted());
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize().width, 480);
    EXPECT_EQ(pointC.x, 360);  // exact fit: the design frame whatever the screen
    // The second call finds the application running and takes the lost-context path, which is why
    // the shader reload count is 1 and not 0.
    Java_com_vaskel_brevinor_BrevinorRenderer_nativeInit(nullptr, nullptr, 480, 800);
    EXPECT_EQ(Director::getInstance()->getGLReloadCounts().shaders, 1);

    Java_com_vaskel_brevinor_brevinor_nativeNotificationDone(nullptr, nullptr);
    Java_com_vaskel_brevinor_brevinor_nativeRemoveWebView(nullptr, nullptr);
    // The entry points only queue their work, just as the direct calls do, so nothing is visible
    // until the next frame has run.
    EXPECT_FALSE(status.isMember("signReceived"));
    Director::getInstance()->mainLoop();
    EXPECT_EQ(status["signReceived"], Json::Value(true));
    EXPECT_EQ(RET["WebViewRemoved"], 1);
}

}  // namespace
