#pragma once
// The autoplay's hand in a battle: whenever the aimer is ready it fires a seeded shot (the
// campaign's aims some, playsToWin below), and before each shot, when a hero's skill button is
// ready, it first uses a seeded one of the ready skills through its button
// (AutoplaySkillUse.h); a story dialog it skips. Everything goes through injected touches, as
// a player's finger would. Both developers' autoplays (one stage's battles, the campaign from
// the menu) carry one on their object, and a ui script's autoplay step one of its own.
//
// The shots of a battle are drawn from that battle's own seed (BattleParameters.h), taken as
// the shooter first sees the battle: the battle's seed and team play the same battle again,
// shots and all, however it was started.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class HeroActiveSkillButtonScript;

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

    /// The most a played aim strays from its mark, either way (degrees).
    static constexpr float kAimSpread = 3;

    /// Where a bank shot off a side wall is aimed so that, once bounced, it strikes `point`
    /// from the side: `point` mirrored in the face of the wall on its own side of `body`
    /// (the x of the middle of what carries it). `field` is the play field between the walls'
    /// faces. O(1).
    static engine::Vec2 BankShotMark(engine::Vec2 point, float body, const engine::Rect& field);
    /// The screen point of a played shot's finger: `kFingerDistance` from `launch` towards
    /// `mark`, strayed by up to kAimSpread drawn from `aim`, and held between kMinAngle and
    /// kMaxAngle. O(1).
    static engine::Vec2 AimedFinger(engine::Random& aim, engine::Vec2 launch, engine::Vec2 mark);

    /// Plays to win, as the campaign's road does: before a shot every ready skill is used, one
    /// after the other (at most one press per skill button), and skills picked on the board go
    /// to the enemy with the most health left, as a player aims them at a boss. The turtle
    /// boss is shot as a player learns to: while its shell is closed, by a bank shot at its
    /// lowest weak point left (a plug sits on a side of the shell, out of a straight shot's
    /// reach), and while it is dizzy at its open front. Other shots stay seeded: a random
    /// spread of angles bounces longer behind the front rows than a shot straight at an
    /// enemy. Off, the one-stage autoplay keeps its seeded shots, one seeded skill and seeded
    /// box per shot.
    bool playsToWin = false;

protected:
    void Update() override;

private:
    /// Fires at the turtle boss's mark when playing to win and one stands, else a seeded shot.
    void FireShot();
    /// Taps the skip button of a story dialog on the screen; false when none shows.
    bool SkipShownDialog();
    /// Presses a seeded one of the ready skill buttons; false when none is ready.
    bool UseReadySkill();
    /// The usable skill buttons (AutoplaySkillUse::UsableButtons) but those a press of this
    /// turn left usable, until two shots were tried since: a use that was refused or cancelled
    /// would be pressed again before every shot, and the shot the aimer missed after it would be
    /// followed by the same press, for ever.
    std::vector<HeroActiveSkillButtonScript*> ReadyButtons() const;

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
    /// The buttons a press left usable, and the battle and turn of that press.
    std::vector<engine::Handle<HeroActiveSkillButtonScript>> unusedThisTurn;
    uint64_t unusedBattle = 0;
    int unusedTurn = -1;
    /// Shots tried since a press left its button usable.
    int shotsSinceUnused = 0;
    static constexpr int kShotsBeforeRetry = 2;
};
