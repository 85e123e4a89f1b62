/*
 * Carries the game's sound requests to an optional backend while keeping its own record of the
 * music's name, its playing and paused flags, and both volumes. Play, stop and volume requests
 * update that state, tell the observer, then reach the backend. Pause and resume tell the observer
 * first and then consult the flags, so a request with no effect is still observed. With no
 * backend, the state and the observer work just the same.
 */
#include <engine/files.h>
#include <engine/sound.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

std::string floatText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string boolText(bool value) {
    return value ? "true" : "false";
}

// A null name becomes an empty string, because building a std::string from a null pointer is
// undefined.
std::string nameOf(const char* file) {
    return file ? file : "";
}

// The backend plays files; the game names assets. An unresolved name is passed on so the backend can report
// it.
std::string pathOf(const std::string& name) {
    const std::string path = FileUtils::get()->fullPathForFilename(name);
    return path.empty() ? name : path;
}

// NaN is tested first because its comparisons are all false, so std::clamp would hand it straight
// back. For example, 1.7 gives 1 and -0.2 gives 0.
float clampVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

SoundPlayer* SoundPlayer::get() {
    static SoundPlayer instance;
    return &instance;
}

void SoundPlayer::record(std::string operation, std::vector<std::string> args) {
    if (observer_)
        observer_(SoundCall{std::move(operation), std::move(args)});
}

// `kept` refers to the caller's volume field, so the value survives without a backend. The
// observer and the backend both get the clamped value: a request for 1.5 is recorded as "1".
void SoundPlayer::applyVolume(float& kept, float volume, const char* operation,
                              void (SoundBackend::*apply)(float)) {
    kept = clampVolume(volume);
    record(operation, {floatText(kept)});
    if (backend_)
        (backend_->*apply)(kept);
}

// The observer is told the name as the game gave it, while the backend gets the resolved path.
void SoundPlayer::preload(const char* file, const char* operation,
                          void (SoundBackend::*load)(const std::string&)) {
    const std::string name = nameOf(file);
    record(operation, {name});
    if (backend_)
        (backend_->*load)(pathOf(name));
}

void SoundPlayer::relayToEffects(const char* operation, void (SoundBackend::*call)()) {
    record(operation, {});
    if (backend_)
        (backend_->*call)();
}

void SoundPlayer::playBackgroundMusic(const char* file, bool loop) {
    music_ = nameOf(file);
    musicPlaying_ = true;
    // A new track starts unpaused. If the flag stayed set from the previous track,
    // pauseBackgroundMusic would ignore the new one.
    musicPaused_ = false;
    record("playBackgroundMusic", {music_, boolText(loop)});
    if (backend_)
        backend_->playMusic(pathOf(music_), loop);
}

void SoundPlayer::stopBackgroundMusic(bool releaseData) {
    music_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    record("stopBackgroundMusic", {boolText(releaseData)});
    if (backend_)
        backend_->stopMusic(releaseData);
}

void SoundPlayer::pauseBackgroundMusic() {
    record("pauseBackgroundMusic", {});
    if (!musicPlaying_ || musicPaused_)
        return;
    musicPaused_ = true;
    if (backend_)
        backend_->pauseMusic();
}

void SoundPlayer::resumeBackgroundMusic() {
    record("resumeBackgroundMusic", {});
    // This flag alone is enough to test: pausing sets it only while music plays, and playing,
    // stopping or resetting clears it.
    if (!musicPaused_)
        return;
    musicPaused_ = false;
    if (backend_)
        backend_->resumeMusic();
}

void SoundPlayer::setBackgroundMusicVolume(float volume) {
    applyVolume(musicVolume_, volume, "setBackgroundMusicVolume", &SoundBackend::setMusicVolume);
}

void SoundPlayer::preloadBackgroundMusic(const char* file) {
    preload(file, "preloadBackgroundMusic", &SoundBackend::preloadMusic);
}

unsigned SoundPlayer::playEffect(const char* file, bool loop, float pitch, float pan, float gain) {
    const std::string name = nameOf(file);
    record("playEffect", {name, boolText(loop), floatText(pitch), floatText(pan), floatText(gain)});
    if (backend_)
        return backend_->playEffect(pathOf(name), loop, pitch, pan, gain);
    // Without a backend the ids come from this counter, so successive effects still get different
    // ids.
    return nextEffect_++;
}

void SoundPlayer::stopAllEffects() {
    relayToEffects("stopAllEffects", &SoundBackend::stopAllEffects);
}

void SoundPlayer::pauseAllEffects() {
    relayToEffects("pauseAllEffects", &SoundBackend::pauseAllEffects);
}

void SoundPlayer::resumeAllEffects() {
    relayToEffects("resumeAllEffects", &SoundBackend::resumeAllEffects);
}

void SoundPlayer::setEffectsVolume(float volume) {
    applyVolume(effectsVolume_, volume, "setEffectsVolume", &SoundBackend::setEffectsVolume);
}

void SoundPlayer::preloadEffect(const char* file) {
    preload(file, "preloadEffect", &SoundBackend::preloadEffect);
}

// Sends nothing to the observer, and leaves both the observer and the backend in place.
void SoundPlayer::reset() {
    // The backend is brought to the same state, so it never plays what the player believes stopped.
    if (backend_) {
        backend_->stopMusic(true);
        backend_->stopAllEffects();
        backend_->setMusicVolume(1.0f);
        backend_->setEffectsVolume(1.0f);
    }
    music_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
    nextEffect_ = 1;
}

}  // namespace engine
