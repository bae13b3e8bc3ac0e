// The SDL mixer output: one mixer channel per playing voice.
#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixerLibrary.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kMixChannels = 64;

int BytesPerFrame(const MixerLibrary& mixer) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!mixer.QuerySpec(&frequency, &format, &channels)) return 0;
    return int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
}

int DeviceFrequency(const MixerLibrary& mixer) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return mixer.QuerySpec(&frequency, &format, &channels) ? frequency : kFrequency;
}

class SdlAudioOutput final : public AudioOutput {
public:
    explicit SdlAudioOutput(const MixerLibrary& mixer) : mixer_(mixer) {}
    ~SdlAudioOutput() override {
        mixer_.HaltChannel(-1);
        mixer_.CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Load(const std::filesystem::path& file, AudioClip& clip) override {
        Mix_Chunk* chunk = mixer_.LoadWAV_RW(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
        if (!chunk) return false;
        const int frameBytes = BytesPerFrame(mixer_);
        clip.frequency = DeviceFrequency(mixer_);
        clip.samples = frameBytes > 0 ? int64_t(chunk->alen) / frameBytes : 0;
        clip.deviceData = std::shared_ptr<void>(chunk, [free = mixer_.FreeChunk](void* c) { free(static_cast<Mix_Chunk*>(c)); });
        return true;
    }

    void Start(uint64_t voice, const AudioClip& clip, bool loop, float gain) override {
        auto* chunk = static_cast<Mix_Chunk*>(clip.deviceData.get());
        if (!chunk) return;
        Stop(voice);
        const int channel = mixer_.PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        if (channel < 0) return;  // every channel busy: this voice stays silent
        // The channel may have carried another voice that ended on its own.
        if (auto owner = owners_.find(channel); owner != owners_.end()) channels_.erase(owner->second);
        owners_[channel] = voice;
        channels_[voice] = channel;
        mixer_.Volume(channel, ToMixVolume(gain));
    }

    void SetGain(uint64_t voice, float gain) override {
        if (auto it = channels_.find(voice); it != channels_.end()) mixer_.Volume(it->second, ToMixVolume(gain));
    }

    void Stop(uint64_t voice) override {
        auto it = channels_.find(voice);
        if (it == channels_.end()) return;
        mixer_.HaltChannel(it->second);
        owners_.erase(it->second);
        channels_.erase(it);
    }

private:
    static int ToMixVolume(float gain) {
        const float clamped = gain < 0 ? 0 : (gain > 1 ? 1 : gain);
        return int(clamped * MIX_MAX_VOLUME + 0.5f);
    }

    const MixerLibrary& mixer_;
    std::unordered_map<uint64_t, int> channels_;
    std::unordered_map<int, uint64_t> owners_;
};
}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::string& error) {
    const MixerLibrary* mixer = MixerLibrary::Get(error);
    if (!mixer) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (mixer->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kDeviceChannels, kChunkFrames) != 0) {
        error = std::string("SDL mixer: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->AllocateChannels(kMixChannels);
    return std::make_unique<SdlAudioOutput>(*mixer);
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
