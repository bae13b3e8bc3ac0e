/*
 * Runs the team editor, where taps on a grid of hero cards and a row of team positions place,
 * replace, swap or remove heroes. Awake wires the buttons, then Init makes the cards and fills the
 * row. The press handlers share `selectedHero`, the current pick and its pending action, and
 * `currentSelectedTeam`, the team being edited. A hero in the row has its grid card hidden, so an
 * edit updates the team, the position and the card together before the teams are sent. LateUpdate
 * does the flagged redraws, and Update drops the selection after scrolling.
 */
#include "src/features/heroes/HeroTeamSelectScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/HeroModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/Team.h"
#include "src/model/TeamModel.h"
#include "src/ui/PanelModel.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/TeamListItem.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using Action = HeroTeamSelectScript::SelectedAction;
using Selected = HeroTeamSelectScript::SelectedHero;

void Play(SoundEnum sound) { AudioController::PlaySound(sound, AudioGroup::SFX, 1.0f); }

/// The position shows `hero`, or only its pad when empty (a card without a hero would offer to
/// unlock nothing).
void ShowInPosition(TeamListItem& position, const HeroData* hero, int team, int slot, HeroSortingType sorting) {
    position.UpdateData(hero, team, slot, sorting);
    if (HeroListItem* card = position.Card()) card->gameObject().SetActive(hero != nullptr);
}

/// `child` becomes the last child of `parent`, where the grid's layout puts it last.
void MoveToEnd(engine::Transform& child, engine::Transform& parent) {
    child.SetParent(&parent, false);
    // Setting the parent alone may not move a child that is already under it, so the index is set
    // as well.
    child.SetSiblingIndex(parent.ChildCount() - 1);
}

}  // namespace

// ---- the selection ---------------------------------------------------------------------------

void Selected::SetSelectedHero(const HeroData* heroData, int teamIndex, int teamPosIndex, SelectedAction selectedAction,
                               SelectedHeroOrigin currentHeroOrigin) {
    // A null hero is stored as an empty id. The hero is kept by id and looked up again on use, so
    // the selection never holds a pointer to hero data.
    HeroID = heroData ? heroData->id() : std::string();
    TeamIndex = teamIndex;
    TeamPositionIndex = teamPosIndex;
    CurrentAction = selectedAction;
    CurrentHeroOrigin = currentHeroOrigin;
}

// CurrentHeroOrigin keeps its last value; the next SetSelectedHero overwrites it.
void Selected::Reset() {
    HeroID.clear();
    CurrentAction = SelectedAction::NONE;
    TeamIndex = NO_TEAM_INDEX;
    TeamPositionIndex = NO_TEAM_POS_INDEX;
}

// ---- creation and Init -----------------------------------------------------------------------

void HeroTeamSelectScript::Awake() {
    PanelScript::Awake();
    // Skips buttons the template left empty. The actions capture `this`, so the subscriptions are
    // kept and dropped in OnDestroy.
    auto bind = [this](const engine::Handle<engine::Clickable>& button, std::function<void()> action) {
        if (button) subscriptions.push_back(button->onClick.Subscribe(std::move(action)));
    };
    bind(SortButton, [this] { SortButtonClickedHandler(); });
    for (int i = 0; i < kTeamButtons; ++i) bind(teamSelectButton[size_t(i)], [this, i] { ChangeTeamHandler(i); });
    // Both arrows wrap around: with three teams, left from 0 goes to 2 and right from 2 goes to 0.
    // The number of teams is read at the tap because Init has not supplied them yet.
    bind(leftArrow, [this] {
        ChangeTeamHandler(currentTeamIndex - 1 < 0 ? SwitchableTeams() - 1 : currentTeamIndex - 1);
    });
    bind(rightArrow, [this] { ChangeTeamHandler((currentTeamIndex + 1) % SwitchableTeams()); });
    bind(TeamRemoveButton, [this] { TeamRemoveHeroHandler(); });
    bind(HeroInfoButton, [this] { InfoButtonHandler(); });
    // These callbacks are not among the subscriptions, so they hold a handle to the panel and do
    // nothing once it is gone.
    for (const auto& position : TeamListItems)
        if (position)
            position->OnClick = [self = engine::Handle<HeroTeamSelectScript>(this)](TeamListItem& tapped) {
                if (self) self->HeroMenuTeamListItemPressed(tapped);
            };
    if (heroSelector) heroSelector->SetActive(false);
    RefreshRemoveButton();
}

