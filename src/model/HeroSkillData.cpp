/*
 * Pairs a shared static skill record with one changeable number, the level, and converts the pair
 * to its saved form and back. Questions about requirements are answered from the record, while
 * UpgradeLevel goes through SetLevel so that both obey the same upper limit. FromSaveValue reads
 * the keys that ToSaveValue writes, so the two must change together.
 */
#include "src/model/HeroSkillData.h"

#include <cassert>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr std::string_view kLevel = "Level";
constexpr std::string_view kBaseInfo = "BaseInfo";
constexpr std::string_view kServerSkillID = "ServerSkillID";
constexpr std::string_view kHeroSkillType = "HeroSkillType";

}  // namespace

HeroSkillData::HeroSkillData(std::shared_ptr<HeroSkillBaseInfo> baseInfo, int level)
    : baseInfo_(std::move(baseInfo)), level_(level) {
    assert(baseInfo_ && "HeroSkillData needs a static skill record");
}

const HeroSkillUnlockRequirements* HeroSkillData::GetHeroSkillUnlockRequirements(int level) const {
    const HeroSkillLevelInfo* info = GetHeroSkillLevelInfo(level);
    // The pointer leads into data of the static record and is not the caller's to free; do not
    // keep it across SetBaseInfo, which may release that record.
    return info && info->UnlockRequirements ? &*info->UnlockRequirements : nullptr;
}

int HeroSkillData::GetUnlockRank() const {
    const HeroSkillUnlockRequirements* requirements = GetFirstHeroSkillUnlockRequirements();
    return requirements ? requirements->Rank : 0;
}

void HeroSkillData::SetLevel(int newLevel) {
    int maxLevel = GetMaxLevel();
    // With a maximum of 5, a request for 7 is logged as 7 and stored as 5. The message is built
    // before the clamp so that it shows the requested level. Only the upper end is limited here.
    if (newLevel > maxLevel) {
        ZVDebug::LogError(ZVTool::Format("Cannot upgrade the skill ({0}) to level {1}", SkillID(), newLevel));
        newLevel = maxLevel;
    }
    level_ = newLevel;
}

void HeroSkillData::UpgradeLevel() {
    if (!IsUnlocked()) {
        ZVDebug::LogError("Cannot upgrade a skill that hasn't been unlocked yet!");
        return;
    }
    // At the maximum, say 5 of 5, this asks for 6, so SetLevel logs the error and the level stays
    // 5.
    SetLevel(level_ + 1);
}

void HeroSkillData::SetBaseInfo(std::shared_ptr<HeroSkillBaseInfo> baseInfo) {
    assert(baseInfo && "HeroSkillData needs a static skill record");
    baseInfo_ = std::move(baseInfo);
}

engine::Dictionary HeroSkillData::ToSaveValue() const {
    using Tags = HeroSkillBaseInfo::Tags;
    // The entries moved in at their count, taken whole: a braced list would copy every pair,
    // the identity's dictionary included, and Set would look for each key and grow the
    // entries one by one. A save makes one of these for every skill of every hero.
    std::vector<engine::Dictionary::Entry> base;
    base.reserve(5);
    base.emplace_back(Tags::SkillID, SkillID());
    base.emplace_back(kServerSkillID, ServerSkillID());
    base.emplace_back(Tags::PlayerLevel, PlayerLevel());
    base.emplace_back(Tags::UnlockStage, HeroSkillBaseInfo::UnlockStageValue(UnlockStage()));
    // Saved as its number, so changing the enumerators' values would change what existing saves
    // mean.
    base.emplace_back(kHeroSkillType, static_cast<int>(SkillType()));
    std::vector<engine::Dictionary::Entry> saved;
    saved.reserve(2);
    saved.emplace_back(kLevel, level_);
    saved.emplace_back(kBaseInfo, engine::Dictionary(std::move(base)));
    return engine::Dictionary(std::move(saved));
}

std::optional<HeroSkillData> HeroSkillData::FromSaveValue(const engine::Dictionary& saved) {
    using Tags = HeroSkillBaseInfo::Tags;
    using ZVTool::GetValueOrDefault;
    const engine::Value* baseValue = saved.Find(kBaseInfo);
    // A missing entry and one that is not a dictionary both end as null here, so one test covers
    // them.
    const engine::Dictionary* base = baseValue ? baseValue->TryGet<engine::Dictionary>() : nullptr;
    if (!base || !base->Contains(Tags::SkillID)) return std::nullopt;
    auto info = std::make_shared<HeroSkillBaseInfo>(
        GetValueOrDefault<std::string>(Tags::SkillID, base, ""),
        GetValueOrDefault<std::string>(kServerSkillID, base, ""), GetValueOrDefault<int>(Tags::PlayerLevel, base, 1),
        HeroSkillBaseInfo::ReadUnlockStage(*base),
        GetValueOrDefault<HeroSkillType>(kHeroSkillType, base, HeroSkillType::None));
    // The level is taken as saved, not passed through SetLevel, because the record built above
    // holds no levels to compare it with. A missing level gives 0, a locked skill.
    return HeroSkillData(std::move(info), GetValueOrDefault<int>(kLevel, saved, 0));
}
