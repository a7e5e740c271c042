#pragma once
// The audio engine of the headless build: plays nothing and keeps the state a test reads: the
// background music (track, loop, playing, paused, volume), the effects played in order with their
// ids, and the preload lists.
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    bool willPlayBackgroundMusic() const { return true; }
    const std::string& getCurrentMusic() const { return music_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // Volumes are clamped to [0, 1].
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    // Returns the effect's id (1, 2, ...), recorded in the list of played effects.
    unsigned int playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned int id);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    struct Effect {
        unsigned int id;
        std::string file;
        bool loop;
        bool playing;
        bool paused;
    };
    const std::vector<Effect>& getEffects() const { return effects_; }
    // Files of the played effects in order.
    std::vector<std::string> getPlayedEffects() const;
    const std::vector<std::string>& getPreloadedMusic() const { return preloadedMusic_; }
    const std::vector<std::string>& getPreloadedEffects() const { return preloadedEffects_; }
    int getMusicStartCount() const { return musicStarts_; }

    // Stops everything and releases resources.
    void end();
    void resetForTests();

private:
    AudioEngine() = default;
    std::string music_;
    bool musicLoop_ = false, musicPlaying_ = false, musicPaused_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    int musicStarts_ = 0;
    std::vector<Effect> effects_;
    std::vector<std::string> preloadedMusic_, preloadedEffects_;
    unsigned int nextEffect_ = 1;
};

}  // namespace engine