void HeroTeamSelectScript::Init(int selectedTeamIndex, std::vector<TeamPtr> teams,
                                const std::vector<HeroData*>& availableHeroes,
                                const std::vector<HeroData*>& lockedHeroes,
                                std::function<void(HeroData&)> infoButtonPressedAction,
                                const std::set<std::string, std::less<>>& highLightHeroesTags, bool teamSelectMode) {
    if (isInit) {
        engine::Log::Info("Hero Select Script already initted don't call this again");
        return;
    }
    // The mode, the teams and the highlighted tags are stored first because making the cards and
    // filling the row read them.
    currentTeamIndex = selectedTeamIndex;
    isTeamSelectMode = teamSelectMode;
    referencedTeams = std::move(teams);
    highlightHeroes = highLightHeroesTags;
    // The cards must exist before the row is filled: FillTeamRow hides the grid cards of the
    // team's heroes and would find none to hide.
    InitHeroItems(availableHeroes, lockedHeroes);
    if (selectedTeamIndex >= 0 && selectedTeamIndex < int(referencedTeams.size())) {
        FillTeamRow(referencedTeams[size_t(selectedTeamIndex)], selectedTeamIndex);
        ColourTeamButtons(selectedTeamIndex);
    } else {
        // With a bad index no team is selected. The cards are still there, and the panel still
        // counts as initialized.
        ZVDebug::LogError("Please use a valid index for the team");
    }
    // When this is empty, InfoButtonHandler opens the hero information panel itself.
    infoAction = std::move(infoButtonPressedAction);
    if (isTeamSelectMode) {
        if (RuneInventoryButton) RuneInventoryButton->SetActive(false);
        for (const auto& button : teamSelectButton)
            if (button) button->gameObject().SetActive(false);
    }
    if (SortByText) SortByText->SetText("SORT_BY");
    if (LockedText) LockedText->SetText("LOCKED");
    isInit = true;
}

void HeroTeamSelectScript::InitHeroItems(const std::vector<HeroData*>& availableHeroes,
                                         const std::vector<HeroData*>& lockedHeroes) {
    for (HeroData* hero : availableHeroes) AddCard(hero, true);
    for (HeroData* hero : lockedHeroes) AddCard(hero, false);
    RefreshHeroMenu();
}

void HeroTeamSelectScript::AddCard(HeroData* hero, bool unlocked) {
    // Heroes marked as not to be shown get no card, so CardOf returns null for them and callers
    // have to check.
    if (!hero || !hero->HeroBaseInfo().ShowHero()) return;
    engine::GameObject* parent = (unlocked ? heroGrid : heroGridLocked).Get();
    if (!parent) return;
    // There is one card per hero id. A hero added a second time gets its card filled again and
    // moved to the grid of the latest call, without a second listener or a second entry in the
    // sort list.
    HeroListItem* card = CardOf(hero->id());
    if (!card) {
        engine::GameObject* made = engine::Templates::Instantiate(HeroListItem::kTemplate, &parent->transform());
        card = made ? made->GetComponent<HeroListItem>() : nullptr;
        if (!card) return;
        made->SetLayerRecursively(gameObject().Layer());  // drawn and tapped through the panel's camera
        const engine::Vec3 at = made->transform().LocalPosition();
        // Only the depth is reset; the grid's layout places the card in the other two directions.
        made->transform().SetLocalPosition({at.x, at.y, 0});
        card->AddListener([self = engine::Handle<HeroTeamSelectScript>(this)](HeroListItem& tapped) {
            if (self) self->HeroItemPressedHandler(tapped);
        });
        allHeroListItemDict[hero->id()] = engine::Handle<HeroListItem>(card);
        allSortedHeros.push_back(hero->id());
    }
    card->Init(hero, sortingType, highlightHeroes, {.hideUpgradeButtons = isTeamSelectMode});
    MoveToEnd(card->transform(), parent->transform());
    // The locked overlays for the locked heroes only.
    card->SetActive(unlocked);
}

// ---- the grid, the row and the stats ---------------------------------------------------------

