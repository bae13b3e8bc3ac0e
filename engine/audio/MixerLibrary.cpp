/*
 * Fills a table of SDL_mixer function pointers from the shared library at run time and hands out
 * one copy of it for the whole process.
 */
#include "engine/audio/MixerLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

struct LoadedMixer {
    SharedLibrary library{"libSDL2_mixer-2.0.so.0"};
    MixerLibrary calls;

    LoadedMixer() {
        library.Bind(calls.OpenAudio, "Mix_OpenAudio");
        library.Bind(calls.CloseAudio, "Mix_CloseAudio");
        library.Bind(calls.QuerySpec, "Mix_QuerySpec");
        library.Bind(calls.AllocateChannels, "Mix_AllocateChannels");
        library.Bind(calls.LoadWAV_RW, "Mix_LoadWAV_RW");
        library.Bind(calls.FreeChunk, "Mix_FreeChunk");
        library.Bind(calls.PlayChannelTimed, "Mix_PlayChannelTimed");
        library.Bind(calls.HaltChannel, "Mix_HaltChannel");
        library.Bind(calls.Volume, "Mix_Volume");
    }
};

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string& error) {
    // Built on the first call only, so a failed load is not tried again: later calls find the same
    // result and fill error afresh.
    static const LoadedMixer loaded;  // the process's one SDL_mixer
    if (loaded.library.Complete()) return &loaded.calls;
    error = "SDL mixer could not be loaded: " + loaded.library.Error();
    return nullptr;
}

}  // namespace engine
