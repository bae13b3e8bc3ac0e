/*
 * Runs a lesson inside a live battle: a hand points at a hero's skill button, then at the skill's
 * target, until that hero uses the skill. Init binds to stage starts and hands each one to the
 * derived class, which sets up its own trigger; once that fires, Activate records the hand, hero
 * and battle and starts the StartTutorial routine. The event callbacks set flags that the routine
 * polls once a frame. A finished lesson and an abandoned one both pass through ReleaseTarget and
 * then ReleaseBattle before the registry learns the outcome.
 */
#include "src/tutorials/skills/BattleSkillTutorial.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVEnum.h"
#include "src/model/tutorial/TutorialModel.h"
#include "src/tutorials/TutorialRoutineHost.h"

namespace {

// Only the first active skill counts, here and in the derived classes' hero searches, so a hero
// whose taught skill comes second is not chosen.
ActiveSkill* FirstActiveSkill(const HeroScript* hero) {
    return hero && hero->HasActiveSkills() ? hero->ActiveSkills().front() : nullptr;
}

}  // namespace

void BattleSkillTutorial::Init() {
    Tutorial::Init();
    if (Status == TutorialStatus::Completed) return;
    // The run's battle controller, when the run has made it; a registry without a game has none.
    CoreGameController* controller = InstanceManager::GetInstance<CoreGameController>();
    if (!controller) return;
    coreGameInstance_ = engine::Handle<CoreGameController>(controller);
    // Bound while no battle runs: it hears the start of every battle of the run.
    stageStart_ = controller->Events().OnStageStart.Subscribe([this](int area, int stage) {
        // The subscription outlives the lesson, so the status is asked again at every stage start;
        // the test in Init only covers a lesson completed before the run.
        if (Status != TutorialStatus::Completed) CheckToSkipTutorial(area, stage);
    });
}

bool BattleSkillTutorial::CanBeTaught(const CoreGameController& controller, const HeroScript* hero) {
    if (!controller.Session() || controller.State().gameEnded) return false;
    if (!hero || hero->IsDead()) return false;
    const ActiveSkill* skill = FirstActiveSkill(hero);
    return skill && skill->CanUseActiveSkill();
}

void BattleSkillTutorial::Activate() {
    CoreGameController* controller = coreGameInstance();
    HeroScript* hero = LessonHero();
    if (!controller || !hero) {
        ZVDebug::LogError("Tutorial<" + ZVTool::GetEnumString(ID()) + "> has no hero to teach in this battle");
        Registry().ResetTutorial(ID());  // not Active: the registry keeps it out of the active set
        return;
    }
    TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
    if (!hand) {
        Registry().ResetTutorial(ID());
        return;
    }
    tutorialHand_ = engine::Handle<TutorialHandView>(hand);
    lessonHero_ = engine::Handle<HeroScript>(hero);
    // The serial ties the lesson to this one battle. Blocked compares it every frame, so a battle
    // that replaces this one ends the lesson even though the controller is still there.
    battle_ = controller->BattleSerial();
    // The same object can be activated again after an unfinished lesson, and a flag left at true
    // would let the routine complete without a cast.
    heroUsedSkill_ = false;
    hand->SetLayer(ZVConst::LAYER_HUD);
    hand->MoveDarkScreen(DARK_SCREEN_Z);
    hand->PlayClickHereAnimation();
    routines_ = engine::Handle<TutorialRoutineHost>(TutorialRoutineHost::Create("Tutorial" + ZVTool::GetEnumString(ID())));
    routines_->StartRoutine(StartTutorial());
}

// Asked each frame by both waiting loops. Usability counts only while the hand is at the button;
// after the press the skill is already being aimed, so only the battle and the hero are checked.
// An empty string means the lesson can go on.
std::string BattleSkillTutorial::Blocked(bool atButton) const {
    const CoreGameController* controller = coreGameInstance();
    if (!controller || !controller->IsCurrentBattle(battle_) || controller->State().gameEnded) return "the battle is over";
    const HeroScript* hero = lessonHero_.Get();
    if (!hero || hero->IsDead()) return "the hero is dead";
    if (atButton) {
        const ActiveSkill* skill = FirstActiveSkill(hero);
        if (!skill || !skill->CanUseActiveSkill()) return "the skill cannot be used";
    }
    return {};
}