void HeroTeamSelectScript::LateUpdate() {
    // The flag is cleared before the redraw, so a request made while redrawing is kept for the
    // next frame. Several requests within one frame cost a single redraw.
    if (refreshThisFrame) {
        refreshThisFrame = false;
        RedrawGrid();
        RefreshTeamMenu();
    }
    const float height = contentRectTransform ? contentRectTransform->SizeDelta().y : 0;
    // Scroll positions run from 0 to 1 over the content, so the tolerance is a fixed distance
    // divided by the height: content 17 high gives 0.1. Without a height the previous tolerance
    // stays, which also avoids dividing by zero.
    if (height > 0) scrollMinValue = 1.7f / height;
}

void HeroTeamSelectScript::Update() {
    if (selectedHero.IsEmpty() || !HeroScrollRect) return;
    // The selection is dropped once the list has moved more than the tolerance from where it was
    // made. Code that makes a selection must therefore store `selectedVerticalPosition`, or it
    // would vanish on the next frame.
    if (std::fabs(ScrollPosition() - selectedVerticalPosition) > scrollMinValue) Deselect();
}

float HeroTeamSelectScript::ScrollPosition() const {
    return HeroScrollRect ? HeroScrollRect->VerticalNormalizedPosition() : 0;
}

// Returns null for an empty or unknown id and when there is no hero model.
HeroData* HeroTeamSelectScript::Hero(const std::string& heroID) const {
    HeroModel* heroes = HeroModel::instance();
    return heroes && !heroID.empty() ? heroes->GetHeroData(heroID) : nullptr;
}

// Returns null both for an unknown id and for a card that has since been destroyed.
HeroListItem* HeroTeamSelectScript::CardOf(const std::string& heroID) const {
    auto found = allHeroListItemDict.find(heroID);
    return found == allHeroListItemDict.end() ? nullptr : found->second.Get();
}

void HeroTeamSelectScript::RedrawGrid() {
    const HeroData::HeroComparer comparer(sortingType);
    // The sort is stable, so heroes that rank equal keep their earlier order and do not jump about
    // between redraws.
    std::stable_sort(allSortedHeros.begin(), allSortedHeros.end(), [this, &comparer](const auto& a, const auto& b) {
        const HeroData* first = Hero(a);
        const HeroData* second = Hero(b);
        return first && second && comparer(*first, *second);
    });
    if (SortButtonCategoryText)
        SortButtonCategoryText->SetText("SORTING_TYPE_" + std::string(ZVTool::GetEnumString(sortingType)));
    int visible = 0;
    for (const std::string& id : allSortedHeros) {
        HeroListItem* card = CardOf(id);
        const HeroData* hero = Hero(id);
        if (!card || !hero) continue;
        const bool unlocked = hero->IsUnlocked();
        engine::GameObject* parent = (unlocked ? heroGrid : heroGridLocked).Get();
        // Moving each card to the end, in sorted order, leaves the grid in that order. A hero
        // unlocked since the last redraw also changes grids here.
        if (parent) MoveToEnd(card->transform(), parent->transform());
        // Cards of heroes in the team are inactive and take up no cell, so they are not counted.
        if (unlocked && card->gameObject().ActiveSelf()) ++visible;
        card->UpdateView(id, sortingType, isTeamSelectMode);
    }
    // At least 1, because the next line divides by it.
    const int perRow = std::max(heroesListItemsPerGridRow, 1);
    const int rest = visible % perRow;
    for (size_t i = 0; i < emptyHeroListItems.size(); ++i) {
        engine::GameObject* placeholder = emptyHeroListItems[i].Get();
        if (!placeholder) continue;
        // Placeholders fill up the last row. With 4 per row, 7 visible cards leave a rest of 3 and
        // need one placeholder, while 8 leave 0 and need none. They are moved behind the cards
        // that were just placed.
        const bool shown = rest != 0 && int(i) < perRow - rest;
        placeholder->SetActive(shown);
        if (shown && heroGrid) MoveToEnd(placeholder->transform(), heroGrid->transform());
    }
    RedrawStats();
}

