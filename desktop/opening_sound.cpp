/*
 * Opens the mixer on another thread and passes each sound call on to it. Every call goes through
 * device(), which collects the opened mixer the first time, waiting if need be, and returns the
 * kept pointer afterwards. A null pointer means no sound, and the call is dropped.
 */
#include "opening_sound.h"

#include "sdl2/sound.h"

#include <SDL.h>

#include <cstdio>

namespace desktop {

// The async policy is needed: the default one may put the work off until get(), and the first
// sound call would then do the opening itself.
OpeningSound::OpeningSound()
    : opening_(std::async(std::launch::async, [] {
          std::unique_ptr<engine::sdl2::MixerSound> opened = engine::sdl2::MixerSound::open();
          if (!opened)
              std::fprintf(stderr, "lexiboo: no audio device, playing without sound\n");
          // SDL keeps a thread's error text until told: this thread is not one SDL made, so nobody else
          // would.
          SDL_TLSCleanup();
          return opened;
      })) {}

OpeningSound::~OpeningSound() {
    // Moves the mixer into device_ even if no sound was ever asked for.
    device();
}

engine::sdl2::MixerSound* OpeningSound::device() {
    // A future gives its result once and is no longer valid after get(), so later calls skip this.
    if (opening_.valid())
        device_ = opening_.get();
    return device_.get();
}

void OpeningSound::playMusic(const std::string& path, bool loop) {
    if (auto* d = device())
        d->playMusic(path, loop);
}

void OpeningSound::stopMusic(bool release) {
    if (auto* d = device())
        d->stopMusic(release);
}

void OpeningSound::pauseMusic() {
    if (auto* d = device())
        d->pauseMusic();
}

void OpeningSound::resumeMusic() {
    if (auto* d = device())
        d->resumeMusic();
}

void OpeningSound::setMusicVolume(float volume) {
    if (auto* d = device())
        d->setMusicVolume(volume);
}

void OpeningSound::preloadMusic(const std::string& path) {
    if (auto* d = device())
        d->preloadMusic(path);
}

unsigned OpeningSound::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    auto* d = device();
    // Without a device the effect's number is 0.
    return d ? d->playEffect(path, loop, pitch, pan, gain) : 0;
}

void OpeningSound::stopAllEffects() {
    if (auto* d = device())
        d->stopAllEffects();
}

void OpeningSound::pauseAllEffects() {
    if (auto* d = device())
        d->pauseAllEffects();
}

void OpeningSound::resumeAllEffects() {
    if (auto* d = device())
        d->resumeAllEffects();
}

void OpeningSound::setEffectsVolume(float volume) {
    if (auto* d = device())
        d->setEffectsVolume(volume);
}

void OpeningSound::preloadEffect(const std::string& path) {
    if (auto* d = device())
        d->preloadEffect(path);
}

}  // namespace desktop
