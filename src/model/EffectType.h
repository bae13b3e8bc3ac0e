#pragma once
// The kinds of battle effects, by the numbers that design data and saves store. Design data
// names a kind by its member name; every effect reports exactly one kind.

#include "src/foundation/ZVEnum.h"

ZV_ENUM(EffectType, int, None = 0, AbsorbDamage = 1, AimerEffect = 2, AimerStyle = 3, BallBuff = 4,
        BallIgnoreShield = 5, Boost = 6, Buff = 7, Comet = 8, DamageOverTime = 9, DamageSpreadOnKill = 10,
        DebuffPrevention = 11, DeflectRangedAttacks = 12, Dispersion = 13, DodgeRangedAttacks = 14,
        EnemyDamageTakenIncrease = 15, EnragedOld = 16, Enraged = 17, ExplosiveBall = 18, FeyPortal = 19,
        GauntletManaBurn = 20, GauntletThornyEnemies = 21, GroundingTotem = 22, GuidedShot = 23, HealOverTime = 24,
        HuntersMark = 25, IgnoreShield = 26, Intangible = 27, LavaField = 28, LightningConductor = 29,
        LightningTotem = 30, LivingBomb = 31, ManaRegen = 32, MiningRay = 33, OnHitEffect = 34, PiercingShot = 35,
        Plague = 36, PreventDoTDeath = 37, PreventDeath = 38, RowsToSpawn = 39, RefundMana = 40, Resurrect = 41,
        ReturnDamage = 42, ShareDamage = 43, ShotEffect = 44, Shrapnel = 45, SplitShot = 46, SplitShotBall = 47,
        ShieldRemove = 48, StompTotem = 49, Submerge = 50, Taunted = 51, Taunting = 52, WindFuryTotem = 53,
        ArcherAcid = 54, Acid = 55, Burn = 56, ArcherChilled = 57, Chilled = 58, MoltenBurn = 59,
        EnemyPushback = 60, HeroAimerDisable = 61, Poison = 62, Stun = 63, Silence = 64, Root = 65, Pain = 66,
        Sleep = 67)
