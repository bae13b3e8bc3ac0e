/*
 * Produces nothing by itself: a table takes shape when a user expands it with three macros of its
 * own, which turn the rows, in written order, into declarations, assignments or reads. Those
 * macros must take the default as a variadic tail, since HeroTargetWeights passes five values and
 * StoreDiscountSections none. With the tail put in braces, S(int, BuildNumber, 38) can become int
 * BuildNumber{38}, and AssignableActiveSkillUnlockLevels becomes a list holding the single value
 * 4, not four elements. Kinds and default expressions are resolved where a table is expanded, so
 * types such as Money or ItemCost must be known there, not here.
 */
#pragma once
// The tables of every tunable of ServerVarsModel: the one place where a tunable's kind, name,
// document key and built-in default are written. ServerVarsModel.h declares the members from
// them, RestoreDefaults resets them, and the loader reads them, so the three never disagree.
//
// Each table takes three macros, one per kind of row:
//   S(Kind, Name, default...)        read from the document key that is the name itself;
//   K(Kind, Name, "Key", default...) read from a key that differs from the name;
//   N(Kind, Name, default...)        not read by the plain reads: read by a step of its own
//                                    in the loader (nested objects, padding, reward tables),
//                                    or not read at all.
// The default is the brace initialiser of the kind (nothing for an empty list). Angles are in
// radians, durations in seconds unless the name says otherwise. Kinds with a comma in their
// name use the aliases of ServerVarsModel.
//
// Index: SERVER_VARS_APP, SERVER_VARS_BATTLE, SERVER_VARS_PROGRESSION, SERVER_VARS_CAMPAIGN,
// SERVER_VARS_STORE; SERVER_VARS_ALL is all five in that order (the order of the reads).

#include <string>
#include <vector>

#include "engine/time/Time.h"

/// Built-in values that are not literals.
namespace ServerVarsDefaults {
/// The 32 daily objectives that are active without a document.
std::vector<std::string> DailyObjectiveIds();
/// The 58 progression objectives.
std::vector<std::string> ProgressionObjectiveIds();
/// The 42 trait objectives: seven skills, each with six kill counts.
std::vector<std::string> TraitObjectiveIds();
/// Midnight-based UTC time of a calendar date and hour.
engine::UtcTime UtcDate(int year, unsigned month, unsigned day, int hour);
}  // namespace ServerVarsDefaults

// ---- Application and services ----
#define SERVER_VARS_APP(S, K, N)                                                                   \
    S(std::string, MinVersion, "0.5.0")                                                            \
    S(bool, PublicTestBuild, true)                                                                 \
    S(int, BuildNumber, 38)                                                                        \
    S(int, HeartbeatTime, 5)                                                                       \
    S(double, ServerRequestsTimeout, 60)                                                           \
    S(Money, IAPSpentRegisterAccount, 100)                                                         \
    N(KillSwitchStatuses, KillSwitches, true, true)                                                \
    S(float, OpenPanelDuration, 0.4f)                                                              \
    S(float, ClosePanelDuration, 0.4f)                                                             \
    S(float, ColorFadeDuration, 0.25f)                                                             \
    S(int, HudSkin, 0)                                                                             \
    S(bool, useBulletList, true)                                                                   \
    S(std::string, PrivacyPolicyLink, "https://www.zelvanecorp.example/privacy-policy")               \
    N(std::string, googleAppStoreLink, "https://play.google.com/store/apps/details?id=com.zelvanecorp.brackenfall2") \
    N(std::string, iOSAppStoreLink, "https://apps.apple.com/app/brackenfall-2")                   \
    S(std::vector<std::string>, SocialMediaLinks, "https://social.zelvanecorp.example/brackenfall",  \
      "https://video.zelvanecorp.example/brackenfall")                                             \
    S(int, AdsLoadCount, 0)                                                                        \
    S(float, AdsLoadRetryTime, 3)                                                                  \
    S(float, AdsLoadTimeout, 10)                                                                   \
    N(float, SupportUnreadMessagesPollingRate, 300) /* inside "CurrencyLimits" */

