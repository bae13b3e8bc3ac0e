#pragma once
// SDL_mixer's calls, loaded when a window's audio opens. A headless run plays silently and
// never needs it, and SDL_mixer brings some twenty-five libraries (the MIDI synthesiser and
// its sound fonts, MP3, FLAC, Opus, module players) that would otherwise load before main.

#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;

    /// SDL_mixer, loaded by the first call of the process (from the main thread); null when it
    /// cannot be, and then `error` says why, on every call. O(1) after the first.
    static const MixerLibrary* Get(std::string& error);
};

}  // namespace engine
