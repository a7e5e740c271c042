// The sound switches on the engine's audio state: which calls play, what they play and what they do
// to the music volume.
#include "Classes/Util/SoundUtils.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/AudioEngine.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "tests/support/TestPaths.h"

namespace {

using engine::AudioEngine;
using engine::UserDefault;

// The SoundUtils object is shared and survives from one test to the next, so SetUp() resets what
// surrounds it: the file paths, the stored switches in a new directory, and the audio state.
class SoundUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::makeTempDir("brevinor-sound");
        engine::FileUtils::getInstance()->resetForTests(testsupport::assetsDir(), dir_);
        UserDefault::resetForTests(dir_);
        audio()->resetForTests();
        sound_ = SoundUtils::shareInstance();
    }

    // nullopt leaves the key missing.
    void setSwitches(std::optional<int> music, std::optional<int> effects) {
        // Both keys are removed before anything is set, so nullopt really means missing even when
        // an earlier case in the same test stored a value.
        UserDefault* defaults = UserDefault::getInstance();
        defaults->removeKey("bg_music");
        defaults->removeKey("sound_effect");
        if (music) defaults->setIntegerForKey("bg_music", *music);
        if (effects) defaults->setIntegerForKey("sound_effect", *effects);
    }

    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    std::string dir_;
    SoundUtils* sound_ = nullptr;
};

// Comparing whole vectors checks the order as well as the names. Preloading must not start
// anything, neither an effect nor music.
TEST_F(SoundUtilsTest, PreloadsBothTracksAndTwelveEffectsInOrder) {
    EXPECT_EQ(SoundUtils::shareInstance(), sound_);
    sound_->preload();
    EXPECT_EQ(audio()->getPreloadedMusic(),
              (std::vector<std::string>{"sound/bg.mp3", "sound/matchup_bg.mp3"}));
    EXPECT_EQ(audio()->getPreloadedEffects(),
              (std::vector<std::string>{"sound/cheer.mp3", "sound/click.mp3", "sound/foul.mp3",
                                        "sound/goal.mp3", "sound/inherit.mp3", "sound/matchup_start.mp3",
                                        "sound/matchup_end.mp3", "sound/shoot_miss.mp3", "sound/plane.mp3",
                                        "sound/ring.mp3", "sound/milestone.mp3", "sound/stunt.mp3"}));
    EXPECT_TRUE(audio()->getPlayedEffects().empty());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundUtilsTest, EffectsFollowTheEffectSwitchAndTheMusicVolumeIsRestored) {
    struct Case {
        std::optional<int> music, effects;
        bool plays;
        float volumeAfter;  // the volume was 0.5 before the call
    };
    // Only the value 1 switches something on; missing, 0, 2 and -1 all count as off. The music
    // switch also governs the volume: when it is 1, each effect call sets the volume to 1.0, even
    // if the effect itself is off. So {1, 0} plays nothing but moves 0.5 to 1.0, while {0, 1}
    // plays the click and leaves 0.5 alone.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, 0.5f},
        {std::nullopt, 1, true, 0.5f},
        {1, std::nullopt, false, 1.0f},
        {1, 0, false, 1.0f},
        {1, 1, true, 1.0f},
        {0, 1, true, 0.5f},
        {0, 0, false, 0.5f},
        {2, 2, false, 0.5f},
        {-1, 1, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "bg_music " << (c.music ? std::to_string(*c.music) : "missing") << ", sound_effect "
                     << (c.effects ? std::to_string(*c.effects) : "missing"));
        audio()->resetForTests();
        setSwitches(c.music, c.effects);
        // 0.5 is neither silent nor full, so a change in either direction would be seen.
        audio()->setBackgroundMusicVolume(0.5f);
        sound_->clickEffect();
        EXPECT_EQ(audio()->getPlayedEffects(),
                  c.plays ? std::vector<std::string>{"sound/click.mp3"} : std::vector<std::string>{});
        EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), c.volumeAfter);
    }
}