void HeroTeamSelectScript::FillTeamRow(const TeamPtr& team, int teamIndex) {
    // The heroes of the team shown so far return to the grid before the new team's are hidden. In
    // the other order a hero who is in both teams would end up visible in the grid as well. `team`
    // must not be null.
    for (const auto& position : TeamListItems)
        if (position && !position->HeroID().empty()) ShowCard(position->HeroID(), true);
    const std::vector<Team::HeroPtr>& heroes = team->Heroes();
    for (size_t i = 0; i < heroes.size(); ++i) {
        // A team with more slots than the row has positions is shown as far as it fits, and each
        // slot left over is logged.
        if (i >= TeamListItems.size() || !TeamListItems[i]) {
            ZVDebug::LogError(ZVTool::Format("The team row has no position {0}", int(i)));
            continue;
        }
        TeamListItems[i]->Init(heroes[i].get(), teamIndex, int(i), sortingType, isTeamSelectMode, highlightHeroes);
        // The position makes its card on first use: drawn and tapped through the panel's camera.
        TeamListItems[i]->gameObject().SetLayerRecursively(gameObject().Layer());
        if (HeroListItem* card = TeamListItems[i]->Card()) card->gameObject().SetActive(heroes[i] != nullptr);
        if (heroes[i]) ShowCard(heroes[i]->id(), false);
    }
    // RedrawStats reads this member, so it has to be set first.
    currentSelectedTeam = team;
    RedrawStats();
    RefreshHeroMenu();
}

void HeroTeamSelectScript::RefreshTeamMenu() {
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    const size_t shown = std::min(TeamListItems.size(), size_t(std::max(ServerVarsModel::MaxHerosPerTeam, 0)));
    for (size_t i = 0; i < shown; ++i)
        if (TeamListItems[i]) TeamListItems[i]->UpdateView(sortingType);
    RedrawStats();
}

void HeroTeamSelectScript::RedrawStats() {
    auto show = [](const engine::Handle<ZVText>& label, const std::string& text) {
        if (label) HeroUISetters::ShowPlain(*label, text);
    };
    if (!currentSelectedTeam) {
        show(teamDamageText, "0");
        show(teamHPText, "0");
        show(teamPowerLevelText, "0");
        return;
    }
    double power = 0;
    // Empty slots are null in the team's list and add nothing.
    for (const Team::HeroPtr& hero : currentSelectedTeam->Heroes())
        if (hero) power += hero->GetPowerLevel();
    show(teamDamageText, ZVTool::GetShortStringHeroDamage(currentSelectedTeam->GetTeamDamage(), 10));
    show(teamHPText, ZVTool::GetShortStringHeroHP(currentSelectedTeam->GetTeamHP(), 10));
    show(teamPowerLevelText, ZVTool::GetShortStringHeroPowerLevel(power));
}

void HeroTeamSelectScript::ShowCard(const std::string& heroID, bool shown) {
    // This switches the whole card object on or off. The card's own SetActive, used in AddCard,
    // only sets the locked look.
    if (HeroListItem* card = CardOf(heroID)) card->gameObject().SetActive(shown);
}

// ---- teams -----------------------------------------------------------------------------------

void HeroTeamSelectScript::ChangeTeamHandler(int index) {
    Play(SoundEnum::TapButton1);
    currentTeamIndex = index;
    if (index < 0 || index >= int(referencedTeams.size()))
        ZVDebug::LogError("Tried using team outside, team: " + std::to_string(index));
    else
        FillTeamRow(referencedTeams[size_t(index)], index);
    ColourTeamButtons(index);
    // A selected position belongs to the team just left, so the selection must not outlive the
    // change.
    Deselect();
}

void HeroTeamSelectScript::ColourTeamButtons(int index) {
    // `maxTeamCount` can exceed the number of buttons, and the button arrays have no more than
    // kTeamButtons entries.
    for (int i = 0; i < std::min(maxTeamCount, kTeamButtons); ++i) {
        const bool chosen = i == index;
        if (engine::TextRenderer* text =
                teamSelectButtonText[size_t(i)] ? teamSelectButtonText[size_t(i)]->textComponent() : nullptr)
            text->color = chosen ? kChosenTeamText : kOtherTeamText;
        if (teamSelectButtonSprite[size_t(i)])
            teamSelectButtonSprite[size_t(i)]->color = chosen ? kChosenTeamSprite : kOtherTeamSprite;
    }
}

