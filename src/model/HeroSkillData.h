#pragma once
// One skill of one hero: the skill's static record and the level the player has reached
// (0 = locked). Records share their static HeroSkillBaseInfo; a copy keeps the same one.
//
// Saved with the hero as {"Level", "BaseInfo"}, the base info reduced to its identity
// ("SkillID", "ServerSkillID", "PlayerLevel", "UnlockStage", "HeroSkillType"); loading gives a
// record whose base info has no levels until the hero model re-attaches the static record.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "src/model/HeroSkillBaseInfo.h"

class HeroSkillData {
public:
    /// `baseInfo` must not be null.
    HeroSkillData(std::shared_ptr<HeroSkillBaseInfo> baseInfo, int level);

    int Level() const { return level_; }
    const std::shared_ptr<HeroSkillBaseInfo>& BaseInfo() const { return baseInfo_; }
    const std::string& SkillID() const { return baseInfo_->SkillID(); }
    const std::string& ServerSkillID() const { return baseInfo_->ServerSkillID(); }
    HeroSkillType SkillType() const { return baseInfo_->GetHeroSkillType(); }
    int PlayerLevel() const { return baseInfo_->PlayerLevel(); }
    const std::optional<CampaignStageKey>& UnlockStage() const { return baseInfo_->UnlockStage(); }

    bool IsUnlocked() const { return level_ > 0; }
    int GetNextLevel() const { return level_ + 1; }
    int GetMaxLevel() const { return baseInfo_->GetMaxLevel(); }
    std::vector<int> GetOrderedLevels() const { return baseInfo_->GetOrderedLevels(); }

    /// The level's information, or null.
    const HeroSkillLevelInfo* GetHeroSkillLevelInfo(int level) const { return baseInfo_->GetHeroSkillLevelInfo(level); }
    const HeroSkillLevelInfo* GetCurrentHeroSkillLevelInfo() const { return GetHeroSkillLevelInfo(level_); }
    /// The level's requirements, or null when the level or its requirements are missing.
    const HeroSkillUnlockRequirements* GetHeroSkillUnlockRequirements(int level) const;
    const HeroSkillUnlockRequirements* GetFirstHeroSkillUnlockRequirements() const {
        return GetHeroSkillUnlockRequirements(1);
    }
    const HeroSkillUnlockRequirements* GetNextLevelHeroSkillUnlockRequirements() const {
        return GetHeroSkillUnlockRequirements(level_ + 1);
    }
    /// The rank level 1 asks for; 0 when level 1 gives no requirements.
    int GetUnlockRank() const;

    /// The cumulative parameters of `level` (HeroSkillBaseInfo::GetCumulativeParameters).
    const engine::Dictionary& GetCumulativeParameters(int level) const {
        return baseInfo_->GetCumulativeParameters(level);
    }
    /// Those of the current level, a locked skill counting as level 1.
    const engine::Dictionary& GetCurrentCumulativeParameters() const {
        return GetCumulativeParameters(std::max(level_, 1));
    }

    /// Sets the level; above GetMaxLevel() the level becomes the maximum and the error
    /// "Cannot upgrade the skill ({0}) to level {1}" is logged.
    void SetLevel(int newLevel);
    /// One level up; a locked skill logs "Cannot upgrade a skill that hasn't been unlocked yet!"
    /// and stays locked.
    void UpgradeLevel();
    /// Replaces the static record; `baseInfo` must not be null.
    void SetBaseInfo(std::shared_ptr<HeroSkillBaseInfo> baseInfo);

    /// The saved form {"Level", "BaseInfo"}.
    engine::Dictionary ToSaveValue() const;
    /// A record from its saved form; nothing when "BaseInfo" is missing or has no "SkillID".
    static std::optional<HeroSkillData> FromSaveValue(const engine::Dictionary& saved);

private:
    std::shared_ptr<HeroSkillBaseInfo> baseInfo_;
    int level_ = 0;
};
