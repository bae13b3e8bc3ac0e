#pragma once
// The developers' autoplay's watch for a battle that can no longer end: a board the seeded
// shots cannot hurt (a full row of guards shielded on the side the balls come from) whose
// enemies cannot hurt the team either (none of them attacks) stands for ever, as the stage's
// rules let it. The watch counts the turns in a row in which no HP was taken from the board
// or the team, so that the autoplay ends such a battle with a report instead of a hang.
// A battle in which no turn passes at all (nothing the autoplay can do moves it on) has a
// bound of its own: the game time it has run.

#include <cstdint>
#include <optional>

class AutoplayStallWatch {
public:
    /// Turns in a row without damage dealt or taken after which a battle counts as stalled:
    /// far more than a playable battle goes without either.
    static constexpr int kStallTurns = 40;

    /// Notes the battle's state as seen in a frame: its turn number and the HP taken so far
    /// from board objects (`dealt`) and from the heroes (`taken`). A turn number lower than
    /// the last one seen starts a new battle. True once the battle has stalled. O(1).
    bool Observe(int turn, double dealt, double taken);

    /// The turns in a row, up to the last one seen, without damage dealt or taken.
    int QuietTurns() const { return quietTurns_; }

    /// Game seconds an autoplayed battle may run: some ten times the longest shipped battle.
    static constexpr double kMaxBattleSeconds = 30 * 60;

    /// Notes that the battle of serial `battle` runs at game time `now`; a serial not seen
    /// before starts its clock. True once that battle has run kMaxBattleSeconds. O(1).
    bool Overran(uint64_t battle, double now);

private:
    uint64_t clockedBattle_ = 0;
    double battleStart_ = 0;

    struct Seen {
        int turn;
        double dealt, taken;
    };
    std::optional<Seen> last_;
    int quietTurns_ = 0;
};
