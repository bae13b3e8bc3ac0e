// The use protocol of an active skill: use, start, completion and cancel, with the hero's
// skill animations and the dark screen.

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/TurnPhaseController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/HeroView.h"
#include "src/foundation/audio/AudioController.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"

void ActiveSkill::UseActiveSkill() {
    if (fireTargetingDelegate) FireTargetingStartDelegate();
    // Cleared before Activate, because a skill that acts at once may already count hits inside
    // that call.
    targetsHit = 0;
    Activate();
    AudioController::PlaySound(SoundEnum::HeroSkillActivate);
    Deactivate();
}

void ActiveSkill::Deactivate() {
    if (view && Owner) view->Deactivate(Owner->Position());
}

void ActiveSkill::CheckForSkillComplete(int targetCount, int totalTargets) {
    // Reaching or passing the total completes the skill, so a call with (0, 0) completes it
    // outright; the comet ends its use that way.
    if (targetCount >= totalTargets) FireActiveSkillCompleteDelegate();
}

void ActiveSkill::FireTargetingStartDelegate() {
    if (CoreGameInstance) CoreGameInstance->Events().OnTargetingStarted.Invoke(Owner, this);
}

// The animation comes last for a reason: with SkillAnimation::None, or without a hero view,
// `onComplete` runs inside this call and may complete the skill. By then the wait must be held,
// `skillAnimation` recorded, and the cooldown and use count updated.
void ActiveSkill::FireActiveSkillStartDelegate(SkillAnimation animation, std::function<void()> onComplete) {
    if (useWait_) std::exchange(useWait_, nullptr)();  // a second start of one use holds one handle
    if (CoreGameInstance) useWait_ = CoreGameInstance->Wait();
    PhaseControlResolver::ResolveToControllers(Session() ? Session()->TurnPhases() : nullptr, this, true);
    // Raised before the cooldown reset and the count, so during this call `currentUses` does not
    // yet include the use being announced.
    if (CoreGameInstance) CoreGameInstance->Events().OnActiveSkillUsed.Invoke(Owner, this);
    skillAnimation = animation;
    ResetCooldown();
    ++currentUses;
    PlaySkillAnimation(animation, std::move(onComplete));
}

void ActiveSkill::FireActiveSkillCompleteDelegate() {
    // The exchange empties the member before the handle is called. If the release leads back into
    // this skill, it finds no handle and cannot release the same one twice.
    if (useWait_) std::exchange(useWait_, nullptr)();
    // The check keeps skills that never showed a dark screen away from the error log in
    // FadeOutDarkScreen.
    if (darkScreen) FadeOutDarkScreen(DarkScreenFadeTime);
    if (skillAnimation == SkillAnimation::Attack) PlayEndAttackAnimation();
    // The wait, the screen and the animation are settled even without a battle; only the event and
    // the charge need one.
    if (!CoreGameInstance) return;
    CoreGameInstance->Events().OnActiveSkillComplete.Invoke(Owner, this);
    if (::Player* team = CoreGameInstance->State().Player.Get()) team->SpendCharge(ManaCost);
}

void ActiveSkill::FireActiveSkillCancelledDelegate() {
    // A cancel may arrive before any start, for instance from OpenManualPick without a view. No
    // wait is held then, and this line does nothing.
    if (useWait_) std::exchange(useWait_, nullptr)();
    if (CoreGameInstance) CoreGameInstance->Events().OnActiveSkillCancelled.Invoke(Owner, this);
    SetCurrentCooldown(0);
}

// ---------------------------------------------------------------------------------------
// Animations

void ActiveSkill::PlaySkillAnimation(SkillAnimation animation, std::function<void()> onComplete) {
    // This local is the hero's view and hides the skill's own `view`, the one Deactivate uses.
    HeroView* view = Owner ? Owner->view.Get() : nullptr;
    if (!view || animation == SkillAnimation::None) {
        // With nothing to play, the callback still runs, at once. A skill that continues its work
        // in `onComplete` would otherwise stall with its wait held.
        if (onComplete) onComplete();
    } else if (animation == SkillAnimation::Summon) {
        view->PlaySummonAnimation(summonAnimationSpeed, std::move(onComplete));
    } else if (animation == SkillAnimation::SummonFast) {
        view->PlaySummonMidCompleteAnimation(summonAnimationSpeed, std::move(onComplete));
    } else {
        // The wind-up, then the attack itself; the skill goes on as the attack begins.
        view->PlayWindUpAnimation([self = engine::Handle<HeroView>(view), onComplete = std::move(onComplete)] {
            if (HeroView* attacking = self.Get()) attacking->PlayAttackAnimation();
            if (onComplete) onComplete();
        });
    }
}

void ActiveSkill::PlayEndAttackAnimation() {
    if (HeroView* view = Owner ? Owner->view.Get() : nullptr) view->PlayEndAttackAnimation({});
}

// ---------------------------------------------------------------------------------------
// Dark screen

void ActiveSkill::FadeInDarkScreen(float fadeDuration) {
    // The handle is about to be overwritten, and an earlier screen could then no longer be reached
    // by a fade-out.
    if (engine::GameObject* earlier = darkScreen.Get()) engine::Destroy(earlier);
    engine::GameObject* screen =
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance,
                                                         darkScreenPath, engine::Vec3{darkScreenPosition, 0}, 0);
    // A failed spawn leaves the handle empty, so the completion skips the fade-out.
    darkScreen = screen;
    if (screen) ZVTool::Fade(screen, clearBlack, faded, fadeDuration);
}

void ActiveSkill::FadeOutDarkScreen(float fadeDuration) {
    engine::GameObject* screen = darkScreen.Get();
    if (!screen) {
        ZVDebug::LogError("Attempting to fade out null darkScreen");
        return;
    }
    // The callback holds this screen's own handle instead of reading `darkScreen`. If a new screen
    // fades in before this fade ends, the callback cannot destroy the new one.
    ZVTool::Fade(screen, faded, clearBlack, fadeDuration, 0, false, {},
                 [handle = engine::Handle<engine::GameObject>(screen)] {
                     if (engine::GameObject* shown = handle.Get()) engine::Destroy(shown);
                 });
}
