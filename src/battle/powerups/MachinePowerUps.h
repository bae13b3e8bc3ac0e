#pragma once
// The power-up kinds that skills build as machines on the board; neither is ever collected,
// both act on every contact and leave only by expiring.
//
// The scatter bot sends each ball back up in a random direction, buffed once per bot, until
// its charges run out (the contact that spends the last one destroys it and that ball goes on
// unchanged), its "Duration" of enemy turns passes, or the board advances while it stands on
// row 0.
//
// The ore mine swallows up to "CollectedBalls" balls per player turn, throws a satchel enemy
// onto the most crowded free cell every "ActivationCount" swallowed balls, and explodes when
// it expires: the enemies within two cells take twice its damage, and cooldown reductions go
// one by one to the hero whose longest cooldown is the longest at that moment, one more for
// every "BallBonus" balls it swallowed.
//
// A contact without a ball (the cleared board's collection) leaves both alone: there is no
// ball to send back or to swallow.

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/HandleList.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/skills/passive/TargetFilter.h"
#include "src/model/EnemyBaseInfo.h"

class OreMineScript;
class ScatterMachineScript;

class ScatterBotPowerUpScript : public PowerUpScript {
public:
    static constexpr std::string_view ClassName = "ScatterBotPowerUpScript";
    static constexpr std::string_view DurationKey = "Duration";
    static constexpr std::string_view BuffDamageMultKey = "BuffDamageMult";
    static constexpr std::string_view ChargeCountKey = "ChargeCount";
    static constexpr std::string_view MachineTemplate = "ParticleSystem/Heroes/Skills/ActiveSkillScatter/ScatterMachine";
    /// How far above the bot a ball it sends back starts.
    static constexpr float LaunchOffset = 0.4f;

    /// The base Init, then the machine on the cell with the badge of charges left below it.
    [[nodiscard]] bool Init(::BoardPosition position, const PowerUpBaseInfo& info, const engine::Dictionary& extraParams,
                            SourcePtr creationSource) override;
    void Trigger(HeroScript* owner, BallScript* ball) override;
    /// One enemy turn less; the last one expires the bot.
    void OnTurnStart() override;
    /// On row 0 the bot expires; otherwise it moves like any power-up, cell to cell.
    void OnMove() override;
    engine::Vec3 GetStartPositionMovementVector(const StageCell* startCell, const StageCell* endCell) const override;
    engine::Vec3 GetEndPositionMovementVector(const StageCell* endCell) const override;

protected:
    /// False without "BuffDamageMult".
    bool InitKind() override;
    std::string_view expirePsPath() const override {
        return "ParticleSystem/Heroes/Skills/ActiveSkillScatter/CogExplosion";
    }

private:
    /// A random upward direction at the ball's speed, from just above the bot.
    void RandomizeShot(BallScript& ball);
    void ExpireWithSound();

    engine::HandleList<BallScript> effectedBalls;
    int totalBounceCount = 0;
    int maxTotalBounces = 0;
    int turnDuration = 0;
    engine::Handle<ScatterMachineScript> machine;
};

class OreMinePowerUpScript : public PowerUpScript {
public:
    static constexpr std::string_view ClassName = "OreMinePowerUpScript";
    static constexpr std::string_view activeSkillPSBasePath = "ParticleSystem/Heroes/Skills/ActiveSkillOreMine/";
    static constexpr int AREA_X = 3;
    static constexpr int AREA_Y = 3;
    static constexpr int DURATION = 3;
    static constexpr int MINE_EXPLODE_RANGE = 2;
    static constexpr float MINE_EXPLODE_DAMAGE_MULT = 2.0f;
    static constexpr int MANA_RECOVER = 1;
    static constexpr std::string_view specialSatchelEnemyId = "SpellSatchel";
    static constexpr std::string_view CooldownIcon = "HourglassGeneric";

    /// The base Init (with the mine), then the tuning from the creation parameters: "Duration"
    /// (its expiry count), "ActivationCount", "CollectedBalls", "BallBonus",
    /// "CooldownReduction", "Damage" and "HPMult", and the satchel it throws.
    [[nodiscard]] bool Init(::BoardPosition position, const PowerUpBaseInfo& info, const engine::Dictionary& extraParams,
                            SourcePtr creationSource) override;
    /// Swallows the ball while it has room this turn, else lets it pass, faded.
    void Trigger(HeroScript* owner, BallScript* ball) override;
    /// The explosion and the cooldown reductions, then the base expiry.
    void ExpirePowerUp() override;

    int TotalBallsAbsorbed() const { return totalBallsAbsorbed; }

protected:
    /// The mine on its cell.
    bool InitKind() override;
    std::string_view spawnPsPath() const override { return spawnPs; }
    std::string_view sparklesPsPath() const override { return {}; }
    std::string_view expirePsPath() const override { return expirePs; }
    /// The base handler, then the mine has room again.
    void OnTurnEndPlayerHandler() override;

private:
    void ThrowSatchel();
    void Explode();
    void HandOutCooldownReductions(int count);

    const std::string spawnPs = std::string(activeSkillPSBasePath) + "OreMineSpawn";
    const std::string expirePs = std::string(activeSkillPSBasePath) + "OreMineDeath";
    int activationCount = 0;
    int cooldownReduction = 0;
    int ballsToSpawnPowerUp = 0;
    float damage = 0;
    float hpMult = 0;
    int maxBallsToAbsorb = 0;
    int numberOfBallsAbsorbedPerTurn = 0;
    int ballBonus = 0;
    int totalBallsAbsorbed = 0;
    bool exploded = false;
    engine::Handle<OreMineScript> oreMineVisual;
    TargetFilter targetFilter;
    /// The satchel kind with the mine's HP multiplier; none when the data set lacks it.
    std::optional<EnemyBaseInfo> specialEnemyBaseInfo;
    engine::Dictionary specialEnemyParameters;
};
