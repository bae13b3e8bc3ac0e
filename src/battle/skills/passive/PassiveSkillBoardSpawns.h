#pragma once
// The passives that put new objects on the board in answer to what happens on it:
//
// PassiveSkillHiddenGems: a pawn destroyed above row 0 may ("ActivationChance") leave a mana
// flower on its cell, with the pawn's maximum HP x "HPMult" and "Duration" turns. Outside a
// shot the flower grows at once; during one the cell is reserved and the flower grows at the
// end of the player turn (one enemy turn later to count down), unless the board was cleared.
//
// PassiveSkillFortifySpirits: every "ActivationCount" power-ups any hero collects, throws
// "SpawnObjectExplosive" mining charges from the owner onto the free cells most surrounded
// by enemies. The count restarts after each throw and when the owner dies.
//
// PassiveSkillLaserPowerUpDrop: a killed enemy drops, with the chance "Chance", a laser
// power-up on its cell, across both lines with "SpreadToColumn".
//
// PassiveSkillLightningBlade: every "ActivationCount" critical ball hits send a damage-boost
// power-up ("DamageMult", "Duration" turns) to a free cell, at most "MaxStacks" per player
// turn. The critical hits count over the whole battle.
//
// Each acts only while in force (the passive rule). Without a free cell nothing is placed
// and the skill logs it once, until a cell is found again.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/passive/PassiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"
#include "src/model/EnemyBaseInfo.h"

class CoreGameController;
class DummyGridObjectScript;
class HeroSkillBaseInfo;
class PowerUpScript;
class StageCell;
namespace engine {
class GameObject;
}

/// Registers the board-spawning, totem-spawning and scheduled-spawn passives.
void RegisterBoardSpawnSkillClasses();

/// A "no free cell" log line that is written once until the skill finds a cell again.
class NoCellNotice {
public:
    /// Logs `text` unless it was logged since the last Reset.
    void Report(std::string_view text);
    void Reset() { reported_ = false; }

private:
    bool reported_ = false;
};

namespace BoardSpawnKit {
/// The kind `id` with its HP multiplier set to `hpMult`; empty (logged) for an unknown id.
std::unique_ptr<EnemyBaseInfo> ChargeKind(std::string_view id, float hpMult);
/// The owner's passive badge: its set-up for the skill, and its pulse fading to inactive.
void InitBadge(HeroScript* owner, const std::string& skillId);
void Pulse(HeroScript* owner);
/// Mining charges of `kind` on up to `count` free cells most surrounded by enemies passing
/// `filter`, each created (not forced, at the board's base level, with `parameters` and their
/// "Damage" set to the skill's damage now) and thrown from the owner. A board without such a
/// cell gets none and `notice` reports it.
void ThrowMiningCharges(HeroSkill& skill, int count, const TargetFilter& filter, const EnemyBaseInfo* kind,
                        engine::Dictionary& parameters, NoCellNotice& notice);
}  // namespace BoardSpawnKit

/// The power-ups a skill sends to free cells: the cell is chosen at once, the power-up made
/// when the skill's trail lands there. A cell a power-up is still flying to is not chosen
/// again, so sends close together never aim at one cell and lose a power-up.
class PowerUpCourier {
public:
    /// A free cell for a power-up of `duration` turns (CoreGameUtilities::GetPowerUpSpawnCell
    /// without preferred rows), none that a sent power-up is flying to; null when there is none.
    StageCell* FreeCell(const CoreGameController* battle, int duration) const;
    /// The trail from the skill's owner to `cell` (both seen through the HUD camera); on
    /// arrival the power-up `powerUpId` with `parameters` and the skill as its source on that
    /// cell, not forced, handed to `created` (null when the cell was taken meanwhile). The
    /// battle waits for the flight.
    void Send(HeroSkill& skill, StageCell& cell, std::string_view powerUpId, const engine::Dictionary& parameters,
              std::function<void(PowerUpScript*)> created = {});

private:
    std::shared_ptr<std::vector<StageCell*>> inFlight_ = std::make_shared<std::vector<StageCell*>>();
};

class PassiveSkillHiddenGems final : public PassiveSkill {
public:
    static constexpr float WAIT_DURATION = 1;
    static constexpr const char* ReservedSpotTemplate = "CoreGame/PassiveSkill/HiddenGemsReservedSpot";
    static constexpr const char* TransformPs =
        "ParticleSystem/Heroes/Skills/PassiveSkillHiddenGems/HiddenGemsTransform";
    static constexpr std::string_view FlowerId = "ManaFlower";

