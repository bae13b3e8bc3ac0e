/*
 * Draws the towers and the ladder's stage rows from DungeonModel and keeps them current through
 * subscriptions held in their members. A tower goes from Awake to Init, at once or when the models
 * have loaded; from there SetOpenState settles what is visible and SetAttempts fills the counter.
 * A row has no stage until Display hands it one; it keeps a copy, and later progress events redo
 * only the button visuals. The parts are handles tested before use, so a template may leave some
 * unset.
 */
#include "src/features/campaign/DungeonMenuItems.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/features/campaign/DungeonActions.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/DungeonModel.h"
#include "src/features/campaign/StageListAnimationScript.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PulseFadeScript.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/ui/AlertPanels.h"

namespace {

constexpr const char* kButtonCollection = "UI";
// Zero in the three colour channels, so as an additive colour it adds nothing to the button
// sprite.
constexpr engine::Color kNoFlash{0, 0, 0, 1};

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- the tower ----------------------------------------------------------------------------

void DungeonTowerObject::Awake() {
    // The tower may wake before the models are there; Init then waits for ModelsLoadedDelegate.
    // Without a GameController the tower stays uninitialised.
    if (GameController::isGameLoaded()) {
        Init();
    } else if (GameController* spine = GameController::instance()) {
        subscriptions.push_back(spine->ModelsLoadedDelegate.Subscribe([this] { Init(); }));
    }
}

void DungeonTowerObject::Init() {
    // Starting from an empty list keeps a repeated Init from handling one event twice.
    subscriptions.clear();
    DungeonModel* dungeons = DungeonModel::instance();
    // The search finds nothing in an empty id as well as in one made of spaces, so both stop here,
    // before any model event is subscribed.
    if (dungeonId.find_first_not_of(' ') == std::string::npos) {
        ZVDebug::LogError("There is no dungeon id set for the dungeon tower object.  This will no longer work as expected.");
        return;
    }
    if (!dungeons) return;
    subscriptions.push_back(dungeons->DungeonProgressChanged.Subscribe([this](const DungeonProgressItem& progress) {
        // A closed tower ignores progress, since SetOpenState reads the count afresh when the
        // tower opens.
        if (progress.DungeonId == dungeonId && isDungeonOpen) SetAttempts(progress.AttemptsAvailable);
    }));
    subscriptions.push_back(dungeons->DungeonsUnlocked.Subscribe([this] { SetOpenState(); }));
    if (attemptCounterGlowBg) attemptCounterGlowBg->color = DungeonModel::GetDungeonForegroundColourFromId(dungeonId);
    SetOpenState();
    if (clickableItem) subscriptions.push_back(clickableItem->onClick.Subscribe([this] { TowerTapped(); }));
    // The counter's own tap opens a panel only at zero attempts and does nothing with one or more
    // left. The count is asked for at the tap, not remembered.
    if (attemptCounterButton)
        subscriptions.push_back(attemptCounterButton->onClick.Subscribe([this] {
            DungeonModel* model = DungeonModel::instance();
            if (model && model->GetRemainingAttemptsInDungeon(dungeonId) < 1)
                DungeonActions::CreateDungeonNoAttemptsPanel(*model, dungeonId, nullptr);
        }));
}

// Runs from Init and again on DungeonsUnlocked, and brings sprite, counter and pulse in line with
// the model. Without a model the tower counts as closed, which also keeps the last line from using
// a null pointer.
void DungeonTowerObject::SetOpenState() {
    const DungeonModel* dungeons = DungeonModel::instance();
    isDungeonOpen = dungeons && dungeons->IsDungeonOpen(dungeonId);
    if (towerSprite) towerSprite->gameObject().SetActive(isDungeonOpen);
    SetShown(attemptCounterGo, isDungeonOpen);
    SetActiveState(isDungeonOpen);
    if (isDungeonOpen) SetAttempts(dungeons->GetRemainingAttemptsInDungeon(dungeonId));
}

void DungeonTowerObject::SetAttempts(int attempts) {
    if (attemptCounterText) attemptCounterText->SetText(std::to_string(attempts));
    // At 0 the number stays readable but the glow goes and icon and text drop to half alpha; at 1
    // all three are back.
    const bool none = attempts < 1;
    if (attemptCounterGlowBg) attemptCounterGlowBg->gameObject().SetActive(!none);
    const engine::Color colour = none ? kFadedColour : engine::Color::White();
    if (attemptIconSprite) attemptIconSprite->color = colour;
    if (attemptCounterText) attemptCounterText->SetColour(colour);
}

void DungeonTowerObject::SetActiveState(bool active) {
    if (pulseFadeScript) pulseFadeScript->SetPulseEnabled(active);
    // A pulse stopped midway can leave the sprite partly faded. The reset comes after the stop so
    // that the pulse does not overwrite it.
    if (!active && towerSprite) towerSprite->color = engine::Color::White();
}

// Tests whether the dungeons as a whole are unlocked, not isDungeonOpen: a tower closed today
// still sends its id, and the listener has to deal with that. A missing model ends in the locked
// alert.
void DungeonTowerObject::TowerTapped() {
    const DungeonModel* dungeons = DungeonModel::instance();
    if (dungeons && dungeons->AreDungeonsUnlocked) {
        ClickOnComplete.Invoke(dungeonId);
        return;
    }
    AlertPanels::CreateAlertPanel(DialogRequest{
        .title = "DUNGEON_LOCKED_TITLE",
        .description = LocalizationModel::GetFormattedString("DUNGEON_LOCKED_DESC", ServerVarsModel::DungeonUnlockLevel),
        .makePanelNotExitable = true});
}

// ---- the ladder row -----------------------------------------------------------------------

void DungeonListItem::Awake() {
    if (DungeonModel* dungeons = DungeonModel::instance())
        progressChanged = dungeons->DungeonProgressChanged.Subscribe([this](const DungeonProgressItem& progress) {
            // StageIndex starts at 0 while StagesCompleted is a count: with 3 completed, stages 0
            // to 2 turn to retry and stage 3 stays a battle. Events before the first Display are
            // skipped.
            if (dungeonStageInfo && progress.DungeonId == dungeonStageInfo->DungeonId)
                SetButtonVisuals(dungeonStageInfo->StageIndex < progress.StagesCompleted);
        });
    // The row can be given another stage at any time, so the tap looks up the one shown at that
    // moment.
    if (battleButton) clicked = battleButton->onClick.Subscribe([this] {
        if (DungeonModel* dungeons = DungeonModel::instance())
            DungeonActions::BattleButtonHandler(*dungeons, dungeonStageInfo ? &*dungeonStageInfo : nullptr);
    });
    // Kept so that SetButtonVisuals can return the number from grey to the colour it woke with.
    if (stageNumberText) defaultColor = stageNumberText->GetColour();
}

void DungeonListItem::PlayUnlockedAnimation() {
    if (StageListAnimationScript* animation = stageListAnimationScript.Get())
        animation->PlayUnlockedAnimation();
    else
        transform().SetLocalScale({1, 1, 1});
}

void DungeonListItem::Display(const DungeonStageInfo& stage) {
    // Stored before anything else because SetButtonVisuals works from this copy, not from the
    // parameter.
    dungeonStageInfo = stage;
    const engine::Color colour = DungeonModel::GetDungeonForegroundColourFromId(stage.DungeonId);
    if (stageNumberText) {
        stageNumberText->SetColour(colour);
        stageNumberText->SetText(std::to_string(stage.StageIndex + 1));
    }
    if (completedText) completedText->SetColour(colour);
    const DungeonModel* dungeons = DungeonModel::instance();
    const int completed = dungeons ? dungeons->GetStagesCompletedInDungeon(stage.DungeonId) : 0;
    // Only the most recently completed stages stay playable. Were the constant 3, then 10
    // completed stages would give a limit of 7: stages 0 to 6 are covered, 7 to 9 can be retried.
    // A negative limit covers none.
    const bool unplayable = stage.StageIndex < completed - DungeonModel::PLAYABLE_PAST_DUNGEON_STAGES;
    SetShown(completedOverlay, unplayable);
    for (const auto& object : hiddenOnUnplayableObjects) SetShown(object, !unplayable);
    // The hidden parts are left unfilled; the next Display of a playable stage fills them.
    if (unplayable) return;

    // A day without a hero tag asks for no tagged heroes (team selection tests the same).
    const DungeonScheduleInfo* today =
        dungeons && dungeons->IsDungeonOpen(stage.DungeonId) ? dungeons->GetDungeonScheduleInfoForToday(stage.DungeonId)
                                                             : nullptr;
    const bool tagged = today && !today->HeroTag.empty() && today->HeroTag != DungeonModel::HERO_TAG_NONE;
    // Must follow the loop above, which may just have shown this section along with the other
    // playable parts.
    SetShown(heroRequirementSection, stage.HeroRequirement >= 1 && tagged);
    if (stage.HeroRequirement >= 1 && tagged) {
        if (requirementCountText)
            requirementCountText->SetText(LocalizationModel::GetFormattedString("MULTIPLIER", stage.HeroRequirement));
        if (heroTagListItem)
            heroTagListItem->Init(today->HeroTag, true, std::nullopt,
                                  DungeonModel::GetDungeonBackgroundColourFromId(stage.DungeonId));
    }
    ShowRewards(stage);
    SetButtonVisuals(stage.HasBeenCompleted());
}

// First-time rewards are listed only while the stage is uncompleted. Spare slots are switched off
// and surplus rewards dropped: 2 first-time and 2 farm rewards in 3 slots leave out the last farm
// reward.
void DungeonListItem::ShowRewards(const DungeonStageInfo& stage) {
    std::vector<const Item*> shown;
    if (!stage.HasBeenCompleted())
        for (const Item& item : stage.Rewards) shown.push_back(&item);
    for (const Item& item : stage.FarmRewards) shown.push_back(&item);
    for (size_t i = 0; i < rewardSlots.size(); ++i) {
        ItemDisplayScript* slot = rewardSlots[i].Get();
        if (!slot) continue;
        slot->gameObject().SetActive(i < shown.size());
        if (i < shown.size()) slot->Init(*shown[i], false);
    }
}

void DungeonListItem::SetButtonVisuals(bool shouldAutoBattle) {
    if (!dungeonStageInfo) return;
    const DungeonModel* dungeons = DungeonModel::instance();
    const bool active = dungeons && dungeons->GetDungeonStageActive(*dungeonStageInfo);
    // An earlier call may have locked the button, so it is freed first; only an inactive,
    // uncompleted stage locks it again below. An inactive retry button has the disabled sprite but
    // still takes taps.
    if (battleButton) battleButton->interactable = true;
    bool pulsing = false;
    std::string sprite;
    if (shouldAutoBattle) {
        SetShown(costSection, false);
        if (battleButtonText) battleButtonText->SetText("RETRY");
        if (stageNumberText) stageNumberText->SetColour(kCompletedStageNumberColor);
        sprite = active ? "buttonLighterBlue" : "buttonDisabled";
    } else {
        if (battleButtonText) battleButtonText->SetText("BATTLE");
        SetShown(costSection, true);
        if (stageNumberText) stageNumberText->SetColour(defaultColor);
        pulsing = active;
        sprite = active ? "buttonOrange" : "buttonDisabled";
        if (!active && battleButton) battleButton->interactable = false;
    }
    if (battleButtonSprite) battleButtonSprite->SetSprite(kButtonCollection, sprite);
    if (pulseFadeAdditiveScript) pulseFadeAdditiveScript->SetPulseEnabled(pulsing);
    // Clears what the pulse may have left on the sprite, hence after the pulse is switched off.
    if (!pulsing && battleButtonSprite) battleButtonSprite->addColor = kNoFlash;
}
