/*
 * Compares the open panels with the hand's target once a frame and hides or restores the lesson's
 * pointing accordingly. Watch is the loop: Covered decides, PutAway records the hand in a Pose and
 * hides it, and PointAgain rebuilds the pointing from that Pose. The Pose lives inside the running
 * routine, so stopping Watch while the lesson is aside discards it.
 */
#include "src/tutorials/menus/LessonCover.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelScript.h"

bool LessonCover::Covered(const TutorialHandView* hand) {
    const PanelModel* panels = PanelModel::instance();
    const std::vector<PanelScript*> open = panels ? panels->GetAllPanels(true) : std::vector<PanelScript*>();
    if (open.empty()) return false;
    const engine::GameObject* target = hand ? hand->Target() : nullptr;
    // Without a hand or a target any open panel counts as covering, so a guide speaking alone
    // steps aside too.
    return !target || !target->transform().IsChildOf(open.back()->transform());
}

LessonCover::Pose LessonCover::PutAway(TutorialHandView& hand) {
    Pose pose;
    engine::GameObject* target = hand.Target();
    if (!target) return pose;
    pose.target = target->handle();
    if (const engine::GameObject* screen = hand.MenuDarkScreen()) {
        pose.darkScreenZ = screen->transform().Position().z;
        pose.darkScreenShown = screen->transform().Position().x != ZVConst::POS_OFF_SCREEN.x;
    }
    // Brought forward, the target stands just in front of the dark screen (ClickHere).
    const engine::Vec3 at = target->transform().Position();
    pose.forwardZ = at.z;
    pose.backZ = hand.MostRecentTransformPosition().z;
    // With the dark screen in place at z -30, a target at exactly -31 counts as brought forward;
    // at another depth it is left where it stands.
    pose.broughtForward = pose.darkScreenShown && at.z == pose.darkScreenZ - 1;
    pose.rotation = hand.transform().LocalRotation();
    pose.localPosition = hand.transform().LocalPosition();
    pose.animation = hand.CurrentAnimation();
    if (pose.broughtForward) target->transform().SetPosition({at.x, at.y, pose.backZ});
    // PointAgain and Watch both read an empty Target() as "put away", so they count on Deactivate
    // clearing it.
    hand.Deactivate();
    if (pose.darkScreenShown) hand.RemoveDarkScreen();
    return pose;
}

void LessonCover::PointAgain(TutorialHandView& hand, const Pose& pose) {
    engine::GameObject* target = pose.target.Get();
    // Gone meanwhile, or the lesson has pointed elsewhere since: nothing to bring back.
    if (!target || !target->ActiveInHierarchy() || hand.Target()) return;
    // The screen returns before ClickHere, which takes the forward depth from it; the saved
    // rotation and position follow, so that they override ClickHere's placement.
    if (pose.darkScreenShown) hand.MoveDarkScreen(pose.darkScreenZ);
    hand.ClickHere(*target, pose.broughtForward);
    hand.transform().SetLocalRotation(pose.rotation);
    hand.transform().SetLocalPosition(pose.localPosition);
    hand.PlayAnimation(pose.animation);
}

engine::Routine LessonCover::Watch(engine::Handle<TutorialHandView>& hand,
                                   engine::Handle<Tutorials::DialogSystemScript>& guide) {
    Pose pose;
    bool handAway = false;
    while (true) {
        TutorialHandView* shown = hand.Get();
        Tutorials::DialogSystemScript* box = guide.Get();
        if (Covered(shown)) {
            // A hand the steps pointed anew meanwhile goes away too.
            if (shown && shown->Target()) {
                pose = PutAway(*shown);
                handAway = true;
            }
            if (box && !box->IsAside()) box->StepAside(true);
        } else {
            // Clearing the flag here makes one PutAway lead to at most one PointAgain.
            if (std::exchange(handAway, false) && shown) PointAgain(*shown, pose);
            if (box && box->IsAside()) box->StepAside(false);
        }
        co_await engine::WaitFrames(1);
    }
}