// The player's teams can be fewer than MaxTeamsOfHeroes: an arrow past them would show no team.
int HeroTeamSelectScript::SwitchableTeams() const {
    // With a limit of 5 and 3 teams the arrows step through 3. The result is at least 1, so the
    // right arrow's remainder never divides by zero.
    return std::max(1, std::min(ServerVarsModel::MaxTeamsOfHeroes, int(referencedTeams.size())));
}

void HeroTeamSelectScript::SetTeamSwapActive(bool isActive) {
    if (leftArrow) leftArrow->gameObject().SetActive(isActive);
    if (rightArrow) rightArrow->gameObject().SetActive(isActive);
}

// ---- selection -------------------------------------------------------------------------------

void HeroTeamSelectScript::Deselect() {
    if (heroSelector) heroSelector->SetActive(false);
    // The id, indexes and action are gone after this line. Handlers that still need them copy them
    // first or call Deselect last, and RefreshRemoveButton below has to see the cleared state.
    selectedHero.Reset();
    for (const auto& position : TeamListItems) {
        if (!position) continue;
        position->ShouldPulsateTeamListItem(false);
        position->ShouldDimoutTeamListItem(false);
    }
    RefreshRemoveButton();
}

void HeroTeamSelectScript::RefreshRemoveButton() {
    // Only a hero picked from a team position can be removed; one picked in the grid has no
    // position.
    if (TeamRemoveButton)
        TeamRemoveButton->interactable = !selectedHero.IsEmpty() && selectedHero.TeamPositionIndex >= 0;
}

// Moves the one shared selector onto the tapped card or position. `selectedHero` must be set
// before the call, because the remove button and the name shown are taken from it.
void HeroTeamSelectScript::PlaceSelector(engine::Transform& on) {
    RefreshRemoveButton();
    if (!heroSelector) return;
    heroSelector->transform().SetParent(&on);
    // The selector comes from another parent, so its scale and offset are set anew to fit this
    // one.
    heroSelector->transform().SetLocalScale({1, 1, 1});
    heroSelector->transform().SetLocalPosition({0, 0, -0.2f});
    heroSelector->SetActive(true);
    if (heroSelectorName) {
        const HeroData* hero = Hero(selectedHero.HeroID);
        HeroUISetters::ShowPlain(*heroSelectorName, hero ? HeroUISetters::GetHeroLocalizedName(*hero) : std::string());
    }
}

void HeroTeamSelectScript::HeroItemPressedHandler(HeroListItem& card) {
    // Caught before the comparison below, where an empty id would equal the id of an empty
    // selection.
    if (card.HeroID().empty()) {
        ZVDebug::LogError("One of the hero items does not have the correct hero ID");
        return;
    }
    HeroData* hero = Hero(card.HeroID());
    if (card.HeroID() == selectedHero.HeroID) {
        Play(SoundEnum::TapButton1);
        Deselect();
        return;
    }
    // A position was tapped first, so this hero goes into it. Locked heroes do not qualify and
    // fall through to a plain selection.
    const bool positionChosen = selectedHero.TeamIndex >= 0 && selectedHero.TeamPositionIndex >= 0;
    if (positionChosen && hero && hero->IsUnlocked() && currentSelectedTeam) {
        Play(SoundEnum::Swipe);
        const int slot = selectedHero.TeamPositionIndex;
        // The old occupant is read before SetHero overwrites the slot, since that hero's card has
        // to come back to the grid.
        const Team::HeroPtr replaced = currentSelectedTeam->GetHero(slot);
        currentSelectedTeam->SetHero(slot, TeamModel::HeroRecord(hero->id()));
        if (size_t(slot) < TeamListItems.size() && TeamListItems[size_t(slot)])
            ShowInPosition(*TeamListItems[size_t(slot)], hero, selectedHero.TeamIndex, slot, sortingType);
        if (replaced) ShowCard(replaced->id(), true);
        ShowCard(hero->id(), false);
        // Comes after the position is updated, which still needs the selection's team index.
        Deselect();
        RefreshHeroMenu();
        SendTeams();
        return;
    }
    Play(SoundEnum::TapButton1);
    // Ends the pulsing and dimming of an earlier selection before the new one is stored.
    Deselect();
    selectedHero.SetSelectedHero(hero, Selected::NO_TEAM_INDEX, Selected::NO_TEAM_POS_INDEX, Action::NONE,
                                 SelectedHeroOrigin::HeroGrid);
    PlaceSelector(card.transform());
    selectedVerticalPosition = ScrollPosition();
    // An unlocked hero goes into the team at once when a slot is free. A locked one merely stays
    // selected, with the action NONE, so that its information can be opened.
    if (hero && hero->IsUnlocked()) HeroUseButtonHandler();
}

