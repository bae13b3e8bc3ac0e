#pragma once
// One enemy's stats: its kind's design data, its effective level, its HP and damage with the
// multipliers of its creation parameters, its own tag set, size, bonuses and attached
// effects. Every bonus change recomputes the stats at once, keeping the HP fraction, so
// MaxHP, CurrentHP, CurrentDamage and DamageMult always follow the bonuses.
//
// A plain record: writes of CurrentHP here raise nothing (the enemy's setter clamps and
// raises HPChangedDelegate).

#include <set>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/effects/Effects.h"
#include "src/model/Bonuses.h"
#include "src/model/EnemyBaseInfo.h"

class EnemyGameData {
public:
    using TagSet = std::set<std::string, std::less<>>;

    /// The stats of `enemyInfo` at creation level `level`, `width` x `height` cells, with the
    /// creation parameters "Level", "BaseHP" and "BaseDamage"; full HP.
    EnemyGameData(int level, const ::EnemyBaseInfo& enemyInfo, int width, int height,
                  const engine::Dictionary& parameters);
    EnemyGameData(const EnemyGameData&) = delete;
    EnemyGameData& operator=(const EnemyGameData&) = delete;

    /// Recomputes MaxHP (the override's HP when above 0, else the level's), keeps the HP
    /// fraction, and recomputes CurrentDamage and the damage multiplier. Raises nothing.
    void RefreshAllStats();
    /// DurabilityLossPiercing = DurabilityLoss x DurabilityPiercingMult under the battle's
    /// piercing-durability switch, else DurabilityLoss.
    void SetPiercingDurabilityLoss();

    float OverrideMaxHp() const { return overrideMaxHp; }
    /// Stores the absolute base HP and refreshes the stats.
    void SetOverrideMaxHp(float value);
    float DamageMult() const { return damageMult; }

    ::EnemyBaseInfo EnemyBaseInfo;
    int Level = 0;
    float BaseHpMult = 1;
    float BaseMaxHp = 0;
    float MaxHP = 0;
    float CurrentHP = 0;
    float DurabilityLoss = 0;
    float DurabilityLossPiercing = 0;
    float DurabilityPiercingMult = 1;
    float BaseDamageMult = 1;
    float BaseDamage = 0;
    float CurrentDamage = 0;
    TagSet Tags;
    BoardVector EnemySize;
    Bonuses AllBonuses;
    Effects AttachedEffects;
    float overrideMaxHp = 0;
    float damageMult = 1;
    bool SkipEnterAnimation = false;

private:
    engine::Subscription bonusSubscription_;
};
