// The SDL mixer output: one mixer channel per playing voice.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kMixChannels = 64;

int BytesPerFrame() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) return 0;
    return int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
}

int DeviceFrequency() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) ? frequency : kFrequency;
}

class SdlAudioOutput final : public AudioOutput {
public:
    ~SdlAudioOutput() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Load(const std::filesystem::path& file, AudioClip& clip) override {
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) return false;
        const int frameBytes = BytesPerFrame();
        clip.frequency = DeviceFrequency();
        clip.samples = frameBytes > 0 ? int64_t(chunk->alen) / frameBytes : 0;
        clip.deviceData = std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        return true;
    }

    void Start(uint64_t voice, const AudioClip& clip, bool loop, float gain) override {
        auto* chunk = static_cast<Mix_Chunk*>(clip.deviceData.get());
        if (!chunk) return;
        Stop(voice);
        const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) return;  // every channel busy: this voice stays silent
        // The channel may have carried another voice that ended on its own.
        if (auto owner = owners_.find(channel); owner != owners_.end()) channels_.erase(owner->second);
        owners_[channel] = voice;
        channels_[voice] = channel;
        Mix_Volume(channel, ToMixVolume(gain));
    }

    void SetGain(uint64_t voice, float gain) override {
        if (auto it = channels_.find(voice); it != channels_.end()) Mix_Volume(it->second, ToMixVolume(gain));
    }

    void Stop(uint64_t voice) override {
        auto it = channels_.find(voice);
        if (it == channels_.end()) return;
        Mix_HaltChannel(it->second);
        owners_.erase(it->second);
        channels_.erase(it);
    }

private:
    static int ToMixVolume(float gain) {
        const float clamped = gain < 0 ? 0 : (gain > 1 ? 1 : gain);
        return int(clamped * MIX_MAX_VOLUME + 0.5f);
    }

    std::unordered_map<uint64_t, int> channels_;
    std::unordered_map<int, uint64_t> owners_;
};
}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kDeviceChannels, kChunkFrames) != 0) {
        error = std::string("SDL mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixChannels);
    return std::make_unique<SdlAudioOutput>();
}

bool ReadWavClip(const std::filesystem::path& file, AudioClip& clip) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) return false;
    const int frameBytes = int(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    clip.frequency = spec.freq;
    clip.samples = frameBytes > 0 ? int64_t(length) / frameBytes : 0;
    SDL_FreeWAV(buffer);
    return true;
}

}  // namespace engine