TEST_F(SoundUtilsTest, EachNamedEffectPlaysItsFile) {
    setSwitches(1, 1);
    const std::pair<void (SoundUtils::*)(), const char*> effects[] = {
        {&SoundUtils::clickEffect, "sound/click.mp3"},
        {&SoundUtils::ringEffect, "sound/ring.mp3"},
        {&SoundUtils::goalEffect, "sound/goal.mp3"},
        {&SoundUtils::matchupStartEffect, "sound/matchup_start.mp3"},
        {&SoundUtils::matchupEndEffect, "sound/matchup_end.mp3"},
        {&SoundUtils::planeEffect, "sound/plane.mp3"},
        {&SoundUtils::milestoneEffect, "sound/milestone.mp3"},
        {&SoundUtils::cheerEffect, "sound/cheer.mp3"},
        {&SoundUtils::foulEffect, "sound/foul.mp3"},
        {&SoundUtils::shotMissEffect, "sound/shoot_miss.mp3"},
        {&SoundUtils::stuntEffect, "sound/stunt.mp3"},
    };
    for (const auto& [play, file] : effects) {
        // Clears the list of played effects, so each pass expects exactly one entry. The switches
        // are stored elsewhere and stay on.
        audio()->resetForTests();
        (sound_->*play)();
        EXPECT_EQ(audio()->getPlayedEffects(), std::vector<std::string>{file});
    }
}

// Holds for the same file played twice, too: the first entry stays in the list but is no longer
// playing.
TEST_F(SoundUtilsTest, ASecondEffectCutsOffTheFirst) {
    setSwitches(0, 1);
    sound_->clickEffect();
    sound_->clickEffect();
    const auto& effects = audio()->getEffects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FALSE(effects[0].playing);
    EXPECT_TRUE(effects[1].playing);
}

TEST_F(SoundUtilsTest, MusicStartsOnlyWithTheMusicSwitchOn) {
    for (std::optional<int> music : {std::optional<int>(), std::optional<int>(0), std::optional<int>(2)}) {
        audio()->resetForTests();
        // The effect switch is on throughout, to show that it does not let music through.
        setSwitches(music, 1);
        sound_->playBg();
        sound_->matchupBg();
        EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
        // Checked besides the playing state, since a track that was started and stopped again
        // would otherwise go unnoticed.
        EXPECT_EQ(audio()->getMusicStartCount(), 0);
    }
}

TEST_F(SoundUtilsTest, MenuMusicReplacesMatchMusicFromTheStart) {
    setSwitches(1, 1);
    // Starting a track sets the volume to 1.0, whatever it was before.
    audio()->setBackgroundMusicVolume(0.3f);
    sound_->matchupBg();
    EXPECT_EQ(audio()->getCurrentMusic(), "sound/matchup_bg.mp3");
    EXPECT_TRUE(audio()->isMusicLooping());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);

    sound_->playBg();
    EXPECT_EQ(audio()->getCurrentMusic(), "sound/bg.mp3");
    EXPECT_TRUE(audio()->isMusicLooping());
    EXPECT_TRUE(sound_->isBgPlaying());
    // One start for each track: playBg() needs no stopBg() before it, and it starts its own file
    // anew instead of resuming.
    EXPECT_EQ(audio()->getMusicStartCount(), 2);
}

TEST_F(SoundUtilsTest, StopPauseAndResumeIgnoreTheSwitch) {
    setSwitches(1, 1);
    sound_->playBg();
    // Switched off while the track is running. Pause, resume and stop must still work, or music
    // could not be silenced after its switch is turned off.
    setSwitches(0, 0);
    sound_->pauseBg();
    EXPECT_TRUE(audio()->isMusicPaused());
    // A paused track counts as not playing, so isBgPlaying() alone cannot tell paused from
    // stopped.
    EXPECT_FALSE(sound_->isBgPlaying());
    sound_->resumeBg();
    EXPECT_TRUE(sound_->isBgPlaying());
    sound_->stopBg();
    EXPECT_FALSE(sound_->isBgPlaying());
}

TEST_F(SoundUtilsTest, ASwitchChangeTakesEffectAtTheNextCall) {
    setSwitches(1, 0);
    sound_->clickEffect();
    EXPECT_TRUE(audio()->getPlayedEffects().empty());
    // Only the stored value changes; the same object then plays, so the switch is read at each
    // call and not remembered.
    UserDefault::getInstance()->setIntegerForKey("sound_effect", 1);
    sound_->clickEffect();
    EXPECT_EQ(audio()->getPlayedEffects(), std::vector<std::string>{"sound/click.mp3"});
}

}  // namespace
