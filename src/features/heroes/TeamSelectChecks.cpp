// TeamSelectPanel: the select button's checks and once-only warnings, the completed press
// (saving the team and the opener's action, taken once), the back button's save-if-changed
// rule, the potions shortcut and the routine that decides the two buttons' looks.

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/ZVText.h"
#include "src/model/FormulasModel.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/TeamModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PulseFadeScript.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/heroes/TeamSelectSlot.h"
#include "src/features/heroes/TeamSelectSlotItem.h"
#include "src/ui/AlertPanels.h"
#include "src/features/heroes/HeroPanels.h"

namespace {
constexpr const char* kButtonOrange = "buttonOrange";
constexpr const char* kButtonWood = "buttonWood";
constexpr const char* kButtonDisabled = "buttonDisabled";
// Black in the red, green and blue channels adds nothing to the sprite's own colour.
constexpr engine::Color kNoAddedColour{0, 0, 0, 1};

/// A title id's description: its stem (without "_TITLE") + "_DESC".
std::string DescriptionOf(std::string_view title) {
    // An id such as FOO_TITLE gives FOO_DESC; an id without the suffix keeps all of its letters,
    // so FOO gives FOO_DESC too.
    constexpr std::string_view kTitleSuffix = "_TITLE";
    if (title.ends_with(kTitleSuffix)) title.remove_suffix(kTitleSuffix.size());
    return std::string(title) + "_DESC";
}

void SetSprite(const engine::Handle<engine::SpriteRenderer>& sprite, const char* name) {
    if (sprite) sprite->SetSprite(panelparts::kSpriteCollection, name);
}
void SetAddedColour(const engine::Handle<engine::SpriteRenderer>& sprite) {
    if (sprite) sprite->addColor = kNoAddedColour;
}
void SetPulse(const engine::Handle<engine::Clickable>& button, bool on) {
    if (!button) return;
    if (auto* pulse = button->gameObject().GetComponentInChildren<PulseFadeAdditiveScript>()) pulse->SetPulseEnabled(on);
}
}  // namespace

// ---- the select button ---------------------------------------------------------------------

void TeamSelectPanel::SelectButtonHandler() {
    // The battle start is taken once: a press after a completed one (while the battle is
    // being started behind the closing screen) would save and start a second time.
    if (battleStartTaken) return;
    PlayTapSound();
    // A failed check ends the press here. If it stopped at a warning, that warning's yes button
    // calls CompletePress later instead.
    if (RunPreBattleChecks()) CompletePress();
}

// Goes from hard stops to warnings the player may accept and returns at the first that applies, so
// one press opens at most one dialog from here. The alerts come back on a later press until the
// team is changed, while a warning is skipped once its flag in PlayerModel is set.
bool TeamSelectPanel::RunPreBattleChecks() {
    // The opener's own test comes first, and no dialog is opened here when it refuses. With no
    // test set, the press goes on.
    if (setUp.playabilityCheck && !setUp.playabilityCheck()) return false;
    // Required heroes are matched by uuid against teamUuids, and null entries are passed over. One
    // missing hero is enough to refuse.
    if (setUp.requiredHeroes &&
        std::any_of(setUp.requiredHeroes->begin(), setUp.requiredHeroes->end(),
                    [this](const HeroData* hero) { return hero && !teamUuids.count(hero->uuid()); })) {
        ShowAlert(REQUIRED_HEROES_MISSING_LOCALIZATION_KEY);
        return false;
    }
    if (std::any_of(teamUuids.begin(), teamUuids.end(), [this](const std::string& uuid) { return unusableHeroUuids.count(uuid); })) {
        ShowAlert(UNUSABLE_HEROES_SELECTED_LOCALIZATION_KEY);
        return false;
    }
    if (LeaderCount(SlotHeroes()) > 1) {
        ShowAlert(LEADER_LIMIT_LOCALIZATION_KEY);
        return false;
    }
    HeroData* const first = GetHeroFromSlotItem();
    // A gauntlet team may leave slots empty but still needs one hero. Past this check first is not
    // null, which the dereferences below rely on.
    if (!first || !(HeroSlotsFilled() || Mode == PanelMode::Gauntlet)) {
        ShowAlert(MISSING_HEROES_LOCALIZATION_KEY);
        return false;
    }
    PlayerModel* player = PlayerModel::instance();
    if (!player) return false;  // quitting
    // One flag covers both warnings in this block: accepting the open slot warning also silences
    // the level-up one, and the other way round.
    if (!player->AcceptedGeneralWarning) {
        HeroModel* heroModel = HeroModel::instance();
        if (unusedAssignableSlots > 0) {
            ShowWarning(ASSIGNABLE_SLOT_OPEN_LOCALIZATION_KEY, &PlayerModel::AcceptedGeneralWarning);
            return false;
        }
        if (heroModel && player->ShouldWarnForLevelUp() && heroModel->CanLevelUp(*first, false)) {
            ShowWarning(UPGRADE_AVAILABLE_LOCALIZATION_KEY, &PlayerModel::AcceptedGeneralWarning);
            return false;
        }
    }
    // Measured against the first hero in slot order, not the strongest or an average. With that
    // hero at level 20 and an offset of 5, the warning starts at enemy display level 25.
    if (!player->AcceptedUnderleveledWarning &&
        FormulasModel::GetEnemyDisplayLevel(setUp.baseLevel) >= first->level() + ServerVarsModel::HeroUnderLeveledLevelOffset) {
        ShowWarning(UNDERLEVELED_HEROES_LOCALIZATION_KEY, &PlayerModel::AcceptedUnderleveledWarning);
        return false;
    }
    return true;
}

