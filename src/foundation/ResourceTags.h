/*
 * Holds the strings by which code reaches assets, design data and named methods, grouped into
 * plain structs that serve as scopes and have no instance data. There is no logic here: a caller
 * picks a constant, uses it whole or joins an item name to it, and passes the result to a lookup.
 * The members are compile-time views of string literals, so they need no allocation and stay valid
 * for the program's whole run. The compiler cannot check a value against the asset or key it
 * names, so the two have to change together.
 */
#pragma once
// Names of resources and document fields: interface sprite names, the paths of particle
// effects and board templates under the built-in resource folder (a path ending in "/" is a
// folder an item name is appended to), collider names, localization id prefixes, stage
// design and shared-effect keys, and the skill description methods looked up by name.

#include <string_view>

/// Sprite names of the interface's sprite collections.
struct HUDTags {
    // A lookup sees the string, not the member name, and string comparison is case-sensitive. Most
    // values here are the member name with a lower-case first letter, but several depart from
    // that, so use the constant rather than deriving the string.
    static constexpr std::string_view BackgroundBlue = "backgroundBlue";
    static constexpr std::string_view BackgroundBlueWhite = "backgroundBlueWhite";
    static constexpr std::string_view BackgroundCharCard = "backgroundCharCard";
    static constexpr std::string_view BackgroundCharSelect = "backgroundCharSelect";
    static constexpr std::string_view BackgroundCharSwap = "backgroundCharSwap";
    static constexpr std::string_view BackgroundCheckerBlue = "backgroundCheckerBlue";
    static constexpr std::string_view BackgroundDarkBrown = "backgroundDarkBrown";
    static constexpr std::string_view BackgroundWood = "backgroundWood";
    // The value is just "bar", while the next two carry the barFill prefix: a name built as
    // "barFill" plus a colour gives the blue and green values but not this one.
    static constexpr std::string_view BarFillBlack = "bar";
    static constexpr std::string_view BarFillBlue = "barFillBlue";
    static constexpr std::string_view BarFillGreen = "barFillGreen";
    static constexpr std::string_view ButtonArrow = "buttonArrow";
    static constexpr std::string_view ButtonBeige = "buttonBeige";
    static constexpr std::string_view ButtonBluePlus = "buttonBluePlus";
    // These four are the slot's buttons. Its backgrounds are a separate set near the end of this
    // struct, with values that start with chestSlot.
    static constexpr std::string_view ButtonChestSlotOpenNow = "buttonChestSlotOpenNow";
    static constexpr std::string_view ButtonChestSlotReady = "buttonChestSlotReady";
    static constexpr std::string_view ButtonChestSlotUnlock = "buttonChestSlotUnlock";
    static constexpr std::string_view ButtonChestSlotDisabled = "buttonChestSlotDisabled";
    static constexpr std::string_view ButtonClose = "buttonClose";
    static constexpr std::string_view ButtonDarkGreen = "buttonDarkGreen";
    static constexpr std::string_view ButtonDarkerBlue = "buttonDarkerBlue";
    static constexpr std::string_view ButtonDisabled = "buttonDisabled";
    static constexpr std::string_view ButtonGrey = "buttonGrey";
    // The state is expressed as a shade in the sprite name: active is the light sprite, inactive
    // the dark one.
    static constexpr std::string_view PotionBackgroundActive = "backgroundPotionLight";
    static constexpr std::string_view PotionBackgroundInactive = "backgroundPotionDark";
    static constexpr std::string_view ButtonDarkOrange = "buttonDarkOrange";
    static constexpr std::string_view ButtonDarkRed = "buttonDarkRed";
    static constexpr std::string_view ButtonInfo = "buttonInfo";
    static constexpr std::string_view ButtonLighterBlue = "buttonLighterBlue";
    static constexpr std::string_view ButtonLightGreen = "buttonLightGreen";
    static constexpr std::string_view ButtonLightOrange = "buttonLightOrange";
    static constexpr std::string_view ButtonLightRed = "buttonLightRed";
    static constexpr std::string_view FrameBlack = "frameBlack";
    static constexpr std::string_view FrameGreen = "frameGreen";
    static constexpr std::string_view FrameLevel = "frameLevel";
    static constexpr std::string_view FrameOrange = "frameOrange";
    static constexpr std::string_view FrameWhite = "frameWhite";
    static constexpr std::string_view IconBrownPlus = "iconBrownPlus";
    static constexpr std::string_view IconCaution = "iconCaution";
    static constexpr std::string_view IconCheck = "iconCheck";
    static constexpr std::string_view IconClanInfo = "iconClanInfo";
    static constexpr std::string_view IconCoin = "iconCoin";
    static constexpr std::string_view IconCoinLarge = "iconCoinLarge";
    static constexpr std::string_view IconDailyLock = "iconDailyLock";
    static constexpr std::string_view IconDiamond = "iconDiamond";
    static constexpr std::string_view IconEnergy = "iconEnergy";
    static constexpr std::string_view IconEquipAdd = "iconEquipAdd";
    static constexpr std::string_view IconEquipCraft = "iconEquipCraft";
    static constexpr std::string_view IconGuildToken = "iconGuildToken";
    // EXP is in capitals in this value and the next, though the members spell it Exp.
    static constexpr std::string_view IconPlayerExp = "iconPlayerEXP";
    static constexpr std::string_view IconHeroExp = "iconHeroEXP";
    static constexpr std::string_view IconHealth = "iconHealth";
    // The six hero stat icons share the prefix iconHeroStats. Hp keeps its lower-case p here,
    // unlike EXP above.
    static constexpr std::string_view IconHeroStatsBalls = "iconHeroStatsBalls";
    static constexpr std::string_view IconHeroStatsCritAmount = "iconHeroStatsCritAmount";
    static constexpr std::string_view IconHeroStatsCritChance = "iconHeroStatsCritChance";
    static constexpr std::string_view IconHeroStatsDamage = "iconHeroStatsDamage";
    static constexpr std::string_view IconHeroStatsEnergy = "iconHeroStatsEnergy";
    static constexpr std::string_view IconHeroStatsHp = "iconHeroStatsHp";
    static constexpr std::string_view IconLock = "iconLock";
    static constexpr std::string_view IconPencil = "iconPencil";
    // The numbers start at 1, so a zero-based index needs one added: index 0 is iconPotion1 and
    // index 5 is iconPotion6.
    static constexpr std::string_view IconPotion1 = "iconPotion1";
    static constexpr std::string_view IconPotion2 = "iconPotion2";
    static constexpr std::string_view IconPotion3 = "iconPotion3";
    static constexpr std::string_view IconPotion4 = "iconPotion4";
    static constexpr std::string_view IconPotion5 = "iconPotion5";
    static constexpr std::string_view IconPotion6 = "iconPotion6";
    static constexpr std::string_view IconRewardPotion = "iconRewardPotion";
    static constexpr std::string_view IconRewardRune = "iconRewardRune";
    static constexpr std::string_view IconSearch = "iconSearch";
    static constexpr std::string_view IconShard = "iconShard";
    static constexpr std::string_view IconStar = "iconStar";
    static constexpr std::string_view IconStarEmpty = "iconStarEmpty";
    static constexpr std::string_view IconTimer = "iconTimer";
    // These three values start with a capital P, while the panelBG names after them start with a
    // small one. The two sets differ in more than the BG.
    static constexpr std::string_view Panel1 = "Panel1";
    static constexpr std::string_view Panel2 = "Panel2";
    static constexpr std::string_view Panel3 = "Panel3";
    static constexpr std::string_view PanelBG1 = "panelBG1";
    static constexpr std::string_view PanelBG2 = "panelBG2";
    static constexpr std::string_view PanelBG3 = "panelBG3";
    static constexpr std::string_view PixelWhite = "pixelWhite";
    static constexpr std::string_view SquareWhite = "squareWhite";
    static constexpr std::string_view Tab1 = "tab1";
    static constexpr std::string_view Tab2 = "tab2";
    static constexpr std::string_view Tab3 = "tab3";
    static constexpr std::string_view Tab4 = "tab4";
    static constexpr std::string_view Tab5 = "tab5";
    // The slot background values drop the word background altogether, and the member ending in
    // Chest stands for "chestSlotFilled", the counterpart of "chestSlotEmpty".
    static constexpr std::string_view BackgroundChestSlotEmpty = "chestSlotEmpty";
    static constexpr std::string_view BackgroundChestSlotChest = "chestSlotFilled";
    static constexpr std::string_view BackgroundChestSlotLocked = "chestSlotLocked";
    static constexpr std::string_view BackgroundChestSlotPlay = "chestSlotPlay";
    static constexpr std::string_view BackgroundChestSlotReady = "chestSlotReady";
    static constexpr std::string_view BackgroundChestSlotUnlocking = "chestSlotUnlocking";
    static constexpr std::string_view IconTimerLocked = "iconTimerLocked";
    static constexpr std::string_view IconChestPlay = "iconChestPlay";
};

