#pragma once
// The music and sound-effect player. The game talks to SoundPlayer; a backend makes the noise.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What actually plays sound. Volumes are 0..1.
class SoundBackend {
  public:
    virtual ~SoundBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void preloadMusic(const std::string& path) = 0;
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
};

// One call made on the player: its operation name (the method's) and its arguments as text, in the
// method's order: files as the game named them, bools "true"/"false", floats as printf "%g".
struct SoundCall {
    std::string operation;
    std::vector<std::string> args;
};

// The player the game talks to: keeps the music state, reports each call to the observer, passes it on.
class SoundPlayer {
  public:
    static SoundPlayer* get();
    // Null: silent. The player does not own the backend.
    void setBackend(SoundBackend* backend) { backend_ = backend; }
    void setObserver(std::function<void(const SoundCall&)> observer) { observer_ = std::move(observer); }

    void playBackgroundMusic(const char* file, bool loop);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    // Does nothing when the music is not paused.
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void preloadBackgroundMusic(const char* file);
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& getCurrentMusic() const { return music_; }

    unsigned playEffect(const char* file, bool loop, float pitch, float pan, float gain);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void preloadEffect(const char* file);

    // Back to start-up state (no music, volumes 1), keeping backend and observer.
    void reset();

  private:
    void record(std::string operation, std::vector<std::string> args);
    // Each records the call for the observer, then hands it on to the backend when there is one.
    void applyVolume(float& kept, float volume, const char* operation, void (SoundBackend::*apply)(float));
    void preload(const char* file, const char* operation, void (SoundBackend::*load)(const std::string&));
    void relayToEffects(const char* operation, void (SoundBackend::*call)());
    SoundBackend* backend_ = nullptr;
    std::function<void(const SoundCall&)> observer_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextEffect_ = 1;
};

}  // namespace engine
