/*
 * Browses a list of presets and shows the current one under the cards of a team. Awake loads the
 * table's rows and the stored index; the default preset joins at the front when a team is first
 * shown, which moves the rows up by one. Every change of team or index ends in UpdateStats, which
 * hands the columns pointers into teamPresets, so an edit in a column lands directly in the list.
 * Whatever rebuilds or moves the list's entries must therefore be followed by UpdateStats.
 */
#include "src/features/heroes/TeamPresetPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/Team.h"
#include "src/model/TeamModel.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/TeamPresetStatColumn.h"
#include "src/features/heroes/TeamSelectPanel.h"

namespace {

/// A cell of the row as an int; a missing column, or a cell that is not a number, reads 0.
int Cell(const InfoDoc& table, int row, const std::string& column) {
    if (!table.ContainsColumn(column)) return 0;
    return table.TryGetCell<int>(row, column, 0);
}

// The first skill stands for the whole list; a hero without such skills gives 0.
int FirstSkillLevel(const std::vector<const HeroSkillData*>& skills) {
    return skills.empty() ? 0 : skills.front()->Level();
}

}  // namespace

void TeamPresetPanel::Awake() {
    PanelScript::Awake();
    LoadPresets();
    // A missing preference reads 0, the place of the default preset. With three table rows a
    // stored 3 survives the clamp and names the last of four presets once the default one is
    // inserted.
    const int stored = engine::Preferences::Default().GetInt(PREF_STRING, 0);
    // Up to the count itself: Init puts the default preset in front of the table's.
    currentPresetIndex = std::clamp(stored, 0, int(teamPresets.size()));
    // Skips buttons the template left unset and keeps the subscriptions in the panel, since the
    // handlers use its this pointer.
    auto bind = [this](const engine::Handle<engine::Clickable>& button, void (TeamPresetPanel::*handler)()) {
        if (button) buttonClicks.push_back(button->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    bind(leftButton, &TeamPresetPanel::ShowPreviousPreset);
    bind(rightButton, &TeamPresetPanel::ShowNextPreset);
    bind(editButton, &TeamPresetPanel::OnEditButtonClicked);
}

void TeamPresetPanel::LoadPresets() {
    const InfoDoc table = InfoDocs::GetInfoDoc(kDocument);
    const int slots = ServerVarsModel::MaxHerosPerTeam;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        TeamPreset preset;
        preset.ID = table.ContainsColumn(Tags::ProfileID) ? table.GetCellString(row, Tags::ProfileID) : "";
        preset.EnemyLevel = Cell(table, row, Tags::EnemyLevel);
        // Slots count from 1 to match the column names: slot 2 reads "Hero2-Level", "Hero2-Star"
        // and so on. A row fills every slot, with zeros where columns are missing, so only the
        // default preset can hold empty entries.
        for (int slot = 1; slot <= slots; ++slot) {
            HeroPreset hero;
            hero.HeroLevel = Cell(table, row, ZVTool::Format(Tags::LevelTag, slot));
            hero.StarLevel = Cell(table, row, ZVTool::Format(Tags::StarTag, slot));
            hero.HeroRank = Cell(table, row, ZVTool::Format(Tags::RankTag, slot));
            hero.ActiveSkillLevel = Cell(table, row, ZVTool::Format(Tags::ActiveSkill, slot));
            hero.PassiveSkillLevel = Cell(table, row, ZVTool::Format(Tags::PassiveSkill, slot));
            preset.HeroPresets.emplace_back(hero);
        }
        teamPresets.push_back(std::move(preset));
    }
}

std::string TeamPresetPanel::ShownName(const TeamPreset& preset) {
    return preset.ID == kDefaultPresetID ? LocalizationModel::GetLocalizedString(kDefaultPresetNameId) : preset.ID;
}

void TeamPresetPanel::Init() {
    onDisableDelegate.clear();
    const TeamModel* teams = TeamModel::instance();
    // OnNewTeamSelected refreshes the stats itself, so the other branch is needed only when there
    // is no team yet.
    if (auto last = teams ? teams->LastSelectedTeam() : nullptr) OnNewTeamSelected(*last);
    else UpdateStats();
    // Activated last, so the cards and columns are already filled when the panel appears.
    gameObject().SetActive(true);
}

void TeamPresetPanel::OnNewTeamSelected(const Team& newTeam) {
    engine::Log::Info(ZVTool::Format("[TeamPresetPanel] OnNewTeamSelected => newTeam: {0}", newTeam.ToString()));
    heroIDs.clear();
    const std::vector<Team::HeroPtr>& slots = newTeam.Heroes();
    for (size_t i = 0; i < slots.size(); ++i) {
        // Cards are made only for slots beyond those already present and are reused for later
        // teams; slot and card share the same index. Without a container no cards are made, yet
        // the ids are still collected.
        if (i >= heroListItems.size() && heroListItemContainer) {
            engine::GameObject* made =
                engine::Templates::Instantiate(HeroListItem::kTemplate, &heroListItemContainer->transform());
            if (!made) break;
            made->SetLayerRecursively(gameObject().Layer());  // drawn through the panel's camera
            made->transform().SetLocalScale({kHeroCardScale, kHeroCardScale, kHeroCardScale});
            // Cards stand in a row from the container's origin: the third one, i = 2, sits at x =
            // 2 * 2 = 4.
            made->transform().SetLocalPosition({kHeroCardStep * float(i), 0, -0.2f});
            engine::RectTransform::On(*made).SetAnchoredPosition({kHeroCardStep * float(i), 0});
            heroListItems.emplace_back(made->GetComponent<HeroListItem>());
        }
        const std::string id = slots[i] ? slots[i]->id() : std::string();
        heroIDs.push_back(id);
        engine::Log::Info("[TeamPresetPanel] OnNewTeamSelected => heroDatas[i]?.id: " + id);
        if (i < heroListItems.size() && heroListItems[i]) {
            heroListItems[i]->Init(slots[i].get(), HeroSortingType::Level, {}, {.hideUpgradeButtons = true});
            // An empty slot shows its pad: a card without a hero would offer to unlock nothing.
            heroListItems[i]->gameObject().SetActive(slots[i] != nullptr);
        }
    }
    // Must come before UpdateStats: replacing or inserting the default preset invalidates the
    // pointers the columns hold, and UpdateStats hands out new ones.
    SetDefaultTeam();
    UpdateStats();
}

// Reads the team from TeamModel, not from the team passed to OnNewTeamSelected. The numbers are
// copied, so editing the preset leaves the player's heroes unchanged.
void TeamPresetPanel::SetDefaultTeam() {
    const TeamModel* teams = TeamModel::instance();
    const auto last = teams ? teams->LastSelectedTeam() : nullptr;
    TeamPreset preset;
    preset.ID = kDefaultPresetID;
    preset.EnemyLevel = 1;
    // Limited by both the columns and the team's slots; without a team the preset has no hero
    // entries at all.
    const size_t count = last ? std::min(teamPresetStatColumns.size(), last->Heroes().size()) : 0;
    for (size_t i = 0; i < count; ++i) {
        const HeroData* hero = last->Heroes()[i].get();
        // An empty slot still adds an entry, so that entry i keeps belonging to column i.
        if (hero)
            preset.HeroPresets.emplace_back(HeroPreset{hero->level(), hero->stars(), hero->rank(),
                                                       FirstSkillLevel(hero->GetAllActiveSkills()),
                                                       FirstSkillLevel(hero->GetAllPassiveSkills())});
        else
            preset.HeroPresets.emplace_back(std::nullopt);
    }
    // The id at the front tells whether the default preset is already there. The first call
    // inserts it and later calls replace it, so the list grows only once.
    if (!teamPresets.empty() && teamPresets.front().ID == kDefaultPresetID) teamPresets.front() = std::move(preset);
    else teamPresets.insert(teamPresets.begin(), std::move(preset));
}

TeamPreset* TeamPresetPanel::CurrentTeamPreset() {
    // The index can equal the size until the default preset is inserted, for example 0 with an
    // empty table; callers get null then.
    if (currentPresetIndex < 0 || currentPresetIndex >= int(teamPresets.size())) return nullptr;
    return &teamPresets[size_t(currentPresetIndex)];
}

void TeamPresetPanel::UpdateStats() {
    TeamPreset* preset = CurrentTeamPreset();
    if (!preset) return;
    // The position is shown from 1: index 0 of four presets reads "1/4 : " and the name.
    if (profileNameText)
        HeroUISetters::ShowPlain(*profileNameText, ZVTool::Format("{0}/{1} : {2}", currentPresetIndex + 1,
                                                                  int(teamPresets.size()), ShownName(*preset)));
    const size_t shown = std::min(teamPresetStatColumns.size(), preset->HeroPresets.size());
    for (size_t i = 0; i < shown; ++i) {
        // Taken by reference, because the column keeps the address of the entry in the list; a
        // copy would lose the edits. An empty entry passes null.
        std::optional<HeroPreset>& hero = preset->HeroPresets[i];
        if (teamPresetStatColumns[i]) teamPresetStatColumns[i]->Init(hero ? &*hero : nullptr);
    }
}

void TeamPresetPanel::StepPreset(int step) {
    const int count = int(teamPresets.size());
    if (count == 0) return;
    // Adding count keeps the left side from going negative. With four presets, stepping back from
    // 0 gives (0 + 4 - 1) % 4 = 3, and stepping on from 3 gives 8 % 4 = 0.
    currentPresetIndex = (currentPresetIndex + count + step) % count;
    engine::Preferences::Default().SetInt(PREF_STRING, currentPresetIndex);
    UpdateStats();
}

void TeamPresetPanel::ShowPreviousPreset() { StepPreset(-1); }

void TeamPresetPanel::ShowNextPreset() { StepPreset(1); }

void TeamPresetPanel::OnEditButtonClicked() {
    HeroModel* heroes = HeroModel::instance();
    TeamModel* teams = TeamModel::instance();
    const auto last = teams ? teams->LastSelectedTeam() : nullptr;
    if (!heroes || !last) return;
    const std::vector<HeroData*> availableHeroes = heroes->GetAllUnlockedHeroes();
    std::string ids;
    for (const HeroData* hero : availableHeroes) ids += (ids.empty() ? "" : ", ") + hero->id();
    engine::Log::Info("[TeamPresetPanel] OnEditButtonClicked => availableHeroes: " + ids);
    // Holds a handle instead of a bare pointer and checks it when called, so a callback that comes
    // after the panel is gone does nothing.
    auto show = [self = engine::Handle<TeamPresetPanel>(this)](Team& team) {
        if (self) self->OnNewTeamSelected(team);
    };
    TeamSelectPanel::CreateTeamPreset(last, availableHeroes, show, show);
}

// Deactivating leads to OnDisable and so to the hide listeners, while the presets and cards stay
// for the next Init.
void TeamPresetPanel::DestroyPanel() { gameObject().SetActive(false); }

void TeamPresetPanel::OnDisable() {
    // A listener may open or close panels: run a copy.
    const std::vector<std::function<void()>> listeners = onDisableDelegate;
    for (const auto& listener : listeners) listener();
}
