#include "tools/soundgen/Music.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace soundgen {

namespace {

constexpr int kBeatsPerBar = 4;
constexpr int kStepsPerBar = 8;    // melody steps: eighth notes
constexpr int kDrumSteps = 16;     // drum steps: sixteenth notes
constexpr float kMasterGain = 0.8f;
// The intro lengths the game's music player waits for (AudioManager's *_INTRO_SAMPLE_LENGTH).
constexpr int64_t kBossIntroSamples = 367422;
constexpr int64_t kCoreGameIntroSamples = 165375;
constexpr int64_t kMetaGameIntroSamples = 453600;
constexpr int64_t kTutorialIntroSamples = 814381;

enum class Groove { None, Hats, Half, Full, Drive };

// One clip of a piece. `chords`: a scale degree (1-7) per bar, repeated to fill the bars.
// `melody`: one character an eighth note, repeated likewise: 1-9 a scale degree from the key
// note up (8 and 9 are the octave and the ninth), 0 the degree below the key note, '-' holds
// the note before, '.' rests; spaces only group the bars.
struct Part {
    const char* clip;
    int bars;
    const char* chords;
    const char* melody;
    Groove groove;
};

struct Piece {
    /// With an intro: its exact length in samples, which its bars fill (the tempo follows).
    int64_t introSamples;
    double bpm;  ///< the tempo of a piece without an intro
    int key;     ///< MIDI note of the key note, where the pad's chords sit
    bool minor;
    Voice lead;
    double leadDecay;
    std::vector<Part> parts;  ///< the intro first, when there is one
};

// clang-format off
const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> pieces{
        // The battle: driving, in A minor.
        {kCoreGameIntroSamples, 0, 57, true, Voice::Square, .25, {
            {"CoreGameIntro", 2, "67", "........ 5-6-7-8-", Groove::Hats},
            {"CoreGameLoopA", 8, "1637", "8.5.3.5. 6-5-3-2- 3.5.8.9. 7---5---", Groove::Full},
            {"CoreGameLoopB", 8, "6415", "1.3.4.6. 5---3--- 1.3.4.5. 3-2-1---", Groove::Full},
            {"CoreGameLoopC", 8, "4536", "6.6.5.4. 5-3-2-3- 4.4.3.2. 3-------", Groove::Drive},
            {"CoreGameLoopD", 8, "1767", "5.5.6.5. 3-5-7--- 8.7.5.3. 5-------", Groove::Half}}},
        // The boss: darker and harder, in D minor.
        {kBossIntroSamples, 0, 50, true, Voice::Saw, .2, {
            {"BossIntro", 4, "1167", "1------- 1------- 3-2-1-0- 1-2-3-5-", Groove::Hats},
            {"BossLoopA", 8, "1671", "1.1.3.1. 5-4-3-2- 1.1.3.5. 6-5-4-3-", Groove::Drive},
            {"BossLoopB", 8, "6751", "6.5.6.8. 7-5-4-5- 6.5.4.3. 2-0-1---", Groove::Drive},
            {"BossLoopC", 8, "1465", "8-7-5-3- 4-5-6-4- 5-4-3-2- 1.0.1.5.", Groove::Full}}},
        // The menus: calm, in F major, half time.
        {kMetaGameIntroSamples, 0, 53, false, Voice::Bell, .5, {
            {"MetaGameIntro", 6, "114455", "........ ........ 5-6-5-3- 2---1--- 3-5-6-8- 7-------", Groove::None},
            {"MetaGameLoopA", 8, "1645", "3-5-8-5- 6---5--- 4-6-8-6- 5-------", Groove::Half},
            {"MetaGameLoopB", 8, "1345", "1-3-5-3- 7---5--- 6-5-4-3- 2-------", Groove::Half},
            {"MetaGameLoopC", 8, "6415", "6-8-9-8- 6---4--- 5-3-1-3- 2-------", Groove::Half},
            {"MetaGameLoopD", 8, "4536", "4-5-6-8- 9---7--- 8-7-6-5- 3-------", Groove::Half}}},
        // The tutorial (and an enraged boss): bright, plucked, in G major.
        {kTutorialIntroSamples, 0, 55, false, Voice::Pluck, .4, {
            {"TutorialIntro", 8, "15641544",
             "........ ........ 5-3-5-8- 7-5-3--- 4-4-3-2- 1-3-5--- 6-5-4-3- 2-------", Groove::Hats},
            {"TutorialLoop", 8, "1645",
             "3-5-8-5- 6-8-6-5- 4-6-5-4- 3-2-1--- 3-5-8-9- 8-6-5--- 4-5-6-7- 8-------", Groove::Full}}},
        // The dungeon tower: one long loop in E minor.
        {0, 96, 52, true, Voice::Bell, .45, {
            {"CTMainMusic", 8, "1675", "1-3-5-8- 7-5-6--- 5-4-3-2- 3-------", Groove::Half}}},
        // The rewards: a short bright fanfare loop in C major.
        {0, 128, 60, false, Voice::Square, .2, {
            {"RewardScreen", 4, "1451", "1.3.5.8. 6.8.9--- 7.5.7.9. 8-------", Groove::Full}}},
    };
    return pieces;
}

