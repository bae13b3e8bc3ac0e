#pragma once
// One hero's battle record: its base stats taken once from the hero's record (which already
// holds level, stars, rank and the hero's own meta-game bonuses), its battle stats with the
// battle bonuses applied through FormulasModel, its skills, effects and bonuses.
//
// The battle stats are refreshed on every change of AllBonuses, before any other listener of
// the container hears of it (the record subscribes first, at construction), so a listener
// always reads the new numbers. A refresh keeps the hero's HP fraction; a dead hero stays at 0.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/battle/effects/Effects.h"
#include "src/model/Bonuses.h"

class ActiveSkill;
class HeroData;
class LeaderSkill;
class PassiveSkill;

class HeroGameData {
public:
    /// Takes the base stats from `heroData` (not null), refreshes and starts at full HP.
    explicit HeroGameData(std::shared_ptr<::HeroData> heroData);
    HeroGameData(const HeroGameData&) = delete;
    HeroGameData& operator=(const HeroGameData&) = delete;

    /// Applies AllBonuses to the base stats and rescales CurrentHP to the new MaxHP; nothing
    /// while disableRefresh is set.
    void RefreshStats();

    /// Keeps the battle stats as they are (a simulation's hero shoots with fixed stats).
    bool disableRefresh = false;

    std::shared_ptr<::HeroData> HeroData;

    float BaseMaxHP = 0, MaxHP = 0, CurrentHP = 0;
    float HeroDamage = 0;
    float BaseBallDamage = 0, BallDamage = 0;
    float BaseSkillDamageMult = 0, SkillDamageMult = 0;
    float BaseBlockChance = 0, BlockChance = 0;
    float BaseBlockRate = 0, BlockRate = 0;
    float BaseCritChance = 0, CritChance = 0, BaseCritRate = 0, CritRate = 0;
    float BaseAimerLength = 0;
    int BaseDurability = 0, Durability = 0;
    float BaseAimerDispersion = 0, AimerDispersion = 0;
    float AimerLength = 0;
    float BaseArmor = 0, Armor = 0;
    float BaseEvasion = 0, Evasion = 0;
    int BaseBallCount = 0, BallCount = 0;
    float BaseRadius = 0, Radius = 0;
    float BaseLaunchSpeed = 0, LaunchSpeed = 0, BaseLaunchDelay = 0, LaunchDelay = 0, BaseLaunchWidth = 0,
          LaunchWidth = 0;
    float DamageBase = 0;

    std::vector<ActiveSkill*> ActiveSkills;
    std::vector<PassiveSkill*> PassiveSkills;
    std::vector<LeaderSkill*> LeaderSkills;
    Effects AttachedEffects;
    std::set<std::string, std::less<>> Tags;
    Bonuses AllBonuses;

private:
    engine::Subscription refreshSubscription_;
};
