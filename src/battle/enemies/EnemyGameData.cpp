/*
 * Turns a kind's design data, a level and the creation parameters into the numbers an enemy fights
 * with. The constructor settles the multipliers first and then calls RefreshAllStats, the same
 * step that later bonus updates and SetOverrideMaxHp go through. The base numbers are computed
 * there once, without bonuses, and the refresh leaves them alone.
 */
#include "src/battle/enemies/EnemyGameData.h"

#include <algorithm>
#include <limits>

#include "src/battle/controller/CoreGameController.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/FormulasModel.h"

EnemyGameData::EnemyGameData(int level, const ::EnemyBaseInfo& enemyInfo, int width, int height,
                             const engine::Dictionary& parameters)
    : EnemyBaseInfo(enemyInfo) {
    bonusSubscription_ = AllBonuses.BonusUpdatedDelegate.Subscribe([this](BonusType, float) { RefreshAllStats(); });
    EnemySize = BoardVector(width, height);
    // A sum below 0 becomes 1; 0 stays 0.
    Level = level + ZVTool::GetValueOrDefault(std::string_view("Level"), parameters, 0);
    if (Level < 0) Level = 1;

    // A parameter of 0 or less counts as absent, so the design multiplier applies; BaseDamage
    // below follows the same rule.
    const float baseHP = ZVTool::GetValueOrDefault(std::string_view("BaseHP"), parameters, 0.0f);
    BaseHpMult = baseHP > 0 ? baseHP : enemyInfo.HpMult();
    // The base numbers are those of the creation level, not the adjusted one.
    BaseMaxHp = FormulasModel::GetEnemyHP(level, BaseHpMult, nullptr);

    DurabilityLoss = enemyInfo.DurabilityLoss();
    DurabilityPiercingMult = enemyInfo.DurabilityPiercingMult();
    SetPiercingDurabilityLoss();

    const float baseDamage = ZVTool::GetValueOrDefault(std::string_view("BaseDamage"), parameters, 0.0f);
    BaseDamageMult = baseDamage > 0 ? baseDamage : enemyInfo.DamageMult();
    BaseDamage = FormulasModel::GetEnemyDamage(level, BaseDamageMult, nullptr);

    SkipEnterAnimation = enemyInfo.SkipEnterAnimation();
    Tags = enemyInfo.Tags();
    RefreshAllStats();
    // The refresh only scales the old CurrentHP, which is still 0 here, so full HP has to be set
    // afterwards.
    CurrentHP = MaxHP;
}

void EnemyGameData::RefreshAllStats() {
    const float newMax = overrideMaxHp > 0 ? FormulasModel::GetEnemyHP(overrideMaxHp, &AllBonuses)
                                           : FormulasModel::GetEnemyHP(Level, BaseHpMult, &AllBonuses);
    // Must run before MaxHP is overwritten, since it needs the old maximum: 50 of 100 HP with a
    // new maximum of 200 gives 200 / 100 * 50 = 100. The tiny lower bound avoids dividing by zero.
    CurrentHP = std::min(newMax / std::max(MaxHP, std::numeric_limits<float>::min()) * CurrentHP, newMax);
    MaxHP = newMax;
    CurrentDamage = FormulasModel::GetEnemyDamage(Level, BaseDamageMult, &AllBonuses);
    damageMult = FormulasModel::GetEnemyDamageMult(&EnemyBaseInfo, &AllBonuses);
}

void EnemyGameData::SetPiercingDurabilityLoss() {
    DurabilityLossPiercing = CoreGameController::UsePiercingExtraDurabilityLoss ? DurabilityLoss * DurabilityPiercingMult
                                                                                : DurabilityLoss;
}

void EnemyGameData::SetOverrideMaxHp(float value) {
    overrideMaxHp = value;
    RefreshAllStats();
}
