#pragma once
// The autoplay's hand in a battle: whenever the aimer is ready it aims and fires a seeded
// shot, and before each shot, when a hero's skill button is ready, it first uses a seeded one
// of the ready skills through its button (AutoplaySkillUse.h); a story dialog it skips. Everything goes through
// injected touches, as a player's finger would. Both developers' autoplays (one stage's
// battles, the campaign from the menu) carry one on their object.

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

    /// The shots and skill picks from here on are drawn from `seed`.
    void Seed(uint64_t seed) { aim.Seed(seed); }

protected:
    void Update() override;

private:
    void FireSeededShot();
    /// Taps the skip button of a story dialog on the screen; false when none shows.
    bool SkipShownDialog();
    /// Presses a seeded one of the ready skill buttons; false when none is ready.
    bool UseReadySkill();

    engine::Random aim;
    bool aiming = false;  ///< a shot or a skill use is under way
    bool skillTriedThisShot = false;
};
