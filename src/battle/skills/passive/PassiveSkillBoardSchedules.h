#pragma once
// The passives that put objects on the board on their own schedule:
//
// PassiveSkillSapper: from player turn "Cooldown" + 1 on, every "Cooldown" player turns,
// throws "SpawnObjectExplosive" mining charges from the owner onto the free cells most
// surrounded by enemies (their damage from "BaseDamageMult", "DamageMult", "GrowthRate").
//
// PassiveSkillTorrentialTerrain: on player turn "InitialCooldown" + 1 and then every
// "Cooldown" turns, floods the "AreaX" x "AreaY" rectangle holding the most enemies (not
// pawns, not "NonEssential") with water lasting "Duration" turns and puts a depth charge on
// each flooded cell. Every player turn start, each of its waters still lasting gets a charge
// again when its cell is free. An area below 1 x 1 is logged and flooded as 1 wide or high.
//
// PassiveSkillRecycle: every "ActivationCount" balls of any hero that run out of durability
// produce an extra-ball power-up ("Duration" turns) on a free cell, at most "MaxStacks" per
// battle. Balls that leave through the bottom do not count.
//
// The countdowns run only while the skill is in force (a disabled owner pauses them). Without
// a free cell nothing is placed and the skill logs it once, until a cell is found again.

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/skills/passive/PassiveSkillBoardSpawns.h"
#include "src/battle/skills/passive/TargetFilter.h"
#include "src/model/EnemyBaseInfo.h"

class BallScript;
class StageScript;
class TerrainScript;
class WaterTerrainScript;

class PassiveSkillSapper final : public PassiveSkill {
public:
    static constexpr std::string_view MINING_CHARGE_ENEMY_ID = "MiningCharge";
    static constexpr int AREA_X = 3, AREA_Y = 3, DURATION = 3;
    static constexpr float HP_MULT = 0.2f;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override { ApplyPassiveEffect(); }
    void OnTurnStartPlayer() override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int currentCooldown = 0;
    TargetFilter targetFilter;
    std::unique_ptr<EnemyBaseInfo> enemyBaseInfo;
    engine::Dictionary createdEnemyParameters;

private:
    void Throw();

    NoCellNotice noCell_;
};

class PassiveSkillTorrentialTerrain final : public PassiveSkill {
public:
    static constexpr std::string_view DEPTH_CHARGE_ENEMY_ID = "DepthCharge";
    static constexpr int AREA_X = 3, AREA_Y = 3;
    static constexpr float HP_MULT = 0.2f;

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnTurnStartPlayer() override;
    void UnregisterHandlers() override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The lower-left cell of the rectangle to flood: the first candidate (column by column,
    /// rows from 0 below the top row, cells without water) whose rectangle holds the most
    /// distinct countable enemies, else a random cell.
    ::BoardPosition BestPosition() const;

    int currentCooldown = 0;
    int maxRow = 0, maxColumn = 0;
    engine::Dictionary skillParameters;
    std::unique_ptr<EnemyBaseInfo> enemyBaseInfo;
    engine::Dictionary createdEnemyParameters;
    /// The waters it made that still exist.
    std::set<WaterTerrainScript*> createdWaterTerrain;

private:
    void Flood();
    void PlaceDepthCharge(WaterTerrainScript& water);

    engine::Handle<StageScript> currentStage_;
    engine::Subscription terrainGone_;
};

class PassiveSkillRecycle final : public PassiveSkill {
public:
    static constexpr const char* PS_PATH = "ParticleSystem/ManaTrail";
    static constexpr std::string_view PowerUpId = "PowerUpExtraBall";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override { ApplyPassiveEffect(); }
    void UnregisterHandlers() override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int powerUpsSpawned = 0;
    int currentActivationCount = 0;
    engine::Dictionary powerUpParams;

private:
    void OnBallExpired(const BallScript* ball);
    void ProducePowerUp();

    engine::Subscription ballExpired_;
    NoCellNotice noCell_;
    PowerUpCourier courier_;
};