// ---- Battle: board, balls, aimer, heroes under attack, timings, display, reward drops ----
#define SERVER_VARS_BATTLE(S, K, N)                                                                \
    S(int, StageHeight, 10)                                                                        \
    S(int, StageWidth, 7)                                                                          \
    S(int, StageDefaultRowsToLoad, 1)                                                              \
    S(int, StageClearedMaxRowsToLoad, 3)                                                           \
    S(int, StageClearedRowsToLoad, 3)                                                              \
    S(float, StageClearedBonusCooldownMult, 2)                                                     \
    S(int, PowerUpsRandomSpawnRowsFromTop, 3)                                                      \
    S(float, StageFailMultRewardPercent, 1)                                                        \
    S(float, StageFailMaxRewardPercent, 0.8f)                                                      \
    S(int, BallDurabilityBase, 60)                                                                 \
    S(float, BallRadius, 0.1f)                                                                     \
    S(float, LaunchSpeedBase, 20)                                                                  \
    S(float, LaunchSpeedMin, 1)                                                                    \
    S(float, LaunchSpeedMax, 32)                                                                   \
    S(float, LaunchDelayBase, 0.05f)                                                               \
    S(float, LaunchDelayMin, 0.01f)                                                                \
    S(float, LaunchDelayMax, 0.2f)                                                                 \
    K(float, LaunchWidthMax, "LaunchOffsetMax", 3)                                                 \
    S(float, TimeToSpeedUp, 3)                                                                     \
    S(bool, UseBallDurability, true)                                                               \
    S(bool, UseWallDurability, false)                                                              \
    S(float, BallBounceAngleMin, 0.0349066f)     /* 2 degrees */                                   \
    S(float, BallBounceAngleBossMin, 0.2617995f) /* 15 degrees */                                  \
    S(float, BallLaunchAngleMin, 0.0349066f)                                                       \
    S(float, BallDestroyButtonAppearTime, 0.2f)                                                    \
    S(bool, AimerBounce, true)                                                                     \
    S(float, MinAimerDragAngle, 0.2617995f)                                                        \
    S(float, MinAimerVisibleAngle, 0)                                                              \
    S(float, MinAimerVisibleOffsetY, 0.5f)                                                         \
    S(float, MinAimerLength, 13)                                                                   \
    S(float, AimerMinDistance, 0)                                                                  \
    S(float, AimerMaxDistance, 60)                                                                 \
    S(EffectTypeSet, UnblockableEffectTypes, EffectType::Burn, EffectType::Poison)                 \
    N(std::vector<float>, HeroTargetWeights, 2, 2.5f, 3.5f, 2.5f, 2)                               \
    S(float, HeroEvasionPerHit, 0.2f)                                                              \
    S(float, HeroMaxEvasion, 0.65f)                                                                \
    S(float, HeroKillingBlowEvasion, 0.75f)                                                        \
    S(float, EnemyHitFlashDuration, 0.1f)                                                          \
    S(float, EnemyAttackWaitMax, 0.3f)                                                             \
    S(float, EnemyAttackDuration, 0.3f)                                                            \
    S(float, EnemyPathMoveWaitMax, 0.1f)                                                           \
    S(float, EnemyMoveDuration, 0.1f)                                                              \
    S(float, EnemyPathingMoveDuration, 0.1f)                                                       \
    S(float, EnemyScaleAndEnterDuration, 0.1f)                                                     \
    S(float, ObjectMoveAnimationDelay, 0.1f)                                                       \
    S(float, HeroSideWalkDuration, 0.2f)                                                           \
    S(float, WaitForAllDuration, 0.1f)                                                             \
    S(float, ActiveSkillInitDelay, 1)                                                              \
    S(bool, ShowWaveCountObject, false)                                                            \
    S(bool, ShowStarCountObject, true)                                                             \
    S(bool, ShowStarCountTurnText, true)                                                           \
    S(bool, ShakeStarCountSprite, true)                                                            \
    S(bool, FlashStarCountSprite, true)                                                            \
    S(bool, ShowHeroEffectBuffIcons, false)                                                        \
    S(bool, EnableHeroLowHealthFading, true)                                                       \
    N(DropPercentsByDropCount, RewardDropByEnemyCreatedToEnemyNumber)                              \
    N(std::vector<float>, RewardDropByBossHealth)                                                  \
    N(DropCountsByFreeCells, NumDropByFreeCells) /* "RewardDropByFreeCellPercent" */

