#pragma once
// The sound player's backend on SDL2_mixer: music streamed and looped, effects mixed on channels.

#include <engine/sound.h>

#include <memory>

namespace engine::sdl2 {

class MixerSound : public SoundBackend {
  public:
    // Opens the audio device; null when there is none (the caller then plays silently).
    static std::unique_ptr<MixerSound> open();
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    void preloadMusic(const std::string& path) override;
    // The pitch is not applied: the mixer plays every effect at its own rate.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& path) override;

  private:
    struct Impl;
    explicit MixerSound(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::sdl2
