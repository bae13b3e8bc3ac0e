#pragma once
// The gauntlet's vocabulary. Member names are also the words of the design documents and of
// the server's replies, so they are matched exactly, case included.

#include "src/foundation/ZVEnum.h"

ZV_ENUM(GauntletNodeType, int, stage = 0, boss_stage = 1, soft_currency_merchant = 2, hard_currency_merchant = 3,
        tavern = 4, vault = 5)

ZV_ENUM(GauntletStageEffectType, int, None = 0, FloorIsLava = 1, TotemTerror = 2, ManaBurn = 3, ThornyEnemies = 4,
        Boneyard = 5)

/// How a reshuffle is paid; the server's words are GauntletModel::GetServerStringFromPurchaseType's.
ZV_ENUM(GauntletPurchaseType, int, Ad = 0, HardCurrency = 1)

ZV_ENUM(GauntletMerchantPerk, int, PotionOfStrength = 0, PotionOfToughness = 1, PotionOfAccuracy = 2,
        PotionOfMana = 3, PotionOfReadiness = 4, PotionOfStamina = 5, GreaterPotionOfStrength = 6,
        GreaterPotionOfToughness = 7, GreaterPotionOfAccuracy = 8, GreaterPotionOfMana = 9,
        GreaterPotionOfReadiness = 10, GreaterPotionOfStamina = 11)

/// What a potion changes; a plain and a greater potion of one kind share their type.
ZV_ENUM(GauntletMerchantPerkType, int, Strength = 0, Toughness = 1, Accuracy = 2, Mana = 3, Readiness = 4,
        Stamina = 5)

ZV_ENUM(GauntletMapObjectType, int, Background = 0, Terrain = 1, Node = 2)