/// The interface's sprite collections.
struct CollectionNames {
    // The entries of HUDTags do not record which of these two collections holds them, so code that
    // needs both a collection and a sprite name has to know the pairing itself.
    static constexpr std::string_view HUD2_COLLECTION_NAME = "HUD2Collection";
    static constexpr std::string_view HUD3_COLLECTION_NAME = "HUD3Collection";
};

/// Particle-effect templates and folders in the built-in resource folder.
struct PSPaths {
    // Lies under Moulds, the root that CoreGameMouldsPaths uses, and not under ParticleSystem like
    // the folders that follow.
    static constexpr std::string_view ProjectilesPath = "Moulds/EnemyAttack/";
    // The longer paths below spell out this root instead of being built from it, so renaming a
    // folder means changing each constant that contains it.
    static constexpr std::string_view ParticleSystemBasePath = "ParticleSystem/";
    static constexpr std::string_view PowerUpsBasePath = "ParticleSystem/PowerUps/";
    static constexpr std::string_view HeroesBasePath = "ParticleSystem/Heroes/";
    static constexpr std::string_view ActiveSkillPSBasePath = "ParticleSystem/Heroes/ActiveSkills/";
    static constexpr std::string_view ElementsPSBasePath = "ParticleSystem/Elements/";
    static constexpr std::string_view HeroesDamageEffectsPsPath = "ParticleSystem/Heroes/DamageEffects/";
    // The closing slash lets an item name be joined directly: this folder plus "IceSpike" gives
    // the same string as the IceSpike constant below.
    static constexpr std::string_view HeroesSkillPsPath = "ParticleSystem/Heroes/Skills/";
    static constexpr std::string_view HUDPsPath = "ParticleSystem/HUD/";
    static constexpr std::string_view EffectsPath = "ParticleSystem/Heroes/Effect/";
    static constexpr std::string_view EnemyBasePath = "ParticleSystem/Enemies/";
    static constexpr std::string_view EnemyEffectsPath = "ParticleSystem/Enemies/Effect/";
    static constexpr std::string_view EnemyAttackPath = "ParticleSystem/Enemies/Attack/";
    static constexpr std::string_view EnemyGeneralPath = "ParticleSystem/Enemies/General/";
    // This path needs the name of a settings item after it. The next one has no closing slash and
    // names a single material, so nothing is to be appended there.
    static constexpr std::string_view SpriteMaskSettingsPath = "ScriptableObjects/SpriteMaskSettings/";
    static constexpr std::string_view SpriteMaskMaterialPath = "Materials/SpriteMask";
    static constexpr std::string_view GauntletBasePath = "ParticleSystem/Gauntlet/";
    // From here on the constants are mostly complete paths, but three are still folders:
    // EnemyDeath, BossEffectPS and StorePath. Used alone, those three do not name an item.
    static constexpr std::string_view ActiveSkillSummon = "ParticleSystem/Heroes/Summon/ActiveSkillSummon";
    static constexpr std::string_view ActiveSkillIconReveal = "ParticleSystem/Heroes/Summon/SkillIconReveal";
    static constexpr std::string_view AttackSlice = "ParticleSystem/Enemies/Effect/AttackSlice";
    // The value points at BuffEffect, so a change to that template also changes what users of this
    // constant show.
    static constexpr std::string_view DeactivateEffect = "ParticleSystem/Heroes/Effect/BuffEffect";
    static constexpr std::string_view EnemyHealingAOE = "ParticleSystem/Enemies/Effect/HealingAOE";
    static constexpr std::string_view EnemyHeal = "ParticleSystem/Enemies/Effect/Heal";
    // The damage members map to templates called BombExplosion plus a shape, so searching the
    // resources for "EnemyDamage" finds none of them. FusionExplosionAOE sits among them but keeps
    // its own name.
    static constexpr std::string_view EnemyDamageAOE = "ParticleSystem/Enemies/Effect/BombExplosionAOE";
    static constexpr std::string_view EnemyDamageAOE2 = "ParticleSystem/Enemies/Effect/BombExplosionAOE2";
    static constexpr std::string_view FusionExplosionAOE = "ParticleSystem/Enemies/Effect/FusionExplosionAOE";
    static constexpr std::string_view EnemyDamageHorizontal = "ParticleSystem/Enemies/Effect/BombExplosionHorizontal";
    static constexpr std::string_view EnemyDamageVertical = "ParticleSystem/Enemies/Effect/BombExplosionVertical";
    static constexpr std::string_view EnemyDamageOrigin = "ParticleSystem/Enemies/Effect/BombExplosionOrigin";
    // The generic aura is plain "Aura". The three after it drop only the Enemy prefix, as in
    // EnemyBuffAura for "BuffAura".
    static constexpr std::string_view EnemyGenericAura = "ParticleSystem/Enemies/Effect/Aura";
    static constexpr std::string_view EnemyBuffAura = "ParticleSystem/Enemies/Effect/BuffAura";
    static constexpr std::string_view EnemyDebuffAura = "ParticleSystem/Enemies/Effect/DebuffAura";
    static constexpr std::string_view EnemyHealingAura = "ParticleSystem/Enemies/Effect/HealingAura";
    // A folder, despite a name like those of the single effects around it. The next constant is
    // one item in it: this path plus "SceneryHeavyDeathIce".
    static constexpr std::string_view EnemyDeath = "ParticleSystem/Enemies/Death/";
    static constexpr std::string_view EnemyDeathIce = "ParticleSystem/Enemies/Death/SceneryHeavyDeathIce";
    static constexpr std::string_view EnemyTeleportationEffect = "ParticleSystem/Enemies/Effect/Teleportation";
    // Sits directly in the Heroes folder: HeroesBasePath plus "ActiveSkillReady" gives this path,
    // while ActiveSkillPSBasePath plus the same name does not.
    static constexpr std::string_view SkillReady = "ParticleSystem/Heroes/ActiveSkillReady";
    static constexpr std::string_view IceCrushDirectional = "ParticleSystem/Heroes/Skills/IceCrushDirectional";
    static constexpr std::string_view IceSpike = "ParticleSystem/Heroes/Skills/IceSpike";
    static constexpr std::string_view EnemySiphonPS = "ParticleSystem/Enemies/Effect/SiphonPS";
    // The ending PS does not tell a folder from an item: this one is a folder that needs a name
    // after it, while BossDeathPS below is complete.
    static constexpr std::string_view BossEffectPS = "ParticleSystem/Enemies/BossEffects/";
    static constexpr std::string_view BossDeathPS = "ParticleSystem/BossDeathExplodes";
    static constexpr std::string_view CritPointExplosionPS = "ParticleSystem/Enemies/Effect/CritPointExplosion";
    static constexpr std::string_view CritPointMissileExplosionPS =
        "ParticleSystem/Enemies/Effect/CritPointMissileExplosion";
    // The one path in this struct under Images.
    static constexpr std::string_view StorePath = "Images/Store/";
};