// Null entries stand for empty slots and are not counted, so the result of SlotHeroes can be
// passed in as it is.
int TeamSelectPanel::LeaderCount(const HeroList& heroes) {
    return int(std::count_if(heroes.begin(), heroes.end(), [](const HeroData* hero) { return hero && hero->IsLeader(); }));
}

void TeamSelectPanel::ShowAlert(const char* title) {
    AlertPanels::CreateAlertPanel(DialogRequest{.title = title, .description = DescriptionOf(title), .makePanelNotExitable = true});
}

// acceptedFlag names the PlayerModel field that the yes button sets, so one method serves both
// flags. Without a yes nothing is recorded, and the next press can ask again.
void TeamSelectPanel::ShowWarning(const char* title, bool PlayerModel::*acceptedFlag) {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    // The warning closes with its panel; the team selection outlives it unless replaced.
    engine::Handle<TeamSelectPanel> self(this);
    AlertPanels::CreatePreBattleWarningPanel(DialogRequest{.title = title,
                                                      .description = DescriptionOf(title),
                                                      .yes = [self, acceptedFlag](PanelScript*) {
                                                          // The panel may be gone by the time the button is
                                                          // pressed; the flag then stays unset as well.
                                                          if (!self) return;
                                                          if (PlayerModel* player = PlayerModel::instance())
                                                              player->*acceptedFlag = true;
                                                          // Goes straight to the completion; the checks are
                                                          // not run again.
                                                          self->CompletePress();
                                                      }});
}

void TeamSelectPanel::CompletePress() {
    // The select button and a warning's yes button both end here, so the flag is tested again.
    // Without a team there is nothing to save and the flag stays clear.
    if (battleStartTaken || !setUp.team) return;
    battleStartTaken = true;
    // Saving comes before the callback, so the opener receives the team as the slots show it now.
    SaveCurrentTeam(*setUp.team);
    if (setUp.onTeamSelect) setUp.onTeamSelect(*setUp.team);
    // A panel with delayed destruction stays until the state changes; battleStartTaken keeps its
    // select button from starting again in the meantime.
    if (!setUp.delayPanelDestruction) DestroyPanel();
    else DestroyPanelOnStateChange();
}

// ---- saving and the back button ------------------------------------------------------------

TeamSelectPanel::HeroList TeamSelectPanel::HeroesInSlotOrder() const {
    // Gets one entry per slot, null for an empty one, so an index in the list is also the slot's
    // index.
    HeroList heroes;
    for (const engine::Handle<TeamSelectSlot>& slot : heroSlots) {
        TeamSelectSlotItem* item = slot ? slot->Item() : nullptr;
        heroes.push_back(item ? item->Hero() : nullptr);
    }
    return heroes;
}

