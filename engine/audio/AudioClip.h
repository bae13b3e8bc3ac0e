#pragma once
// A sound clip: its resource path, its length in sample frames and its frequency. The mixer's
// clock needs only those to know when a source ends, so a silent run keeps the same state a
// device would; the device's own decoded copy rides along opaquely.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string path;         ///< the resource path it was loaded from ("Audio/Sounds/BallHit")
    int64_t samples = 0;      ///< sample frames (one per channel group)
    int frequency = 44100;    ///< sample frames per second
    std::shared_ptr<void> deviceData;  ///< the output's decoded copy; empty when silent

    /// Length in seconds at pitch 1.
    double Length() const { return frequency > 0 ? double(samples) / frequency : 0.0; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
