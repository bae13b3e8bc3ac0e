#pragma once
// Armour: pre-hit abilities that weaken or block the hits on some sides of an enemy's box.
// The armour's map gives a damage factor per side (0 blocks); a side not in it takes hits
// as they come. The side is found from the contact point on the collider's bounds with a
// margin, and corners count for an armoured left or right side first, so a ball that clips
// the corner of an armoured side is caught by the armour. Balls that ignore shields pass.
//
// The two bottom armours add their blocked bottom when the component starts, after Init, so
// that entry does not earn the "Shielded" tag; the rotating shield turns its map a quarter
// after a number of hits that got through.

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(ShieldOrientation, int, Vertical = 0, Horizontal = 1)

class EnemyArmouredAbility : public OnPreHitAbility {
public:
    static constexpr std::string_view ClassName = "EnemyArmouredAbility";
    static constexpr float shieldSizeOffset = 0.2f;
    static constexpr float flashDuration = 0.3f;

    /// The base initialisation and the side factors of the parameters; "Shielded" when any.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// An armoured side hit by a ball that does not ignore shields: the shield sound and
    /// flash, and the record's DamageMult becomes the side's factor.
    void OnPreHit(BallHitInfo& hitInfo) override;
    /// The side of a contact by the margin rule (see the .cpp); None without a collider.
    ::Side GetSide(const engine::CastHit2D& hit) const;

    SideFactors DamageMult;

protected:
    /// Whether the hit's side is armoured and the ball lets the armour act.
    bool IsArmouredHit(const BallHitInfo& hitInfo, ::Side side) const;
};

/// The front-blocker walker's armour: hits from below are blocked.
class BottomArmourAbility : public EnemyArmouredAbility {
public:
    static constexpr std::string_view ClassName = "BottomArmourAbility";
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

protected:
    void Start() override { DamageMult[::Side::Bottom] = 0; }
};

/// The front blocker's armour: the bottom armour, and a piercing ball that meets any armoured
/// side stops piercing there.
class FrontBlockerPreHitAbility : public BottomArmourAbility {
public:
    static constexpr std::string_view ClassName = "FrontBlockerPreHitAbility";
    void OnPreHit(BallHitInfo& hitInfo) override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
};

/// A shield on two opposite sides that turns a quarter counter-clockwise after
/// "NumHitsToRotateShield" hits got through (hits on a blocking side do not count).
class RotatingShieldAbility : public EnemyArmouredAbility {
public:
    static constexpr std::string_view ClassName = "RotatingShieldAbility";
    static constexpr std::string_view NUM_HITS_TO_ROTATE_KEY = "NumHitsToRotateShield";
    static constexpr int DEFAULT_NUM_HITS_TO_ROTATE = 3;
    static constexpr std::string_view STARTING_ORIENTATION_KEY = "StartingOrientation";
    static constexpr ShieldOrientation DEFAULT_SHIELD_ORIENTATION = ShieldOrientation::Vertical;

    /// The armour's initialisation, then the blocking pair of the starting orientation.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    void OnPreHit(BallHitInfo& hitInfo) override;

    int numHitsToRotateShield = DEFAULT_NUM_HITS_TO_ROTATE;
    ShieldOrientation startingOrientation = DEFAULT_SHIELD_ORIENTATION;
    int hitCountToRotate = 0;
    /// After each turn of the shield; the kind plays its turning animation.
    engine::Event<> OnRotate;

private:
    void RotateShield();
};
