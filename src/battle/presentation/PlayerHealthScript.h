#pragma once
// The team HP bar of the battle HUD: the hero team's HP as one fill with a trailing fill
// behind it, a "TEAM_HP" text, and the floating damage and heal numbers of the team.
//
// The team's HP is what its heroes have: the sum of their HP over the sum of their maximum
// HP (TeamHP). The bar follows every change of a hero's HP through the battle's hero HP
// relay, so it moves as the heroes are hit and healed; the team record's own pool is a
// set-up value that nothing lowers, and the bar does not read it. Changes within 0.1 s
// float one number with their sum, a loss as a positive number rounded up as on the hero
// bars; a new change restarts the display.

#include <string>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/foundation/ZVText.h"

class CoreGameController;

/// The hero team's HP now and at most.
struct TeamHP {
    float current = 0;
    float max = 0;
    /// current / max clamped to 0..1; 0 for a team without a maximum (none, or 0 or less).
    float Fraction() const;
};
/// Sums the battle's heroes (dead ones count 0 of their maximum). O(heroes).
TeamHP ReadTeamHP(const CoreGameController& controller);
/// The localized "TEAM_HP" text of the team's HP and maximum, each shown as a hero bar
/// shows its number (below 0 as 0).
std::string TeamHpText(const TeamHP& team);

class PlayerHealthScript : public engine::Component {
public:
    engine::Handle<ZVText> healthText;
    /// The fill's left end (scaled by the HP share) and the trailing fill's.
    engine::Handle<engine::GameObject> fill, fillEffect;
    engine::Handle<engine::SpriteRenderer> fillSprite, fillEffectSprite;
    engine::Color startDamageColor{1, 0, 0, 1};
    engine::Color damageColor{0.75f, 0, 0, 0.75f};

    /// Redraws the bar for a team HP of `newHealth`, with the effects of a rise or a fall.
    void UpdateHealth(float newHealth);
    float FillFraction() const;
    float TrailFraction() const;

protected:
    void Awake() override;

private:
    void SetUp();
    void WriteText(float hp, float maxHp);
    static void SetFractionNow(engine::GameObject* strip, float fraction);
    engine::Routine HealDisplay(float newHp, float maxHp);
    engine::Routine DamageDisplay(float newHp, float previousHp, float maxHp);

    float oldHP = 0;
    engine::Color fillColor, backGroundColor;
    engine::Vec3 healthBarOriginalScale{1, 1, 1};
    float damageThisFrame = 0, healThisFrame = 0;
    engine::RoutineHandle display;
    engine::Subscription newGame, heroHpChanged, bonusesChanged;
};

/// Builds the bar's parts under `parent` at `position`: the wooden frame with its heart, the
/// trail and the fill of the HUD's generated sprites; part of the HUD template.
PlayerHealthScript* BuildTeamHealthBar(engine::Transform& parent, engine::Vec3 position);
