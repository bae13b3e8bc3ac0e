#pragma once
// The music: for each piece an intro and the loop parts the game shuffles, written as a table
// of chords (one a bar), a melody (one step an eighth note) and a drum groove, played by a
// pad, a bass, a lead and a small kit.
//
// An intro lasts exactly the sample count the game's music player waits for, and it sets the
// piece's tempo: the intro's bars fill it to the sample. Every loop part of a piece has the
// same length, so the parts join without a gap whichever order they come in, and each part
// is rendered as a loop (what rings past its end sounds again at its start), so a part
// repeated after itself has no seam either.

#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

/// Every music clip, named as the game loads it under "Audio/Music/". Cost: renders them all.
std::vector<Clip> MakeMusic();

}  // namespace soundgen