void HeroTeamSelectScript::HeroUseButtonHandler() {
    selectedHero.CurrentAction = Action::USE;
    selectedHero.CurrentHeroOrigin = SelectedHeroOrigin::HeroGrid;
    HeroData* hero = Hero(selectedHero.HeroID);
    if (!hero || !currentSelectedTeam) return;
    const std::vector<Team::HeroPtr>& slots = currentSelectedTeam->Heroes();
    // Takes the first free slot: a team of hero, empty, hero gives slot 1.
    const auto empty = std::find(slots.begin(), slots.end(), nullptr);
    if (empty == slots.end()) {
        // A full team: the player picks the position to replace.
        for (const auto& position : TeamListItems)
            if (position) position->ShouldPulsateTeamListItem(true);
        // The selection waits for a second tap, so the scroll position is stored again as the
        // point Update measures from.
        selectedVerticalPosition = ScrollPosition();
        return;
    }
    const int slot = int(empty - slots.begin());
    currentSelectedTeam->SetHero(slot, TeamModel::HeroRecord(hero->id()));
    // The position needs the team's index, not its pointer. The search finds it because
    // FillTeamRow is given its teams from `referencedTeams`.
    const auto team = std::find(referencedTeams.begin(), referencedTeams.end(), currentSelectedTeam);
    if (size_t(slot) < TeamListItems.size() && TeamListItems[size_t(slot)])
        ShowInPosition(*TeamListItems[size_t(slot)], hero, int(team - referencedTeams.begin()), slot, sortingType);
    ShowCard(hero->id(), false);
    RefreshHeroMenu();
    Deselect();
    SendTeams();
}

// A tap on a position is tested in a fixed order. A selection from another team or the same
// position is cancelled, no selection or one without an action starts a new one here, USE places
// the grid hero, and SWAP exchanges two positions. The early returns matter, since later cases
// assume the earlier ones are ruled out.
void HeroTeamSelectScript::HeroMenuTeamListItemPressed(TeamListItem& position) {
    const int team = position.TeamIndex();
    const int slot = position.TeamPositionIndex();
    // This is a reference, so Deselect and SetSelectedHero change what `chosen` reads.
    Selected& chosen = selectedHero;
    if (chosen.TeamIndex != Selected::NO_TEAM_INDEX && chosen.TeamIndex != team) {
        Deselect();
        return;
    }
    const bool emptyPosition = position.HeroID().empty();
    const bool nothingChosen = chosen.IsEmpty();
    if (!nothingChosen && chosen.TeamPositionIndex == slot && chosen.TeamIndex == team) {
        Play(SoundEnum::TapButton1);
        Deselect();
        return;
    }
    // A locked hero picked in the grid has the action NONE, so tapping a position selects that
    // position's hero instead of placing the locked one. An empty position cannot start a
    // selection.
    if (nothingChosen || (chosen.CurrentAction == Action::NONE && chosen.TeamPositionIndex != slot)) {
        if (emptyPosition) return;
        selectedHero.SetSelectedHero(Hero(position.HeroID()), team, slot, Action::SWAP, SelectedHeroOrigin::Team);
        PlaceSelector(position.transform());
        RefreshHeroMenu();
        TeamSwapButtonHandler();
        return;
    }
    HeroData* chosenHero = Hero(chosen.HeroID);
    if (!currentSelectedTeam || !chosenHero) return;
    // The second half of replacing in a full team: HeroUseButtonHandler left the grid hero waiting
    // with USE, and this tap names the position.
    if (chosen.TeamIndex == Selected::NO_TEAM_INDEX && chosen.CurrentAction == Action::USE) {
        Play(SoundEnum::Swipe);
        const Team::HeroPtr replaced = currentSelectedTeam->GetHero(slot);
        ShowInPosition(position, chosenHero, team, slot, sortingType);
        currentSelectedTeam->SetHero(slot, TeamModel::HeroRecord(chosenHero->id()));
        if (replaced) ShowCard(replaced->id(), true);
        ShowCard(chosenHero->id(), false);
        Deselect();
        RefreshHeroMenu();
        SendTeams();
        return;
    }
    if (chosen.TeamIndex == team && chosen.CurrentAction == Action::SWAP) {
        Play(SoundEnum::Swipe);
        const int from = chosen.TeamPositionIndex;
        // Read before the tapped position is overwritten. It is null for an empty position, and
        // the swap then becomes a move: going from 0 to an empty 2 leaves 0 empty.
        HeroData* moved = Hero(position.HeroID());
        ShowInPosition(position, chosenHero, team, slot, sortingType);
        if (size_t(from) < TeamListItems.size() && TeamListItems[size_t(from)])
            ShowInPosition(*TeamListItems[size_t(from)], moved, team, from, sortingType);
        currentSelectedTeam->SwapHeroes(slot, from);
        Deselect();
        // Both heroes stay in the team, so no grid card changes and the figures are all that needs
        // redrawing.
        RedrawStats();
        SendTeams();
        return;
    }
    if (emptyPosition) return;
    ZVDebug::LogError("Case not handled figure out what this case is");
}

