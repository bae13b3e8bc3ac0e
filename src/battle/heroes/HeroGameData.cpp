/*
 * Copies a hero's base stats out of its record and derives the battle stats from them. The base
 * values stay apart from the derived ones, so each refresh starts from the base and bonuses never
 * pile up on earlier results. The constructor subscribes to the bonus container, and from then on
 * a bonus change alone is enough to bring the stats up to date.
 */
#include "src/battle/heroes/HeroGameData.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "src/model/FormulasModel.h"
#include "src/model/HeroData.h"

HeroGameData::HeroGameData(std::shared_ptr<::HeroData> heroData) : HeroData(std::move(heroData)) {
    assert(HeroData && "HeroGameData needs a hero record");
    const ::HeroData& hero = *HeroData;
    BaseMaxHP = hero.GetBaseMaxHP();
    BaseBallDamage = hero.GetBaseBallDamage();
    BaseBlockChance = hero.GetBlockChance();
    BaseBlockRate = hero.GetBlockRate();
    BaseCritChance = hero.GetCritChance();
    BaseCritRate = hero.GetCritRate();
    BaseAimerLength = hero.GetAimerLength();
    BaseArmor = hero.GetArmour();
    BaseEvasion = hero.GetEvasion();
    BaseBallCount = hero.GetBaseBallCount();
    BaseDurability = hero.GetDurability();
    BaseAimerDispersion = hero.GetAimerDispersion();
    BaseRadius = hero.GetBallRadius();
    BaseLaunchSpeed = hero.GetLaunchSpeed();
    BaseLaunchDelay = hero.GetLaunchDelay();
    BaseLaunchWidth = hero.GetLaunchWidth();
    BaseSkillDamageMult = hero.GetSkillDamageMult();
    Tags.insert(hero.GetTags().begin(), hero.GetTags().end());
    // The callback holds this record's address, so the record must stay where it is.
    refreshSubscription_ = AllBonuses.BonusUpdatedDelegate.Subscribe([this](BonusType, float) { RefreshStats(); });
    RefreshStats();
    // The refresh above leaves CurrentHP at 0, as it rescales only a living hero.
    CurrentHP = MaxHP;
}

void HeroGameData::RefreshStats() {
    if (disableRefresh) return;
    using F = FormulasModel;
    const Bonuses* b = &AllBonuses;
    // Read before MaxHP is overwritten, as the rescaling below needs both values.
    const float oldMaxHP = MaxHP;
    MaxHP = F::GetHeroHP(BaseMaxHP, b);
    DamageBase = F::GetDamageBase(BaseBallDamage, b);
    BallDamage = F::GetBallDamage(BaseBallDamage, b);
    BlockChance = F::GetHeroBlockChance(BaseBlockChance, b);
    BlockRate = F::GetHeroBlockRate(BaseBlockRate, b);
    CritChance = F::GetHeroCritChance(BaseCritChance, b);
    CritRate = F::GetHeroCritRate(BaseCritRate, b);
    AimerLength = F::GetAimerLength(BaseAimerLength, b);
    Armor = F::GetTotalArmour(BaseArmor, b);
    Evasion = F::GetTotalEvasion(BaseEvasion, b);
    BallCount = F::GetHeroBallCount(BaseBallCount, b);
    // Built from the two refreshed values, so it has to follow both.
    HeroDamage = F::GetHeroDamage(BallDamage, BallCount);
    Durability = F::GetDurability(BaseDurability, b);
    AimerDispersion = F::GetAimerDispersion(BaseAimerDispersion, b);
    LaunchSpeed = F::GetLaunchSpeed(BaseLaunchSpeed, b);
    LaunchDelay = F::GetLaunchDelay(BaseLaunchDelay, b);
    LaunchWidth = F::GetLaunchWidth(BaseLaunchWidth, b);
    SkillDamageMult = F::GetDamageBase(BaseSkillDamageMult, b);
    Radius = BaseRadius;
    // At 50 of 100 HP, a new maximum of 200 gives 50 * 200 / 100 = 100. The tiny lower bound keeps
    // an old maximum of 0 from dividing by zero.
    if (CurrentHP > 0)
        CurrentHP = std::min(CurrentHP * MaxHP / std::max(oldMaxHP, std::numeric_limits<float>::denorm_min()), MaxHP);
}