    /// What a flower grows from: the pawn as it was when it went.
    struct EnemyInfo {
        EnemyBaseInfo baseInfo;
        float maxHP = 0;
        ::BoardPosition position;
        int level = 1;
        engine::Vec3 viewCenter{};
    };

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override { ApplyPassiveEffect(); }
    void OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr& source) override;
    void OnPreBallsLaunched(engine::Vec2 launchAngle) override;
    void OnTurnEndPlayer() override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The parameters every flower gets; "Cooldown", "EnemyID" and "EnemyHP" change per flower.
    engine::Dictionary bloomParameters;
    std::vector<EnemyInfo> enemiesToSpawn;
    bool ballsActive = false;
    std::vector<engine::Handle<DummyGridObjectScript>> dummyObjects;
    std::vector<engine::Handle<engine::GameObject>> reservedObjects;

protected:
    void TakeEffectOutOfForce() override;

private:
    void Trigger(EnemyScript& enemy);
    void CreateFlowers();
    void RemoveReservations();
};

class PassiveSkillFortifySpirits final : public PassiveSkill {
public:
    static constexpr std::string_view MINING_CHARGE_ENEMY_ID = "MiningCharge";
    static constexpr float HP_MULT = 0.2f;
    static constexpr int AREA_X = 3, AREA_Y = 3, DURATION = 3;
    static constexpr const char* LandingPs = "ParticleSystem/Enemies/Movement/LandPoof";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override { ApplyPassiveEffect(); }
    void UnregisterHandlers() override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int totalPowerUpsCollected = 0;
    TargetFilter targetFilter;
    /// The charge kind with the charges' own HP multiplier; empty for a data set without it.
    std::unique_ptr<EnemyBaseInfo> enemyBaseInfo;
    engine::Dictionary createdEnemyParameters;

protected:
    void OnHeroDeath(HeroScript* hero) override;

private:
    void OnPowerUpCollected();
    void Throw();

    engine::Subscription collected_;
    NoCellNotice noCell_;
};

class PassiveSkillLaserPowerUpDrop final : public PassiveSkill {
public:
    struct PassiveSkillLaserPowerUpDropTags {
        static constexpr std::string_view Chance = "Chance";
        static constexpr std::string_view DamageMult = "DamageMult";
        static constexpr std::string_view OnDeath = "OnDeath";
        static constexpr std::string_view SpreadToColumn = "SpreadToColumn";
    };
    struct PassiveSkillLaserPowerUpDropDefaultValues {
        static constexpr float Chance = 0;
        static constexpr float DamageMult = 1;
    };
    static constexpr std::string_view CrossLaser = "PowerUpLaserDamageCross";
    static constexpr std::string_view RowLaser = "PowerUpLaserDamageHorizontal";

    /// Reads the keys, picks the laser and puts the drop in force.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void UnregisterHandlers() override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    static std::string GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel);

    float chance = PassiveSkillLaserPowerUpDropDefaultValues::Chance;
    float damageMult = PassiveSkillLaserPowerUpDropDefaultValues::DamageMult;
    std::string laserType = std::string(RowLaser);

protected:
    void PutEffectInForce() override;
    void TakeEffectOutOfForce() override { destroyed_.Reset(); }

private:
    void OnDestroyed(EnemyScript* enemy);

    engine::Subscription destroyed_;
};

class PassiveSkillLightningBlade final : public PassiveSkill {
public:
    struct LightningBladeDefaultValues {
        static constexpr int ActivationCount = 1;
        static constexpr float DamageMult = 1.5f;
        static constexpr int Duration = 2;
    };
    static constexpr std::string_view PowerUpId = "PowerUpDamageBoost";
    static constexpr const char* ProjectilePs = "ParticleSystem/ManaTrail";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    void OnGameStart() override { ApplyPassiveEffect(); }
    void OnTurnStartPlayer() override { powerUpsThisTurnCount = 0; }
    void UnregisterHandlers() override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    int currentCritCount = 0;
    int powerUpsThisTurnCount = 0;
    engine::Dictionary powerUpParams;

private:
    void OnBallCrit();
    /// False (the count kept) when the board has no free cell.
    bool SendPowerUp();

    engine::Subscription crit_;
    NoCellNotice noCell_;
    PowerUpCourier courier_;
};
