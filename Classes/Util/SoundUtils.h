#pragma once
// The one place that plays sound: background music (one track at a time) and short effects on the
// engine's audio engine, honouring the two user switches "bg_music" and "sound_effect" (user-default
// integers; 1 is on, anything else, a missing key included, is off). The switches are read at every
// call, so a change takes effect at the next call.
#include <string>

class SoundUtils {
public:
    // The process-wide instance; the first call preloads both music tracks and the twelve effects.
    static SoundUtils* shareInstance();
    // Hands both music tracks and the twelve effects to the audio engine for preloading, in order
    // (done once when the instance is made).
    void preload();

    // Menu music "sound/bg.mp3", looping, restarted from the beginning (only when music is on).
    void playBg();
    // Match music "sound/matchup_bg.mp3", looping, at full volume (only when music is on).
    void matchupBg();
    // These three ignore the switch.
    void stopBg();
    void pauseBg();
    void resumeBg();
    bool isBgPlaying();

    // Plays one effect when effects are on, cutting off any effect still sounding; while music is on
    // the music is lowered to 0.3 around the start of the effect and set back to 1.0 in the same call.
    void playEffect(const std::string& file);

    void clickEffect();
    void ringEffect();
    void goalEffect();
    void matchupStartEffect();
    void matchupEndEffect();
    void planeEffect();
    void milestoneEffect();
    void cheerEffect();
    void foulEffect();
    void shotMissEffect();
    void stuntEffect();

    // Whether the user switch is on (the stored integer is 1).
    static bool musicOn();
    static bool effectsOn();

    static constexpr const char* kMusicKey = "bg_music";
    static constexpr const char* kEffectKey = "sound_effect";
    static constexpr const char* kMenuMusic = "sound/bg.mp3";
    static constexpr const char* kMatchMusic = "sound/matchup_bg.mp3";
    // Every effect, in the order they are preloaded.
    static const char* const kEffects[12];

private:
    SoundUtils();
    void startMusic(const char* file);
};
