#pragma once
// The device behind the mixer: a small table of calls that start, re-level and stop voices.
// The mixer decides everything (what plays, when it starts and ends, at what gain) on its own
// clock; an output only follows, so a run without one is the same run, silent.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// Decodes a clip file for this device: fills `clip`'s samples, frequency and device data.
    /// False when the file cannot be decoded.
    virtual bool Load(const std::filesystem::path& file, AudioClip& clip) = 0;
    /// Starts voice `voice` playing `clip` from its beginning at `gain` (0..1), looping or once.
    virtual void Start(uint64_t voice, const AudioClip& clip, bool loop, float gain) = 0;
    /// Sets the gain (0..1) of a voice that plays; nothing for one that does not.
    virtual void SetGain(uint64_t voice, float gain) = 0;
    /// Stops a voice; nothing for one that does not play.
    virtual void Stop(uint64_t voice) = 0;
    /// Closes the device and opens it again with the settings it has; every voice is dropped.
    /// False when it did not open again (the output is then silent).
    virtual bool Reopen() = 0;
};

/// Opens the SDL mixer on the default device, or says why it could not.
std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::string& error);
/// Decodes a WAV file's header and data without a device: samples and frequency only.
bool ReadWavClip(const std::filesystem::path& file, AudioClip& clip);

}  // namespace engine