void HeroTeamSelectScript::TeamSwapButtonHandler() {
    Play(SoundEnum::TapButton1);
    selectedHero.CurrentAction = Action::SWAP;
    selectedHero.CurrentHeroOrigin = SelectedHeroOrigin::Team;
    // The chosen position is dimmed and the others pulse as possible targets, until Deselect ends
    // both.
    for (size_t i = 0; i < TeamListItems.size(); ++i) {
        TeamListItem* position = TeamListItems[i].Get();
        if (!position) continue;
        const bool chosen = int(i) == selectedHero.TeamPositionIndex;
        position->ShouldDimoutTeamListItem(chosen);
        position->ShouldPulsateTeamListItem(!chosen);
    }
    selectedVerticalPosition = ScrollPosition();
}

void HeroTeamSelectScript::InfoButtonHandler() {
    // The hero is looked up before Deselect clears the id.
    HeroData* hero = Hero(selectedHero.HeroID);
    const SelectedHeroOrigin origin = selectedHero.CurrentHeroOrigin;
    Deselect();
    if (!hero) return;
    if (infoAction) {
        infoAction(*hero);
        return;
    }
    std::vector<HeroData*> browsed;
    // The information panel browses the list the hero was picked from: the team's members without
    // the empty slots, or the known heroes in their sorted order, locked ones included.
    if (origin == SelectedHeroOrigin::Team && currentSelectedTeam) {
        for (const Team::HeroPtr& member : currentSelectedTeam->Heroes())
            if (member) browsed.push_back(Hero(member->id()));
    } else {
        for (const std::string& id : allSortedHeros)
            if (HeroData* listed = Hero(id)) browsed.push_back(listed);
    }
    HeroPanels::CreateHeroInfoPanel(hero->id(), browsed, origin);
}

void HeroTeamSelectScript::TeamRemoveHeroHandler() {
    Play(SoundEnum::TapButton1);
    if (selectedHero.IsEmpty()) {
        ZVDebug::LogError("Should not be able to access the remove function without a hero selected");
        return;
    }
    const int slot = selectedHero.TeamPositionIndex;
    // A hero picked in the grid has no slot, so there is nothing to remove.
    if (slot < 0 || !currentSelectedTeam) return;
    const std::string heroID = selectedHero.HeroID;
    // The team, the position and the card are updated while the selection still holds its indexes;
    // Deselect follows after that.
    currentSelectedTeam->RemoveHero(slot);
    if (size_t(slot) < TeamListItems.size() && TeamListItems[size_t(slot)])
        ShowInPosition(*TeamListItems[size_t(slot)], nullptr, selectedHero.TeamIndex, slot, sortingType);
    ShowCard(heroID, true);
    RefreshHeroMenu();
    Deselect();
    SendTeams();
}

// Callers change the team first and send last, so the model already holds the new line-up. Without
// a team model nothing is sent.
void HeroTeamSelectScript::SendTeams() {
    if (const TeamModel* teams = TeamModel::instance()) teams->SendTeams();
}