/// Board templates and status-effect visuals in the built-in resource folder.
struct CoreGameMouldsPaths {
    static constexpr std::string_view PowerUpsPath = "Moulds/PowerUps/";
    static constexpr std::string_view TerrainsPath = "Moulds/Terrain/";
    static constexpr std::string_view EnemyCollidersPath = "Moulds/EnemyColliders/";
    static constexpr std::string_view EnemyMeshPath = "Moulds/EnemyMesh/";
    static constexpr std::string_view CoreGamePath = "Moulds/CoreGame/";
    // Enemies and heroes have separate status folders, and an item name can occur in both:
    // "Silence" does, so the folder decides whose visual is loaded.
    static constexpr std::string_view EnemyStatusEffectsPath = "Moulds/CoreGame/EnemyStatusEffects/";
    static constexpr std::string_view HeroStatusEffectsPath = "Moulds/CoreGame/HeroStatusEffects/";
    // This item and the pushback one keep Enemy in their own names, while the stun, root and
    // silence items do not. A path built from an effect's name therefore has to allow for both
    // forms.
    static constexpr std::string_view EnemyLivingBombEffect = "Moulds/CoreGame/EnemyStatusEffects/EnemyLivingBomb";
    static constexpr std::string_view EnemyPushbackEffect = "Moulds/CoreGame/EnemyStatusEffects/EnemyPushback";
    static constexpr std::string_view EnemyStunSquareEffect = "Moulds/CoreGame/EnemyStatusEffects/StunSquare";
    static constexpr std::string_view EnemyStunTriangleTopEffect = "Moulds/CoreGame/EnemyStatusEffects/StunTriangleTop";
    static constexpr std::string_view EnemyStunTriangleBottomEffect =
        "Moulds/CoreGame/EnemyStatusEffects/StunTriangleBottom";
    static constexpr std::string_view EnemyRootSquareEffect = "Moulds/CoreGame/EnemyStatusEffects/RootSquare";
    // Stun has a top and a bottom triangle, but root has one triangle constant, and its value ends
    // in Top although the member does not say so.
    static constexpr std::string_view EnemyRootTriangleEffect = "Moulds/CoreGame/EnemyStatusEffects/RootTriangleTop";
    static constexpr std::string_view EnemySilenceEffect = "Moulds/CoreGame/EnemyStatusEffects/Silence";
    static constexpr std::string_view HeroRootEffect = "Moulds/CoreGame/HeroStatusEffects/Root";
    static constexpr std::string_view HeroSilenceEffect = "Moulds/CoreGame/HeroStatusEffects/Silence";
    static constexpr std::string_view HeroStunEffect = "Moulds/CoreGame/HeroStatusEffects/Stun";
    // Sleep is kept with the active skill effects, not in HeroStatusEffectsPath: the value equals
    // PSPaths::ActiveSkillPSBasePath plus "SleepFX". Joining a name to the hero status folder
    // cannot produce it.
    static constexpr std::string_view HeroSleepEffect = "ParticleSystem/Heroes/ActiveSkills/SleepFX";
};

