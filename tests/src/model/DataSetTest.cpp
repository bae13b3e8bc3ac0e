// The built-in design data set of data/Documents, loaded as the game loads it, and the
// references between its documents.
//
// BuiltInDataSet loads every document once for the whole suite and records what the loading
// logged. To cover a new document: load it in BuiltInDataSet::Load (its problems are caught
// with the others), then add a TEST_F(DataSetTest, ...) for its own rules and references.
// The lists of known battle classes below are the closed set the design data may name until
// the battle classes themselves exist.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/foundation/GameModel.h"
#include "src/foundation/InfoDoc.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/EnemyModel.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroSkillStaticData.h"
#include "src/model/HeroStaticData.h"
#include "src/model/PowerUpModel.h"
#include "src/model/TerrainModel.h"
#include "tests/support/LogCapture.h"

namespace {

using SV = ServerVarsModel;
using Names = std::set<std::string, std::less<>>;

// ---------------------------------------------------------------------------------------
// Known battle classes and the parameter keys they read

/// Keys every active skill reads through its base.
const Names kActiveSkillBaseKeys = {"Cooldown", "InitialCooldown", "MaxUses", "HealthCost", "ManaCost"};

/// The parameter keys that buff effects turn into stat bonuses.
const Names kBonusKeys = {"AimerDispersion", "AimerDispersionMult", "AimerLengthMult", "BallBonusMult",
                          "BallDamageMult", "BallDamageMultAdd", "CritChance", "CritRate", "CritRateMult",
                          "CritRateMultAdd", "DamageTakenMultAdd", "DamageMult", "DamageMultAdd", "Durability",
                          "DurabilityMult", "HPMult", "LaunchDelayMult", "LaunchSpeedMult", "LaunchWidth",
                          "LaunchWidthMult", "MaxUsesAdd", "PowerUpAdd", "PowerUpMult", "PowerUpMultAdd",
                          "RowsToSpawn"};

// Takes the first set by value, so the shared constant passed in stays unchanged, and keys present
// in both sets are kept once. Joining {"Duration"} with the 25 bonus keys gives 26. The tables
// below call this while the program's globals are being initialised, in the order they are
// written, so any set handed to it must be defined above its use.
Names Join(Names a, const Names& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Shared by the five totem skills of the table below. It is the union of what they may name, so a
// key that suits one totem is accepted for the other four as well.
const Names kTotemKeys = {"AreaX", "AreaY", "ActivationCount", "ChargeCount", "ProjectileCount", "TargetCount",
                          "Duration", "BaseDamageMult", "DamageMult", "GrowthRate", "DamageTakenMult", "HPMult"};
// Shared by the mining charge, magic satchel and trap satchel skills, again as one union for the
// three.
const Names kSatchelKeys = {"SpawnObjectExplosive", "BaseDamageMult", "DamageMult", "GrowthRate",
                            "SecondaryDamageMult", "Amount", "DamageMultBonus", "DamageTakenMult", "Distance"};

// Maps an active skill class to the parameter keys of its own. The five base keys above are
// accepted in addition by the skill test and need no entry here, though a class may repeat one, as
// ActiveSkillEssenceTransfer does with HealthCost. An empty set, as for ActiveSkillSnakeOilPotion,
// means that the base keys are all the class may be given. A new skill class in the design data
// needs a row here or EverySkillIsAKnownClassWithAllItsLevels stops at it.
const std::map<std::string, Names, std::less<>> kActiveSkills = {
    {"ActiveSkillTaunt", {"Duration", "Amount", "HealMult", "Target"}},
    {"ActiveSkillArmouredTaunt", {"Duration", "ArmourBase"}},
    {"ActiveSkillPullAndTaunt", {"DamageReductionMult", "Duration"}},
    {"ActiveSkillAimerLength", Join({"Duration", "Style"}, kBonusKeys)},
    {"ActiveSkillExplosiveBall", {"Duration", "BaseDamageMult", "AreaX", "AreaY"}},
    {"ActiveSkillExplosiveFirstBall", {"BaseDamageMult", "AreaX", "AreaY", "DamageMult", "Range", "Chance"}},
    {"ActiveSkillFeyPortal", {"Duration", "BallDamageMult", "DamageTakenPermanent", "BaseDamageMult", "DamageMult",
                              "GrowthRate"}},
    {"ActiveSkillSplitShot", {"SplitBallCount", "SplitBallCountMult", "Duration", "BaseDamageMult", "DamageMult",
                              "GrowthRate", "AreaX", "AreaY"}},
    {"ActiveSkillWeaponReplicator", Join({"Duration"}, kBonusKeys)},
    {"ActiveSkillPiercingShot", {"Duration", "DurabilityLossMult", "DamageMultBonusTotal"}},
    {"ActiveSkillAoeDamage", {"AreaX", "AreaY", "DamageMult", "TargetCount", "BaseDamageMult", "GrowthRate"}},
    {"ActiveSkillFireball", {"DamageMult", "TargetCount", "BaseDamageMult", "GrowthRate"}},
    {"ActiveSkillQuake", {"Duration", "DamageMult", "AreaSize", "TargetCount"}},
    {"ActiveSkillChainLightning", {"TargetCount", "BonusHitTags", "HitUniqueOnce", "DamageMult", "BaseDamageMult",
                                   "GrowthRate"}},
    {"ActiveSkillPercentMaxHPDamageChain", {"TargetCount", "Range", "PercentageHpDamageMult"}},
    {"ActiveSkillLightningConductor", {"DamageMult", "Duration", "TargetCount", "BaseDamageMult", "GrowthRate"}},
    {"ActiveSkillPlague", {"DamageMult", "Duration", "SpreadCount", "TargetCount", "BaseDamageMult", "GrowthRate"}},
    {"ActiveSkillPoison", {"BaseDamageMult", "GrowthRate", "PoisonMain", "PoisonOthers", "Tier2PoisonLevel",
                           "Tier3PoisonLevel", "Duration", "TargetCount"}},
    {"ActiveSkillDeathCurse", {"DamageMult", "Duration", "DestroyDamageMult", "AreaX", "AreaY", "BaseDamageMult",
                               "GrowthRate"}},
    {"ActiveSkillAssassinate",
     {"DamageMult", "DamageMultBonus", "IsolationDamageMult", "BaseDamageMult", "GrowthRate"}},
    {"ActiveSkillBarrage", {"DamageMult", "Columns", "WaveCount", "BaseDamageMult", "GrowthRate"}},
    {"ActiveSkillBounty", {"DamageMult", "TargetCount", "Duration", "DamageMax", "DamageMultBonus", "BaseDamageMult",
                           "GrowthRate"}},
    {"ActiveSkillPushback", {"Columns", "Rows", "DamageTakenMult", "Duration"}},
    {"ActiveSkillGamble", {"ActivationCount", "Duration", "BuffDamageMult"}},
    {"ActiveSkillSpellShield", {"TargetCount", "ShieldMult", "MaxShieldMult", "BonusType", "Amount"}},
    {"ActiveSkillMirrorShield", {"TargetCount", "Duration", "DamageReductionMult", "BaseDamageMult", "DamageMult"}},
    {"ActiveSkillSpiritLink", {"TargetCount", "Duration", "DamageTakenMult", "MaxStacks"}},
    {"ActiveSkillEssenceTransfer",
     {"HealthCost", "BaseHealMult", "HealMult", "TargetCount", "DamageReductionMult", "Duration"}},
    {"ActiveSkillHeightenedSenses", {"TargetCount", "ActivationChance", "BuffDamageMult", "Duration"}},
    {"ActiveSkillMirrorShield", {"GrowthRate", "BaseDamageMult", "DamageMult", "DamageReductionMult", "TargetCount",
                                 "Duration"}},
    {"ActiveSkillHealAllHOT", {"BaseHealMult", "HealMult", "GrowthRate", "Duration"}},
    {"ActiveSkillMultiTargetHealAndCleanse", {"BaseHealMult", "HealMult", "SecondaryHealMult", "GrowthRate"}},
    {"ActiveSkillResurrect", {"HealMult", "HPMult"}},
    {"ActiveSkillHeightenedSenses", {"ActivationChance", "BuffDamageMult", "Duration", "TargetCount"}},
    {"ActiveSkillTotem", kTotemKeys},
    {"ActiveSkillEssenceDrain", kTotemKeys},
    {"ActiveSkillGroundingTotem", kTotemKeys},
    {"ActiveSkillStompTotem", kTotemKeys},
    {"ActiveSkillWindFuryTotem", kTotemKeys},
    {"ActiveSkillMiningCharge", kSatchelKeys},
    {"ActiveSkillMagicSatchel", kSatchelKeys},
    {"ActiveSkillTrapSatchel", kSatchelKeys},
    {"ActiveSkillIronDwarf", {"DamageReductionMult", "HPMult", "Duration", "SpawnObjectExplosive", "BaseDamageMult",
                              "DamageMult", "GrowthRate"}},
    {"ActiveSkillScatterBot", {"SpawnObjectBot", "ChargeCount", "Duration", "BuffDamageMult", "GrowthRate"}},
    {"ActiveSkillOreMine", {"Duration", "CollectedBalls", "ActivationCount", "BallBonus", "CooldownReduction",
                            "BaseDamageMult", "DamageMult", "GrowthRate"}},
    {"ActiveSkillGraveyard", {"HealthCost", "Duration", "BuffDamageMult", "DamageTakenMult", "AreaX", "AreaY"}},
    {"ActiveSkillCelestialPotion", Join({"BuffDuration"}, kBonusKeys)},
    {"ActiveSkillCleansePotion", {"BaseHealMult", "HealMult", "GrowthRate", "BuffDuration"}},
    {"ActiveSkillCooldownPotion", {"Amount"}},
    {"ActiveSkillDamagePotion", Join({"BuffDuration", "EffectDescription"}, kBonusKeys)},
    {"ActiveSkillHealingPotion", {"BaseHealMult", "HealMult", "GrowthRate"}},
    {"ActiveSkillPowerUpPotion", Join({"BuffDuration", "EffectDescription"}, kBonusKeys)},
    {"ActiveSkillSnakeOilPotion", {}},
    {"ActiveSkillDwarvenAle", {"BaseHealMult", "HealMult", "GrowthRate", "BuffDamageMult", "DamageMax", "Duration",
                               "SpawnObjectCask"}},
    // the board-moving skills of the assignable slot
    {"ActiveSkillHurricane", {"Rows"}},
    {"ActiveSkillShockwave", {"TargetCount", "Rows", "DamageTakenMultAdd", "Duration"}},
    {"ActiveSkillToss", {"TargetCount", "DamageTakenMult", "Duration"}},
    {"ActiveSkillSqueeze", {"Rows", "DamageTakenMult", "Duration", "BaseDamageMult", "DamageMult", "GrowthRate"}},
    {"ActiveSkillReversePolarity", {"AreaX", "Duration", "Durability", "ActivationChance"}},
    {"ActiveSkillHibernate", {"Duration", "BaseHealMult", "HealMult", "SecondaryHealMult", "GrowthRate", "TargetCount"}},
    {"ActiveSkillFortify", {"BaseDamageMult", "DestroyDamageMult", "GrowthRate", "DamageReductionMult", "DamageMax"}},
    {"ActiveSkillMasterMixer", {"ChargeCount", "ManaRecover", "BaseHealMult", "HealMult", "GrowthRate", "Duration",
                                "BuffDamageMult"}},
    {"ActiveSkillBloom", {"TargetCount", "ManaRecover", "Duration", "HPMult"}},
    // the beam, the silences, the souls and the point-blank strikes
    {"ActiveSkillMiningRay", {"BaseDamageMult", "DamageMult", "GrowthRate", "Duration", "ActivationCount",
                              "BuffDamageMult", "DamageMax"}},
    {"ActiveSkillScream", {"Duration", "DamageTakenMult"}},
    {"ActiveSkillSilence", {"Duration", "TargetCount"}},
    {"ActiveSkillSoulFlare", {"Distance", "BaseDamageMult", "DamageMult", "GrowthRate", "DamageMultBonus"}},
    {"ActiveSkillPointBlankShot", {"Columns", "Rows", "WaveCount", "BaseDamageMult", "DamageMult", "GrowthRate",
                                   "FalloffMult", "FalloffMin", "FalloffRange", "Pushback"}},
    {"ActiveSkillPop", {"BaseDamageMult", "DestroyDamageMult", "GrowthRate", "TargetCount", "ManaRecover"}},
    // the weaving arrow and the wave
    {"ActiveSkillTrickShot", {"TargetCount", "SpreadCount", "BaseDamageMult", "DamageMult", "DamageMultBonus", "GrowthRate"}},
    {"ActiveSkillTidalWave", {"Distance", "Duration", "BaseDamageMult", "DamageMult", "DamageMultBonus", "GrowthRate"}},
    {"ActiveSkillMoltenRain", {"AreaX", "AreaY", "TargetCount", "Duration", "BaseDamageMult", "DamageMult", "GrowthRate",
                               "SecondaryDamageMult", "DamageMultBonus", "ProjectileCount", "SpreadCount",
                               "CooldownReduction"}},
};

// The pair used by the seven StatBuff classes below. The value under BonusType is checked
// separately, against the rows of the "BonusInfo" table.
const Names kStatBuffKeys = {"BonusType", "Amount"};
// Unlike active skills, passive skills get no base keys added by the skill test. A passive class
// that reads Cooldown or InitialCooldown must therefore list it here itself, as
// PassiveSkillHuntersMark and PassiveSkillTorrentialTerrain do.
const std::map<std::string, Names, std::less<>> kPassiveSkills = {
    {"PassiveSkillBuff", kBonusKeys},
    {"PassiveSkillDurability", kBonusKeys},
    {"PassiveSkillAccuracy", kBonusKeys},
    {"PassiveSkillBallFrenzy", kBonusKeys},
    {"PassiveSkillRecklessDamage", kBonusKeys},
    {"PassiveSkillPrecisionStrike", kBonusKeys},
    {"PassiveSkillMaxUses", kBonusKeys},
    {"PassiveSkillHPMult", kBonusKeys},
    {"PassiveSkillDurabilityMult", kBonusKeys},
    {"PassiveSkillCritChance", kBonusKeys},
    {"PassiveSkillCritRate", kBonusKeys},
    {"PassiveSkillAimerLengthAndDamageOnKill", {"AimerLength", "ActivateChance", "DamageMult"}},
    {"PassiveSkillBallKillCrossDamage", {"DamageIncrease", "DamageMult"}},
    {"PassiveSkillStatBuff", kStatBuffKeys},
    {"PassiveSkillStatBuffBlockChance", kStatBuffKeys},
    {"PassiveSkillStatBuffBlockRate", kStatBuffKeys},
    {"PassiveSkillStatBuffCritChance", kStatBuffKeys},
    {"PassiveSkillStatBuffCritRate", kStatBuffKeys},
    {"PassiveSkillStatBuffDamageBase", kStatBuffKeys},
    {"PassiveSkillStatBuffHPBase", kStatBuffKeys},
    {"PassiveSkillStacks", {"Amount", "MaxStacks"}},
    {"PassiveSkillLavaField", {"Amount", "Duration", "NumRows", "Damage", "EffectDuration"}},
    {"PassiveSkillChainLightning", {"CritActivationCount", "CollisionActivationCount", "MaxActivations", "TargetCount",
                                    "BaseDamageMult", "DamageMult", "GrowthRate"}},
    {"PassiveSkillThorn", {"DamageReflect", "DamageMultReduction"}},
    {"PassiveSkillThickFur", {"DamageReductionMult", "Duration"}},
    {"PassiveSkillQueenOfPain", {"HealMult"}},
    {"PassiveSkillVengefulSpirit", {"HealthThreshold", "CooldownReduction"}},
    {"PassiveSkillManaSurge", {"BuffDamageMult", "BallBonus", "Duration", "MaxStacks"}},
    {"PassiveSkillNoMoveBonus", {"Amount", "MaxStacks"}},
    {"PassiveSkillSpellChain", {"ActivationCount", "BonusType", "Amount", "Duration"}},
    {"PassiveSkillTeamCriticalBuff", {"CritChance", "CritRate"}},
    {"PassiveSkillComet", {"Duration", "TargetCount", "AreaX", "AreaY", "BaseDamageMult", "DamageMult", "GrowthRate"}},
    {"PassiveSkillHuntersMark", {"Cooldown", "TargetCount", "Duration", "BaseDamageMult", "DamageMax", "DamageMultBonus",
                                 "GrowthRate"}},
    {"PassiveSkillLivingBomb", {"HealthThreshold", "Duration", "Columns", "Rows", "BaseDamageMult", "DamageMult",
                                "GrowthRate"}},
    {"PassiveSkillLightningConductor", {"Duration", "BaseDamageMult", "DamageMult", "GrowthRate", "TargetCount"}},
    {"PassiveSkillSoulSteal", {"HealMult", "BuffDamageMult", "MaxStacks"}},
    {"PassiveSkillShrapnel", {"BaseDamageMult", "DamageMult", "GrowthRate", "AreaX", "AreaY", "WoodPawnDmgMult",
                              "RockPawnDmgMult", "SteelPawnDmgMult"}},
    {"PassiveSkillStun", {"Chance", "ExtendChance", "Duration"}},
    {"PassiveSkillMinerEnhancement", {"Amount"}},
    {"PassiveSkillChainReaction", {"CooldownReduction", "BonusType", "Amount", "MaxStacks"}},
    {"PassiveSkillDestructiveForce", {"ActivationCount", "BonusType", "Amount", "MaxStacks"}},
    {"PassiveSkillElfBounce", {"ActivationCount", "BonusType", "Amount", "Duration"}},
    {"PassiveSkillAbsorbDamage", {"DamageMultAbsorbed", "HPMult"}},
    {"PassiveSkillBlindRage", {"HealthThreshold", "CooldownReduction"}},
    {"PassiveSkillBadLuck", {"ActivationChance", "DamageReductionMult", "Duration"}},
    {"PassiveSkillBonusFromSkillUse", {"BonusType", "Amount", "MaxStacks"}},
    {"PassiveSkillBonusRows", Join(kBonusKeys, {"Duration"})},
    {"PassiveSkillActionBarReductionChance", {"Chance", "Amount", "Triggers"}},
    {"PassiveSkillEnemyMovementPenalty", {"BaseDamageMult", "DamageMult", "GrowthRate", "DisplacementMult",
                                          "DisplacementMax"}},
    {"PassiveSkillFieryFallout", {"BaseDamageMult", "DamageMult", "GrowthRate", "TargetCount", "ActivationChance",
                                  "SpreadCount", "MaxBounces"}},
    {"PassiveSkillGrasp", {"AimerLength", "ActivateChance", "Duration"}},
    {"PassiveSkillKickbacks", {"ActivationChance"}},
    {"PassiveSkillRedirectAttack", {"Chance", "DamageReduction", "Charges", "HealMult"}},
    {"PassiveSkillWizardsGuard", {"DamageReductionMult", "Duration"}},
    {"PassiveSkillTauntChanceOnKill", {"ActivateChance", "HPMult", "Duration"}},
    {"PassiveSkillSpellShield", {"ShieldMult", "MaxShieldMult", "Amount"}},
    {"PassiveSkillUndyingResolve", {"HealthThreshold", "BaseHealMult", "HealMult", "GrowthRate"}},
    {"PassiveSkillWeakenedSpirit", {"ActivationCount", "HealthThreshold", "BaseHealMult", "HealMult", "GrowthRate"}},
    {"PassiveSkillRepair", {"HealMult", "ActivateChance"}},
    {"PassiveSkillPurePotions", {"Cooldown", "ActivationCount", "BallBonus", "Duration", "CooldownReduction"}},
    {"PassiveSkillClearPath", {"Rows", "ActivationCount", "BonusType", "Amount"}},
    {"PassiveSkillEasyPrey", {"ActivationCount", "BonusType", "Amount"}},
    {"PassiveSkillCriticalMass", {"DamageMult", "CritChance"}},
    {"PassiveSkillDwarvenDefender", {"BlockChance", "HealthThreshold"}},
    {"PassiveSkillDeflect", {"ActivationChance", "Duration", "DamageReductionMult"}},
    {"PassiveSkillCritBounce", {"CritChance", "CritChanceMax"}},
    {"PassiveSkillEnchantedFocus", {"BonusType", "Amount", "MaxStacks"}},
    {"PassiveSkillEvadeChanceAndDamage", {"EvadeChance", "DamageMult"}},
    {"PassiveSkillFirstContact", {"EvadeChance", "ActivateChance", "Duration"}},
    {"PassiveSkillIceShards", {"BonusType", "Amount", "Duration"}},
    {"PassiveSkillManaOverflow", {"ActivationCount", "BonusType", "Amount", "BaseHealMult", "HealMult", "GrowthRate",
                                  "IsPermanent"}},
    {"PassiveSkillLuckyQuiver", {"ActivationChance"}},
    {"PassiveSkillCloneError", {"AreaX", "TargetCount", "BaseDamageMult", "DamageMult", "GrowthRate"}},
    {"PassiveSkillDamageOnHit", {"FlatDamage", "FlatHeal", "EnemyDamageSustainedMult", "EffectDuration"}},
    {"PassiveSkillDebuffOnKillAndEvade", {"EvadeChance", "DebuffChance", "DamageMultReduction", "Duration"}},
    {"PassiveSkillDifficultTerrain", {"BaseDamageMult", "DamageMult", "GrowthRate"}},
    {"PassiveSkillHiddenGems", {"ActivationChance", "Duration", "HPMult"}},
    {"PassiveSkillFortifySpirits", {"ActivationCount", "SpawnObjectExplosive", "BaseDamageMult", "DamageMult",
                                    "GrowthRate"}},
    {"PassiveSkillLaserPowerUpDrop", {"Chance", "DamageMult", "OnDeath", "SpreadToColumn"}},
    {"PassiveSkillLightningBlade", {"ActivationCount", "MaxStacks", "Duration", "DamageMult"}},
    {"PassiveSkillSapper", {"Cooldown", "SpawnObjectExplosive", "BaseDamageMult", "DamageMult", "GrowthRate"}},
    {"PassiveSkillTorrentialTerrain", {"InitialCooldown", "Cooldown", "AreaX", "AreaY", "Duration", "BaseDamageMult",
                                       "DamageMult", "GrowthRate", "SpawnObjectExplosive"}},
    {"PassiveSkillRecycle", {"ActivationCount", "MaxStacks", "Duration"}},
    {"PassiveSkillSpawnTotem",
     {"SpawnedEnemies", "SpawnCount", "MinRowOffset", "MaxRowOffset", "MinColOffset", "MaxColOffset",
      "UseExpandedSearch"}},
    {"PassiveSkillSpawnLightningTotem",
     {"SpawnedEnemies", "SpawnCount", "MinRowOffset", "MaxRowOffset", "MinColOffset", "MaxColOffset",
      "UseExpandedSearch"}},
    {"PassiveSkillSpawnLightningTotemCrate",
     {"SpawnedEnemies", "SpawnCount", "MinRowOffset", "MaxRowOffset", "MinColOffset", "MaxColOffset",
      "UseExpandedSearch"}},
    {"PassiveSkillSpawnStompTotem",
     {"SpawnedEnemies", "SpawnCount", "MinRowOffset", "MaxRowOffset", "MinColOffset", "MaxColOffset",
      "UseExpandedSearch"}},
    {"PassiveSkillSpawnStompTotemCrate",
     {"SpawnedEnemies", "SpawnCount", "MinRowOffset", "MaxRowOffset", "MinColOffset", "MaxColOffset",
      "UseExpandedSearch"}},
    {"PassiveSkillSpawnWindFuryTotem",
     {"SpawnedEnemies", "SpawnCount", "MinRowOffset", "MaxRowOffset", "MinColOffset", "MaxColOffset",
      "UseExpandedSearch"}},
    {"PassiveSkillSpawnWindFuryTotemCrate",
     {"SpawnedEnemies", "SpawnCount", "MinRowOffset", "MaxRowOffset", "MinColOffset", "MaxColOffset",
      "UseExpandedSearch"}},
    {"PassiveSkillSpawnGroundingTotem",
     {"SpawnedEnemies", "SpawnCount", "MinRowOffset", "MaxRowOffset", "MinColOffset", "MaxColOffset",
      "UseExpandedSearch"}},
    {"PassiveSkillSpawnGroundingTotemCrate",
     {"SpawnedEnemies", "SpawnCount", "MinRowOffset", "MaxRowOffset", "MinColOffset", "MaxColOffset",
      "UseExpandedSearch"}},
};

// KnownKeys falls back to this table for a skill type that is neither active nor passive, so a
// skill of type None is looked up here as well and is reported as unknown unless its class name
// matches.
const std::map<std::string, Names, std::less<>> kLeaderSkills = {
    {"LeaderSkillHuman", {"BonusType", "Amount", "BuffDamageMult", "ActivationChance"}},
};

/// Keys every enemy ability reads through its bases (the ability and the attack).
const Names kAbilityBaseKeys = {"Cooldown", "InitialCooldown", "Duration", "Range", "MinRange", "DamageMult",
                                "DestroyAfterAttack", "FakeAttackAnimation"};
// Used by both teleport abilities, the one bound on its own and the one for spawning, so a key
// added here is accepted for both.
const Names kTeleportKeys = {"Enabled", "MinRow", "MaxRow", "MinCol", "MaxCol", "UseOptimalPosition", "RatingBonus"};
// Used by SculptorActionAbility and, joined with its own keys, by CrateDeathAbility.
// SpawnedEnemies holds the enemy lists that CollectEnemyIds walks, so the ids in it are checked as
// well as the key.
const Names kSpawnComponentKeys = {"SpawnCount", "MinRowOffset", "MaxRowOffset", "MinColOffset", "MaxColOffset",
                                   "RangeDown", "RangeUp", "RangeLeft", "RangeRight", "SpawnWhenDead",
                                   "UseExpandedSearch", "SpawnedEnemies"};
// The common part of the bosses' spawning after a move. SpawnedEnemies and SpawnedCrates are the
// two holders that CollectEnemyIds searches for ids; a third holder added here would have its key
// accepted but its ids left unchecked until that function learns of it.
const Names kPostMoveKeys = {"RandomSpawnCount", "OnActionSpawnCount", "EnragedSpawnCount", "RandomSpawnMult",
                             "OnActionSpawnMult", "EnragedSpawnMult", "SpawnHealthPerTurn", "SpawnMinRow",
                             "SpawnedEnemies", "SpawnedCrates"};
// Adds the row limit and the enemy limit to the common part. LimitEnemyID and DefaultEnemy carry
// single enemy ids and so also appear in the key list of CollectEnemyIds. The set serves three
// post-move abilities and MagicCasterBossEnterAbility.
const Names kCasterPostMoveKeys = Join(kPostMoveKeys, {"SpawnMaxRow", "LimitEnemyID", "LimitEnemyCount",
                                                       "LimitEnemyCooldown", "DefaultEnemy"});
// Shared by the Damaged abilities of six bosses, so a multiplier meant for one boss passes this
// check on the other five too.
const Names kDamagedKeys = {"EnragedHealthPercentage", "BombDamageMult", "CritDamageMult", "AcidDebuffDamageTakenMult",
                            "SkillDamageMult"};
// Shared by the four abilities that add an effect to totems. Duration and DamageMult are missing
// on purpose of the split: they are in kAbilityBaseKeys, which the enemy test accepts for any
// ability.
const Names kTotemEffectKeys = {"AreaX", "AreaY", "BaseDamageMult", "DamageTakenMult", "GrowthRate", "ProjectileCount",
                                "TargetCount"};
// Taken as it is by three of the explosive death abilities and extended with Join by the magic,
// spell and trap satchels. MagicSatchelDeathAbility, for example, ends up with four keys: these
// three and Amount.
const Names kBlastKeys = {"AreaX", "AreaY", "Damage"};
// Shared by the status abilities, both those that attack and those that act on death.
// ArcticBomberActionAbility adds two chill keys, which makes five.
const Names kStatusKeys = {"StatusEffect", "DotDamageMult", "ImpactDamageMult"};
// Belongs to SplitterDeathAbility alone. The explosive, healing and spiny splitters bind that
// ability too, through kSplitter, so their split is configured under its name and not under their
// own death ability.
const Names kSplitterDeathKeys = {"LifeCount", "SplitCount", "HpMult", "RowRange", "ColRange", "UseAnyEmpty",
                                  "MoveDuration", "IntangibleMove"};

/// Every enemy ability class and the keys of its own.
const std::map<std::string, Names, std::less<>> kEnemyAbilities = {
    {"AbsorbBallAbility", {}},
    {"AbsorberActionAbility", {}},
    {"AddGroundingEffectToTotemsAbility", kTotemEffectKeys},
    {"AddLightningEffectToTotemsAbility", kTotemEffectKeys},
    {"AddStompEffectToTotemsAbility", kTotemEffectKeys},
    {"AddWindFuryEffectToTotemsAbility", kTotemEffectKeys},
    {"ArcherAttackAbility", {"NumTargets"}},
    {"BallistaAttackAbility", {"NumTargets"}},
    {"DOTArcherAttackAbility", {"NumTargets", "DotDuration", "DotDamageMult"}},
    {"PoisonArcherAttackAbility", {"NumTargets"}},
    {"StunArcherAttackAbility", {"NumTargets", "DamageTakenMultAdd"}},
    {"BottomArmourAbility", {}},
    {"BullKnightChargeAbility", {"MinColumnWidth", "MaxColumnWidth", "LandingStartRow"}},
    {"ChargeMovementAbility", {"Bypass", "AlwaysMove", "ChargeOnSpawn"}},
    {"ClumsySwordfighterAttackAbility", {}},
    {"ClumsySwordfighterHitAbility", {}},
    {"ClumsySwordfighterPathAbility", {}},
    {"CrateAttackAbility", {}},
    {"EnemyArmouredAbility", {"Bottom", "Left", "Right", "Top", "Hypotenuse"}},
    {"EnemyAuraAbility", {"Size", "AreaX", "AreaY", "DamageTakenMult", "AuraPsPath"}},
    {"EnemyDestructAttackAbility", {}},
    {"EnemyHealingAuraAbility", {"Size", "HealMult"}},
    {"EnemyMoveAuraAbility", {"Size", "AreaX", "AreaY", "ExtraSteps", "AffectNonEssentialTags"}},
    {"EnemyPathAbility", {}},
    {"EnemyPathToBelowTargetAbility", {}},
    {"EssenceDrainTotemAttackAbility", {"ChargeCount", "ActivationCount", "AreaX", "AreaY", "BaseDamageMult",
                                        "GrowthRate"}},
    {"FrontBlockerAttackAbility", {}},
    {"FrontBlockerPreHitAbility", {}},
    {"HatchlingAttackAbility", {}},
    {"HealthThiefAttackAbility", {"HealthFloor", "PowerUpCooldown"}},
    {"ManaThiefAttackAbility", {"PowerUpCooldown"}},
    {"BallThiefAttackAbility", {"PowerUpCooldown"}},
    {"CooldownThiefAttackAbility", {"PowerUpCooldown"}},
    {"HotNecromancerDamageOnHitAbility", {}},
    {"LandSpawnAbility", {"SkipSpawnAbility"}},
    {"LandSpawnAbilityTotem", {"SkipSpawnAbility"}},
    {"LayEggAbility", {"SpawnEnemyId"}},
    {"LinkInvincibleAbility", {"MaxTargets", "PreferredTag", "DamageTakenMult"}},
    {"LinkInvincibleDarkAbility", {"MaxTargets", "PreferredTag", "DamageTakenMult"}},
    {"LinkInvincibleDarkThrowAbility", {"ThrowDamageMult"}},
    {"MagicCasterAttackAbility", {"NumTargets"}},
    {"MeleeAttackAbility", {}},
    {"MeleeEffectAttackAbility", {"EffectType", "EffectMult"}},
    {"MultiBallistaAttackAbility", {}},
    {"MultiBallistaTargetingAbility", {}},
    {"NecromancerSummonAbility", {"SpawnCount", "SpawnRow", "SpawnRange", "SummonedEnemyId", "SummonOnSpawn"}},
    {"NinjaAttackAbility", {}},
    {"NinjaCounterAbility", {"AttackDelay", "MaxAttacksPerTurn", "TrackProjectile"}},
    {"OgreAngryAttackAbility", {}},
    {"OgreAngryEnterAbility", {}},
    {"PawnDestructAttackAbility", {}},
    {"PhaseAbility", {}},
    {"PikemanAttackAbility", {}},
    {"RotatingShieldAbility", {"StartingOrientation", "NumHitsToRotateShield"}},
    {"SculptorActionAbility", kSpawnComponentKeys},
    {"SmokeBombWeakAbility", {"HealthThreshold"}},
    {"SmokeBombMediumAbility", {"HealthThreshold"}},
    {"SmokeBombStrongAbility", {"HealthThreshold"}},
    {"SplitterActionAbility", {"HpMult"}},
    {"StatusDeathAttackAbility", kStatusKeys},
    {"StatusDeathPoisonAttackAbility", kStatusKeys},
    {"AcidBomberAttackAbility", kStatusKeys},
    {"ArcticBomberActionAbility", Join(kStatusKeys, {"ChilledDamageMultAdd", "ChilledRange"})},
    {"StatusDeathBurnAttackAbility", kStatusKeys},
    {"StrongHealerHealAbility", {"TargetCount", "HealMult", "IsMaxHP"}},
    {"TimeOutAbility", {}},
    {"TransformEnemyAbility", {"MinRow", "MaxRow", "EnemyLevelMult"}},
    {"WalkingBomberActionAbility", {"DamageRange"}},
    // Boss, spawn, teleport, enrage, hatch, transform and death abilities.
    {"AcidBomberAbility", {}},
    {"ArcticBomberPostDeathAbility", {}},
    {"BigBoomSatchelDeathAbility", kBlastKeys},
    {"ChargingBullBossActionAbility", {"ColumnRange", "StatusEffect", "StatusDuration", "EffectMult", "AttackPS"}},
    {"CrateDeathAbility", Join({"DeathAction", "Percentage", "CooldownReduction", "ExtraBall"}, kSpawnComponentKeys)},
    {"DepthChargeDeathAbility", kBlastKeys},
    {"EggHatchAbility", {"SpawnEnemyId"}},
    {"EnemySpawnTeleportAbility", kTeleportKeys},
    {"EnemyTeleportAbility", kTeleportKeys},
    {"EnrageAbility", {"DamageSource", "DamageReductionMult", "SpawnEnemyId", "SecondaryDamageMult", "TargetCount"}},
    {"ExplosiveSplitterDeathAbility", {}},
    {"HealingSplitterDeathAbility", {"HealMult"}},
    {"SpinySplitterDeathAbility", {}},
    {"HorizontalBomberDeathAbility", {}},
    {"VerticalBomberDeathAbility", {}},
    {"HorizontalVerticalBomberDeathAbility", {}},
    {"MagicCasterBossActionAbility", {"NumTargets", "StatusEffect", "ConsumedEnemyId", "ConsumedDamageMult"}},
    {"MagicCasterBossPostMoveAbility", kCasterPostMoveKeys},
    {"NinjaBossPostMoveAbility", kCasterPostMoveKeys},
    {"OgreBossPostMoveAbility", kCasterPostMoveKeys},
    {"SpawnerBossPostMoveAbility", kPostMoveKeys},
    {"ChargingBullBossPostMoveAbility", kPostMoveKeys},
    {"MagicSatchelDeathAbility", Join({"Amount"}, kBlastKeys)},
    {"ManaFlowerDeathAbility", {"ManaRecover"}},
    {"MiningChargeDeathAbility", kBlastKeys},
    {"NinjaBossActionAbility", {}},
    {"NinjaBossMoveAbility", {"MinJumpRowNum", "MaxJumpRowNum"}},
    {"OgreBossPreActionAbility", {"StatusEffect", "Amount", "DamageTakenMultAdd"}},
    {"OgreBossActionAbility", {}},
    {"OgreBossMoveAbility", {"MoveColumnRange", "MoveRowRange"}},
    {"PusherBossDamagedAbility", kDamagedKeys},
    {"NinjaBossDamagedAbility", kDamagedKeys},
    {"MagicCasterBossDamagedAbility", kDamagedKeys},
    {"OgreBossDamagedAbility", kDamagedKeys},
    {"SpawnerBossDamagedAbility", kDamagedKeys},
    {"ChargingBullBossDamagedAbility", kDamagedKeys},
    {"PusherBossEnterAbility", {}},
    {"SpawnerBossEnterAbility", {}},
    {"ChargingBullBossEnterAbility", {}},
    {"MagicCasterBossEnterAbility", kCasterPostMoveKeys},
    {"NinjaBossEnterAbility", {}},
    {"OgreBossEnterAbility", {}},
    {"PusherBossPushAndSpawnAbility", Join(kPostMoveKeys, {"SpawnMaxRowOffset"})},
    {"SpawnerBossActionAbility", {"MinJumpRowNum", "SpawnedEnemies"}},
    {"SpellSatchelDeathAbility", Join({"ManaRecover"}, kBlastKeys)},
    {"SplitterDeathAbility", kSplitterDeathKeys},
    {"StatusDeathPoisonAbility", kStatusKeys},
    {"StatusDeathRootAbility", kStatusKeys},
    {"StatusDeathSilenceAbility", kStatusKeys},
    {"StatusDeathStunAbility", kStatusKeys},
    {"TransformOnDeathAbility", {"EnemyToTransformTo", "CreateEnemyParameters", "TransformAnimation"}},
    {"TrapSatchelDeathAbility", Join({"DamageMultBonus", "DamageTakenMult"}, kBlastKeys)},
    {"TurtleBossAttackAbility", {"EnemyCount", "MaxEnemyCount", "SpawnEnemyID", "MissileCount", "SecondaryDamageMult"}},
    {"TurtleBossHitAbility", {"HitsPerPlug", "ActiveSkillIncrement", "DamageReductionMult"}},
    {"WalkingBomberDeathAbility", {}},
};

// Bound by three base types whose ability sets are the same. Changing this set changes what the
// design data may configure for all three.
const Names kMelee = {"MeleeAttackAbility", "EnemySpawnTeleportAbility"};
// The melee set plus path finding, for the two plain swordsmen.
const Names kSwordsman = {"MeleeAttackAbility", "EnemyPathAbility", "EnemySpawnTeleportAbility"};
// Has MeleeEffectAttackAbility in place of MeleeAttackAbility. Parameters given to a SwordsmanAcid
// under the plain attack are therefore reported as an ability it does not bind.
const Names kEffectSwordsman = {"MeleeEffectAttackAbility", "EnemyPathAbility", "EnemySpawnTeleportAbility"};
// The common set of the three necromancers; HotNecromancer joins two more abilities to it.
const Names kNecromancer = {"EnemySpawnTeleportAbility", "EnemyTeleportAbility", "NecromancerSummonAbility"};
// Common to the four totems that each add one effect ability. EssenceDrainTotem and CursedTotem
// also time out, but they bind LandSpawnAbilityTotem as well and are written out in the table.
const Names kBeastTotem = {"TimeOutAbility"};
// Common to the five thrown charges. DepthCharge has no landing ability, which is why its row does
// not build on this set.
const Names kCharge = {"LandSpawnAbility", "TimeOutAbility"};
// The plain Splitter uses this set unchanged, and the three special ones add their own death
// ability beside the common one.
const Names kSplitter = {"SplitterActionAbility", "SplitterDeathAbility"};
// The part shared by five bombers. What tells them apart is the death ability each row joins, and
// for two of them the spawn teleport.
const Names kBomber = {"WalkingBomberActionAbility"};
// The three ninja strengths differ only in the smoke bomb ability that their rows add.
const Names kNinja = {"NinjaAttackAbility", "NinjaCounterAbility"};

/// Every enemy base type (its class is the base type followed by "EnemyScript") and the
/// ability classes its class binds. The plain totem class is left out: it is only the base of
/// the totems below, and nothing places a plain totem.
const std::map<std::string, Names, std::less<>> kEnemyBaseTypes = {
    {"Generic", {}},
    {"Scenery", {}},
    {"Shaped", {"EnemyDestructAttackAbility"}},
    {"RotatingShaped", {"EnemyDestructAttackAbility"}},
    {"Pawn", {"EnemyArmouredAbility", "PawnDestructAttackAbility"}},
    {"Skeleton", {"EnemyDestructAttackAbility"}},
    {"SkeletonKnight", {"MeleeAttackAbility"}},
    {"HotSkeleton", {"ChargeMovementAbility", "StatusDeathBurnAttackAbility"}},
    {"Sculptor", {"SculptorActionAbility"}},
    {"Tombstone", {"EnemyAuraAbility"}},
    {"Crate", {"CrateAttackAbility", "CrateDeathAbility"}},
    {"Swordsman", kSwordsman},
    {"WeakSwordsman", kSwordsman},
    {"SwordsmanAcid", kEffectSwordsman},
    {"SwordsmanArctic", kEffectSwordsman},
    {"SwordsmanPoison", kEffectSwordsman},
    {"Knight", {"EnemySpawnTeleportAbility", "MeleeAttackAbility", "ChargeMovementAbility"}},
    {"Pikeman", {"PikemanAttackAbility", "EnemySpawnTeleportAbility"}},
    {"FrontBlocker", {"FrontBlockerAttackAbility", "FrontBlockerPreHitAbility", "EnemyPathAbility"}},
    {"FrontBlockerWalker", {"BottomArmourAbility", "EnemyPathToBelowTargetAbility"}},
    {"Archer", {"ArcherAttackAbility"}},
    {"Ballista", {"EnemySpawnTeleportAbility", "BallistaAttackAbility"}},
    {"MultiBallista", {"MultiBallistaAttackAbility", "MultiBallistaTargetingAbility"}},
    {"ClumsySwordfighter", {"ClumsySwordfighterAttackAbility", "ClumsySwordfighterHitAbility",
                            "ClumsySwordfighterPathAbility", "EnemySpawnTeleportAbility"}},
    {"ClumsyArcher", {"ArcherAttackAbility", "EnemySpawnTeleportAbility"}},
    {"DOTArcher", {"DOTArcherAttackAbility"}},
    {"PoisonArcher", {"PoisonArcherAttackAbility"}},
    {"StunArcher", {"StunArcherAttackAbility"}},
    {"CloakedDemon", kMelee},
    {"Executioner", kMelee},
    {"SkullDeath", kMelee},
    {"BullKnight", {"BullKnightChargeAbility"}},
    {"Necromancer", kNecromancer},
    {"HotNecromancer", Join(kNecromancer, {"HotNecromancerDamageOnHitAbility", "EnemyMoveAuraAbility"})},
    {"RoyalNecromancer", kNecromancer},
    {"Egg", {"EggHatchAbility"}},
    {"Hatchling", {"HatchlingAttackAbility"}},
    {"BonePile", {"TransformOnDeathAbility"}},
    {"Transformer", {"MeleeAttackAbility", "TransformEnemyAbility"}},
    {"ManaFlower", {"ManaFlowerDeathAbility"}},
    {"Phaser", {"PhaseAbility"}},
    {"RotatingShield", {"EnemyDestructAttackAbility", "RotatingShieldAbility"}},
    {"EssenceDrainTotem", {"LandSpawnAbilityTotem", "TimeOutAbility", "EssenceDrainTotemAttackAbility"}},
    {"GroundingTotem", Join(kBeastTotem, {"AddGroundingEffectToTotemsAbility"})},
    {"LightningTotem", Join(kBeastTotem, {"AddLightningEffectToTotemsAbility"})},
    {"StompTotem", Join(kBeastTotem, {"AddStompEffectToTotemsAbility"})},
    {"WindFuryTotem", Join(kBeastTotem, {"AddWindFuryEffectToTotemsAbility"})},
    {"CursedTotem", {"LandSpawnAbilityTotem", "TimeOutAbility"}},
    {"HealthThief", {"EnemySpawnTeleportAbility", "HealthThiefAttackAbility"}},
    {"ManaThief", {"ManaThiefAttackAbility"}},
    {"BallThief", {"BallThiefAttackAbility"}},
    {"CooldownThief", {"CooldownThiefAttackAbility"}},
    {"StatusDeathPoison", {"StatusDeathPoisonAttackAbility", "StatusDeathPoisonAbility"}},
    {"StatusDeathRoot", {"StatusDeathAttackAbility", "StatusDeathRootAbility"}},
    {"StatusDeathSilence", {"StatusDeathAttackAbility", "StatusDeathSilenceAbility"}},
    {"StatusDeathStun", {"StatusDeathAttackAbility", "StatusDeathStunAbility"}},
    {"AcidBomber", {"AcidBomberAttackAbility", "AcidBomberAbility", "EnemySpawnTeleportAbility"}},
    {"ArcticBomber", {"ArcticBomberActionAbility", "ArcticBomberPostDeathAbility", "EnemySpawnTeleportAbility"}},
    {"Splitter", kSplitter},
    {"ExplosiveSplitter", Join(kSplitter, {"ExplosiveSplitterDeathAbility"})},
    {"HealingSplitter", Join(kSplitter, {"HealingSplitterDeathAbility"})},
    {"SpinySplitter", Join(kSplitter, {"SpinySplitterDeathAbility"})},
    {"Link", {"LinkInvincibleAbility", "MeleeAttackAbility", "EnemySpawnTeleportAbility"}},
    {"LinkDark", {"LinkInvincibleDarkAbility", "LinkInvincibleDarkThrowAbility"}},
    {"Aura", {"EnemyAuraAbility", "EnemyTeleportAbility", "EnemySpawnTeleportAbility"}},
    {"HealingAura", {"EnemyHealingAuraAbility", "EnemyDestructAttackAbility"}},
    {"SpeedAura", {"EnemyDestructAttackAbility", "EnemyTeleportAbility", "EnemyMoveAuraAbility",
                   "EnemySpawnTeleportAbility"}},
    {"StrongHealer", {"EnemySpawnTeleportAbility", "StrongHealerHealAbility"}},
    {"Absorber", {"AbsorbBallAbility", "AbsorberActionAbility"}},
    {"WalkingBomber", Join(kBomber, {"EnemySpawnTeleportAbility", "WalkingBomberDeathAbility"})},
    {"RunningBomber", Join(kBomber, {"EnemySpawnTeleportAbility", "EnemyPathAbility", "WalkingBomberDeathAbility"})},
    {"HorizontalBomber", Join(kBomber, {"HorizontalBomberDeathAbility"})},
    {"VerticalBomber", Join(kBomber, {"VerticalBomberDeathAbility"})},
    {"HorizontalVerticalBomber", Join(kBomber, {"HorizontalVerticalBomberDeathAbility"})},
    {"MiningCharge", Join(kCharge, {"MiningChargeDeathAbility"})},
    {"BigBoomSatchel", Join(kCharge, {"BigBoomSatchelDeathAbility"})},
    {"MagicSatchel", Join(kCharge, {"MagicSatchelDeathAbility"})},
    {"SpellSatchel", Join(kCharge, {"SpellSatchelDeathAbility"})},
    {"TrapSatchel", Join(kCharge, {"TrapSatchelDeathAbility"})},
    {"DepthCharge", {"TimeOutAbility", "DepthChargeDeathAbility"}},
    {"NinjaWeak", Join(kNinja, {"SmokeBombWeakAbility"})},
    {"NinjaMedium", Join(kNinja, {"SmokeBombMediumAbility"})},
    {"NinjaStrong", Join(kNinja, {"SmokeBombStrongAbility"})},
    {"MagicCaster", {"MagicCasterAttackAbility", "EnemyTeleportAbility", "EnemySpawnTeleportAbility"}},
    {"Ogre", {"EnrageAbility"}},
    {"OgreAngry", {"OgreAngryAttackAbility", "OgreAngryEnterAbility"}},
    {"Spawner", {"LayEggAbility"}},
    {"TurtleBoss", {"TurtleBossHitAbility", "TurtleBossAttackAbility"}},
    {"PusherBoss", {"PusherBossEnterAbility", "PusherBossPushAndSpawnAbility", "PusherBossDamagedAbility"}},
    {"PusherBossBasic", {"PusherBossEnterAbility", "PusherBossPushAndSpawnAbility", "PusherBossDamagedAbility"}},
    {"NinjaBoss", {"NinjaBossEnterAbility", "NinjaBossActionAbility", "NinjaBossMoveAbility",
                   "NinjaBossPostMoveAbility", "NinjaBossDamagedAbility"}},
    {"MagicCasterBoss", {"MagicCasterBossEnterAbility", "MagicCasterBossActionAbility", "EnemyTeleportAbility",
                         "MagicCasterBossPostMoveAbility", "MagicCasterBossDamagedAbility"}},
    {"OgreBoss", {"OgreBossEnterAbility", "OgreBossPreActionAbility", "OgreBossActionAbility", "OgreBossMoveAbility",
                  "OgreBossPostMoveAbility", "OgreBossDamagedAbility"}},
    {"SpawnerBoss", {"SpawnerBossEnterAbility", "SpawnerBossActionAbility", "SpawnerBossPostMoveAbility",
                     "SpawnerBossDamagedAbility"}},
    {"ChargingBull", {"ChargingBullBossEnterAbility", "ChargingBullBossActionAbility",
                      "ChargingBullBossPostMoveAbility", "ChargingBullBossDamagedAbility"}},
};

/// Enemy kinds the battle code creates by id, with the base type their class needs.
const std::map<std::string, std::string, std::less<>> kEnemiesNamedByCode = {
    {"PawnWoodSquare", "Pawn"},       {"MiningCharge", "MiningCharge"},
    {"BigBoomSatchel", "BigBoomSatchel"}, {"MagicSatchel", "MagicSatchel"},
    {"TrapSatchel", "TrapSatchel"},   {"SpellSatchel", "SpellSatchel"},
    {"DepthCharge", "DepthCharge"},   {"ManaFlower", "ManaFlower"},
    {"Tombstone", "Tombstone"},       {"CursedTotem", "CursedTotem"},
    {"LightningTotem", "LightningTotem"}, {"GroundingTotem", "GroundingTotem"},
    {"StompTotem", "StompTotem"},     {"WindFuryTotem", "WindFuryTotem"},
    {"EssenceDrainTotem", "EssenceDrainTotem"},
};

/// Power-up base types (the class is the base type followed by "PowerUpScript").
const Names kPowerUpBaseTypes = {"Cask", "CoinPickup", "CooldownReduction", "DamageBoost", "ExtraBall", "ExtraCharge",
                                 "ExtraHP", "IncreasedAimerLength", "LaserDamageCross", "LaserDamageHorizontal",
                                 "MasterMixerIngredient", "MaxHp", "MaxHpBase", "OreMine", "RandomAngle", "ScatterBot"};
/// Power-ups the battle code creates by id.
const Names kPowerUpsNamedByCode = {"PowerUpCask", "PowerUpCoinPickup", "PowerUpCooldownReduction",
                                    "PowerUpDamageBoost", "PowerUpExtraBall", "PowerUpExtraCharge",
                                    "PowerUpLaserDamageCross", "PowerUpLaserDamageHorizontal",
                                    "PowerUpMasterMixerIngredient", "PowerUpMaxHpBase", "PowerUpOreMine",
                                    "PowerUpScatterBot"};

// The closed set of tags a hero may carry. It is built from the HeroTags constants rather than
// from literals, so renaming a constant shows up here when compiling. Names owns its strings,
// hence the conversions. A tag outside this set fails the roster test, even if it differs only in
// upper and lower case.
const Names kHeroTags = {
    std::string(HeroTags::Arrow), std::string(HeroTags::Axe),      std::string(HeroTags::Beast),
    std::string(HeroTags::Book),  std::string(HeroTags::Brute),    std::string(HeroTags::Club),
    std::string(HeroTags::Dagger), std::string(HeroTags::Dwarf),   std::string(HeroTags::Elf),
    std::string(HeroTags::Fist),  std::string(HeroTags::Human),    std::string(HeroTags::Knight),
    std::string(HeroTags::Magic), std::string(HeroTags::Priest),   std::string(HeroTags::Ranger),
    std::string(HeroTags::Robot), std::string(HeroTags::Rogue),    std::string(HeroTags::Staff),
    std::string(HeroTags::Sword), std::string(HeroTags::Tech),     std::string(HeroTags::Undead),
    std::string(HeroTags::Wand),  std::string(HeroTags::Accurate), std::string(HeroTags::Reckless)};

// ---------------------------------------------------------------------------------------
// The data set

/// Every built-in document, read once as the game's start-up reads it.
struct BuiltInDataSet {
    // Filled in two steps by Load(): first the progression tables, then the heroes themselves.
    HeroStaticData heroes;
    // Loaded before the heroes. The tests later join the two by the server skill ids that the
    // heroes list.
    HeroSkillStaticData skills;
    // Held by pointer, as are the next two, so that construction can wait until Load() has applied
    // the server constants and started to capture the log. Load() makes no further call on them,
    // so whatever they read is read by then. They are null until Load() has run.
    std::unique_ptr<EnemyModel> enemies;
    std::unique_ptr<PowerUpModel> powerUps;
    std::unique_ptr<TerrainModel> terrains;
    // Stays empty when the text document cannot be read as an object. In that case failures holds
    // the cause, and every ExpectText call fails as a consequence.
    engine::Dictionary english;
    /// Whatever the loading logged as a warning, an error or an exception.
    std::vector<std::string> problems;
    // Steps that reported an error result or gave no usable document. It is kept apart from
    // problems, because a step can return an error without logging it, or log a warning and still
    // succeed.
    std::vector<std::string> failures;

    // Loads in a fixed order and gathers trouble instead of stopping at the first one, so a single
    // run shows all that is wrong with the data. It makes no test assertions itself;
    // EveryDocumentLoadsWithoutAProblem reports both lists.
    void Load() {
        // Has to come before the first load, since messages logged earlier would be missing from
        // the scan at the end.
        testsupport::LogCapture log;
        // The constants are static and other tests in the program change them. Starting from the
        // defaults keeps a value left by one of those out of the data set.
        SV::RestoreDefaults();
        if (!SV::ApplyDocument(InfoDocs::LoadAsText(SV::documentName), GameModel::appVersion))
            failures.push_back("ServerConstantsClient did not load to its end");
        // The experience and gold formulas are passed in as function pointers, so the level tables
        // are worked out by FormulasModel and not by the hero data. The constants were applied
        // above, before the formulas can be called.
        Note(heroes.LoadProgressionTables(&FormulasModel::GetHeroXpRequirement,
                                          &FormulasModel::GetHeroGoldRequirement));
        Note(skills.Load());
        // Comes after both the progression tables and the skills, following the game's own order
        // of loading.
        Note(heroes.LoadHeroes());
        enemies = std::make_unique<EnemyModel>();
        powerUps = std::make_unique<PowerUpModel>();
        terrains = std::make_unique<TerrainModel>();
        // Every skill's parameters are combined across its levels as the battle will do.
        for (const auto& [serverID, info] : skills.AllServerHeroSkillBaseInfo())
            for (int level : info->GetOrderedLevels()) info->GetCumulativeParameters(level);
        // The text document is parsed directly because the tests need plain lookups by id. Both
        // conditions matter: valid JSON whose top level is a list has no ids to look up, and
        // AsDictionary() is reached only for an object.
        auto text = engine::Value::FromJson(InfoDocs::LoadAsText("LocalizationInfo_English"));
        if (text && text.Value().IsDictionary()) english = text.Value().AsDictionary();
        else failures.push_back("LocalizationInfo_English is not a JSON object");
        // Info messages are expected during a normal load and are skipped. Any other level counts,
        // so a warning is enough to fail the data set.
        for (const engine::LogMessage& m : log.messages)
            if (m.level != engine::LogLevel::Info) problems.push_back(m.text);
    }
    // Keeps the error text of a failed step and lets the loading go on. A successful result leaves
    // no trace.
    void Note(const engine::Result<void>& result) {
        if (!result) failures.push_back(result.Error());
    }
};

// The tests read one data set that is loaded for the whole suite. The accessors hand out const
// references, so that one test cannot change what the next one reads.
class DataSetTest : public testing::Test {
protected:
    // Runs once before the first test of the suite. Loading here and not in SetUp() avoids reading
    // all the documents again for each test.
    static void SetUpTestSuite() {
        data_ = new BuiltInDataSet();
        data_->Load();
    }
    // Frees the data set and then puts the constants back, because Load() replaced them with the
    // document's values and tests of other suites may run afterwards in the same process.
    static void TearDownTestSuite() {
        delete data_;
        data_ = nullptr;
        SV::RestoreDefaults();
    }

    // Valid only between the suite's set-up and tear-down, since it dereferences data_.
    static const HeroStaticData& Heroes() { return data_->heroes; }
    static const HeroSkillStaticData& Skills() { return data_->skills; }
    // The enemy model exists once Load() has built it, so this must not be used from inside the
    // loading.
    static const EnemyModel& Enemies() { return *data_->enemies; }

    /// The localized English text of `id`; fails the test when there is none.
    static void ExpectText(const std::string& id) {
        // The order of the conditions matters: Find gives null for an unknown id, and only a
        // string may be asked for its text. An empty text counts as missing, so a placeholder
        // entry left blank in the document fails too.
        const engine::Value* text = data_->english.Find(id);
        EXPECT_TRUE(text && text->IsString() && !text->AsString().empty()) << "no English text for " << id;
    }

    // Static because the test framework creates a new fixture object for each test; an ordinary
    // member would be empty again every time. The inline keyword allows the definition to stand
    // inside the class.
    static inline BuiltInDataSet* data_ = nullptr;
};

// The other tests of this suite assume a complete load. When several of them fail together, the
// lists printed here are the place to start, since one unread document can cause many missing
// references.
TEST_F(DataSetTest, EveryDocumentLoadsWithoutAProblem) {
    EXPECT_TRUE(data_->failures.empty()) << testing::PrintToString(data_->failures);
    EXPECT_TRUE(data_->problems.empty()) << testing::PrintToString(data_->problems);
}

// ---- Heroes and their tables ----

TEST_F(DataSetTest, TheRosterHasSixteenHeroesOverEveryRarity) {
    // The number is a lower limit, so heroes can be added without touching the test, while
    // removing one below sixteen fails it.
    std::vector<std::string> shown = Heroes().GetAllHeroIds();
    EXPECT_GE(shown.size(), 16u);
    // Counts heroes by unlock star. operator[] starts a missing star at 0, which both the
    // increment here and the checks after the loop rely on.
    std::map<int, int> perRarity;
    for (const std::string& id : shown) {
        const HeroBaseInfo& hero = *Heroes().GetHeroBaseInfo(id);
        ++perRarity[hero.UnlockStar()];
        EXPECT_GE(hero.StartingBalls(), 1) << id;
        EXPECT_GT(hero.HpBase(), 0) << id;
        EXPECT_GT(hero.DamageBase(), 0) << id;
        EXPECT_GT(hero.SkillDamageBase(), 0) << id;
        // A rate of exactly 1 is allowed and keeps the value constant from level to level. At 0.9,
        // by contrast, 100 would become 90 after one step.
        EXPECT_GE(hero.HpGrowthRate(), 1) << id << ": a rate below 1 shrinks the hero as it levels up";
        EXPECT_GE(hero.DamageGrowthRate(), 1) << id;
        EXPECT_GE(hero.CritRate(), 1) << id << ": a critical hit must not deal less";
        for (const std::string& tag : hero.Tags()) EXPECT_TRUE(kHeroTags.count(tag)) << id << " tag " << tag;
        // The name text is looked up by skin and the class text by class type, not by hero id. Two
        // heroes that share a skin therefore share one name text, and giving a hero a new skin
        // calls for a new entry.
        ExpectText("HERO_NAME_" + hero.SkinID());
        ExpectText("CLASS_TYPE_" + hero.ClassType());
    }
    // Reading perRarity[rarity] inserts the star if no hero has it, so after this loop the keys 1
    // to 5 all exist. That is what gives the size check its meaning: a sixth key can only be a
    // star outside the range. A hero with unlock star 0, for instance, makes the size 6.
    for (int rarity = 1; rarity <= 5; ++rarity) EXPECT_GE(perRarity[rarity], 2) << "rarity " << rarity;
    EXPECT_EQ(perRarity.size(), 5u) << "unlock stars are the rarities 1 to 5";
    // The starting heroes come from the server constants, a different document from the heroes. A
    // hero renamed in one and not in the other is caught here.
    for (const std::string& id : SV::DefaultStartingHeroes)
        EXPECT_NE(std::find(shown.begin(), shown.end(), id), shown.end()) << "starting hero " << id;
}

// A team takes one leader: with every hero leading, no team of two could be picked.
TEST_F(DataSetTest, EveryHeroHasAnActiveAndAPassiveSkillThatExistAndAFewLeadToo) {
    // Both are sums over the whole roster and are judged after the loop.
    int leaders = 0, heroCount = 0;
    for (const std::string& id : Heroes().GetAllHeroIds()) {
        // Created anew for each hero, so the counts below belong to one hero. Types that were not
        // met read as 0.
        std::map<HeroSkillType, int> perType;
        for (const std::string& serverID : Heroes().GetHeroBaseInfo(id)->ServerSkillIDs()) {
            auto found = Skills().AllServerHeroSkillBaseInfo().find(serverID);
            // Must be an assertion that ends the test, because the next statement reads through
            // the iterator. The message names the hero, which is where the wrong id stands.
            ASSERT_NE(found, Skills().AllServerHeroSkillBaseInfo().end())
                << id << " names the unknown skill " << serverID;
            ++perType[found->second->GetHeroSkillType()];
        }
        // A leader skill is optional but cannot be doubled, whereas the active and passive skills
        // must be there exactly once. A hero listing two active skills fails just as one without
        // any does.
        EXPECT_LE(perType[HeroSkillType::Leader], 1) << id;
        EXPECT_EQ(perType[HeroSkillType::Active], 1) << id;
        EXPECT_EQ(perType[HeroSkillType::Passive], 1) << id;
        // Catches a skill whose type could not be told, which would otherwise go unnoticed as long
        // as the other counts are right.
        EXPECT_EQ(perType[HeroSkillType::None], 0) << id;
        leaders += perType[HeroSkillType::Leader];
        // Each hero that passes the checks above has one active skill, so this sum equals the
        // number of heroes.
        heroCount += perType[HeroSkillType::Active];
    }
    EXPECT_GE(leaders, 1);
    // The division drops the remainder: 16 heroes allow 8 leaders, and 17 still allow 8.
    EXPECT_LE(leaders, heroCount / 2) << "most heroes follow a leader";
}

TEST_F(DataSetTest, TheAssignableSkillHoldersAreHiddenAndHoldSkillsOfTheirKind) {
    // Pairs the two special hero entries with the kind of skill each may contain. They store the
    // skills a player can assign and are looked up by fixed ids, so an id changed in the hero
    // document fails at the null check below.
    const std::pair<std::string_view, HeroSkillType> holders[] = {
        {HeroStaticData::assignableActiveSkillsHolder, HeroSkillType::Active},
        {HeroStaticData::assignablePassiveSkillsHolder, HeroSkillType::Passive}};
    for (const auto& [holder, type] : holders) {
        const HeroBaseInfo* info = Heroes().GetHeroBaseInfo(holder);
        ASSERT_NE(info, nullptr) << holder;
        EXPECT_FALSE(info->ShowHero()) << holder;
        // The number of slots is the length of the list of unlock levels for that kind. A list
        // with three levels asks for at least three skills; with fewer, the last slot could be
        // opened but not filled with a skill of its own.
        size_t slots = type == HeroSkillType::Active ? SV::AssignableActiveSkillUnlockLevels.size()
                                                     : SV::AssignablePassiveSkillUnlockLevels.size();
        EXPECT_GE(info->ServerSkillIDs().size(), slots) << holder << " offers a skill for every slot";
        for (const std::string& serverID : info->ServerSkillIDs()) {
            auto skill = Skills().GetHeroSkillBaseInfoByServerID(serverID);
            ASSERT_NE(skill, nullptr) << serverID;
            EXPECT_EQ(skill->GetHeroSkillType(), type) << serverID;
            // A skill that asks for more than the highest player level could not be unlocked by
            // anyone, so the cap itself is the last value allowed.
            EXPECT_LE(skill->PlayerLevel(), SV::MaxPlayerLevel) << serverID;
        }
    }
}

TEST_F(DataSetTest, TheStarTablesCoverEveryStar) {
    // Shards and gold are stored under the star to be reached, hence 1 up to and including the
    // maximum. The assertions on both tables come first because at() would throw on a missing
    // star.
    for (int star = 1; star <= SV::HeroMaxStars; ++star) {
        ASSERT_TRUE(Heroes().AllHeroShardRequirements().count(star)) << "shards of star " << star;
        ASSERT_TRUE(Heroes().AllHeroStarGoldRequirements().count(star)) << "gold of star " << star;
        EXPECT_GT(Heroes().AllHeroShardRequirements().at(star), 0) << star;
        // Star 1 has no predecessor to compare with. From star 2 on the costs may stay level but
        // must not fall. Gold, unlike shards, has no lower limit here, so a free star is accepted.
        if (star > 1) {
            EXPECT_GE(Heroes().AllHeroShardRequirements().at(star), Heroes().AllHeroShardRequirements().at(star - 1));
            EXPECT_GE(Heroes().AllHeroStarGoldRequirements().at(star),
                      Heroes().AllHeroStarGoldRequirements().at(star - 1));
        }
    }
    // The experience reward is stored under the star a hero has before the step, not the one it
    // reaches. The range is therefore shifted by one, from 0 to the maximum less 1.
    for (int star = 0; star < SV::HeroMaxStars; ++star)
        EXPECT_TRUE(Heroes().AllHeroPlayerXpPerStar().count(star)) << "player xp at star " << star;
    // Started after the data set was loaded, so it sees just what the lookups of this loop log.
    testsupport::LogCapture log;
    for (const std::string& id : Heroes().GetAllHeroIds()) {
        const HeroBaseInfo& hero = *Heroes().GetHeroBaseInfo(id);
        // The count is what the hero has now, and the last step starts one star below the maximum.
        // A hero at the maximum has no next step and is left out.
        for (int stars = 0; stars < SV::HeroMaxStars; ++stars) {
            EXPECT_GT(Heroes().GetShardsRequirementForHero(hero, stars), 0) << id << " at " << stars << " stars";
            // The returned value is not used. The call is made so that a missing table entry is
            // logged, which the check after the loops would then find.
            Heroes().PlayerXpRewardForHeroStarup(hero, stars);
        }
    }
    // front() is not evaluated while the list is empty, because the streamed message is built only
    // when the expectation fails. The text shown is that of the first message, so there may be
    // more behind it.
    EXPECT_TRUE(log.messages.empty()) << log.messages.front().text;
}

TEST_F(DataSetTest, EveryLevelUpToTheCapAndEveryRankIsDefined) {
    // The cap exists twice, once as the length of the data and once as a server constant. Raising
    // one without the other fails here.
    EXPECT_EQ(Heroes().MaxHeroLevel(), SV::MaxHeroLevel) << "the data allows the tunable level cap";
    // Includes the cap itself, because the last level needs an entry although nothing leads out of
    // it.
    for (int level = 1; level <= Heroes().MaxHeroLevel(); ++level)
        EXPECT_TRUE(Heroes().AllHeroLevelUpInfos().count(level)) << "level " << level;
    // Stops one level short of the cap. The value stored under a level is what it costs to leave
    // it, and the cap is not left.
    for (int level = 1; level < Heroes().MaxHeroLevel(); ++level) {
        EXPECT_GT(Heroes().GetXPReqToLevelUp(level), 0) << "level " << level << " must be left by experience";
        EXPECT_GT(Heroes().GetSoftCurrencyCostReqToLevelUp(level), 0) << "level " << level;
        // Costs may repeat from one level to the next but must not fall. Level 1 has nothing
        // before it to compare with.
        if (level > 1) {
            EXPECT_GE(Heroes().GetXPReqToLevelUp(level), Heroes().GetXPReqToLevelUp(level - 1)) << level;
            EXPECT_GE(Heroes().GetSoftCurrencyCostReqToLevelUp(level),
                      Heroes().GetSoftCurrencyCostReqToLevelUp(level - 1))
                << level;
        }
    }
    // A zero requirement at the cap is expected, while on any lower level the loop above treats it
    // as an error.
    EXPECT_EQ(Heroes().GetXPReqToLevelUp(Heroes().MaxHeroLevel()), 0) << "the cap is the last level";

    const auto& ranks = Heroes().HeroRankInfoList();
    // The ranks count from 0, so a maximum rank of 5 would need six entries. The list is checked
    // for its exact size, which rejects surplus ranks as well as missing ones.
    ASSERT_EQ(ranks.size(), size_t(SV::MaxRuneRank) + 1) << "ranks 0 to the maximum rank";
    for (size_t rank = 0; rank < ranks.size(); ++rank) {
        // The list is read by position, so the position and the stored rank must agree. Two
        // swapped rows would give a hero the bonuses of the wrong rank.
        EXPECT_EQ(ranks[rank].Rank, int(rank));
        EXPECT_LE(ranks[rank].HeroLevel, Heroes().MaxHeroLevel()) << "rank " << rank << " must be reachable";
        // Rank 0 is the starting point and has no rank below it for the comparisons that follow.
        // Its own number and level have been checked by then.
        if (rank == 0) continue;
        // Strict comparisons here, unlike those for the levels: a rank that costs the same, needs
        // the same level or gives the same bonus as the one before fails.
        EXPECT_GT(ranks[rank].HeroLevel, ranks[rank - 1].HeroLevel) << rank;
        EXPECT_GT(ranks[rank].SoftCurrencyCost, ranks[rank - 1].SoftCurrencyCost) << rank;
        EXPECT_GT(ranks[rank].HpBonus, ranks[rank - 1].HpBonus) << rank;
        EXPECT_GT(ranks[rank].DmgBonus, ranks[rank - 1].DmgBonus) << rank;
    }
}

// ---- Skills ----

/// The known keys of a skill class of the given kind; null for an unknown class.
const Names* KnownKeys(HeroSkillType type, const std::string& skillID) {
    // The three tables have the same type, so this expression refers to the chosen table itself
    // and not to a copy. The pointer returned below therefore points into a constant that lives as
    // long as the program and can be kept by the caller.
    const auto& table = type == HeroSkillType::Active ? kActiveSkills
                        : type == HeroSkillType::Passive ? kPassiveSkills
                                                         : kLeaderSkills;
    auto found = table.find(skillID);
    // Null and an empty set are different answers: null means that the class is unknown, an empty
    // set that it is known and reads no keys of its own.
    return found == table.end() ? nullptr : &found->second;
}

// Walks every server skill level by level. It needs the class tables at the top for the keys, and
// the heroes for the level cap, and so ties the skill document to both.
TEST_F(DataSetTest, EverySkillIsAKnownClassWithAllItsLevels) {
    for (const auto& [serverID, info] : Skills().AllServerHeroSkillBaseInfo()) {
        const Names* keys = KnownKeys(info->GetHeroSkillType(), info->SkillID());
        // Ends the whole test, because keys is read for every level below. Skills that come later
        // are then not checked in this run.
        ASSERT_NE(keys, nullptr) << serverID << ": " << info->SkillID() << " is no known class of its skill type";
        int maxLevel = info->GetMaxLevel();
        EXPECT_GE(maxLevel, 1) << serverID;
        // Works together with the lookups in the loop. If levels 1, 2 and 4 were defined, with 4
        // as the maximum, the size 3 would not match and the lookup of level 3 would return null.
        EXPECT_EQ(int(info->AllSkillLevelInfo().size()), maxLevel) << serverID << ": levels 1 to the maximum, no more";
        const HeroSkillUnlockRequirements* previous = nullptr;
        int rankSoFar = -1;  // a level without a rank asks for none beyond the earlier levels
        for (int level = 1; level <= maxLevel; ++level) {
            const HeroSkillLevelInfo* levelInfo = info->GetHeroSkillLevelInfo(level);
            ASSERT_NE(levelInfo, nullptr) << serverID << " level " << level;
            // The requirements may be absent in the level's data, and they are dereferenced
            // further down, so their absence has to end the test.
            ASSERT_TRUE(levelInfo->UnlockRequirements) << serverID << " level " << level;
            // A level must list at least one parameter, or buying it would cost something and
            // leave the skill as it was.
            EXPECT_FALSE(levelInfo->Parameters.Empty()) << serverID << " level " << level << " changes nothing";
            for (const auto& [key, value] : levelInfo->Parameters) {
                // The base keys count for active skills alone. A passive skill with Cooldown
                // passes only if its own row names that key. Misspelled keys are caught here,
                // where the battle would simply not find the value.
                bool known = keys->count(key) ||
                             (info->GetHeroSkillType() == HeroSkillType::Active && kActiveSkillBaseKeys.count(key));
                EXPECT_TRUE(known) << serverID << " level " << level << ": " << info->SkillID() << " reads no " << key;
            }
            const HeroSkillUnlockRequirements& req = *levelInfo->UnlockRequirements;
            // Both limits guard against a level that can be seen but not bought, because it asks
            // for a hero level or a rank beyond the highest one. The limits themselves are
            // allowed.
            EXPECT_LE(req.HeroLevelReq, Heroes().MaxHeroLevel()) << serverID << " level " << level;
            EXPECT_LE(req.Rank, SV::MaxRuneRank) << serverID << " level " << level;
            // Null on the first level, which has no earlier one. Equal values are fine from one
            // level to the next, but a later level must not be cheaper or open sooner than the one
            // before it.
            if (previous) {
                EXPECT_GE(req.HeroLevelReq, previous->HeroLevelReq) << serverID << " level " << level;
                EXPECT_GE(req.SoftCurrencyCost, previous->SoftCurrencyCost) << serverID << " level " << level;
            }
            // A negative rank stands for no requirement and leaves rankSoFar alone. The ranks 1,
            // -1, 2 pass, while 2, -1, 1 fail at the third level, because the 2 is still
            // remembered across the gap.
            if (req.Rank >= 0) {
                EXPECT_GE(req.Rank, rankSoFar) << serverID << " level " << level;
                rankSoFar = req.Rank;
            }
            // Points into the loaded data and not at a local copy, so it is still valid in the
            // next round of the loop.
            previous = &req;
        }
    }
}

TEST_F(DataSetTest, EveryServerSkillIsUsedAndEveryBattleClassHasOneSetOfParameters) {
    // Gathers the server ids that heroes name; being a set, it takes an id named by two heroes
    // once.
    Names used;
    // Goes through AllHeroIDs() and not through the list the roster test uses, and asks the same
    // question from the other side: there each named skill must exist, here each existing skill
    // must be named.
    for (const std::string& id : Heroes().AllHeroIDs())
        for (const std::string& serverID : Heroes().GetHeroBaseInfo(id)->ServerSkillIDs()) used.insert(serverID);
    // Remembers for each battle class the server id that used it first.
    std::map<std::string, std::string, std::less<>> serverIDOfClass;
    for (const auto& [serverID, info] : Skills().AllServerHeroSkillBaseInfo()) {
        EXPECT_TRUE(used.count(serverID)) << serverID << " belongs to no hero";
        // The battle reads parameters by class: two server skills of one class would share them.
        auto [it, added] = serverIDOfClass.emplace(info->SkillID(), serverID);
        // emplace leaves an existing entry as it is, so on a clash it->second is the earlier
        // server id and the message can name both. Two skills with the same class fail even if
        // their parameters happen to be equal.
        EXPECT_TRUE(added) << serverID << " and " << it->second << " share the battle class " << info->SkillID();
    }
}

TEST_F(DataSetTest, ParametersOfSeveralLevelsHaveAnAggregateRule) {
    // The table is read a second time in its raw form, to compare its row count with the number of
    // rules that were kept. A row that was rejected on loading, or one that repeats a parameter,
    // makes the second number smaller.
    auto table = InfoDocs::GetInfoDoc(HeroSkillStaticData::SkillParamInfoDocument);
    EXPECT_EQ(size_t(table.GetRowCount()), Skills().AllSkillParamAggregateTypes().size()) << "every row is read";
    for (const auto& [serverID, info] : Skills().AllServerHeroSkillBaseInfo()) {
        // Counts for one skill in how many of its levels each parameter appears. DamageMult listed
        // in levels 1, 3 and 5 counts 3.
        std::map<std::string, int, std::less<>> levelsListing;
        for (const auto& [level, levelInfo] : info->AllSkillLevelInfo())
            for (const auto& [key, value] : levelInfo.Parameters) ++levelsListing[key];
        for (const auto& [key, count] : levelsListing) {
            // A parameter that appears in one level has nothing to be combined with and needs no
            // rule. From the second level on, the values have to be added up or replaced in some
            // defined way, so the key must be in the table.
            if (count > 1) {
                EXPECT_TRUE(Skills().AllSkillParamAggregateTypes().count(key)) << serverID << ": " << key;
            }
        }
    }
}

/// The ids of a JSON object document, or of the first column of a CSV table.
Names DocumentIds(std::string_view name, bool table) {
    // Both branches fill this set, and a document without usable content leaves it empty. Callers
    // need to check for that, since an empty set would make each later lookup fail with a
    // misleading message.
    Names ids;
    if (table) {
        // The id is the first cell of a row. Rows without cells are passed over, because reading
        // row[0] there would go out of bounds.
        for (const InfoDoc::Row& row : InfoDocs::GetInfoDoc(name).allRowData)
            if (!row.empty()) ids.insert(row[0]);
        return ids;
    }
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(name));
    // Does not report a parse error itself; the result is then the empty set.
    if (parsed && parsed.Value().IsDictionary())
        for (const auto& [id, entry] : parsed.Value().AsDictionary()) ids.insert(id);
    return ids;
}

TEST_F(DataSetTest, SkillsNameOnlyScrollsAndBonusTypesThatExist) {
    // Scrolls are a JSON object and the bonus types a CSV table, hence the different second
    // argument.
    const Names scrolls = DocumentIds("Scrolls", false);
    const Names bonusRows = DocumentIds("BonusInfo", true);
    // Checked first, so that an unreadable document is reported once and not again for each skill
    // that refers to it.
    ASSERT_FALSE(scrolls.empty());
    ASSERT_FALSE(bonusRows.empty());
    for (const auto& [serverID, info] : Skills().AllServerHeroSkillBaseInfo()) {
        for (const auto& [level, levelInfo] : info->AllSkillLevelInfo()) {
            // Requirements are optional at this point. That each level has them is the business of
            // EverySkillIsAKnownClassWithAllItsLevels, so a level without them is passed over
            // here.
            if (levelInfo.UnlockRequirements)
                for (const auto& [scroll, count] : levelInfo.UnlockRequirements->ScrollCost) {
                    EXPECT_TRUE(scrolls.count(scroll)) << serverID << " level " << level << ": " << scroll;
                    // A scroll listed with the amount 0 would be a requirement that asks for
                    // nothing, so it must be left out of the data instead.
                    EXPECT_GT(count, 0) << serverID << " level " << level;
                }
            // Find returns null for a level that does not name a bonus type, and most keys have no
            // reference to check. The value is tested for being a string before it is read as one.
            if (const engine::Value* bonus = levelInfo.Parameters.Find("BonusType")) {
                // The battle throws for a bonus type without a "BonusInfo" row.
                EXPECT_TRUE(bonus->IsString() && bonusRows.count(bonus->AsString()))
                    << serverID << " level " << level << ": " << engine::ToJson(*bonus);
            }
        }
    }
}

// Goes by the skill class id, where the other skill tests go by server id, because the texts are
// stored under the class. Each skill needs two texts, a name and a description.
TEST_F(DataSetTest, EverySkillHasItsTexts) {
    for (const auto& [skillID, info] : Skills().AllHeroSkillBaseInfo()) {
        ExpectText("SKILL_NAME_" + skillID);
        ExpectText("SKILL_DESC_" + skillID);
    }
}

// ---- Enemies, power-ups and terrain ----

/// The enemy ids an ability's parameters name: single ids under the known keys, and the
/// weighted lists of the spawners.
void CollectEnemyIds(const engine::Dictionary& params, std::vector<std::string>& ids) {
    // The spellings SpawnEnemyId and SpawnEnemyID are two different keys and both occur: the egg
    // and enrage abilities use the first, TurtleBossAttackAbility the second. An ability key that
    // holds an enemy id and is missing from this list is not checked for unknown enemies.
    for (std::string_view key : {"SpawnEnemyId", "SpawnEnemyID", "SummonedEnemyId", "EnemyToTransformTo",
                                 "ConsumedEnemyId", "LimitEnemyID", "DefaultEnemy"})
        if (params.Contains(key)) ids.push_back(ZVTool::GetValueOrEmpty<std::string>(key, params));
    // Accepts a list in two shapes, an object of ids with weights or an array of such objects.
    // {"Archer": 3, "Pikeman": 1} adds both ids, and the same pair split over two array elements
    // gives the same result. The weights are not looked at, and a value of another shape adds
    // nothing.
    auto weighted = [&](const engine::Value& list) {
        if (const engine::Dictionary* d = list.TryGet<engine::Dictionary>())
            for (const auto& [id, weight] : *d) ids.push_back(id);
        if (const engine::List* l = list.TryGet<engine::List>())
            for (const engine::Value& entry : *l)
                if (const engine::Dictionary* d = entry.TryGet<engine::Dictionary>())
                    for (const auto& [id, weight] : *d) ids.push_back(id);
    };
    // Each holder is an object of named lists, so the ids sit one step deeper than the holder key.
    for (std::string_view holder : {"SpawnedEnemies", "SpawnedCrates"}) {
        auto lists = ZVTool::GetValueOrEmpty<engine::Dictionary>(holder, params);
        // The entry called "Parameters" sits among the lists but holds settings. Reading it as a
        // list would report its setting names as unknown enemies.
        for (const auto& [name, list] : lists)
            if (name != "Parameters") weighted(list);
    }
}

TEST_F(DataSetTest, EveryEnemyKindIsAKnownClassWithAbilitiesItBinds) {
    // A quick lower limit: several kinds may share one class, but fewer kinds than classes means
    // that some class has none. The loop at the end of the test names the class in question.
    EXPECT_GE(Enemies().AllEnemyBaseInfo().size(), kEnemyBaseTypes.size()) << "a kind for every enemy class";
    Names baseTypesUsed;
    for (const auto& [id, info] : Enemies().AllEnemyBaseInfo()) {
        // The kind's base type selects the row, so two kinds of the same base type are held to the
        // same set of abilities.
        auto binds = kEnemyBaseTypes.find(info.BaseType());
        ASSERT_NE(binds, kEnemyBaseTypes.end()) << id << ": no enemy class " << info.BaseType() << "EnemyScript";
        // Collected for the reverse check at the end.
        baseTypesUsed.insert(info.BaseType());
        EXPECT_GT(info.HpMult(), 0) << id;
        EXPECT_GE(info.Width(), 1) << id;
        EXPECT_GE(info.Height(), 1) << id;
        EXPECT_GE(info.TournamentPoints(), 0) << id;
        // The name text belongs to the skin, so kinds that look alike can share one text.
        ExpectText("ENEMY_NAME_" + info.Skin());
        for (const auto& [ability, params] : info.AbilityParams()) {
            // Two separate questions are asked of an ability: whether this class binds it, and
            // below, whether it is known at all. The first may fail and the test goes on; the
            // second ends it, since the key set is needed.
            EXPECT_TRUE(binds->second.count(ability)) << id << ": " << info.BaseType() << " binds no " << ability;
            auto keys = kEnemyAbilities.find(ability);
            ASSERT_NE(keys, kEnemyAbilities.end()) << id << ": unknown ability " << ability;
            // Null when the value is not an object. Without the assertion, the loop below would
            // dereference it.
            const engine::Dictionary* fields = params.TryGet<engine::Dictionary>();
            ASSERT_NE(fields, nullptr) << id << ": the parameters of " << ability << " are no object";
            // A key passes if the ability reads it itself or through its bases. DamageMult, for
            // example, is fine on MeleeAttackAbility although that row is empty.
            for (const auto& [key, value] : *fields)
                EXPECT_TRUE(keys->second.count(key) || kAbilityBaseKeys.count(key))
                    << id << ": " << ability << " reads no " << key;
            // Fresh for each ability, so an unknown enemy is reported beside the ability that
            // names it.
            std::vector<std::string> named;
            CollectEnemyIds(*fields, named);
            // "None" is accepted as the way to name no enemy. Any other value, an empty string
            // included, has to be the id of an enemy kind.
            for (const std::string& other : named)
                EXPECT_TRUE(other == "None" || Enemies().AllEnemyBaseInfo().count(other))
                    << id << ": " << ability << " names the unknown enemy " << other;
        }
    }
    // The reverse direction: each class in the table must be used by at least one kind. Adding a
    // class to the table therefore calls for a kind in the enemy document as well.
    for (const auto& [baseType, abilities] : kEnemyBaseTypes)
        EXPECT_TRUE(baseTypesUsed.count(baseType)) << "no kind of " << baseType << "EnemyScript";
}

TEST_F(DataSetTest, TheKindsTheBattleCreatesByIdExist) {
    // An id alone is not enough here. The code that creates such an enemy counts on its class, so
    // a kind that exists under the right id but with another base type fails too.
    for (const auto& [id, baseType] : kEnemiesNamedByCode) {
        auto found = Enemies().AllEnemyBaseInfo().find(id);
        ASSERT_NE(found, Enemies().AllEnemyBaseInfo().end()) << id;
        EXPECT_EQ(found->second.BaseType(), baseType) << id;
    }
    int bosses = 0;
    // Tags().count gives 0 or 1 for each kind, so this counts kinds with the Boss tag. Variants of
    // one boss count separately, which is why the check below is a lower limit.
    for (const auto& [id, info] : Enemies().AllEnemyBaseInfo()) bosses += info.Tags().count("Boss") ? 1 : 0;
    EXPECT_GE(bosses, 7) << "the seven bosses";
}

TEST_F(DataSetTest, TheGrowthTableCoversEveryLevelAndGrows) {
    const auto& growth = Enemies().AllLevelEnemyGrowthInfo();
    // Enemies are matched to heroes with a fixed shift in level, so the table has to reach beyond
    // the hero cap by that shift. A cap of 60 and an adjustment of 5 would need 65 rows.
    int fairFight = Heroes().MaxHeroLevel() + SV::EnemyToHeroLevelAdjustment;
    ASSERT_GE(growth.size(), size_t(fairFight)) << "enemies for heroes at the level cap";
    // Counts along with the rows. For the levels 1, 2, 4 it stands at 3 when level 4 arrives, so
    // the gap is reported there, and it stays one behind for the rows that follow.
    int expected = 1;
    // Null for the first row, which is checked for positive values but has nothing to grow from.
    const EnemyGrowthInfo* previous = nullptr;
    for (const auto& [level, row] : growth) {
        EXPECT_EQ(level, expected++) << "the levels run from 1 without a gap";
        EXPECT_GT(row.EnemyHP, 0) << level;
        EXPECT_GT(row.EnemyDMG, 0) << level;
        if (previous) {
            // Growth is strict: two neighbouring levels with the same health or the same damage
            // fail.
            EXPECT_GT(row.EnemyHP, previous->EnemyHP) << level;
            EXPECT_GT(row.EnemyDMG, previous->EnemyDMG) << level;
        }
        // Keeps the address of the row inside the model's table, which does not change while the
        // loop runs.
        previous = &row;
    }
}

TEST_F(DataSetTest, PowerUpsAndTerrainsAreKnownKinds) {
    const auto& powerUps = data_->powerUps->AllPowerUpBaseInfo();
    // Checks the class of each power-up in the data, while the next loop checks that the ids used
    // by the battle code are there. Unlike the enemies, a base type without any power-up is not
    // reported.
    for (const auto& [id, info] : powerUps)
        EXPECT_TRUE(kPowerUpBaseTypes.count(info.BaseType()))
            << id << ": no class " << info.BaseType() << "PowerUpScript";
    for (const std::string& id : kPowerUpsNamedByCode) EXPECT_TRUE(powerUps.count(id)) << id;

    const auto& terrains = data_->terrains->AllTerrainBaseInfo();
    EXPECT_FALSE(terrains.empty());
    // The four words a wall may use for its sides. Note the short form "Bot"; "Bottom" is
    // rejected.
    const Names wallSides = {"Top", "Bot", "Left", "Right"};
    for (const auto& [id, info] : terrains) {
        // Terrains of other types carry no wall list, so they are left out rather than failed for
        // lacking one.
        if (info.GetTerrainType() != TerrainType::Wall) continue;
        auto walls = ZVTool::GetValueOrEmpty<engine::List>("Walls", info.Data());
        // A wall without sides would block nothing, so at least one is required. Listing all four
        // is allowed.
        EXPECT_FALSE(walls.empty()) << id;
        for (const engine::Value& side : walls) EXPECT_TRUE(wallSides.count(side.AsString())) << id;
    }
}

}  // namespace