engine::Routine BattleSkillTutorial::StartTutorial() {
    CoreGameController* controller = coreGameInstance();
    HeroScript* hero = lessonHero_.Get();
    CoreGameHUD* hud = controller ? controller->Machinery().Hud() : nullptr;
    // A null at any link of this chain ends as a null button, so one test covers them all. Past
    // that test controller is known to be non-null.
    HeroActiveSkillButtonScript* button = hud && hero ? hud->GetHeroSkillButton(hero->HeroId()) : nullptr;
    if (!button) {
        EndUnfinished("the hero has no skill button");
        co_return;
    }
    heroActiveSkillButtonScript_ = engine::Handle<HeroActiveSkillButtonScript>(button);
    button->SetButtonAvailableForTutorial(true);
    // Stays bound through both steps, since the cast may come in either. Comparing the user keeps
    // another hero's skill from finishing the lesson.
    skillUsed_ = controller->Events().OnActiveSkillUsed.Subscribe([this](HeroScript* user, ActiveSkill*) {
        if (user == lessonHero_.Get()) heroUsedSkill_ = true;
    });

    // Until the hero has used the skill: the hand at the button, and once pressed at the target;
    // a cancelled pick brings the hand back to the button.
    while (!heroUsedSkill_) {
        TutorialHandView* hand = tutorialHand_.Get();
        if (!hand && (hand = TutorialHandView::CreateTutorialHand()))  // the last went with its target
            tutorialHand_ = engine::Handle<TutorialHandView>(hand);
        button = heroActiveSkillButtonScript_.Get();
        if (!hand || !button) {
            EndUnfinished("the skill button has gone");
            co_return;
        }
        // A cancelled pick comes back here with the flag still true from the earlier press;
        // without the reset the button step would be passed over at once.
        progressToNextStep = false;
        hand->SetLayer(ZVConst::LAYER_HUD);
        hand->MoveDarkScreen(DARK_SCREEN_Z);
        hand->PlayClickHereAnimation();
        hand->SetDarkScreenVisible(false);
        hand->SetSkillDarkScreen(false);
        hand->ClickHere(button->gameObject(), true);
        hand->Translate({0, 1, 0});
        // On the press the button keeps its x and y and takes the depth the hand reports. Both
        // handles are looked up at that moment, because either object may have gone since the
        // subscription was made.
        buttonClick_ = button->OnButtonClicked.Subscribe([this] {
            if (HeroActiveSkillButtonScript* pressed = heroActiveSkillButtonScript_.Get())
                if (TutorialHandView* shown = tutorialHand_.Get()) {
                    engine::Vec3 at = pressed->transform().Position();
                    at.z = shown->MostRecentTransformPosition().z;
                    pressed->transform().SetPosition(at);
                }
            progressToNextStep = true;
        });
        while (!progressToNextStep && !heroUsedSkill_) {
            // Checked first in each pass: it confirms through the handle that the controller still
            // exists before the raw pointer is used below.
            if (const std::string why = Blocked(true); !why.empty()) {
                EndUnfinished(why);
                co_return;
            }
            // Repeated every frame, so an aimer switched on again in the meantime goes off at the
            // next pass. aimerHeld_ tells ReleaseBattle that it has to be switched back on.
            if (FiringScript* firing = controller->Machinery().Firing()) firing->DisableAimer();
            aimerHeld_ = true;
            co_await engine::WaitFrames(1);
        }
        buttonClick_.Reset();
        // A skill used without a separate pick has no target step, so the lesson goes straight to
        // its completion.
        if (heroUsedSkill_) break;

        // The target step.
        pickCancelled_ = false;
        skillCancelled_ = controller->Events().OnActiveSkillCancelled.Subscribe([this](HeroScript* user, ActiveSkill*) {
            if (user == lessonHero_.Get()) pickCancelled_ = true;
        });
        // Frames have passed since these were read, so both are looked up again. If the hand has
        // gone, this step waits without pointing, and a cancelled pick creates a new hand at the
        // top of the outer loop.
        if ((hand = tutorialHand_.Get()) && (hero = lessonHero_.Get())) {
            hand->SetDarkScreenVisible(true);
            const StageScript* board = controller->State().CurrentStage.Get();
            hand->MoveDarkScreen(TargetDarkScreenZ(board ? board->DarkBackgroundZ() : 0));
            hand->SetSkillDarkScreen(true);
            hand->SetLayer(ZVConst::LAYER_ENEMY);
            PointAtTarget(*hand, *hero);
        }
        // A cast ends this loop and then the outer one. A cancel ends only this loop, and after
        // ReleaseTarget the outer loop starts over at the button.
        while (!heroUsedSkill_ && !pickCancelled_) {
            if (const std::string why = Blocked(false); !why.empty()) {
                skillCancelled_.Reset();
                EndUnfinished(why);
                co_return;
            }
            if (FiringScript* firing = controller->Machinery().Firing()) firing->DisableAimer();
            co_await engine::WaitFrames(1);
        }
        skillCancelled_.Reset();
        ReleaseTarget();
    }
    ReleaseBattle();
    Registry().CompleteTutorial(ID(), false);
}

// May be called before a target was ever pointed at, so an override of ReleaseTarget has to cope
// with having nothing to restore. The stage listeners stay bound here, which lets the trigger fire
// again later.
void BattleSkillTutorial::EndUnfinished(const std::string& why) {
    ZVDebug::Log("Tutorial<" + ZVTool::GetEnumString(ID()) + "> ends unfinished: " + why);
    ReleaseTarget();
    ReleaseBattle();
    Registry().DeactivateTutorialStatus(ID());
    Registry().ResetTutorial(ID());
}

// Can be called repeatedly or with no lesson started: handles are tested before use and cleared
// afterwards, and the aimer is touched only if this lesson held it.
void BattleSkillTutorial::ReleaseBattle() {
    buttonClick_.Reset();
    skillUsed_.Reset();
    skillCancelled_.Reset();
    if (HeroActiveSkillButtonScript* button = heroActiveSkillButtonScript_.Get()) button->SetButtonAvailableForTutorial(false);
    heroActiveSkillButtonScript_ = {};
    if (aimerHeld_)
        if (CoreGameController* controller = coreGameInstance())
            if (FiringScript* firing = controller->Machinery().Firing()) firing->EnableAimer();
    aimerHeld_ = false;
    if (TutorialHandView* hand = tutorialHand_.Get()) engine::Destroy(hand->gameObject());
    tutorialHand_ = {};
    if (TutorialRoutineHost* host = routines_.Get()) engine::Destroy(host->gameObject());
    routines_ = {};
}

// Unlike the end of a lesson, this also drops the stage-start, turn and skill-use listeners, so no
// later battle event reaches this object.
void BattleSkillTutorial::CleanUp() {
    stageStart_.Reset();
    turnListener_.Reset();
    skillUseListener_.Reset();
    ReleaseTarget();
    ReleaseBattle();
}
