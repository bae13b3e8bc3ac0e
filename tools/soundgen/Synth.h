#pragma once
// The sound generator's one synthesis routine: a note of a voice (an oscillator, a string, a
// bell, a vowel or noise) shaped by an envelope, gliding in pitch, mixed with noise and run
// through a low-pass filter, added into a buffer of samples. The effects and the music are
// both sums of such notes, so they share one sound.
//
// Everything is deterministic: a note's noise comes from its own seed, so a build makes the
// same clips byte for byte.

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

/// Sample frames per second of every clip; the game's music timing counts in these.
constexpr int kRate = 44100;

enum class Voice {
    Sine,
    Triangle,
    Square,
    Saw,
    Bell,   ///< an inharmonic FM chime whose brightness dies away
    Pluck,  ///< a plucked string (Karplus-Strong); does not glide
    Noise,  ///< white noise only (shape it with the cutoff)
    Vowel,  ///< a buzzing voice through the formants of a vowel the seed picks
};

/// A finished clip and the name the game loads it by.
struct Clip {
    std::string name;
    std::vector<float> samples;
};

/// One sounding event. Times are seconds from the note's start.
struct Note {
    Voice voice = Voice::Sine;
    double hz = 440;
    /// Glides exponentially to this pitch over the note; 0 keeps the pitch.
    double toHz = 0;
    double seconds = 0.2;
    double attack = 0.004;
    /// Time constant of the exponential fall after the attack; 0 holds the level.
    double decay = 0;
    /// Share of white noise mixed into the voice, 0..1.
    double noise = 0;
    /// Low-pass cutoff in Hz; 0 leaves the sound open.
    double cutoff = 0;
    /// Tremolo rate in Hz; 0 for none.
    double wobble = 0;
    double gain = 1;
    uint32_t seed = 1;
};

/// Adds `note` into `out` from sample `start` (fractional samples round down). The note ends
/// with a short fade, so it never clicks. With `wrap` what passes the end continues at the
/// start, as a looping clip hears it; without, it is cut at the end. Cost: O(note samples).
void AddNote(std::vector<float>& out, double start, const Note& note, bool wrap);

/// Scales `samples` so its loudest sample has magnitude `peak`; silence stays silence.
void Normalise(std::vector<float>& samples, float peak);

/// Bends `samples` through tanh so sums of notes never exceed full scale.
void SoftClip(std::vector<float>& samples);

}  // namespace soundgen