// ---- Runes (kept apart, after the suite above, so that this block stands alone) ----

#include "src/model/RuneModel.h"

namespace {

TEST_F(DataSetTest, EveryRuneRecipeAsksForRunesThatExist) {
    // Must exist before the model, because the model reads its documents while it is constructed
    // and gets no separate load call here.
    testsupport::LogCapture log;
    RuneModel runes;
    // Stricter than the shared data set: there, Info messages are passed over, while here a
    // message of any level fails. The text is read only on failure, so the empty list is no
    // problem.
    EXPECT_TRUE(log.messages.empty()) << log.messages.front().text;
    // Without this, a document that yields no runes would let the loop below pass without checking
    // anything.
    ASSERT_FALSE(runes.AllRunes().empty());
    for (const RuneBaseInfo* rune : runes.AllRunes()) {
        // Both ends of the range are allowed, so a rarity of 0 or of MAX_RARITY plus 1 fails.
        EXPECT_TRUE(rune->rarity >= 1 && rune->rarity <= RuneModel::MAX_RARITY) << rune->id;
        EXPECT_FALSE(rune->bonuses.empty()) << rune->id;
        ExpectText("RUNE_NAME_" + rune->id);
        // A material is tied to its regular rune by name alone: its id is that rune's id followed
        // by MATERIAL_STRING. Cutting off as many characters as the suffix has must leave an id
        // that exists, so renaming a rune means renaming its material too.
        if (rune->IsMaterial()) {
            std::string named = rune->id.substr(0, rune->id.size() - RuneModel::MATERIAL_STRING.size());
            EXPECT_NE(runes.GetRuneBaseInfo(named), nullptr) << rune->id << " names no regular rune";
        }
        // A recipe may ask for regular runes or for materials, since both are found by the same
        // lookup. Runes without a recipe pass through this loop untouched.
        for (const auto& [ingredient, count] : rune->craftingRecipes) {
            EXPECT_NE(runes.GetRuneBaseInfo(ingredient), nullptr) << rune->id << " asks for " << ingredient;
            EXPECT_GT(count, 0) << rune->id << " asks for " << ingredient;
        }
        if (rune->IsCraftable()) {
            // Asked for craftable runes only. The price is looked up by id, and a rune without one
            // would give 0 or log a message, which the last check picks up.
            EXPECT_GT(runes.GetCraftRuneGoldRequirements(rune->id), 0) << rune->id;
        }
    }
    // The same capture is looked at a second time, now for what the lookups in the loop logged.
    // The check before the loop has already told loading problems apart from these.
    EXPECT_TRUE(log.messages.empty()) << log.messages.front().text;
}

}  // namespace
