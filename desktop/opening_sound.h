#pragma once
// The sound backend while the audio device opens on a thread of its own. Opening can take a tenth of a second
// (longer when there is no device to find), and the game plays nothing before its title, so the window's
// first frames need not wait for it. A call made before the device is open waits for it; with no device,
// every call does nothing.

#include <engine/sound.h>

#include <future>
#include <memory>

namespace engine::sdl2 {
class MixerSound;
}

namespace desktop {

class OpeningSound : public engine::SoundBackend {
  public:
    // Starts opening at once. Call it with SDL's video set up already, so that the two do not set up SDL
    // at the same time.
    OpeningSound();
    // Waits for the opening to end.
    ~OpeningSound() override;
    OpeningSound(const OpeningSound&) = delete;
    OpeningSound& operator=(const OpeningSound&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void preloadMusic(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& path) override;

  private:
    // The device once open; null when there is none.
    engine::sdl2::MixerSound* device();
    std::future<std::unique_ptr<engine::sdl2::MixerSound>> opening_;
    std::unique_ptr<engine::sdl2::MixerSound> device_;
};

}  // namespace desktop
