#pragma once
// The fixed strength some game modes (the gauntlet, generalized events) hold heroes to: a
// level, star, rank and skill-level cap. The modes apply it to their own copies of the heroes
// and tell the player about it with the limit panel.

#include <optional>
#include <string>
#include <string_view>

class HeroData;

class HeroStatCaps {
public:
    /// `leaderSkillLevel` empty: leader skills keep their level.
    HeroStatCaps(int level, int stars, int rank, int activeSkillLevel, int passiveSkillLevel,
                 std::optional<int> leaderSkillLevel)
        : level_(level),
          stars_(stars),
          rank_(rank),
          activeSkillLevel_(activeSkillLevel),
          passiveSkillLevel_(passiveSkillLevel),
          leaderSkillLevel_(leaderSkillLevel) {}

    int Level() const { return level_; }
    int Stars() const { return stars_; }
    /// 0-based; players see Rank() + 1.
    int Rank() const { return rank_; }
    int ActiveSkillLevel() const { return activeSkillLevel_; }
    int PassiveSkillLevel() const { return passiveSkillLevel_; }
    const std::optional<int>& LeaderSkillLevel() const { return leaderSkillLevel_; }

    /// Lowers the hero's level, stars, rank and every skill's level to the caps, or with
    /// `alwaysUseCap` sets them to the caps (unlocking locked skills). The runes go when the
    /// rank ends at the cap or with `alwaysUseCap`. Skill levels stay within each skill's
    /// maximum, and the level within the current hero level cap (HeroData::SetLevel).
    void ApplyStatCap(HeroData& heroData, bool alwaysUseCap) const;

    /// The text of the limit panel: `localizedDescription` (when not blank) on its own line,
    /// then one localized line per cap ("HERO_LIMIT_STARS", "HERO_LIMIT_LEVEL",
    /// "HERO_LIMIT_RANK" with the displayed rank, "HERO_LIMIT_ACTIVE", "HERO_LIMIT_PASSIVE",
    /// and "HERO_LIMIT_LEADER" when there is a leader cap), joined by line breaks.
    std::string GetHeroLimitDescription(std::string_view localizedDescription) const;
    /// Opens the limit panel: an alert titled "HERO_LIMIT_TITLE" over that text, which the
    /// back key leaves open.
    void CreateHeroLimitAlertPanelScript(std::string_view localizedDescription) const;

private:
    int level_;
    int stars_;
    int rank_;
    int activeSkillLevel_;
    int passiveSkillLevel_;
    std::optional<int> leaderSkillLevel_;
};
