/*
 * Plays music and sound effects through SDL_mixer, loading each file on first use and keeping it
 * by path for later plays. Opening starts SDL audio, then the mixer, then the channels, and
 * destruction undoes this after halting playback. Music has a single track at a time, while
 * effects each take a free mixer channel. The gain of an effect is remembered per channel, so a
 * later change of the overall effects volume can be worked out afresh for sounds already playing.
 */
#include "sdl2/sound.h"

#include <engine/log.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace engine::sdl2 {
namespace {

constexpr int kFirstChannels = 16;

// The clamp comes before the scaling, so 0.5 gives 64 of the mixer's 128 and 1.7 gives the full
// 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Only a pan away from this side lowers it: pan 0.5 gives left 128 and right 255.
Uint8 sideLevel(float towardsOtherSide) {
    return static_cast<Uint8>(std::lround(255.0f * (1.0f - std::clamp(towardsOtherSide, 0.0f, 1.0f))));
}

}  // namespace

struct MixerSound::Impl {
    std::map<std::string, Mix_Music*> music;  // null: the file cannot be played (reported once)
    std::map<std::string, Mix_Chunk*> effects;
    std::string currentMusic;
    // Indexed by mixer channel and holding raw gains, before the effects volume and the clamp.
    std::vector<float> channelGains;
    float effectsVolume = 1.0f;
    unsigned nextEffect = 1;

    // Playback halts before anything is freed, and the files are freed while the mixer is still
    // open. Null entries are harmless to the free calls.
    ~Impl() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : effects) Mix_FreeChunk(chunk);
        for (auto& [path, track] : music) Mix_FreeMusic(track);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Mix_Music* loadMusic(const std::string& path) {
        if (const auto found = music.find(path); found != music.end())
            return found->second;
        Mix_Music* track = Mix_LoadMUS(path.c_str());
        if (!track)
            assetProblem(path, std::string("cannot play the music: ") + Mix_GetError());
        // A null result is stored too, so a bad file is neither retried nor reported on the next
        // play.
        return music[path] = track;
    }

    Mix_Chunk* loadEffect(const std::string& path) {
        if (const auto found = effects.find(path); found != effects.end())
            return found->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk)
            assetProblem(path, std::string("cannot play the sound: ") + Mix_GetError());
        return effects[path] = chunk;
    }

    int playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
        const int loops = loop ? -1 : 0;
        int channel = Mix_PlayChannel(-1, chunk, loops);
        // With every channel busy the count doubles, 16 to 32, and the play is tried once more.
        // Sounds already playing keep their channels.
        if (channel < 0) {
            Mix_AllocateChannels(static_cast<int>(channelGains.size()) * 2);
            channel = Mix_PlayChannel(-1, chunk, loops);
        }
        if (channel >= 0 && static_cast<std::size_t>(channel) >= channelGains.size())
            channelGains.resize(static_cast<std::size_t>(channel) + 1, 1.0f);
        return channel;
    }
};

MixerSound::MixerSound(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MixerSound::~MixerSound() = default;

std::unique_ptr<MixerSound> MixerSound::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Made only once the device is open, because destroying an Impl closes it.
    auto impl = std::make_unique<Impl>();
    impl->channelGains.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 1.0f);
    return std::unique_ptr<MixerSound>(new MixerSound(std::move(impl)));
}

void MixerSound::playMusic(const std::string& path, bool loop) {
    Mix_Music* track = impl_->loadMusic(path);
    impl_->currentMusic = path;
    // Music counts plays, so 1 is once, whereas an effect counts repeats and uses 0 for once.
    if (track)
        Mix_PlayMusic(track, loop ? -1 : 1);
}

void MixerSound::stopMusic(bool release) {
    Mix_HaltMusic();
    if (release) {
        if (const auto found = impl_->music.find(impl_->currentMusic); found != impl_->music.end()) {
            Mix_FreeMusic(found->second);
            // The freed pointer must leave the map, or the next play of this path would use it.
            impl_->music.erase(found);
        }
    }
    impl_->currentMusic.clear();
}

void MixerSound::pauseMusic() {
    Mix_PauseMusic();
}

void MixerSound::resumeMusic() {
    Mix_ResumeMusic();
}

void MixerSound::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void MixerSound::preloadMusic(const std::string& path) {
    impl_->loadMusic(path);
}

unsigned MixerSound::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    const unsigned handle = impl_->nextEffect++;
    Mix_Chunk* chunk = impl_->loadEffect(path);
    if (!chunk)
        return handle;
    const int channel = impl_->playOnFreeChannel(chunk, loop);
    if (channel < 0)
        return handle;
    impl_->channelGains[static_cast<std::size_t>(channel)] = gain;
    // A channel keeps the volume of its last effect, so it is set on each play.
    Mix_Volume(channel, mixerVolume(gain * impl_->effectsVolume));
    // pan -1 is all left, 1 all right; centre leaves both sides at full level.
    Mix_SetPanning(channel, sideLevel(pan), sideLevel(-pan));
    return handle;
}

void MixerSound::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void MixerSound::pauseAllEffects() {
    Mix_Pause(-1);
}

void MixerSound::resumeAllEffects() {
    Mix_Resume(-1);
}

void MixerSound::setEffectsVolume(float volume) {
    // Scaling from the stored gains keeps repeated changes from compounding: gain 0.5 at volume
    // 0.5 gives 32, and back at 1 gives 64.
    impl_->effectsVolume = volume;
    for (std::size_t channel = 0; channel < impl_->channelGains.size(); ++channel)
        Mix_Volume(static_cast<int>(channel), mixerVolume(impl_->channelGains[channel] * volume));
}

void MixerSound::preloadEffect(const std::string& path) {
    impl_->loadEffect(path);
}

}  // namespace engine::sdl2