void HeroTeamSelectScript::SortButtonClickedHandler() {
    Play(SoundEnum::TapButton1);
    const auto& members = EnumTableOf<HeroSortingType>().Members();
    size_t at = 0;
    while (at < members.size() && members[at].value != int(sortingType)) ++at;
    // Steps to the next entry of the enum's table and from the last back to the first. With 4
    // entries, index 3 goes to (3 + 1) % 4 = 0. Walking the table means the enum's values need not
    // be consecutive.
    sortingType = static_cast<HeroSortingType>(members[(at + 1) % members.size()].value);
    if (SortButtonCategoryText)
        SortButtonCategoryText->SetText("SORTING_TYPE_" + std::string(ZVTool::GetEnumString(sortingType)));
    RefreshHeroMenu();
    RefreshTeamMenu();
    // Sorting can move the selected card elsewhere, so the selection is dropped.
    Deselect();
}

// For a hero whose values changed: refreshes its grid card and any position in the row that shows
// it. Before Init there are no cards, and the call is only logged.
void HeroTeamSelectScript::UpdateHero(const HeroData& heroData) {
    HeroListItem* card = isInit ? CardOf(heroData.id()) : nullptr;
    if (!card) {
        ZVDebug::LogError("HeroID key not in allHeroListItemDict");
        return;
    }
    card->UpdateView(heroData.id(), sortingType, isTeamSelectMode);
    for (const auto& position : TeamListItems)
        if (position && position->HeroID() == heroData.id()) position->UpdateView(sortingType);
    RefreshHeroMenu();
}

// For a hero whose data object was replaced under the same id. The card and the positions are
// initialized again with the new object, where UpdateHero only refreshes their view. A position
// keeps its own team and slot.
void HeroTeamSelectScript::ReplaceHeroData(const HeroData& heroData) {
    HeroListItem* card = CardOf(heroData.id());
    if (!card) {
        ZVDebug::LogError("HeroID key not in allHeroListItemDict");
        return;
    }
    card->Init(&heroData, sortingType, highlightHeroes, {.hideUpgradeButtons = isTeamSelectMode});
    for (const auto& position : TeamListItems)
        if (position && position->HeroID() == heroData.id())
            position->Init(&heroData, position->TeamIndex(), position->TeamPositionIndex(), sortingType,
                           isTeamSelectMode, highlightHeroes);
    RedrawStats();
}

void HeroTeamSelectScript::OnDestroy() {
    // The button actions capture `this`, so they are dropped before the base tears the panel down.
    subscriptions.clear();
    PanelScript::OnDestroy();
}

// Opens the editor on the player's own teams. Returns null when a model is absent or the panel
// cannot be created.
HeroTeamSelectScript* HeroTeamSelectScript::OpenForPlayer() {
    PanelModel* panels = PanelModel::instance();
    HeroModel* heroes = HeroModel::instance();
    TeamModel* teams = TeamModel::instance();
    if (!panels || !heroes || !teams) return nullptr;
    auto* editor = panels->CreatePanelAs<HeroTeamSelectScript>(kTemplate);
    if (!editor) return nullptr;
    editor->SetTitle("TEAM_EDITOR_TITLE");
    std::vector<TeamPtr> playerTeams;
    // Empty entries are left out and the list is cut to the number of team buttons, so the index
    // of a team is also the index of its button.
    for (const auto& entry : teams->AllTeams())
        if (entry.second && int(playerTeams.size()) < kTeamButtons) playerTeams.push_back(entry.second);
    std::vector<HeroData*> locked;
    for (HeroData* hero : heroes->GetAllHeroes())
        if (!hero->IsUnlocked()) locked.push_back(hero);
    // Set before Init, which colours the buttons up to this count; the buttons past it are hidden.
    editor->maxTeamCount = int(playerTeams.size());
    for (size_t i = playerTeams.size(); i < editor->teamSelectButton.size(); ++i)
        if (editor->teamSelectButton[i]) editor->teamSelectButton[i]->gameObject().SetActive(false);
    // Starts on the first team, with no information action and no highlighted tags. A player
    // without teams gets the logged index error from Init and an empty row.
    editor->Init(0, playerTeams, heroes->GetAllUnlockedHeroes(), locked, {}, {}, false);
    return editor;
}
