// The SDL mixer output: one mixer channel per playing voice.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/platform/SharedLibrary.h"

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

    bool Reopen() override {
        int frequency = kFrequency, channels = kDeviceChannels;
        Uint16 format = MIX_DEFAULT_FORMAT;
        mixer_.QuerySpec(&frequency, &format, &channels);
        mixer_.HaltChannel(-1);
        channels_.clear();
        owners_.clear();
        mixer_.CloseAudio();
        if (mixer_.OpenAudio(frequency, format, channels, kChunkFrames) != 0) return false;
        mixer_.AllocateChannels(kMixChannels);
        return true;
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
// ALSA's error handler, as its API declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* format, ...);

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void KeepAlsaErrorsOffTheTerminal() {
    // Without a sound card ALSA prints a dozen lines of its own for each device SDL tries;
    // the one reason that matters comes back through SDL_GetError. ALSA is the process's one
    // copy (the soname SDL opens too), so its handler is set once for every later open.
    static SharedLibrary alsa{"libasound.so.2"};
    int (*setHandler)(AlsaErrorHandler) = nullptr;
    if (alsa.Bind(setHandler, "snd_lib_error_set_handler")) setHandler(&DropAlsaError);
}

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::string& error) {
    const MixerLibrary* mixer = MixerLibrary::Get(error);
    if (!mixer) return nullptr;
    KeepAlsaErrorsOffTheTerminal();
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

namespace {

uint32_t Little32(const uint8_t* at) { return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24; }
uint16_t Little16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }

// A plain 8- or 16-bit PCM file, whose length its chunk headers give: its data is not read.
// False for any other layout or a file shorter than its data chunk says, which SDL decodes
// whole (and refuses when it must).
bool ReadPcmWavHeader(const std::filesystem::path& file, AudioClip& clip) {
    constexpr uint16_t kPcm = 1;
    constexpr size_t kFormatBytes = 16;
    std::error_code sizeError;
    const uintmax_t fileSize = std::filesystem::file_size(file, sizeError);
    std::ifstream in(file, std::ios::binary);
    uint8_t riff[12];
    if (sizeError || !in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    int channels = 0, bits = 0;
    uint32_t frequency = 0;
    for (;;) {
        uint8_t chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) return false;
        const uint32_t size = Little32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            uint8_t format[kFormatBytes];
            if (size < kFormatBytes || !in.read(reinterpret_cast<char*>(format), sizeof format)) return false;
            if (Little16(format) != kPcm) return false;
            channels = Little16(format + 2);
            frequency = Little32(format + 4);
            bits = Little16(format + 14);
            in.seekg(std::streamoff(size - kFormatBytes + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            const bool plain = channels >= 1 && channels <= 8 && (bits == 8 || bits == 16) && frequency > 0 &&
                               frequency <= uint32_t(std::numeric_limits<int>::max());
            if (!plain || uintmax_t(in.tellg()) + size > fileSize) return false;
            clip.frequency = int(frequency);
            clip.samples = int64_t(size) / (bits / 8 * channels);
            return true;
        } else {
            in.seekg(std::streamoff(size) + (size & 1), std::ios::cur);
        }
    }
}

}  // namespace

bool ReadWavClip(const std::filesystem::path& file, AudioClip& clip) {
    // Headless, a clip's length is all that is wanted: a music part is megabytes of samples.
    if (ReadPcmWavHeader(file, clip)) return true;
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