// ---- Heroes and player progression ----
#define SERVER_VARS_PROGRESSION(S, K, N)                                                           \
    K(int, MaxTeamsOfHeroes, "MaxHeroTeamPresets", 5)                                              \
    K(int, MaxHerosPerTeam, "MaxHeroTeamSize", 1)                                                  \
    N(std::vector<std::string>, DefaultStartingHeroes, "Hero01")                                   \
    S(bool, UnlockAllHeroes, false)                                                                \
    S(int, HeroMaxUnlockStars, 1)                                                                  \
    S(int, HeroMaxStars, 7)                                                                        \
    K(int, MaxRuneRank, "HeroMaxRuneRank", 0)                                                      \
    K(int, RunesPerRank, "HeroNumRuneSlots", 0)                                                    \
    S(int, MaxHeroLevelBeforeLimit, 1)                                                             \
    S(int, MaxHeroLevel, 40)                                                                       \
    S(int, MaxHeroSkillLevel, 1)                                                                   \
    S(float, StarDamageGrowth, 1.7024322f)                                                         \
    S(float, StarHPGrowth, 1.7602235f)                                                             \
    S(float, SkillGrowthRate, 1)                                                                   \
    S(int, EnemyToHeroLevelAdjustment, 10)                                                         \
    S(int, HeroUnderLeveledLevelOffset, 1)                                                         \
    S(bool, AssignableActiveSkillsEnabled, true)                                                   \
    S(bool, AssignablePassiveSkillsEnabled, true)                                                  \
    S(std::vector<int>, AssignableActiveSkillUnlockLevels, 4)                                      \
    S(std::vector<int>, AssignablePassiveSkillUnlockLevels, 7, 13, 21)                             \
    S(int, HeroXpReqBase, 10)                                                                      \
    S(int, HeroXpReqRound, 5)                                                                      \
    S(int, HeroXpReqLvMax1, 18)                                                                    \
    S(int, HeroXpReqLvMax2, 50)                                                                    \
    S(float, HeroXpReqMult1, 10)                                                                   \
    S(float, HeroXpReqMult2, 40)                                                                   \
    S(float, HeroXpReqExpoBase1, 1.01f)                                                            \
    S(float, HeroXpReqExpoBase2, 1.03f)                                                            \
    S(int, HeroGoldReqBase, 50)                                                                    \
    S(int, HeroGoldReqRound1, 50)                                                                  \
    S(int, HeroGoldReqRound2, 100)                                                                 \
    S(int, HeroGoldReqLvMax1, 18)                                                                  \
    S(int, HeroGoldReqLvMax2, 100)                                                                 \
    S(float, HeroGoldReqMult1, 20)                                                                 \
    S(float, HeroGoldReqMult2, 50)                                                                 \
    S(float, HeroGoldReqExpoBase1, 1.005f)                                                         \
    S(float, HeroGoldReqExpoBase2, 1.02f)                                                          \
    S(int, MaxPlayerLevel, 40)                                                                     \
    S(int, MaxPlayerLevelForSkillPrompt, 19)                                                       \
    S(int, ConsecutiveTurnsForSkillPrompt, 3)                                                      \
    S(int, MaxPlayerLevelForLevelUpWarning, 29)                                                    \
    S(int, NextLevelUpPreviewRange, 3)                                                             \
    S(bool, ShowHeroIdInPanel, false)                                                              \
    S(bool, ShowSkillIdInPanel, false)                                                             \
    S(bool, ShowFullEnemyLvText, true)

