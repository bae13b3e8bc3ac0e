/*
 * Holds a hero to fixed strength values and words the same values for the player. ApplyStatCap
 * works through the hero's own setters, going from the hero-wide values to the single skills and
 * refreshing the bonuses at the end. The panel text is built from the same members, so what the
 * player reads matches what is applied. The caps themselves are not changed by these methods.
 */
#include "src/model/HeroStatCaps.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "src/foundation/TextLocalization.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroData.h"
#include "src/model/ModelPanels.h"

namespace {

// Empty text counts as blank, since all_of over nothing is true. The characters are taken as
// unsigned char because std::isspace is undefined for negative values.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void HeroStatCaps::ApplyStatCap(HeroData& heroData, bool alwaysUseCap) const {
    // With a cap of 60, a level 80 hero drops to 60 in both modes, while a level 40 hero stays at
    // 40 or, with alwaysUseCap, rises to 60.
    auto capped = [alwaysUseCap](int own, int cap) { return alwaysUseCap ? cap : std::min(own, cap); };
    heroData.SetLevel(capped(heroData.level(), level_));
    heroData.SetStars(capped(heroData.stars(), stars_));
    heroData.SetRank(capped(heroData.rank(), rank_));
    // A hero held at the cap's rank wears none of the runes it gathered toward the next rank.
    if (alwaysUseCap || heroData.rank() == rank_) heroData.ClearAllRuneSlots();

    // The walk gives read-only entries, so each skill is fetched again by its key to be changed.
    // Only levels change in the loop; no entry is added or removed.
    for (const auto& [serverSkillID, unused] : heroData.allHeroSkillData()) {
        HeroSkillData* skill = heroData.GetHeroSkillDataByServerID(serverSkillID);
        std::optional<int> cap;
        switch (skill->SkillType()) {
            // Without a leader cap the skill's own level serves as the cap, so both modes of
            // capped give back the same level.
            case HeroSkillType::Leader: cap = leaderSkillLevel_.value_or(skill->Level()); break;
            case HeroSkillType::Active: cap = activeSkillLevel_; break;
            case HeroSkillType::Passive: cap = passiveSkillLevel_; break;
            default:
                ZVDebug::LogError(ZVTool::Format("Skill type {0} not handled by stat caps.",
                                                 ZVTool::GetEnumString(skill->SkillType())));
                break;
        }
        // The cap stays empty for a type the switch does not handle, and such a skill keeps its
        // level.
        if (cap) skill->SetLevel(capped(skill->Level(), *cap));
    }
    // This comes last so that the bonuses are worked out from the final level, stars, rank, runes
    // and skill levels.
    heroData.RefreshBonuses();
}

std::string HeroStatCaps::GetHeroLimitDescription(std::string_view localizedDescription) const {
    // A blank description adds nothing, not even a break, so the text then starts directly with
    // the stars line.
    std::string text = IsBlank(localizedDescription) ? std::string() : std::string(localizedDescription) + "\n";
    auto line = [&text](std::string_view id, int value) {
        text += ZVTool::Format(TextLocalization::Text(id), value);
    };
    // The leader line is the last one even when it is left out, so the passive line always
    // ends with a break.
    line("HERO_LIMIT_STARS", stars_);
    text += "\n";
    line("HERO_LIMIT_LEVEL", level_);
    text += "\n";
    // The stored rank counts from 0, so it is converted to the number players see elsewhere.
    line("HERO_LIMIT_RANK", HeroData::GetDisplayableRank(rank_));
    text += "\n";
    line("HERO_LIMIT_ACTIVE", activeSkillLevel_);
    text += "\n";
    line("HERO_LIMIT_PASSIVE", passiveSkillLevel_);
    text += "\n";
    if (leaderSkillLevel_) line("HERO_LIMIT_LEADER", *leaderSkillLevel_);
    return text;
}

void HeroStatCaps::CreateHeroLimitAlertPanelScript(std::string_view localizedDescription) const {
    ModelPanels::OpenAlert({.title = "HERO_LIMIT_TITLE",
                            .description = GetHeroLimitDescription(localizedDescription),
                            .makePanelNotExitable = true});
}
