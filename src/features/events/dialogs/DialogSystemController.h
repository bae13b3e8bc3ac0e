#pragma once
// Decides when a story dialog plays in a battle and is the battle's bridge to it.
//
// The battle raises DialogStartEvent after its heroes' entrance and once more at its end; the
// controller picks the stage's group for the first hero (Choosing, in GetDialogGroup), marks it
// seen at once and shows the dialogue box, and the battle waits while DialogIsRunning holds
// (it asks through the query this file installs in CoreGameController). The box's last line,
// its skip button, or the battle's end while it shows finish the dialog; once the box has left
// the battle may point at a skill button or a board position the group names.
//
// Only the battle controller's DialogStartEvent is heard: the game has no tutorial battle whose
// own event and HUD would host a dialog. DialogModel makes it beside itself and hands it out
// (DialogModel::SystemController).

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/features/events/dialogs/DialogGroup.h"
#include "engine/scene/Component.h"

class CoreGameController;

namespace Dialog {

class DialogModel;
class DialogSystem;

class DialogSystemController : public engine::Component {
public:
    explicit DialogSystemController(DialogModel& model) : dialogModel(model) {}

    /// The wait before the box of a dialog at a battle's end appears, in seconds.
    static constexpr float BOSS_DELAY = 1.0f;
    static constexpr float NON_BOSS_DELAY = 1.0f;

    engine::Event<> DialogStartedEvent;
    engine::Event<const std::string&> DialogFinishedPointAtSkillID;
    engine::Event<float, float> DialogFinishedPointAtPosition;

    /// From the start check until the box's exit animation has ended.
    bool DialogIsRunning() const { return dialogIsRunning; }
    const DialogGroup* CurrentDialogGroup() const { return currentDialogGroup; }
    DialogSystem* CurrentDialogSystem() const { return dialogSystem.Get(); }

    /// The battle's entry point: plays the group chosen for these values, unless dialogs are
    /// switched off, none fits, or it was seen and the repeat option is off.
    void CheckToStartCoreGameDialog(const std::string& stageId, DialogLocation location, ResultEnum result,
                                    const std::string& firstHeroId, bool stageCompleted);
    /// The first of: the group of the first hero, the wrong-hero group (another first hero, the
    /// stage not completed), the tag group (the hero has its tag), the wrong-tag group (the hero
    /// lacks it, the stage not completed), the plain group. Null when none exists.
    DialogGroup* GetDialogGroup(const std::string& stageId, DialogLocation location, ResultEnum result,
                                const std::string& firstHeroId, bool stageCompleted);
    DialogGroup* GetDialogGroup(const std::string& groupId);
    /// Finishes the current dialog: its exit, then the battle goes on. Nothing when none runs.
    void OnDialogFinished();

protected:
    void Awake() override;

private:
    void OnGameLoaded();
    void CreateDialogBox();
    void OnBoxLeft();

    DialogModel& dialogModel;
    engine::Handle<CoreGameController> cgc;
    engine::Handle<DialogSystem> dialogSystem;
    DialogGroup* currentDialogGroup = nullptr;
    bool dialogIsRunning = false;
    /// Set from the finish until the box has left, so a second finish does nothing.
    bool finishing = false;
    engine::Subscription gameLoaded;
    engine::Subscription dialogStart;
    engine::Subscription gameEndInitiated;
    engine::Subscription startedToBattle;
    engine::Subscription pointAtSkillToBattle;
    engine::Subscription pointAtPositionToBattle;
};

/// Lets the battle wait out a running dialog (CoreGameController::SetDialogRunningQuery).
void RegisterDialogRunningQuery();

}  // namespace Dialog
