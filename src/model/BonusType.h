#pragma once
// The kinds of stat bonus. Skills, runes, effects and dungeons change a number of a hero, an
// enemy, a ball or the hero team only through a bonus of one of these kinds; the formulas
// read the totals. The numbers are those the design data and the server use.
//
// How a kind is read: a name ending in "MultAdd" is a factor (1 + total), one ending in
// "Mult" a plain factor, every other kind an added amount. Each kind's folding rule, display
// form and default come from the "BonusInfo" document (Bonuses).

#include "src/foundation/ZVEnum.h"

ZV_ENUM(BonusType, int, None = 0, AbsorbDamageMult = 1, AimerLengthBase = 2, AimerLengthMult = 3, ArmourBase = 4,
        ArmourMult = 5, AuraDamage = 6, BallDamageMult = 7, BlockChance = 8, BlockRate = 9, CritChance = 10,
        CritRate = 11, CritRateMult = 12, DamageBase = 13, DamageMult = 14, DamageTakenMult = 15,
        AimerDispersion = 16, AimerDispersionMult = 17, DungeonMult = 18, Durability = 19, DurabilityMult = 20,
        EvasionBase = 21, EvasionMult = 22, ExtraStep = 23, HPBase = 24, HPMult = 25, LaunchDelayMult = 26,
        LaunchWidth = 27, LaunchWidthMult = 28, LaunchSpeedMult = 29, ManaCost = 30, MaxUses = 31,
        PlayerDamageReduction = 32, PowerUpAdd = 33, PowerUpMult = 34, RowsToSpawn = 35, SkillDamage = 36,
        SkillDamageMult = 37, SkillHeal = 38, SkillHealMult = 39, SkillMovement = 40, StartingBalls = 41,
        StartingBallsMult = 42, BallDamageMultAdd = 43, CritRateMultAdd = 44, DamageMultAdd = 45,
        DamageTakenMultAdd = 46, HPMultAdd = 47, PowerUpMultAdd = 48, SkillDamageMultAdd = 49,
        SkillHealMultAdd = 50, RootChance = 51)
