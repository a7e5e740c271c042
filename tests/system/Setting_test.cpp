// The sound settings: the switches read the stored user defaults (a key never written is off), a
// press plays the click before it flips and flushes its value, the music switch starts the menu
// music from its beginning, looping, or stops it; the page hides the tab bar and goes back.
#include "system/Setting.h"

#include <gtest/gtest.h>

#include "Classes/Util/PageKit/HubTags.h"
#include "Classes/Util/SoundUtils.h"
#include "platform/engine/AudioEngine.h"
#include "system/SubPageParts.h"
#include "system/SystemMainLayer.h"
#include "tests/support/TabPageFixture.h"

namespace {

using tabtest::TabPageTest;

// The setting page is a sub-page, so the fixture first brings up the page it is opened from. That
// page has to be in place for the slide in and for the way back in the last test.
class SettingTest : public TabPageTest {
protected:
    void SetUp() override {
        TabPageTest::SetUp();
        systemPage = addPage(SystemMainLayer::create(), hub::kSystemPage);
        // show() takes the page being left, so it has to run before nowLayer is changed to the
        // system page. The 0.3 seconds then let the slide finish, and positions read later are
        // resting ones.
        systemPage->show(nowLayer);
        nowLayer = hub::kSystemPage;
        pass(0.3);
    }
    // Gives null when the page could not be created, which is why the tests that use the page
    // assert on the result before going on.
    Setting* open() {
        Setting* page = addPage(Setting::create(), hub::kSettingPage);
        if (page) page->show(hub::kSystemPage);
        pass(0.3);
        return page;
    }
    static engine::UserDefault* defaults() { return engine::UserDefault::getInstance(); }
    static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
    // Finds the picture by its path of tags from the hub layer down. A picture that is not found
    // reads as not visible, so a false answer alone does not show that the picture exists.
    bool visible(int switchTag, int pictureTag) const {
        engine::Node* picture = driver.find({hub::kHubLayerTag, hub::kSettingPage, switchTag, pictureTag});
        return picture && picture->isVisible();
    }

    SystemMainLayer* systemPage = nullptr;
};

TEST_F(SettingTest, NeverWrittenKeysShowOffAndAPressWritesOne) {
    Setting* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(visible(Setting::kEffectSwitch, Setting::kEffectOff));
    EXPECT_FALSE(visible(Setting::kEffectSwitch, Setting::kEffectOn));
    EXPECT_TRUE(visible(Setting::kMusicSwitch, Setting::kMusicOff));
    EXPECT_FALSE(visible(Setting::kMusicSwitch, Setting::kMusicOn));

    ASSERT_TRUE(driver.tapText("游戏音效"));
    // The fallback of -1 is neither of the values a press stores. A key left unwritten would
    // therefore fail here instead of passing for a stored 0.
    EXPECT_EQ(defaults()->getIntegerForKey("sound_effect", -1), 1);
    EXPECT_FALSE(visible(Setting::kEffectSwitch, Setting::kEffectOff));
    EXPECT_TRUE(visible(Setting::kEffectSwitch, Setting::kEffectOn));
    // Turning the effects on is silent: the click came before the switch.
    EXPECT_TRUE(audio()->getPlayedEffects().empty());
    ASSERT_TRUE(driver.tapText("游戏音效"));
    EXPECT_EQ(defaults()->getIntegerForKey("sound_effect", -1), 0);
    EXPECT_TRUE(visible(Setting::kEffectSwitch, Setting::kEffectOff));
    // Turning them off still clicks.
    EXPECT_EQ(audio()->getPlayedEffects(), std::vector<std::string>{"sound/click.mp3"});
    // Flushed: a reload of the stored file reads the same.
    defaults()->reload();
    EXPECT_EQ(defaults()->getIntegerForKey("sound_effect", -1), 0);
}

TEST_F(SettingTest, StoredValuesShowAndOnlyOneCountsAsOn) {
    struct Case {
        int stored;
        bool on;
    };
    // 2 and -1 are the telling cases: a plain test for non-zero would show both as on, while the
    // page has to show them as off.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        defaults()->setIntegerForKey("sound_effect", c.stored);
        defaults()->setIntegerForKey("bg_music", c.stored);
        Setting* page = open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(visible(Setting::kEffectSwitch, Setting::kEffectOn), c.on);
        EXPECT_EQ(visible(Setting::kEffectSwitch, Setting::kEffectOff), !c.on);
        EXPECT_EQ(visible(Setting::kMusicSwitch, Setting::kMusicOn), c.on);
        EXPECT_EQ(visible(Setting::kMusicSwitch, Setting::kMusicOff), !c.on);
        // The page is taken away before the next round, so the lookup by tag in visible() cannot
        // meet the page of the previous stored value.
        page->removeFromParent();
    }
}

