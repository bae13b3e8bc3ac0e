#pragma once
// The tutorial's pointing in a battle, a component of the session of every battle but a
// simulation: story dialogs closing the battle's panels and pointing at a skill button or at
// a board position for the first shot (the tutorial hand, a target marker and an aimer snap).
//
// The pointing routines carry the controller's tutorial tag, so the end of the battle stops
// them; the hand and the marker live under the battle (or the HUD) and are shrunk away when
// the skill pointed at is used, when the balls are launched, and when the session ends (the
// return to the menu, BattleSession::EndFeatures). The three dialog calls are made by the
// story dialogs (DialogSystemController) around each dialog they play.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

class CoreGameController;

class CoreGameTutorialPointing {
public:
    static constexpr float SNAP_TARGET_DIFFERENTIAL = 0.08f;
    static constexpr float SNAP_TARGET_DURATION = 0.2f;
    static constexpr float SNAP_TARGET_SCALE = 0.9f;

    /// Listens to the battle's skill uses and launches, which remove the pointing objects.
    explicit CoreGameTutorialPointing(CoreGameController& controller);
    CoreGameTutorialPointing(const CoreGameTutorialPointing&) = delete;
    CoreGameTutorialPointing& operator=(const CoreGameTutorialPointing&) = delete;

    /// Starts listening to the aimer's snap onto the marker (the battle's set-up calls it).
    void SubscribeTutorialSnap();
    /// A story dialog starts: while the battle runs, every panel opened during it closes.
    void DialogStartedHandler();
    /// A finished dialog asks to point at a skill button: only before the first shot.
    void DialogFinishedPointAtSkillID(const std::string& activeSkillID);
    /// A finished dialog asks to point at board position (x, y) for the first shot: once no
    /// hand shows and no skill is in progress (tested every 0.1 s), unless the battle has ended
    /// or the first shot was fired meanwhile, the target marker appears there and the aimer
    /// snaps to it. Runs under the tutorial tag.
    void DialogFinishedPointAtPosition(float posX, float posY);
    /// The player turn's prompt: points the tutorial hand at the HUD button of the primary
    /// active skill, if any, unless the hand of an earlier prompt still points there.
    void PointAtSkillButton();
    /// Points the tutorial hand at the first HUD button of that skill; nothing after the end
    /// or for an empty id; a second hand or a missing button is logged and nothing is made.
    void PointAtSkillButton(const std::string& activeSkillID);
    /// The aimer snaps onto the target marker, or leaves it: the marker's look and scale.
    void OnSnapEnteredHandler();
    void OnSnapExitHandler();
    /// Shrinks `object` to half its scale in 0.3 s, then destroys it; nothing for none.
    static void DestroyTutorialObject(engine::GameObject* object);
    /// DestroyTutorialObject of the pointing hand and of the target marker.
    void DestroyTutorialObjects();

    /// The skill the hand points at (empty for none), the hand and the marker while they show.
    const std::string& TutorialSkillId() const { return tutorialSkillId; }
    engine::GameObject* TutorialHand() const { return tutorialHand.Get(); }
    engine::GameObject* TutorialTargeter() const { return tutorialTargeter.Get(); }

private:
    void PointAtPosition(engine::Vec2 boardPoint);

    CoreGameController& controller_;
    std::string tutorialSkillId;
    engine::Handle<engine::GameObject> tutorialHand;
    engine::Handle<engine::GameObject> tutorialTargeter;
    engine::Subscription skillUses_;
    engine::Subscription launches_;
    engine::Subscription snapEntered_;
    engine::Subscription snapExited_;
};
