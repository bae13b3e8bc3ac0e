#pragma once
// The sound effects: one short synthesized clip for every sound the game names, made from a
// table of what each one is (voice, pitch and glide, length, envelope, noise, filter, and the
// notes of a jingle or the syllables of a voice line).

#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

/// Every effect clip, named as the game loads it under "Audio/Sounds/". Cost: renders them all.
std::vector<Clip> MakeEffects();

}  // namespace soundgen
