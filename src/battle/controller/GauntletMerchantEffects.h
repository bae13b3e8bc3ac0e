#pragma once
// What the gauntlet merchant's potions do to a battle, as numbers: the start-of-battle
// effects (mana charge and shorter cooldowns, once per battle) and the stat buffs every hero
// gets (again after a resurrection). The gauntlet battle applies them (CoreGameGauntlet); the
// rules live apart so that they read, and are checked, on their own.

#include <string>
#include <vector>

#include "src/model/GauntletModel.h"

namespace GauntletMerchantEffects {

/// The effects at the start of a gauntlet battle.
struct StartOfGame {
    int charge = 0;             ///< added to the hero team's mana charge
    int cooldownReduction = 0;  ///< turns taken off every living hero's active skills
};
/// From the Mana and Readiness totals, each rounded to the nearest integer, halves to even
/// (2.5 gives 2, 3.5 gives 4). O(perks).
StartOfGame StartOfGameEffects(const GauntletModel::PerkEffects& perks);

/// One buff effect a hero gets: its bonus type and amount.
struct HeroBuff {
    std::string bonusType;
    float amount = 0;
};
/// In perk order: Strength gives "DamageMult" of value + 1, Toughness "HPMult" of value + 1,
/// Accuracy "CritChance" of the value itself. O(perks).
std::vector<HeroBuff> HeroBuffs(const GauntletModel::PerkEffects& perks);

}  // namespace GauntletMerchantEffects
