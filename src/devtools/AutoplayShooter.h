#pragma once
// The autoplay's hand in a battle: whenever the aimer is ready it aims and fires a seeded
// shot, and before each shot, when a hero's skill button is ready, it first uses a seeded one
// of the ready skills through its button (AutoplaySkillUse.h); a story dialog it skips. Everything goes through
// injected touches, as a player's finger would. Both developers' autoplays (one stage's
// battles, the campaign from the menu) carry one on their object, and a ui script's autoplay
// step one of its own.
//
// The shots of a battle are drawn from that battle's own seed (BattleParameters.h), taken as
// the shooter first sees the battle: the battle's seed and team play the same battle again,
// shots and all, however it was started.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"

class AutoplayShooter : public engine::Component {
public:
    /// The seeded shot: a finger this far from the launch point, at an angle between these
    /// (degrees from the board's horizontal).
    static constexpr float kFingerDistance = 4;
    static constexpr float kMinAngle = 25, kMaxAngle = 155;

    /// Whether the battle waits for a shot: a player turn with the aimer on and nothing fired.
    static bool AimerIsReady();
    /// The screen point of a seeded shot's finger: `kFingerDistance` from the launch point at
    /// an angle drawn from `aim` between kMinAngle and kMaxAngle. O(1).
    static engine::Vec2 SeededFinger(engine::Random& aim);

    /// Plays to win, as the campaign's road does: before a shot every ready skill is used, one
    /// after the other (at most one press per skill button), and skills picked on the board go
    /// to the enemy with the most health left, as a player aims them at a boss. Off, the
    /// one-stage autoplay keeps its one seeded skill and seeded box per shot.
    bool playsToWin = false;

protected:
    void Update() override;

private:
    void FireSeededShot();
    /// Taps the skip button of a story dialog on the screen; false when none shows.
    bool SkipShownDialog();
    /// Presses a seeded one of the ready skill buttons; false when none is ready.
    bool UseReadySkill();

    /// Seeds the aim with the running battle's seed once per battle.
    void FollowBattleSeed();

    engine::Random aim;
    /// The serial of the battle whose seed the aim follows; 0 before the first.
    uint64_t seededBattle = 0;
    /// The game time that battle was first seen: a finger held while the opening camera move
    /// runs would drift on the board, so nothing aims before it ends.
    double battleSeenAt = 0;
    bool aiming = false;  ///< a shot or a skill use is under way
    int skillsTriedThisShot = 0;
};
