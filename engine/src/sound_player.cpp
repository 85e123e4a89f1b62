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

std::string nameOf(const char* file) {
    return file ? file : "";
}

// The backend plays files; the game names assets. An unresolved name is passed on so the backend can report
// it.
std::string pathOf(const std::string& name) {
    const std::string path = FileUtils::get()->fullPathForFilename(name);
    return path.empty() ? name : path;
}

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

void SoundPlayer::playBackgroundMusic(const char* file, bool loop) {
    music_ = nameOf(file);
    musicPlaying_ = true;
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
    if (!musicPaused_)
        return;
    musicPaused_ = false;
    if (backend_)
        backend_->resumeMusic();
}

void SoundPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    record("setBackgroundMusicVolume", {floatText(musicVolume_)});
    if (backend_)
        backend_->setMusicVolume(musicVolume_);
}

void SoundPlayer::preloadBackgroundMusic(const char* file) {
    const std::string name = nameOf(file);
    record("preloadBackgroundMusic", {name});
    if (backend_)
        backend_->preloadMusic(pathOf(name));
}

unsigned SoundPlayer::playEffect(const char* file, bool loop, float pitch, float pan, float gain) {
    const std::string name = nameOf(file);
    record("playEffect", {name, boolText(loop), floatText(pitch), floatText(pan), floatText(gain)});
    if (backend_)
        return backend_->playEffect(pathOf(name), loop, pitch, pan, gain);
    return nextEffect_++;
}

void SoundPlayer::stopAllEffects() {
    record("stopAllEffects", {});
    if (backend_)
        backend_->stopAllEffects();
}

void SoundPlayer::pauseAllEffects() {
    record("pauseAllEffects", {});
    if (backend_)
        backend_->pauseAllEffects();
}

void SoundPlayer::resumeAllEffects() {
    record("resumeAllEffects", {});
    if (backend_)
        backend_->resumeAllEffects();
}

void SoundPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record("setEffectsVolume", {floatText(effectsVolume_)});
    if (backend_)
        backend_->setEffectsVolume(effectsVolume_);
}

void SoundPlayer::preloadEffect(const char* file) {
    const std::string name = nameOf(file);
    record("preloadEffect", {name});
    if (backend_)
        backend_->preloadEffect(pathOf(name));
}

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