// ---- Campaign, dungeons, unlock levels, objectives, daily reset and energy ----
#define SERVER_VARS_CAMPAIGN(S, K, N)                                                              \
    S(int, MaxAreaIndex, 6)                                                                        \
    S(float, ScrollWidthPerArea, 5.5f)                                                             \
    S(float, ScrollWidthPerIslandGap, 1.5f)                                                        \
    S(int, AreasPerIsland, 3)                                                                      \
    S(int, MaxStarsPerStage, 3)                                                                    \
    S(int, StageDailyCap, 5)                                                                       \
    S(int, StageCapResetCost, 30)                                                                  \
    S(float, ChestQuestDifficultyFactor, 0.8f)                                                     \
    S(int, DungeonUnlockLevel, 12)                                                                 \
    S(int, DungeonAttemptResetCost, 10)                                                            \
    S(int, DungeonAttemptResetDailyMax, 0)                                                         \
    S(int, DungeonInitialBaseLevel, 11)                                                            \
    S(float, DungeonInitialScalingMult, 3)                                                         \
    S(int, DungeonIncreasedScalingIndex, 3)                                                        \
    S(float, DungeonIncreasedScalingMult, -1)                                                      \
    S(int, DungeonHpTurnSwitch1, 10)                                                               \
    S(int, DungeonHpTurnSwitch2, 14)                                                               \
    S(float, DungeonHpScalingMult1, 0.02f)                                                         \
    S(float, DungeonHpScalingMult2, 0.1f)                                                          \
    S(float, DungeonHpScalingMult3, 0.2f)                                                          \
    S(int, ProgressionQuestsUnlockLevel, 2)                                                        \
    S(int, DailyQuestsUnlockLevel, 6)                                                              \
    S(int, TipsUnlockLevel, 99)                                                                    \
    S(int, InboxUnlockLevel, 1)                                                                    \
    S(int, DailyLoginRewardsUnlockLevel, 99)                                                       \
    S(int, EventUnlockLevel, 99)                                                                   \
    K(std::vector<int>, RuneTutorialAreaAndStageIndex, "RuneEquipTutorialAreaIndexStageIndex")     \
    K(std::vector<int>, HeroTrainingTutorialAreaAndStageIndex, "HeroTrainingTutorialAreaIndexStageIndex") \
    S(std::vector<std::string>, ActiveDailyObjectives, ServerVarsDefaults::DailyObjectiveIds())    \
    S(std::vector<std::string>, ActiveProgressionObjectives, ServerVarsDefaults::ProgressionObjectiveIds()) \
    N(std::vector<std::string>, ActiveTraitObjectives, ServerVarsDefaults::TraitObjectiveIds())    \
    K(int, DailyResetTime, "DailyResetHourOffsetFromMidnight", 1)                                  \
    S(float, DailyResetCoreGameInactivity, 1800)                                                   \
    S(float, EnergyIncrementInterval, 3) /* minutes */                                             \
    N(float, LegendaryHeroEventEnergyIncrementInterval, 0) /* set by the energy pools */           \
    N(float, HolidayEventEnergyIncrementInterval, 0)       /* set by the energy pools */           \
    S(std::vector<float>, EnergyCostPurchaseMultipliers)

