#pragma once
// The practice panel's team presets: the levels, stars, ranks and skill levels the practice
// heroes play at, and the enemies' level. The presets come from the design table
// "TeamPresetInfo" (one row each, "Hero{n}-Level" ... for every team slot), behind a default
// preset made from the player's last selected team; the arrows browse them and the index
// chosen last is kept in the device preference "TeamPresetIndex". Edits of the numbers
// (TeamPresetStatColumn) change the presets in memory only.
//
// There is one preset panel per run, made by HeroPanels::CreateTeamPresetPanel and shared by
// whoever opens it: closing only hides it (its hide listeners run), and each Init drops
// the hide listeners earlier openers added, so an opener listens after opening it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class HeroListItem;
class Team;
class TeamPresetStatColumn;
class ZVText;

class TeamPresetPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/TeamPresetPanel";
    static constexpr const char* PREF_STRING = "TeamPresetIndex";
    static constexpr const char* kDocument = "TeamPresetInfo";
    static constexpr const char* kDefaultPresetID = "Default Preset";
    static constexpr const char* kDefaultPresetNameId = "TEAM_PRESET_DEFAULT";
    /// The hero cards of the shown team: their scale and their spacing along x.
    static constexpr float kHeroCardScale = 0.7f;
    static constexpr float kHeroCardStep = 2;

    /// The column patterns of "TeamPresetInfo"; {0} is the slot's number from 1.
    struct Tags {
        static constexpr const char* ProfileID = "ProfileID";
        static constexpr const char* LevelTag = "Hero{0}-Level";
        static constexpr const char* StarTag = "Hero{0}-Star";
        static constexpr const char* RankTag = "Hero{0}-Rank";
        static constexpr const char* ActiveSkill = "Hero{0}-ActiveSkill";
        static constexpr const char* PassiveSkill = "Hero{0}-PassiveSkill";
        static constexpr const char* EnemyLevel = "Enemy Level";
    };

    /// The levels one practice hero plays at.
    struct HeroPreset {
        int HeroLevel = 1;
        int StarLevel = 0;
        int HeroRank = 0;
        int ActiveSkillLevel = 0;
        int PassiveSkillLevel = 0;
    };

    struct TeamPreset {
        std::string ID;
        int EnemyLevel = 0;
        /// One entry per team slot; an empty slot's entry is empty.
        std::vector<std::optional<HeroPreset>> HeroPresets;

        void SetEnemyLevel(int level) { EnemyLevel = level; }
        /// The name a player reads: the table's own, or for the default preset (the last
        /// selected team) its localized "TEAM_PRESET_DEFAULT".
        std::string ShownName() const;
        /// "TeamPreset <ID> (enemy level <EnemyLevel>, <n> heroes)".
        std::string ToString() const {
            return "TeamPreset " + ID + " (enemy level " + std::to_string(EnemyLevel) + ", " +
                   std::to_string(HeroPresets.size()) + " heroes)";
        }
    };

    // ---- set by the template ----
    engine::Handle<engine::Clickable> editButton;
    engine::Handle<engine::Clickable> leftButton;
    engine::Handle<engine::Clickable> rightButton;
    engine::Handle<ZVText> profileNameText;
    engine::Handle<engine::GameObject> heroListItemContainer;
    std::vector<engine::Handle<TeamPresetStatColumn>> teamPresetStatColumns;

    /// `listener` runs whenever the panel is hidden, until the next Init drops it.
    void AddDisableListener(std::function<void()> listener) { onDisableDelegate.push_back(std::move(listener)); }

    /// Drops the hide listeners, shows the last selected team (its default preset rebuilt)
    /// and makes the panel visible.
    void Init();
    /// The preset shown; null without presets.
    TeamPreset* CurrentTeamPreset();
    const std::vector<TeamPreset>& TeamPresets() const { return teamPresets; }
    int CurrentPresetIndex() const { return currentPresetIndex; }
    /// The shown team's hero ids in slot order, empty for an empty slot.
    std::vector<std::string> HeroIDs() const { return heroIDs; }
    /// Hides the panel (raising OnDisableDelegate); it is never destroyed by its buttons.
    void DestroyPanel() override;
    /// Shows `newTeam`'s heroes on the cards, rebuilds the default preset from the last
    /// selected team and refreshes the name and the columns.
    void OnNewTeamSelected(const Team& newTeam);
    /// The arrows: the previous and the next preset, wrapping; the index is stored.
    void ShowPreviousPreset();
    void ShowNextPreset();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void LoadPresets();
    void SetDefaultTeam();
    void UpdateStats();
    void StepPreset(int step);
    void OnEditButtonClicked();

    /// The hide listeners of the current opener.
    std::vector<std::function<void()>> onDisableDelegate;
    std::vector<std::string> heroIDs;
    std::vector<TeamPreset> teamPresets;
    std::vector<engine::Handle<HeroListItem>> heroListItems;
    int currentPresetIndex = 0;
    std::vector<engine::Subscription> buttonClicks;
};

/// The preset panel's template (TeamPresetPanelTemplate.cpp).
void RegisterTeamPresetPanelTemplate();