/// The reward effects by tier.
struct RewardPSStrings {
    // The tier number is not part of the value. Tiers 1, 2 and 3 are RewardPS, RewardEpicPS and
    // RewardLegendaryPS, so a tier has to be mapped to its constant and cannot simply be appended.
    static constexpr std::string_view RewardPsStringTier1 = "ParticleSystem/HUD/RewardPS";
    static constexpr std::string_view RewardPsStringTier2 = "ParticleSystem/HUD/RewardEpicPS";
    static constexpr std::string_view RewardPsStringTier3 = "ParticleSystem/HUD/RewardLegendaryPS";
};

/// Names of the triangle colliders of board objects.
struct Colliders {
    // Numbering starts at 1, and the values equal the member names, so a collider renamed on a
    // board object needs the same change here.
    static constexpr std::string_view TriangleCollider1 = "TriangleCollider1";
    static constexpr std::string_view TriangleCollider2 = "TriangleCollider2";
    static constexpr std::string_view TriangleCollider3 = "TriangleCollider3";
    static constexpr std::string_view TriangleCollider4 = "TriangleCollider4";
};

/// Prefixes and suffixes of localization ids and sprite names.
struct LocalizationNames {
    // The first three end in an underscore, so the item's part follows directly: "HERO_NAME_" and
    // "7" make "HERO_NAME_7". Adding another underscore would give a different id.
    static constexpr std::string_view HeroName = "HERO_NAME_";
    static constexpr std::string_view SkillTitle = "SKILL_TITLE_";
    static constexpr std::string_view ClassType = "CLASS_TYPE_";
    // A suffix, so its underscore comes first. It is in mixed case, unlike the capitals of the
    // prefixes above.
    static constexpr std::string_view Active = "_Active";
    // Has no separator at its end. It is also how iconHeroEXP and the iconHeroStats sprites in
    // HUDTags begin, so a test for this prefix alone matches those too, yet it misses
    // "iconDefault" below.
    static constexpr std::string_view IconHero = "iconHero";
    static constexpr std::string_view IconHeroDefault = "iconDefault";
};