// ---- Store, guilds, tournaments, gauntlet and token caps ----
#define SERVER_VARS_STORE(S, K, N)                                                                 \
    K(double, ShopResetDuration, "DailyDealResetPeriodHours", 6) /* hours */                       \
    K(float, ShopResetDelay, "DailyDealResetDelay", 5)                                             \
    K(float, ShopResetRetryTime, "DailyDealResetRetry", 10)                                        \
    K(int, ShopUnlockPlayerLevel, "ShopUnlockLevel", 80)                                           \
    S(int, SpecialOffersUnlockPlayerLevel, 99)                                                     \
    S(int, BundlePanelUnlockLevel, 99)                                                             \
    S(int, HoursBetweenBundleInfoPanelSeen, 8)                                                     \
    S(int, AdChestNumTiers, 3)                                                                     \
    K(int, TimeStoneBoostAmount, "TimeStonePurchaseAmount", 0)                                     \
    K(int, TimeStoneBoostCost, "TimeStonePurchaseCost", 0)                                         \
    K(int, TimeStoneBoostAdAmount, "TimeStoneAdAmount", 0)                                         \
    N(float, StoreDiscountRate, 1)                                                                 \
    N(std::vector<std::string>, StoreDiscountSections)                                             \
    N(engine::UtcTime, StoreDiscountStartTime, ServerVarsDefaults::UtcDate(2021, 7, 8, 20))        \
    N(engine::UtcTime, StoreDiscountEndTime, ServerVarsDefaults::UtcDate(2021, 7, 19, 20))         \
    K(int, GuildUnlockPlayerLevel, "GuildUnlockLevel", 99)                                         \
    S(int, GuildNameLengthCap, 16)                                                                 \
    S(int, GuildDescLengthCap, 280)                                                                \
    S(int, GuildPasscodeLength, 4)                                                                 \
    S(std::string, GuildDefaultIconID, "defaultGuildIcon_0")                                       \
    S(int, GuildDonateRequestRarityMax, 3)                                                         \
    S(int, GuildMaxMessages, 100)                                                                  \
    K(int, GuildDonateUnlockLevel, "GuildUnlockLevel", 5)                                          \
    S(float, GuildDonationMinimumClaimPercentage, 0.1f)                                            \
    N(ItemCost, GuildCreationCost, ItemType::Gold, 0)                                              \
    N(TimeSpan, JoinGuildRuneRequestLockoutTime)                                                   \
    N(TimeSpan, JoinGuildRuneDonateLockoutTime)                                                    \
    S(int, TournamentUnlockLevel, 99)                                                              \
    S(float, TournamentDurationHours, 8)                                                           \
    S(float, TournamentClientGracePeriodMinutes, 10)                                               \
    S(float, TournamentServerGracePeriodMinutes, 15)                                               \
    S(int, TournamentAttemptPurchaseCost, 5)                                                       \
    S(int, TournamentMaxStreak, 5)                                                                 \
    S(int, TournamentNumTiers, 16)                                                                 \
    N(FloatPair, TournamentClientPollingRateSeconds, 300.0f, 60.0f) /* metadata, leaderboard */    \
    N(IntPair, TournamentMaxAttempts, 1, 1)                          /* free, ad */                \
    S(std::vector<int>, TournamentWeekDays, 1, 3, 5, 6)                                            \
    S(int, GauntletNumTiers, 8)                                                                    \
    S(int, GauntletUnlockLevel, 99)                                                                \
    S(int, GauntletMerchantAdReshuffles, 1)                                                        \
    S(int, GauntletVaultAdReshuffles, 1)                                                           \
    S(int, GauntletTavernAdReshuffles, 1)                                                          \
    S(int, GauntletMerchantReshuffleHCCost, 50)                                                    \
    S(int, GauntletVaultReshuffleHCCost, 50)                                                       \
    S(int, GauntletTavernReshuffleHCCost, 50)                                                      \
    N(int, MaxEnergyTokens, 100)            /* "EnergyTokens" in "CurrencyLimits" */               \
    N(int, MaxTowerAttemptTokens, 100)      /* "DungeonAttemptTokens" in "CurrencyLimits" */       \
    N(int, MaxTournamentAttemptTokens, 100) /* "TournamentAttemptTokens" in "CurrencyLimits" */

// Hands the same three macros to each table, so one expansion covers the rows from MinVersion to
// MaxTournamentAttemptTokens; a new table must be added here too, or users of the whole set will
// miss its rows. As the rows can become members of one class, a name may occur in only one table.
// Document keys may repeat: "GuildUnlockLevel" feeds both GuildUnlockPlayerLevel and
// GuildDonateUnlockLevel, whose defaults are 99 and 5. Within the tables, notes must be block
// comments, because a line comment ending in a backslash would swallow the next row.
#define SERVER_VARS_ALL(S, K, N)    \
    SERVER_VARS_APP(S, K, N)         \
    SERVER_VARS_BATTLE(S, K, N)      \
    SERVER_VARS_PROGRESSION(S, K, N) \
    SERVER_VARS_CAMPAIGN(S, K, N)    \
    SERVER_VARS_STORE(S, K, N)