TEST_F(SettingTest, MusicOnRestartsTheMenuMusicLoopingAndOffStopsIt) {
    // Starts from a stored off, so the first press is the one that turns the music on and the
    // start count begins with it.
    defaults()->setIntegerForKey("bg_music", 0);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(driver.tapText("背景音乐"));
    EXPECT_EQ(defaults()->getIntegerForKey("bg_music", -1), 1);
    EXPECT_TRUE(visible(Setting::kMusicSwitch, Setting::kMusicOn));
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->getCurrentMusic(), "sound/bg.mp3");
    EXPECT_TRUE(audio()->isMusicLooping());
    EXPECT_EQ(audio()->getMusicStartCount(), 1);
    ASSERT_TRUE(driver.tapText("背景音乐"));
    EXPECT_EQ(defaults()->getIntegerForKey("bg_music", -1), 0);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(visible(Setting::kMusicSwitch, Setting::kMusicOff));
    // No debounce: at once on again, the music from its beginning.
    ASSERT_TRUE(driver.tapText("背景音乐"));
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    // A second start is counted. Music that was merely paused and resumed would leave the count at
    // 1.
    EXPECT_EQ(audio()->getMusicStartCount(), 2);
}

TEST_F(SettingTest, TheEffectSwitchStopsNoEffectAlreadyPlaying) {
    defaults()->setIntegerForKey("sound_effect", 1);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(driver.tapText("游戏音效"));
    EXPECT_EQ(defaults()->getIntegerForKey("sound_effect", -1), 0);
    // The click of the press still sounds; only later effects are skipped.
    ASSERT_EQ(audio()->getPlayedEffects(), std::vector<std::string>{"sound/click.mp3"});
    EXPECT_TRUE(audio()->getEffects().back().playing);
    // With the setting now at 0 this call must add nothing: the list keeps its single entry, and
    // that entry, the click, is still playing.
    SoundUtils::shareInstance()->goalEffect();
    EXPECT_EQ(audio()->getPlayedEffects().size(), 1u);
    EXPECT_TRUE(audio()->getEffects().back().playing);
}

TEST_F(SettingTest, HidesTheTabBarAndGoesBackToTheSystemPage) {
    Setting* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_FLOAT_EQ(page->getPositionX(), pointZ.x);
    // The bar is moved out by 720 to the left of its resting place, and the same difference is
    // gone again after the way back.
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x - 720);
    engine::Node* backButton = driver.find({hub::kHubLayerTag, hub::kSettingPage, subpage::kBackButtonTag});
    ASSERT_NE(backButton, nullptr);
    EXPECT_EQ(backButton->getZOrder(), 99);
    EXPECT_FLOAT_EQ(backButton->getPositionX(), 360);
    ASSERT_TRUE(driver.tapText("返回"));
    // The page is gone from the hub layer as soon as the button is tapped, before any time has
    // passed. Only the system page and the tab bar need the 0.3 seconds to slide in again.
    EXPECT_EQ(hubChild(hub::kSettingPage), nullptr);
    pass(0.3);
    EXPECT_FLOAT_EQ(systemPage->getPositionX(), pointZ.x);
    EXPECT_FLOAT_EQ(hubChild(hub::kMenuBarTag)->getPositionX(), pointZ.x);
    EXPECT_EQ(nowBg, hub::kBgSystem);
}

}  // namespace