/// Keys of the stage design documents.
struct StageDesignInfoTags {
    // The word Tag belongs to the member names alone: the key in the document is "Enemy", not
    // "EnemyTag". Changing a value here makes existing documents unreadable under the old key.
    static constexpr std::string_view EnemyTag = "Enemy";
    static constexpr std::string_view GroundTerrainTag = "GroundTerrain";
    static constexpr std::string_view PowerUpTag = "PowerUp";
    static constexpr std::string_view WallTerrainTag = "WallTerrain";
    // The key is "InitialRowCount", so it differs from the member in more than the Tag ending.
    static constexpr std::string_view InitialRowTag = "InitialRowCount";
    static constexpr std::string_view RowsToSpawn = "RowsToSpawn";
    static constexpr std::string_view SpawnMode = "SpawnMode";
};

/// Keys of a shared effect in design data.
struct SharedEffectJSONTags {
    // These keys are short and general, so they have meaning only inside the object that describes
    // one effect.
    static constexpr std::string_view BonusType = "BonusType";
    static constexpr std::string_view Amount = "Amount";
    static constexpr std::string_view Turns = "Turns";
};

/// Static description methods that a skill class may define, found by name.
struct HeroSkillLocalizationMethodNames {
    // The value must be spelled exactly like the method, and renaming a method does not change the
    // string. As a skill class may leave a method out, code that looks one up has to allow for
    // finding none.
    static constexpr std::string_view GetCumulativeLevelDesc = "GetCumulativeLevelDesc";
    static constexpr std::string_view GetLevelDesc = "GetLevelDesc";
    static constexpr std::string_view GetSkillPerTagBonusLocalizationInfo = "GetSkillPerTagBonusLocalizationInfo";
};
