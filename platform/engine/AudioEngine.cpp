/*
 * Records what the game asks of its sound system as plain state, with no output device behind it.
 * Music is a single track described by a playing and a paused flag, while effects pile up in a
 * list whose entries are flagged, not erased, when they stop. The preload lists are bookkeeping:
 * the play calls do not consult them.
 */
#include "platform/engine/AudioEngine.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine* audio = new AudioEngine();
    return audio;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    if (std::find(preloadedMusic_.begin(), preloadedMusic_.end(), file) == preloadedMusic_.end()) {
        preloadedMusic_.push_back(file);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
    // Playing the same track again counts as another start.
    ++musicStarts_;
    logf(LogLevel::Debug, "music %s%s", file.c_str(), loop ? " (loop)" : "");
}

void AudioEngine::stopBackgroundMusic(bool) {
    musicPlaying_ = false;
    musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
}

// Clears just the pause flag, so resuming after a stop does not make the music play again.
void AudioEngine::resumeBackgroundMusic() { musicPaused_ = false; }

void AudioEngine::rewindBackgroundMusic() {
    // The track name survives a stop, so a rewind can start it again; this does not raise the
    // start count.
    if (!music_.empty()) {
        musicPlaying_ = true;
        musicPaused_ = false;
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) { musicVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioEngine::setEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioEngine::preloadEffect(const std::string& file) {
    if (std::find(preloadedEffects_.begin(), preloadedEffects_.end(), file) == preloadedEffects_.end()) {
        preloadedEffects_.push_back(file);
    }
}

void AudioEngine::unloadEffect(const std::string& file) {
    preloadedEffects_.erase(std::remove(preloadedEffects_.begin(), preloadedEffects_.end(), file),
                            preloadedEffects_.end());
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop) {
    unsigned int id = nextEffect_++;
    effects_.push_back({id, file, loop, true, false});
    return id;
}

void AudioEngine::stopEffect(unsigned int id) {
    for (auto& e : effects_) {
        if (e.id == id) e.playing = e.paused = false;
    }
}

void AudioEngine::pauseEffect(unsigned int id) {
    for (auto& e : effects_) {
        // A stopped effect is not marked paused, so a paused entry is one that still has its
        // playing flag.
        if (e.id == id && e.playing) e.paused = true;
    }
}

void AudioEngine::resumeEffect(unsigned int id) {
    for (auto& e : effects_) {
        if (e.id == id) e.paused = false;
    }
}

void AudioEngine::pauseAllEffects() {
    for (auto& e : effects_) {
        if (e.playing) e.paused = true;
    }
}

void AudioEngine::resumeAllEffects() {
    for (auto& e : effects_) e.paused = false;
}

void AudioEngine::stopAllEffects() {
    for (auto& e : effects_) e.playing = e.paused = false;
}

std::vector<std::string> AudioEngine::getPlayedEffects() const {
    std::vector<std::string> out;
    for (const auto& e : effects_) out.push_back(e.file);
    return out;
}

// Volumes, preload lists and the history of played effects stay as they are.
void AudioEngine::end() {
    stopBackgroundMusic(true);
    stopAllEffects();
}

// Assigns over the existing object, so pointers from getInstance() stay valid, and effect ids
// start at 1 again.
void AudioEngine::resetForTests() { *this = AudioEngine(); }

}  // namespace engine