// The kit's patterns, one character a sixteenth: kick, snare, hat.
struct Kit {
    const char* kick;
    const char* snare;
    const char* hat;
};
const Kit& KitOf(Groove groove) {
    static const std::array<Kit, 5> kits{{
        {"................", "................", "................"},
        {"................", "................", "..x...x...x...x."},
        {"x.......x.......", "........x.......", "x...x...x...x..."},
        {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x."},
        {"x...x...x...x...", "....x.......x..x", "xxx.xxx.xxx.xxx."},
    }};
    return kits[size_t(groove)];
}
// clang-format on

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

double Hz(double midi) { return 440 * std::exp2((midi - 69) / 12); }

// The semitones above the key note of scale degree `degree` (0 the key note; may be negative
// or past the octave).
int Semitones(const Piece& piece, int degree) {
    const auto& scale = piece.minor ? kMinor : kMajor;
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return 12 * octave + scale[size_t(degree - 7 * octave)];
}

std::string Steps(std::string_view melody) {
    std::string steps;
    for (char c : melody)
        if (c != ' ') steps += c;
    return steps;
}

// Renders one part into its samples. `wrap`: a loop, whose tails ring on at its start.
class PartRenderer {
public:
    PartRenderer(const Piece& piece, const Part& part, double beatSamples, size_t length, bool wrap)
        : piece_(piece), part_(part), beat_(beatSamples), wrap_(wrap), out_(length, 0.0f) {}

    std::vector<float> Render() {
        for (int bar = 0; bar < part_.bars; ++bar) {
            const int chord = part_.chords[size_t(bar) % std::string_view(part_.chords).size()] - '1';
            Pad(bar, chord);
            Bass(bar, chord);
            Drums(bar);
        }
        Melody();
        for (float& s : out_) s *= kMasterGain;
        SoftClip(out_);
        return std::move(out_);
    }

private:
    double BarStart(int bar) const { return bar * kBeatsPerBar * beat_; }
    double Seconds(double samples) const { return samples / kRate; }
    void Add(double at, const Note& note) { AddNote(out_, at, note, wrap_); }

    void Pad(int bar, int chord) {
        for (int voice = 0; voice < 3; ++voice)
            Add(BarStart(bar), {.voice = Voice::Saw,
                                .hz = Hz(piece_.key + Semitones(piece_, chord + 2 * voice)),
                                .seconds = Seconds(kBeatsPerBar * beat_) + 0.05,
                                .attack = 0.08,
                                .cutoff = 1400,
                                .gain = 0.07});
    }

    void Bass(int bar, int chord) {
        const bool half = part_.groove == Groove::Half || part_.groove == Groove::None;
        const double hz = Hz(piece_.key - 12 + Semitones(piece_, chord));
        for (int beat = 0; beat < kBeatsPerBar; beat += half ? 2 : 1)
            Add(BarStart(bar) + beat * beat_, {.voice = Voice::Square,
                                               .hz = hz,
                                               .seconds = Seconds(beat_ * (half ? 1.9 : 0.9)),
                                               .decay = 0.3,
                                               .cutoff = 500,
                                               .gain = 0.3});
    }

    void Drums(int bar) {
        const Kit& kit = KitOf(part_.groove);
        const double step = beat_ * kBeatsPerBar / kDrumSteps;
        for (int i = 0; i < kDrumSteps; ++i) {
            const double at = BarStart(bar) + i * step;
            const auto seed = uint32_t(bar * kDrumSteps + i + 1);
            if (kit.kick[i] == 'x')
                Add(at, {.voice = Voice::Sine, .hz = 150, .toHz = 45, .seconds = 0.25, .attack = 0.001, .decay = 0.08,
                         .gain = 0.8});
            if (kit.snare[i] == 'x')
                Add(at, {.voice = Voice::Triangle, .hz = 190, .seconds = 0.2, .attack = 0.001, .decay = 0.06,
                         .noise = 0.75, .cutoff = 5000, .gain = 0.4, .seed = seed});
            if (kit.hat[i] == 'x')
                Add(at, {.voice = Voice::Noise, .hz = 1, .seconds = 0.05, .attack = 0.001, .decay = 0.012,
                         .gain = 0.12, .seed = seed});
        }
    }

    void Melody() {
        const std::string steps = Steps(part_.melody);
        const int total = part_.bars * kStepsPerBar;
        const double step = beat_ * kBeatsPerBar / kStepsPerBar;
        for (int i = 0; i < total; ++i) {
            const char c = steps[size_t(i) % steps.size()];
            if (c < '0' || c > '9') continue;
            int held = 1;
            while (i + held < total && steps[size_t(i + held) % steps.size()] == '-') ++held;
            const int degree = c == '0' ? -1 : c - '1';
            Add(i * step, {.voice = piece_.lead,
                           .hz = Hz(piece_.key + 12 + Semitones(piece_, degree)),
                           .seconds = Seconds(held * step) + 0.1,
                           .attack = 0.01,
                           .decay = piece_.leadDecay,
                           .cutoff = 3500,
                           .gain = 0.28,
                           .seed = uint32_t(i + 1)});
        }
    }

    const Piece& piece_;
    const Part& part_;
    double beat_;
    bool wrap_;
    std::vector<float> out_;
};

}  // namespace

std::vector<Clip> MakeMusic() {
    std::vector<Clip> clips;
    for (const Piece& piece : Pieces()) {
        const bool hasIntro = piece.introSamples > 0;
        const double beat = hasIntro ? double(piece.introSamples) / (piece.parts.front().bars * kBeatsPerBar)
                                     : kRate * 60.0 / piece.bpm;
        for (size_t i = 0; i < piece.parts.size(); ++i) {
            const Part& part = piece.parts[i];
            const bool intro = hasIntro && i == 0;
            const auto length = intro ? size_t(piece.introSamples) : size_t(std::llround(part.bars * kBeatsPerBar * beat));
            clips.push_back({part.clip, PartRenderer(piece, part, beat, length, !intro).Render()});
        }
    }
    return clips;
}

}  // namespace soundgen
