/*
 * Decides which story dialog a battle event starts and sees it through from the first check to the
 * closing of its box. Once the game has loaded it subscribes to the battle's events; a start event
 * picks a group, raises dialogIsRunning and opens a box, at once or after a delay. The last line,
 * the skip button and the battle's end all meet in OnDialogFinished, and OnBoxLeft then clears the
 * state and sends any pointing requests. The flags dialogIsRunning and finishing keep these paths
 * from overlapping.
 */
#include "src/features/events/dialogs/DialogSystemController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/GameParameterTags.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameTutorialPointing.h"
#include "src/features/events/dialogs/DialogModel.h"
#include "src/features/events/dialogs/DialogSystem.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/TweenHelpers.h"
#include "src/model/HeroModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/OptionsController.h"

namespace Dialog {

namespace {

// Looks the controller up on each call, so the battle holds no pointer that could outlive it. A
// missing model or controller means no dialog is running.
bool AnyDialogRunning() {
    const DialogModel* dialogs = InstanceManager::GetInstance<DialogModel>();
    const DialogSystemController* controller = dialogs ? dialogs->SystemController() : nullptr;
    return controller && controller->DialogIsRunning();
}

// Returns null at the first missing link, so callers outside a battle simply do nothing.
CoreGameTutorialPointing* PointingOf(CoreGameController* battle) {
    const BattleSession* session = battle ? battle->Session() : nullptr;
    return session ? session->TutorialPointing() : nullptr;
}

}  // namespace

// Hands the battle a plain function, which lets it ask about dialogs through its own interface.
void RegisterDialogRunningQuery() {
    CoreGameController::SetDialogRunningQuery(AnyDialogRunning);
}

// The battle controller is looked up only once loading is done.
void DialogSystemController::Awake() {
    gameLoaded = GameSpine::WhenGameLoaded([this] { OnGameLoaded(); });
}

void DialogSystemController::OnGameLoaded() {
    CoreGameController* battle = CoreGameController::instance();
    cgc = engine::Handle<CoreGameController>(battle);
    if (!battle) return;
    // Subscribed outside any battle, so they hear every battle of the run.
    dialogStart = battle->Events().DialogStartEvent.Subscribe(
        [this](const std::string& stageId, DialogLocation location, ResultEnum result, const std::string& heroId,
               bool completed) { CheckToStartCoreGameDialog(stageId, location, result, heroId, completed); });
    // The battle's end closes an open dialog early, by the same path as the last line.
    gameEndInitiated = battle->Events().OnGameEndInitiated.Subscribe([this] {
        if (dialogIsRunning) OnDialogFinished();
    });
    // What the battle does around a dialog: its panels close, and it may point afterwards.
    startedToBattle = DialogStartedEvent.Subscribe([this] {
        if (CoreGameTutorialPointing* pointing = PointingOf(cgc.Get())) pointing->DialogStartedHandler();
    });
    // The pointing object is fetched at each event, because it belongs to the session and not to
    // the controller the handle keeps.
    pointAtSkillToBattle = DialogFinishedPointAtSkillID.Subscribe([this](const std::string& skill) {
        if (CoreGameTutorialPointing* pointing = PointingOf(cgc.Get())) pointing->DialogFinishedPointAtSkillID(skill);
    });
    pointAtPositionToBattle = DialogFinishedPointAtPosition.Subscribe([this](float x, float y) {
        if (CoreGameTutorialPointing* pointing = PointingOf(cgc.Get())) pointing->DialogFinishedPointAtPosition(x, y);
    });
}

DialogGroup* DialogSystemController::GetDialogGroup(const std::string& groupId) {
    return dialogModel.GetDialogGroup(groupId);
}

// Tries the most specific binding first: this hero, any other hero, a hero with the tag, a hero
// without it, then the group bound to no hero. A completed stage skips the two "wrong" kinds. If a
// wrong-hero group names A and the player leads with B, it is chosen before completion; afterwards
// the search goes on to the tags. Null means there is no dialog here.
DialogGroup* DialogSystemController::GetDialogGroup(const std::string& stageId, DialogLocation location,
                                                    ResultEnum result, const std::string& firstHeroId,
                                                    bool stageCompleted) {
    if (DialogGroup* group = dialogModel.GetDialogGroup(stageId, location, result, firstHeroId))
        return group;
    DialogGroup* wrongHero = dialogModel.GetDialogGroup(stageId, location, result, "-", {.wrongHero = true});
    if (wrongHero && wrongHero->HeroID != firstHeroId && !stageCompleted) return wrongHero;
    const HeroModel* heroes = HeroModel::instance();
    // An unknown hero has no tags to test, so both tag groups are passed over.
    if (const HeroBaseInfo* hero = heroes ? heroes->GetHeroBaseInfo(firstHeroId) : nullptr) {
        DialogGroup* tag = dialogModel.GetDialogGroup(stageId, location, result, "", {.useHeroTag = true});
        if (tag && hero->TagsSet().contains(tag->HeroTag)) return tag;
        DialogGroup* wrongTag = dialogModel.GetDialogGroup(stageId, location, result, "", {.wrongTag = true, .useHeroTag = true});
        if (wrongTag && !hero->TagsSet().contains(wrongTag->HeroTag) && !stageCompleted) return wrongTag;
    }
    return dialogModel.GetDialogGroup(stageId, location, result, "");
}

void DialogSystemController::CheckToStartCoreGameDialog(const std::string& stageId, DialogLocation location,
                                                        ResultEnum result, const std::string& firstHeroId,
                                                        bool stageCompleted) {
    if (!ServerVarsModel::KillSwitches.IsDialogEnabled()) return;
    if (dialogIsRunning) return;  // one dialog at a time
    // Safe to overwrite only because the check above has ruled out a running dialog, whose group
    // this member would still be.
    currentDialogGroup = GetDialogGroup(stageId, location, result, firstHeroId, stageCompleted);
    if (!currentDialogGroup) return;
    const OptionsController* options = OptionsController::instance();
    // With the repeat option on, dialogs already seen play again.
    const bool repeat = options && options->DialogRepeat;
    if (currentDialogGroup->DialogGroupStatus == DialogGroupStatus::Completed && !repeat) return;

    // Raised before the event goes out, so a handler that asks sees a running dialog, and a start
    // request made from a handler is turned away.
    dialogIsRunning = true;
    finishing = false;
    DialogStartedEvent.Invoke();
    dialogModel.StartDialog(currentDialogGroup);
    CoreGameController* battle = cgc.Get();
    if (battle) battle->ReleaseScreenBlocker();

    const bool ended = battle && battle->State().gameEnded;
    const bool boss = battle && battle->GetGameParameter(GameParameterTags::IsBossWave, false);
    // Only a battle that has already ended delays the box; otherwise it opens within this call.
    const float delay = ended ? (boss ? BOSS_DELAY : NON_BOSS_DELAY) : 0.0f;
    // Copied into the callback to recognise this dialog later: if it ends during the delay and
    // another starts, the ids differ and the late callback does nothing.
    const std::string groupId = currentDialogGroup->DialogGroupID;
    auto open = [this, groupId] {
        // The battle may have ended the dialog during the delay.
        if (!dialogIsRunning || finishing || !currentDialogGroup || currentDialogGroup->DialogGroupID != groupId) return;
        CreateDialogBox();
    };
    if (delay <= 0)
        open();
    else
        ZVTool::ScheduleCallback(delay, open, this);
}

void DialogSystemController::CreateDialogBox() {
    DialogSystem* box = DialogSystem::CreateDialogueSystem([this] { OnDialogFinished(); });
    if (!box) {
        // No box can be shown: the dialog counts as seen and the battle goes on.
        OnBoxLeft();
        return;
    }
    // Stored before the lines start, so OnDialogFinished can find the box and play its exit.
    dialogSystem = engine::Handle<DialogSystem>(box);
    box->SetDialogueScript(currentDialogGroup->DialogScripts());
    box->PlayDefaultEnterAnimationsAndStartRollingText();
}

// May be called more than once for one dialog, for instance by a skip and then the battle's end
// during the exit; finishing lets only the first through.
void DialogSystemController::OnDialogFinished() {
    if (!dialogIsRunning || finishing) return;
    finishing = true;
    dialogModel.CompleteDialog(currentDialogGroup);
    DialogSystem* box = dialogSystem.Get();
    // The battle can end the dialog while its box is still delayed. There is no exit to play then,
    // so the state is cleared at once.
    if (!box) {
        OnBoxLeft();
        return;
    }
    const CoreGameController* battle = cgc.Get();
    box->PlayDefaultExitAnimations([this] { OnBoxLeft(); }, battle && battle->State().gameEnded);
}

// Runs after the exit, or directly when there is no box. The first check makes a repeated call
// harmless.
void DialogSystemController::OnBoxLeft() {
    if (!dialogIsRunning) return;
    if (DialogSystem* box = dialogSystem.Get()) engine::Destroy(&box->gameObject());
    dialogSystem = {};
    dialogIsRunning = false;
    finishing = false;
    // The state is reset before the events below, so their handlers may start a new dialog. The
    // local copy keeps both requests tied to the finished group even if currentDialogGroup changes
    // meanwhile.
    const DialogGroup* group = currentDialogGroup;
    if (!group) return;
    if (!group->ActiveSkillID.empty()) DialogFinishedPointAtSkillID.Invoke(group->ActiveSkillID);
    if (group->HasPointAtPosition()) DialogFinishedPointAtPosition.Invoke(group->PosX, group->PosY);
}

}  // namespace Dialog
