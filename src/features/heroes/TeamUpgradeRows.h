#pragma once
// One hero's block of the team upgrade panel and its rows. A row (TeamUpgradeStatChangeItem)
// shows one value before and, when it changes, after the plan with an arrow between; the
// block (TeamUpgradeHeroItem) holds the portrait, the name, the fixed rows (stars, level,
// power, HP, damage, balls, rank) and one row per skill, made the first time a skill is
// shown and reused on every later display, so a block shown twice never grows.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class HeroData;
class ZVText;

class TeamUpgradeStatChangeItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/TeamUpgradeStatChangeItem";
    static constexpr double DECIMAL_CUTOFF = 10.0;

    // ---- set by the template ----
    engine::Handle<ZVText> labelText;
    engine::Handle<engine::SpriteRenderer> skillIcon;
    engine::Handle<ZVText> oldValueText;
    engine::Handle<ZVText> newValueText;
    engine::Handle<engine::GameObject> arrowSpriteGo;
    std::string upgradedParticlesGo;  ///< the effect's template path; none plays while it does not exist

    /// Fills the row: the localized label, the icon (hidden for a blank name), the old value
    /// and, when the values differ beyond float noise, the arrow and the new value.
    void Init(std::string_view labelLocalizationKey, double oldValue, double newValue, std::string_view skillIconName);
    /// The row's effect, only when its value changed.
    void PlayUpgradeAnimations();
    bool HasUpgraded() const { return hasUpgraded; }

private:
    bool hasUpgraded = false;
    engine::Handle<engine::GameObject> upgradedParticles;  ///< made on its first play
};

class TeamUpgradeHeroItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/TeamUpgradeHeroItem";
    static constexpr engine::Vec2 kSize{3.1f, 5.2f};

    // ---- set by the template ----
    engine::Handle<engine::SpriteRenderer> heroPortrait;
    engine::Handle<ZVText> heroNameText;
    engine::Handle<engine::GameObject> statContainer;
    engine::Handle<TeamUpgradeStatChangeItem> starsChangeItem, levelChangeItem, powerChangeItem, hpChangeItem,
        damageChangeItem, ballsChangeItem, rankChangeItem;
    std::vector<engine::Handle<TeamUpgradeStatChangeItem>> guaranteedStatChangeItems;
    std::string upgradedParticlesGo;  ///< the portrait effect's template path

    /// Shows `oldHeroData` and what the plan makes of it in `newHeroData`. Skill lists of
    /// different lengths are logged and leave the skill rows as they were.
    void Display(const HeroData& oldHeroData, const HeroData& newHeroData);
    /// The portrait's effect, then every row's.
    void PlayUpgradeAnimations();
    /// The skill rows by skill id.
    const std::map<std::string, engine::Handle<TeamUpgradeStatChangeItem>, std::less<>>& SkillRows() const {
        return skillStatChangeItems;
    }

protected:
    void Awake() override;

private:
    void DisplaySkills(const HeroData& oldHeroData, const HeroData& newHeroData);
    TeamUpgradeStatChangeItem* SkillRow(const std::string& skillID);

    std::vector<engine::Handle<TeamUpgradeStatChangeItem>> statChangeItems;  ///< every row, fixed rows first
    std::map<std::string, engine::Handle<TeamUpgradeStatChangeItem>, std::less<>> skillStatChangeItems;
    engine::Handle<engine::GameObject> portraitParticles;  ///< made on its first play
};

/// Registers the row's and the block's templates. Once at start-up.
void RegisterTeamUpgradeRowTemplates();