void TeamSelectPanel::SaveCurrentTeam(Team& team) {
    // Heroes are written by slot position and gaps are kept: slots A, empty, C give A at index 0,
    // null at 1 and C at 2.
    const HeroList heroes = HeroesInSlotOrder();
    for (size_t i = 0; i < heroes.size(); ++i)
        team.SetHero(int(i), heroes[i] ? TeamModel::HeroRecord(heroes[i]->id()) : nullptr);
    TeamModel* teams = TeamModel::instance();
    if (!teams) return;
    // A team other than the set-up's own is sent without becoming the last selected campaign team.
    if (setUp.team.get() == &team) teams->SetLastSelectedCampaignTeam(setUp.team);
    teams->SendTeams();
}

void TeamSelectPanel::BackButtonHandler() {
    PlayTapSound();
    // Ids are compared position by position, with an empty string for an empty slot, so swapping
    // two heroes counts as a change.
    std::vector<std::string> now;
    for (const HeroData* hero : HeroesInSlotOrder()) now.push_back(hero ? hero->id() : std::string());
    // The first test skips the work when the slots look as they did at opening. The second
    // compares with what the team holds now, so a team that already matches is not sent again.
    if (now != openingHeroIds && setUp.team) {
        std::vector<std::string> saved;
        for (const Team::HeroPtr& hero : setUp.team->Heroes()) saved.push_back(hero ? hero->id() : std::string());
        if (now != saved) SaveCurrentTeam(*setUp.team);
    }
    if (setUp.onBackButtonClicked && setUp.team) setUp.onBackButtonClicked(*setUp.team);
    DestroyPanel();
}

void TeamSelectPanel::UpgradeButtonHandler() {
    HeroData* hero = GetHeroFromSlotItem();
    if (hero) HeroPanels::CreatePotionsPanel(*hero);
}

// ---- the buttons' looks --------------------------------------------------------------------

void TeamSelectPanel::InitButtons() {
    // This is the look for a team without heroes; ApplyButtonStatuses comes back here when it
    // finds no hero in the slots.
    for (const engine::Handle<engine::Clickable>& button : {selectButton, upgradeButton})
        if (button) button->interactable = false;
    SetSprite(selectButtonSprite, kButtonDisabled);
    SetSprite(upgradeButtonSprite, kButtonDisabled);
    SetPulse(selectButton, false);
    SetPulse(upgradeButton, false);
    SetAddedColour(selectButtonSprite);
    SetAddedColour(upgradeButtonSprite);
    heroparts::SetActive(upgradeButtonBadge, false);
}

void TeamSelectPanel::UpdateButtonStatuses() {
    // A routine still waiting is dropped, so several changes within one frame lead to a single
    // update.
    StopRoutine(buttonStatusRoutine);
    // The panel is passed as a parameter because a coroutine copies its parameters into its frame;
    // a capture would live in the temporary lambda, which is gone when the wait ends.
    buttonStatusRoutine = StartRoutine([](TeamSelectPanel* self) -> engine::Routine {
        co_await engine::WaitFrames(1);  // slot changes made a frame late are in place
        self->ApplyButtonStatuses();
    }(this));
}

void TeamSelectPanel::ApplyButtonStatuses() {
    // The banner texts follow the slots too, so they are refreshed ahead of the early return for
    // an empty team.
    UpdateHeroTagRequirementText();
    UpdateGauntletPriorityHeroText();
    HeroData* const first = GetHeroFromSlotItem();
    if (!first) {
        InitButtons();
        return;
    }
    for (const engine::Handle<engine::Clickable>& button : {selectButton, upgradeButton})
        if (button) button->interactable = true;
    SetAddedColour(selectButtonSprite);
    SetAddedColour(upgradeButtonSprite);
    HeroModel* heroModel = HeroModel::instance();
    const bool canLevelUp = heroModel && heroModel->CanLevelUp(*first, false);
    // At most one button is orange and pulsing: a possible level-up gives that to the upgrade
    // button, and an open skill slot alone gives it to neither. The select button stays tappable
    // on wood, since RunPreBattleChecks handles these cases with warnings.
    const bool selectReady = !canLevelUp && unusedAssignableSlots == 0;
    SetSprite(upgradeButtonSprite, canLevelUp ? kButtonOrange : kButtonWood);
    SetSprite(selectButtonSprite, selectReady ? kButtonOrange : kButtonWood);
    SetPulse(upgradeButton, canLevelUp);
    SetPulse(selectButton, selectReady);
    heroparts::SetActive(upgradeButtonBadge, canLevelUp);
}
