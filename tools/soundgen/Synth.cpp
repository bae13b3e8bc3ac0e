/*
 * Renders a Note sample by sample and holds the finishing steps for a whole buffer. AddNote gives
 * each note its own Oscillator and low-pass Filter, so phase, filter memory and random state start
 * fresh and notes meet only as sums in the output buffer. For each sample the pitch is worked out
 * first, then the oscillator runs, noise is mixed in, the low-pass is applied, and envelope and
 * gain come last. Normalise and SoftClip act on the summed buffer, so they belong after the last
 * note.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Every note fades out over its last moments (at most this long), so none ends in a click.
constexpr double kEndFade = 0.015;

// A state-variable filter (the trapezoidal form, stable at any cutoff below Nyquist).
class Filter {
public:
    // The cutoff is held to 0.45 of the sample rate (19845 Hz) because the tangent runs off to
    // infinity at half the rate. `q` must not be zero; a higher value rings more narrowly around
    // `hz`.
    Filter(double hz, double q) {
        const double g = std::tan(std::numbers::pi * std::min(hz, kRate * 0.45) / kRate);
        const double k = 1 / q;
        a1_ = 1 / (1 + g * (g + k));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    /// Filters one sample; low() and band() give the two outputs.
    void Step(double in) {
        const double v3 = in - ic2_;
        band_ = a1_ * ic1_ + a2_ * v3;
        low_ = ic2_ + a2_ * ic1_ + a3_ * v3;
        // The two memories are updated last, since both outputs above are computed from their
        // previous values.
        ic1_ = 2 * band_ - ic1_;
        ic2_ = 2 * low_ - ic2_;
    }
    double low() const { return low_; }
    double band() const { return band_; }

private:
    double a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0, low_ = 0, band_ = 0;
};

// The correction that takes the alias out of a step in a naive saw or square.
double PolyBlep(double phase, double step) {
    // `step` is the cycles advanced per sample, so only the samples on either side of the jump are
    // changed. At phase 0 this returns -1 and the saw gives 0 - 1 + 1 = 0, the middle of its drop.
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double Wrap01(double phase) { return phase - std::floor(phase); }

// Formant pairs (Hz) of five vowels: a, e, i, o, u.
constexpr std::array<std::array<double, 2>, 5> kVowels{{{730, 1090}, {530, 1840}, {300, 2200}, {570, 840}, {320, 870}}};

// One voice's waveform, sample by sample. Phase is in cycles.
class Oscillator {
public:
    // Keeps a reference to `note`, which must outlive the oscillator.
    explicit Oscillator(const Note& note)
        : note_(note),
          random_(note.seed),
          formant1_(kVowels[note.seed % kVowels.size()][0], 6),
          formant2_(kVowels[note.seed % kVowels.size()][1], 8) {
        if (note.voice == Voice::Pluck) {
            // One period of the string in whole samples: 440 Hz gives 100.2, so 100. At least two
            // are kept so the averaging in Pluck() has a neighbour.
            string_.resize(size_t(std::max(2.0, std::round(kRate / note.hz))));
            for (float& s : string_) s = float(White());
        }
    }

    /// The next sample at frequency `hz`, `t` seconds into the note.
    double Next(double hz, double t) {
        const double step = hz / kRate;
        const double phase = phase_;
        phase_ = Wrap01(phase_ + step);
        switch (note_.voice) {
            case Voice::Sine: return std::sin(kTwoPi * phase);
            case Voice::Triangle: return 1 - 4 * std::abs(phase - 0.5);
            case Voice::Saw: return 2 * phase - 1 - PolyBlep(phase, step);
            case Voice::Square:
                // The square jumps twice a cycle, up at 0 and down at 0.5, so the second
                // correction is shifted by half a cycle and subtracted.
                return (phase < 0.5 ? 1 : -1) + PolyBlep(phase, step) - PolyBlep(Wrap01(phase + 0.5), step);
            case Voice::Bell: {
                const double index = 4 * std::exp(-t / 0.25);
                return std::sin(kTwoPi * phase + index * std::sin(kTwoPi * modulator_));
            }
            case Voice::Pluck: return Pluck();
            case Voice::Noise: return White();
            case Voice::Vowel: {
                const double buzz = 2 * phase - 1 - PolyBlep(phase, step);
                formant1_.Step(buzz);
                formant2_.Step(buzz);
                return 1.6 * formant1_.band() + 1.0 * formant2_.band();
            }
        }
        return 0;
    }
    /// Advances the bell's modulator, a partial 3.5 times the pitch.
    void Modulate(double hz) { modulator_ = Wrap01(modulator_ + 3.5 * hz / kRate); }
    double White() { return random_.Range(-1.0f, 1.0f); }

private:
    double Pluck() {
        const size_t here = position_;
        position_ = (position_ + 1) % string_.size();
        const float out = string_[here];
        // Averaging with the next sample dulls the high partials first, and two weights of 0.497
        // lose a further 0.6% on each pass round the string.
        string_[here] = 0.497f * (string_[here] + string_[position_]);
        return out;
    }

    const Note& note_;
    engine::Random random_;
    Filter formant1_, formant2_;
    std::vector<float> string_;
    size_t position_ = 0;
    double phase_ = 0;
    double modulator_ = 0;
};

double Envelope(const Note& note, double t) {
    double level = note.attack > 0 ? std::min(1.0, t / note.attack) : 1.0;
    if (note.decay > 0 && t > note.attack) level *= std::exp(-(t - note.attack) / note.decay);
    // A short note fades over 30% of its length instead: 0.02 s gives 6 ms.
    const double fade = std::min(kEndFade, note.seconds * 0.3);
    const double left = note.seconds - t;
    if (left < fade) level *= std::max(0.0, left / fade);
    if (note.wobble > 0) level *= 0.65 + 0.35 * std::cos(kTwoPi * note.wobble * t);
    return level;
}

}  // namespace

void AddNote(std::vector<float>& out, double start, const Note& note, bool wrap) {
    if (out.empty() || note.seconds <= 0 || note.hz <= 0) return;
    Oscillator oscillator(note);
    Filter lowPass(note.cutoff > 0 ? note.cutoff : 1, 0.8);
    const auto length = int64_t(note.seconds * kRate);
    const auto first = int64_t(start);
    const auto size = int64_t(out.size());
    // The log of the pitch ratio, so equal times give equal musical intervals: 150 to 45 Hz passes
    // about 82 Hz halfway.
    const double glide = note.toHz > 0 && note.voice != Voice::Pluck ? std::log(note.toHz / note.hz) : 0;
    for (int64_t i = 0; i < length; ++i) {
        int64_t at = first + i;
        if (at >= size) {
            if (!wrap) break;
            // The remainder also covers a note longer than the buffer, which goes round more than
            // once.
            at %= size;
        }
        const double t = double(i) / kRate;
        const double hz = note.hz * std::exp(glide * t / note.seconds);
        oscillator.Modulate(hz);
        double sample = oscillator.Next(hz, t);
        if (note.noise > 0) sample = (1 - note.noise) * sample + note.noise * oscillator.White();
        if (note.cutoff > 0) {
            lowPass.Step(sample);
            sample = lowPass.low();
        }
        out[size_t(at)] += float(sample * Envelope(note, t) * note.gain);
    }
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Silence would otherwise divide by zero below.
    if (loudest <= 0) return;
    for (float& s : samples) s *= peak / loudest;
}

void SoftClip(std::vector<float>& samples) {
    // Quiet samples pass almost unchanged (0.1 stays near 0.1) while loud ones are squeezed: 1
    // becomes 0.76 and 2 becomes 0.96.
    for (float& s : samples) s = std::tanh(s);
}

}  // namespace soundgen
