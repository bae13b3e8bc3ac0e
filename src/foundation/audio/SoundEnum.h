#pragma once
// The names of every sound effect and music piece. A sound's clip is the resource
// "Audio/Sounds/" followed by its name; a piece's clips lie under "Audio/Music/". The numbers
// are part of the data (design documents name sounds by value), so members are only appended.

#include "src/foundation/ZVEnum.h"

// clang-format off
ZV_ENUM(SoundEnum, int,
        None, AbsorberHit, ActiveSkillAimerLength, ActiveSkillAssassinateDoubleRing, ActiveSkillAssassinateImpact, ActiveSkillAssassinateSingleRing,
        ActiveSkillAoeDamageMeteorExplosion, ActiveSkillAoeDamageMeteorRumble, ActiveSkillBarrageShoot, ActiveSkillBloom, ActiveSkillBountyArrowDestruct, ActiveSkillBountyArrowHit,
        ActiveSkillBountyArrowShoot, ActiveSkillChainLightningImpact, ActiveSkillChainLightningSizzle, ActiveSkillDwarvenAlePickup, ActiveSkillDwarvenAleSpawn, ActiveSkillExplosiveBalls,
        ActiveSkillFeyPortal, ActiveSkillGambleActivate, ActiveSkillGambleClunk, ActiveSkillGambleSpin, ActiveSkillGambleResultWin, ActiveSkillGambleResultLoss,
        ActiveSkillGambleResultJackpot, ActiveSkillGraveyard, ActiveSkillHealImpact, ActiveSkillHeightenedSenses, ActiveSkillHibernateCast, ActiveSkillHibernateWakeUp,
        ActiveSkillHurricaneWhoosh, ActiveSkillLightningConductorLoop, ActiveSkillLightningConductorCharge, ActiveSkillMasterMixerIngredientAdded, ActiveSkillMasterMixerIngredientCollected, ActiveSkillMasterMixerIngredientCollectedWind,
        ActiveSkillMasterMixerSkillUsed, ActiveSkillMasterMixerSkillComplete, ActiveSkillMend, ActiveSkillMiningChargeFalls, ActiveSkillMiningRayCharge, ActiveSkillMoltenRainCooldownReduction,
        ActiveSkillMoltenRainSpawn, ActiveSkillMoltenRainImpact, ActiveSkillMoltenRainImpactIndividual, ActiveSkillMoltenRainIgnite, ActiveSkillMoltenRainFalling, ActiveSkillMoltenRainBonusProjectileImpact,
        ActiveSkillMoltenRainBonusProjectileLaunch, ActiveSkillPlague, ActiveSkillPopStartup, ActiveSkillPopExplosion, ActiveSkillPushback, ActiveSkillOreMineActivate,
        ActiveSkillOreMineAbsorb, ActiveSkillResurrect, ActiveSkillReversePolarityActivate, ActiveSkillReversePolarityReflect, ActiveSkillScatterBotExpire, ActiveSkillScatterBotFire,
        ActiveSkillScatterBotSpawn, ActiveSkillSilenceChargeUp, ActiveSkillSilenceImpact, ActiveSkillSoulFlareLaunch, ActiveSkillSoulFlareImpact, ActiveSkillSpellShield,
        ActiveSkillSpiritLinkChargeUp, ActiveSkillSpiritLinkImpact, ActiveSkillSqueeze, ActiveSkillStompWhoosh, ActiveSkillStompTotemSpawn, ActiveSkillTidalWaveEnemyEnter,
        ActiveSkillTidalWaveSpawn, ActiveSkillTidalWaveSplashes, ActiveSkillTotemBatChirp, ActiveSkillTotemBirdCall, ActiveSkillTrickShotEnd, ActiveSkillTrickShotHit,
        ActiveSkillWeaponReplicator, ActiveSkillWindFuryTotemHit, ActiveSkillWindFuryTotemSpawn, AttackReady, BallActivate, BallDeactivate,
        BallDurabilityDone, BallFiring, BallHit, BallHitCrit, BallReturned, BomberExplosion,
        BossBlows, BossEnters, BossHitsBottom, BossInhale, BossRoars, BossTurtleFire,
        BossTurtleImpactLight, BossTurtleImpactHeavy, BossTurtleInvulnerable, BossTurtleReload, BossTurtleStomp, BossTurtleWeakPointDestroyedAll,
        BossTurtleWeakPointDestroyedHeavy, BossTurtleWeakPointDestroyedLight, BruinAwe, BruinConcerned1, BruinConcerned2, BruinConfident1,
        BruinConfident2, BruinPuzzled1, BruinPuzzled2, BruinScowl, BruinShout, BuffEffect,
        ChestEnters, CoinPickup, UpgradeHero, FlyingItems, ChestOpen, CraftRune,
        DamageAOE, DamageRows, DeflectHit, DropArrow, EggBreak, EggCrack,
        EmiliaCalm1, EmiliaCalm2, EmiliaCalm3, EmiliaCalm4, EmiliaConcerned1, EmiliaConcerned2,
        EmiliaConcerned3, EmiliaFlameOn1, EmiliaFlameOn2, EmiliaFlameOn3, EmiliaHopeful1, EmiliaHopeful2,
        EmiliaHopeful3, EmiliaHurt1, EmiliaHurt2, EmiliaHurt3, EmiliaPuzzled1, EmiliaPuzzled2,
        EmiliaPuzzled3, EmiliaPuzzled4, EmiliaRegal1, EmiliaRegal2, EmiliaSmirk1, EmiliaSmirk2,
        EmiliaSmirk3, EmiliaStern1, EmiliaStern2, EmiliaStern3, EnemiesMoveDown, EnemyDeath,
        EnemyDeathBoss, EnemyDeathTarget, EnemySkillDrawBow, EnemySkillFireArrow, EquipRune, EssenceDrainTotemSilence,
        FailureTheme, Galloping, GateOpening, GateShaking, GhostAppears, Heal,
        HeroCardsAppear, HeroCardsReveal, HeroDamage1, HeroDamage2, HeroDamage3, HeroDamage4,
        HeroDeath, HeroHit1, HeroHit2, HeroHit3, HeroHit4, HeroHit5,
        HeroHit6, HeroHit7, HeroSkillAttack1, HeroSkillAttack2, HeroSkillActivate, HeroUnlock,
        IceBlocksDropped, LeaderSkillHumanActivate, LevelUp, LinkEnemy, MagicCasterProjectileFire, MagicCasterProjectileImpact,
        ThiefSpawnPowerUp, ThiefSteal, MetaToCoreTransitionOpen, MetaToCoreTransitionClose, NecromancerSummon, NecromancerIncantation,
        OgreBoxBreak, PassiveSkillBasicTrigger, PassiveSkillSoulStealFlying, PassiveSkillSoulStealImpact, PassiveSkillCloneError, PassiveSkillFieryFalloutImpact,
        PassiveSkillFieryFalloutLaunch, PassiveSkillFieryFalloutSpellBuff, PlayerTurnStart, PowerUpCollect, PowerUpLaserDamage, PowerUpRandomAngle,
        ProjectileFire, PullAndTaunt, RazorWind, RetireTheme, RobotFootsteps, RoyalNecroAngry1,
        RoyalNecroAngry2, RoyalNecroConfused, RoyalNecroHappy1, RoyalNecroHappy2, RoyalNecroHurt1, RoyalNecroHurt2,
        RoyalNecroHurt3, RoyalNecroScared1, RoyalNecroScared2, RoyalNecroScared3, ScoreUp, ShieldHit1,
        ShieldHit2, SingleBallFire, SkullBash, SpawnerJump, Split, Star1,
        Star2, Star3, StingGateOpen, Swipe, TapButton1, TapButton2,
        TauntAll, Teleport, TootsHappy1, TootsHappy2, TootsNormal1, TootsNormal2,
        TootsSad1, TootsSurprised1, TransformAbilityProjectile, TutorialSnapToPosition, TutorialSpawnEnemyRow, TutorialSuccessfulShot,
        VictoryTheme, WallHit, Whoosh)
// clang-format on

ZV_ENUM(MusicEnum, int, None = 0, BossMusic = 1, CoreGameMusic = 2, MetaGameMusic = 3, RewardScreen = 4,
        TutorialMusic = 5, TowerMusic = 6)
