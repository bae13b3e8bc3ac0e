#pragma once
// The mana charge bar of the battle HUD: the hero team's charge as a horizontal bar cut into
// one segment per charge point, with the mana icon at its end. It follows the team record's
// charge and tells passive skills and enemy abilities where the next segment and the icon
// are, so they can fly mana to the bar.
//
// Charge changes tween the fill one frame later, so several changes in one frame tween once,
// to the last value. The segment width is fixed when the bar is made; the number of
// segments (FormulasModel::GetPlayerChargeAmount) is read at every new game.

#include <vector>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class PlayerChargesScript : public engine::Component {
public:
    /// The fill's width in sprite units; a segment is this over the charge points, / 100 in world units.
    static constexpr float totalSpriteWidth = 507;
    /// The inset per segment used for particle targets.
    static constexpr float offset = 0.04852368f;
    static constexpr float animationTime = 0.2f;

    engine::Handle<engine::SpriteRenderer> dividerTemplate;
    engine::Handle<engine::SpriteRenderer> chargeBarBackground;
    /// The fill's left end (scaled by the charge share); the sprite spans its 0..1.
    engine::Handle<engine::GameObject> chargeBarFill;
    engine::Handle<engine::SpriteRenderer> chargeIcon;

    /// World position of the segment the next charge point fills (the last one when full), z -5.
    engine::Vec3 GetChargePosition() const;
    engine::Vec3 GetManaIconPosition() const;
    /// Tweens the fill to `newCharge` of the charge points, one frame from now.
    void UpdateCharges(int newCharge);

    float FillFraction() const;
    int DividerCount() const { return int(chargeDividers.size()); }
    const std::vector<engine::Handle<engine::SpriteRenderer>>& Dividers() const { return chargeDividers; }

protected:
    void Awake() override;

private:
    void SetUp();
    void CreateDividers(int chargePoints);
    static int ChargePoints();

    int oldCharge = 0;
    float startX = 0;
    float singleSpriteWidthWorldSpace = 0;
    std::vector<engine::Handle<engine::SpriteRenderer>> chargeDividers;
    engine::RoutineHandle fillUpdate;
    engine::Subscription newGame, spent, gained;
};

/// Builds the bar under `parent` with its left end at `position`: the gold-rimmed trough, the
/// fill, the dividers and the charge icon of the HUD's generated sprites; part of the HUD template.
PlayerChargesScript* BuildChargeBar(engine::Transform& parent, engine::Vec3 position);
