// The derived stats of a hero record (its static numbers and progress fed into the formulas
// with the record's bonuses) and the sort keys of the hero lists.

#include <cstdint>

#include "src/model/FormulasModel.h"
#include "src/model/GauntletModel.h"
#include "src/model/HeroData.h"
#include "src/model/HeroStaticData.h"

namespace {

using F = FormulasModel;

// The battle's debug multipliers, constants in this build: damage and health x 1, no extra ball.
constexpr float kBattleDamageMultBonus = 1;
// Multiplies the finished HP in GetMaxHP, so 1 is its neutral value.
constexpr float kBattleHealthMultBonus = 1;
// Added to the starting balls rather than multiplied, so its neutral value is 0.
constexpr int kBattleBallCountBonus = 0;

}  // namespace

// The formula first grows the static base damage by level, stars and rank, then applies the
// bonuses to that result. "Base" here means only that the battle multiplier is left out: the
// bonuses are already in.
float HeroData::GetBaseBallDamage() const {
    const auto& b = *heroBaseInfo_;
    return F::GetBallDamage(F::GetBaseBallDamage(b.DamageBase(), b.DamageGrowthRate(), level_, stars_, rank_),
                            bonuses_.get());
}

float HeroData::GetBallDamage() const { return GetBaseBallDamage() * kBattleDamageMultBonus; }

int HeroData::GetBaseBallCount() const { return F::GetHeroBallCount(heroBaseInfo_->StartingBalls(), bonuses_.get()); }

int HeroData::GetBallCount() const {
    // The extra balls join the starting count before the formula runs, so the bonuses act on the
    // raised number. The damage and health multipliers work the other way round and scale a
    // finished result.
    return F::GetHeroBallCount(heroBaseInfo_->StartingBalls() + kBattleBallCountBonus, bonuses_.get());
}

float HeroData::GetHeroDamage() const { return GetBallDamage() * float(GetBallCount()); }

float HeroData::GetSkillDamageMult() const {
    const auto& b = *heroBaseInfo_;
    // Skill damage has its own base but shares the growth rate of ball damage, so a change to that
    // rate moves both. The bonuses enter through a different formula than for the balls.
    return F::GetDamageBase(F::GetBaseBallDamage(b.SkillDamageBase(), b.DamageGrowthRate(), level_, stars_, rank_),
                            bonuses_.get()) *
           kBattleDamageMultBonus;
}

float HeroData::GetBaseMaxHP() const {
    const auto& b = *heroBaseInfo_;
    return F::GetHeroHP(F::GetHeroBaseHP(b.HpBase(), b.HpGrowthRate(), level_, stars_, rank_), bonuses_.get());
}

float HeroData::GetMaxHP() const { return GetBaseMaxHP() * kBattleHealthMultBonus; }

// From here to the evasion, each stat is the static number passed through its formula with the
// bonuses; level, stars and rank are not handed in.
int HeroData::GetDurability() const { return F::GetDurability(heroBaseInfo_->Durability(), bonuses_.get()); }

float HeroData::GetAimerDispersion() const {
    return F::GetAimerDispersion(heroBaseInfo_->AimerDispersion(), bonuses_.get());
}

float HeroData::GetAimerLength() const { return F::GetAimerLength(heroBaseInfo_->AimerLength(), bonuses_.get()); }

float HeroData::GetBlockChance() const { return F::GetHeroBlockChance(heroBaseInfo_->BlockChance(), bonuses_.get()); }

float HeroData::GetBlockRate() const { return F::GetHeroBlockRate(heroBaseInfo_->BlockRate(), bonuses_.get()); }

float HeroData::GetCritChance() const { return F::GetHeroCritChance(heroBaseInfo_->CritChance(), bonuses_.get()); }

float HeroData::GetCritRate() const { return F::GetHeroCritRate(heroBaseInfo_->CritRate(), bonuses_.get()); }

float HeroData::GetArmour() const { return F::GetTotalArmour(heroBaseInfo_->Armour(), bonuses_.get()); }

float HeroData::GetEvasion() const { return F::GetTotalEvasion(heroBaseInfo_->Evasion(), bonuses_.get()); }

float HeroData::GetPowerLevel() const { return F::GetPowerLevel(*this); }

// ---------------------------------------------------------------------------------------
// Sorting

float HeroData::GetSortingVal(const HeroData& heroData, HeroSortingType sortType) {
    // A hero with no stars is not owned, so its progress says nothing and its unlock star becomes
    // the key for each sort but the one by name.
    if (heroData.stars_ == 0 && sortType != HeroSortingType::Name) return float(heroData.GetUnlockStar());
    switch (sortType) {
        case HeroSortingType::Level: return float(heroData.level_);
        case HeroSortingType::Rarity: return float(heroData.GetUnlockStar());
        case HeroSortingType::Star: return float(heroData.stars_);
        case HeroSortingType::PowerLevel: return FormulasModel::GetPowerLevel(heroData);
        case HeroSortingType::HP: return heroData.GetMaxHP();
        case HeroSortingType::Shards: {
            // Without the hero tables the requirement counts as 0, which the next step turns into
            // key 0 instead of a division by zero.
            const int requirement =
                Tables().heroTables ? Tables().heroTables->GetShardsRequirementForHero(*heroData.heroBaseInfo_, heroData.stars_) : 0;
            // The key is progress in ten-thousandths: 30 shards of 80 give 3750. The product is
            // taken in 64 bits because from 214,749 shards on it would overflow an int.
            return requirement == 0 ? 0.0f : float(int64_t(heroData.shards_) * 10000 / requirement);
        }
        case HeroSortingType::Stamina: {
            // The stamina left in the gauntlet run; without a run every hero is fresh alike.
            const GauntletModel* gauntlet = GauntletModel::instance();
            return gauntlet ? float(gauntlet->GetHeroStamina(heroData.uuid())) : 0.0f;
        }
        case HeroSortingType::Damage:
        case HeroSortingType::Name: break;
    }
    // Damage breaks out of the switch to land here. Compare settles names before it asks for a
    // key.
    return heroData.GetBallDamage() * float(heroData.GetBallCount());
}

// A negative result puts hero1 first. Larger keys come first, so numeric sorts run downward while
// names run upward. Equal keys fall back to the id, which keeps the order of tied heroes the same
// from one sort to the next.
int HeroData::HeroComparer::Compare(const HeroData& hero1, const HeroData& hero2) const {
    // std::string::compare promises only the sign of its result, so it is reduced to -1, 0 or 1.
    auto sign = [](int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; };
    if (sortType == HeroSortingType::Name) return sign(hero1.LocalizedName().compare(hero2.LocalizedName()));
    const float key1 = GetSortingVal(hero1, sortType);
    const float key2 = GetSortingVal(hero2, sortType);
    if (key1 != key2) return key1 > key2 ? -1 : 1;
    return sign(hero1.id_.compare(hero2.id_));
}
