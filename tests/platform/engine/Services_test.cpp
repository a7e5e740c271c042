/*
 * Exercises the engine's shared services: stored settings, notifications, audio state, the
 * director with its view and clock, the application start and the reference-holding array. The
 * singletons among them are reached through getInstance, so a test first creates a ScreenDriver
 * and then works on what that call returns. The settings tests also rebuild the driver or the
 * store on the same folder, to see what was really written to disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/Engine.h"
#include "tests/support/ScreenDriver.h"
#include "tests/support/TestPaths.h"

using namespace engine;
using testsupport::ScreenDriver;

TEST(UserDefault, ValuesSurviveADirectorResetAndDefaultsApply) {
    std::string dir = testsupport::makeTempDir("brevinor-ud");
    {
        // This driver goes at the end of the block, before the second one is built on the same
        // folder, so the values read later come from the file and not from memory.
        ScreenDriver driver(dir);
        auto* ud = UserDefault::getInstance();
        EXPECT_EQ(ud->getIntegerForKey("bg_music", 7), 7);
        EXPECT_EQ(ud->getStringForKey("name", "none"), "none");
        ud->setIntegerForKey("bg_music", 1);
        ud->setBoolForKey("sound_effect", true);
        // Key and value hold quotes, brackets, an ampersand or non-ASCII text, so they come back
        // whole only if the XML is escaped on writing.
        ud->setStringForKey("apBuyTimes_abc<&>\"", "俱乐部 \"x\" & <y>");
        ud->setFloatForKey("ratio", 0.75f);
        ud->setIntegerForKey("readWeeklyReports", 3);
        // Zero after 3: a stored 0 must come back as 0 and not be taken for unset, which would
        // give the default 5 below.
        ud->setIntegerForKey("readWeeklyReports", 0);
        EXPECT_TRUE(ud->flush());
    }
    ScreenDriver again(dir);  // director reset; the store reloads from its file
    auto* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("bg_music", 0), 1);
    EXPECT_TRUE(ud->getBoolForKey("sound_effect", false));
    EXPECT_EQ(ud->getStringForKey("apBuyTimes_abc<&>\""), "俱乐部 \"x\" & <y>");
    EXPECT_FLOAT_EQ(ud->getFloatForKey("ratio"), 0.75f);
    EXPECT_EQ(ud->getIntegerForKey("readWeeklyReports", 5), 0);
    EXPECT_FALSE(ud->getBoolForKey("never", false));
    // Asking with a default stores nothing: the same key gave false one line earlier.
    EXPECT_TRUE(ud->getBoolForKey("never", true));
}

TEST(UserDefault, UnreadableFileStartsEmptyAndIsReplaced) {
    std::string dir = testsupport::makeTempDir("brevinor-ud");
    // Cut-off XML, written before the driver exists so that the store meets it on loading.
    std::ofstream(dir + "UserDefault.xml") << "<userDefault><item key=";
    testsupport::LogCapture capture;
    ScreenDriver driver(dir);
    auto* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("x", -1), -1);
    EXPECT_TRUE(capture.contains("unreadable"));
    ud->setIntegerForKey("x", 4);
    // The store is rebuilt from the folder without a flush in this test, so the 4 must have
    // reached the file by then.
    UserDefault::resetForTests(dir);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("x", -1), 4);
}

TEST(NotificationCenter, PostAddRemoveAndExceptions) {
    ScreenDriver driver;
    testsupport::LogCapture capture;
    auto* nc = NotificationCenter::getInstance();
    Node* a = Node::create();
    Node* b = Node::create();
    std::vector<std::string> log;
    nc->addObserver(
        a, [&](Ref* o) { log.push_back(o == b ? "a:b" : "a"); }, "event_come_to_foreground");
    nc->addObserver(
        b,
        [&](Ref*) {
            log.push_back("b");
            // Removes an observer while the post is still running, and then throws. The exception
            // is logged and does not reach the poster. The second post therefore runs b alone,
            // which gives the log a:b, b, b.
            nc->removeObserver(a, "event_come_to_foreground");
            throw std::runtime_error("observer failed");
        },
        "event_come_to_foreground");
    nc->addObserver(
        b, [&](Ref*) { log.push_back("other"); }, "other");
    nc->postNotification("event_come_to_foreground", b);
    nc->postNotification("event_come_to_foreground");
    EXPECT_EQ(log, (std::vector<std::string>{"a:b", "b", "b"}));
    EXPECT_TRUE(capture.contains("observer failed"));
    // b was registered under two names, hence 2; the post after it adds nothing to the 3 entries.
    EXPECT_EQ(nc->removeAllObservers(b), 2);
    nc->postNotification("other");
    EXPECT_EQ(log.size(), 3u);
}

TEST(AudioEngine, KeepsMusicAndEffectState) {
    ScreenDriver driver;
    auto* audio = AudioEngine::getInstance();
    audio->preloadBackgroundMusic("sound/bg.mp3");
    audio->preloadEffect("sound/click.mp3");
    audio->preloadEffect("sound/click.mp3");
    EXPECT_EQ(audio->getPreloadedEffects().size(), 1u);
    audio->playBackgroundMusic("sound/bg.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isMusicLooping());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(1.5f);
    // 1.5 is cut to the upper limit 1.0.
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    unsigned int first = audio->playEffect("sound/click.mp3");
    unsigned int second = audio->playEffect("sound/start.mp3");
    EXPECT_LT(first, second);
    EXPECT_EQ(audio->getPlayedEffects(), (std::vector<std::string>{"sound/click.mp3", "sound/start.mp3"}));
    audio->stopAllEffects();
    // A stopped effect keeps its record, so index 1 is still the second one played.
    EXPECT_FALSE(audio->getEffects()[1].playing);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCurrentMusic(), "sound/bg.mp3");
    audio->resetForTests();
    EXPECT_TRUE(audio->getPlayedEffects().empty());
}

TEST(Director, ViewStatsResetAndApplication) {
    ScreenDriver driver;
    Director* d = Director::getInstance();
    GLView* view = d->getOpenGLView();
    view->setFrameSize(1080, 1920);
    view->setDesignResolutionSize(720, 1200, ResolutionPolicy::ExactFit);
    EXPECT_EQ(d->getWinSize(), Size(720, 1200));
    EXPECT_EQ(d->getVisibleSize(), Size(720, 1200));
    EXPECT_EQ(d->getVisibleOrigin(), Point(0, 0));
    // ExactFit scales each axis by itself, and y is turned over: x is 540 * 720 / 1080 = 360, and
    // frame y 0, the top, becomes design y 1200.
    Point p = view->frameToDesign(Point(540, 0));  // device top centre
    EXPECT_FLOAT_EQ(p.x, 360);
    EXPECT_FLOAT_EQ(p.y, 1200);
    d->setDisplayStats(true);
    d->reloadShaders();
    d->setGLDefaultValues();
    TextureCache::getInstance()->reloadAllTextures();
    EXPECT_EQ(d->getGLReloadCounts().shaders, 1);
    EXPECT_EQ(TextureCache::getInstance()->reloadCount(), 1);
    // Stopped animation: frames advance the clock only.
    int fired = 0;
    driver.run(Scene::create());
    driver.scene()->schedule([&](float) { ++fired; }, "t");
    d->stopAnimation();
    int64_t before = Clock::nowMicros();
    driver.frames(3);
    EXPECT_EQ(fired, 0);
    // Three frames of a thirtieth of a second make 100000 microseconds, though the timer did not
    // fire.
    EXPECT_EQ(Clock::nowMicros() - before, 100000);
    d->startAnimation();
    driver.frames(1);
    EXPECT_EQ(fired, 1);
    d->resetForTests();
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_FALSE(d->isDisplayStats());
    EXPECT_EQ(d->getGLReloadCounts().shaders, 0);
    EXPECT_EQ(d->getScheduler()->timerCount(), 0u);

    struct App : Application {
        int launches = 0;
        bool applicationDidFinishLaunching() override {
            ++launches;
            throw std::runtime_error("launch failed");
        }
    } app;
    EXPECT_EQ(Application::getInstance(), &app);
    testsupport::LogCapture capture;
    // An exception from the launch hook does not leave run, which logs the message and returns 1.
    EXPECT_EQ(app.run(), 1);
    EXPECT_EQ(app.launches, 1);
    EXPECT_TRUE(capture.contains("launch failed"));
}

TEST(Array, HoldsAReferenceOnEachObject) {
    ScreenDriver driver;
    RefPtr<Node> node(Node::create());
    Array* list = Array::create();
    list->addObject(node.get());
    // Null is ignored, so the count stays 1.
    list->addObject(nullptr);
    EXPECT_EQ(list->count(), 1u);
    EXPECT_EQ(node->getReferenceCount(), 3u);  // the pool, the pointer and the array
    EXPECT_EQ(list->objectAtIndex(0), node.get());
    EXPECT_EQ(list->objectAtIndex(5), nullptr);
    list->removeObject(node.get());
    EXPECT_EQ(node->getReferenceCount(), 2u);
    EXPECT_FALSE(list->containsObject(node.get()));
}
