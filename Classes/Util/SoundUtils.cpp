/*
 * Plays music and effects through the shared audio engine, checking the user's stored switches
 * before starting either. Both music starters go through startMusic, which replaces the current
 * track, and the named effect methods all go through playEffect, which also handles the music
 * volume. Files are preloaded when the single instance is constructed.
 */
#include "Classes/Util/SoundUtils.h"

#include "platform/engine/AudioEngine.h"
#include "platform/engine/UserDefault.h"

namespace {

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

// A missing key reads as -1 and so counts as off.
bool switchOn(const char* key) { return engine::UserDefault::getInstance()->getIntegerForKey(key, -1) == 1; }

constexpr float kMusicVolume = 1.0f;
constexpr float kMusicVolumeUnderEffect = 0.3f;

}  // namespace

// The size 12 is fixed here and in the header. A missing entry would leave a null pointer for
// preload to pass on, and an effect not listed is not preloaded.
const char* const SoundUtils::kEffects[12] = {
    "sound/cheer.mp3",   "sound/click.mp3",         "sound/foul.mp3",        "sound/goal.mp3",
    "sound/inherit.mp3", "sound/matchup_start.mp3", "sound/matchup_end.mp3", "sound/shoot_miss.mp3",
    "sound/plane.mp3",   "sound/ring.mp3",          "sound/milestone.mp3",   "sound/stunt.mp3",
};

SoundUtils* SoundUtils::shareInstance() {
    // Created on the first call and kept until the process ends.
    static SoundUtils* instance = new SoundUtils();
    return instance;
}

SoundUtils::SoundUtils() { preload(); }

void SoundUtils::preload() {
    audio()->preloadBackgroundMusic(kMenuMusic);
    audio()->preloadBackgroundMusic(kMatchMusic);
    for (const char* effect : kEffects) audio()->preloadEffect(effect);
}

bool SoundUtils::musicOn() { return switchOn(kMusicKey); }

bool SoundUtils::effectsOn() { return switchOn(kEffectKey); }

void SoundUtils::startMusic(const char* file) {
    if (audio()->isBackgroundMusicPlaying()) audio()->stopBackgroundMusic();
    audio()->playBackgroundMusic(file, true);
}

void SoundUtils::playBg() {
    if (musicOn()) startMusic(kMenuMusic);
}

void SoundUtils::matchupBg() {
    if (!musicOn()) return;
    startMusic(kMatchMusic);
    // Set after the start; playBg leaves the volume as it finds it.
    audio()->setBackgroundMusicVolume(kMusicVolume);
}

void SoundUtils::stopBg() { audio()->stopBackgroundMusic(); }

void SoundUtils::pauseBg() { audio()->pauseBackgroundMusic(); }

void SoundUtils::resumeBg() { audio()->resumeBackgroundMusic(); }

bool SoundUtils::isBgPlaying() { return audio()->isBackgroundMusicPlaying(); }

void SoundUtils::playEffect(const std::string& file) {
    // Read once, so lowering and restoring the volume stay paired. The two switches are
    // independent: with music on and effects off the volume still goes to 0.3 and back, and with
    // music off it is not touched.
    const bool music = musicOn();
    if (music) audio()->setBackgroundMusicVolume(kMusicVolumeUnderEffect);
    if (effectsOn()) {
        audio()->stopAllEffects();
        audio()->playEffect(file);
    }
    if (music) audio()->setBackgroundMusicVolume(kMusicVolume);
}

// These paths repeat entries of kEffects and must stay equal to them for the preloaded sound to be
// the one played.
void SoundUtils::clickEffect() { playEffect("sound/click.mp3"); }
void SoundUtils::ringEffect() { playEffect("sound/ring.mp3"); }
void SoundUtils::goalEffect() { playEffect("sound/goal.mp3"); }
void SoundUtils::matchupStartEffect() { playEffect("sound/matchup_start.mp3"); }
void SoundUtils::matchupEndEffect() { playEffect("sound/matchup_end.mp3"); }
void SoundUtils::planeEffect() { playEffect("sound/plane.mp3"); }
void SoundUtils::milestoneEffect() { playEffect("sound/milestone.mp3"); }
void SoundUtils::cheerEffect() { playEffect("sound/cheer.mp3"); }
void SoundUtils::foulEffect() { playEffect("sound/foul.mp3"); }
void SoundUtils::shotMissEffect() { playEffect("sound/shoot_miss.mp3"); }
void SoundUtils::stuntEffect() { playEffect("sound/stunt.mp3"); }
