#pragma once
// ActiveSkillGraveyard: the hero pays "HealthCost" of its current HP (as a hit its shield may
// absorb) and the board becomes a graveyard for "Duration" turns: tinted, with fog and bats.
// Every pawn destroyed out of row 0 in that time leaves a tombstone ("Tombstone") in its cell
// whose aura raises the damage ("BuffDamageMult") and the damage taken ("DamageTakenMult") of
// the enemies in its "AreaX" x "AreaY" area. A pawn that falls during a shot leaves a mark and
// a placeholder holding its cell, and its tombstone rises at the end of the player turn; one
// that falls outside a shot turns to stone at once. At the end of the last player turn every
// tombstone goes and the board returns to normal.
//
// EnemyTombAboveGround is the tomb's look: it rises out of a mound over 1.4 s.

#include <set>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/active/ActiveSkill.h"

class DummyGridObjectScript;
namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class ActiveSkillGraveyard : public ActiveSkill {
public:
    static constexpr double PS_TIME = 1.0;
    static constexpr const char* TOMBSTONE_ID = "Tombstone";
    static constexpr const char* GraveUnderTemplate = "Prefabs/CoreGame/ActiveSkill/EnemyTombUnderGround";
    static constexpr const char* FogPsTemplate = "ParticleSystem/Heroes/ActiveSkills/GraveyardFogPS";
    static constexpr const char* BatsPsTemplate = "ParticleSystem/Heroes/ActiveSkills/GraveyardBatsPS";
    static constexpr const char* AuraPsPath = "ParticleSystem/Enemies/Effect/TombstoneAuraPS";
    static constexpr engine::Color stageColor{180.0f / 255, 157.0f / 255, 200.0f / 255, 1};
    /// Seconds the fog lingers once it stops.
    static constexpr double FogFadeTime = 7;
    static constexpr float TombWaitTime = 5;
    /// The fog and the bats stand in front of the board; the bats' flight lasts this long.
    static constexpr float FogDepth = -5, BatsLife = 4;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnTurnEndPlayer() override;
    void OnPreBallsLaunched(engine::Vec2 launchAngle) override;
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    std::string GetToolTipDesc() const override;
    /// Every enemy, then every cell no enemy stands on: the whole board.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* /*target*/) const override { return true; }

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// Player-turn ends left, from "Duration" + 1 at the use; above 1 while pawns turn to stone.
    int durationLeft = 0;
    bool ballsActive = false;
    engine::Dictionary graveParams;
    std::vector<engine::Handle<engine::GameObject>> allUndergroundTombs;
    std::vector<BoardPosition> enemiesDestroyedThisTurn;
    std::vector<engine::Handle<DummyGridObjectScript>> allDummyGOs;

protected:
    /// The whole board to confirm.
    void Activate() override;

private:
    void OnBoardConfirmed();
    void CreateTombstone(BoardPosition position);
    void ActivatePS();
    void DeactivatePS();

    engine::Handle<engine::GameObject> fogPSGO;
};

class EnemyTombAboveGround : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefabs/CoreGame/ActiveSkill/EnemyTombAboveGround";

    /// A punch of the tomb.
    void DamageAnim();

    engine::Handle<engine::SpriteRenderer> tomb, groundBack, groundFront;
    engine::Handle<engine::ParticleSystem> groundBurst;
    float emergeTime = 1.4f;

protected:
    void Start() override;
};

void RegisterGraveyardSkillClasses();
/// The tomb above and under ground, the fog, the bats and the aura.
void RegisterGraveyardSkillTemplates();
