// The skill lesson of the third tutorial battle, played during its first player turn: the
// hand at the hero's skill button until the skill targets, then at the marked enemy until the
// player picks (a cancelled pick brings the hand back to the button), and the comet lands on
// the marked enemy wherever the pick was made. The aimer is held while the lesson runs, the
// board is dimmed while the hand is at the button, and the enemy's marker turns white while
// the pick aims at an enemy and red while it does not.

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/battle/presentation/GizmoGridScript.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/ServerAPI.h"
#include "src/tutorials/battle/TutorialActiveSkillAoeDamage.h"
#include "src/tutorials/battle/TutorialGameController.h"
#include "src/tutorials/battle/TutorialTargeter.h"

namespace Tutorials {

namespace {

using ButtonStates = HeroActiveSkillButtonScript::ButtonStates;

/// The marker sits this far in front of its enemy.
constexpr float kMarkerZ = -100;

TutorialActiveSkillAoeDamage* AreaSkillOf(const HeroScript* hero) {
    if (!hero || !hero->HasActiveSkills()) return nullptr;
    return dynamic_cast<TutorialActiveSkillAoeDamage*>(hero->ActiveSkills().front());
}

}  // namespace

EnemyScript* TutorialGameController::SkillLessonTarget() const {
    const CoreGameController* controller = controller_.Get();
    const StageScript* board = controller ? controller->State().CurrentStage.Get() : nullptr;
    const StageCell* cell = board ? board->GetCell(SkillTargetColumn, SkillTargetRow) : nullptr;
    if (EnemyScript* marked = cell ? cell->Enemy() : nullptr; marked && !marked->IsDead) return marked;
    // A board that lost its marked enemy still teaches the skill, on the first one left.
    if (controller)
        for (EnemyScript* enemy : controller->AllEnemies())
            if (!enemy->IsDead) return enemy;
    return nullptr;
}

void TutorialGameController::ClearSkillLessonPointing() {
    DropSkillLessonHand();
    if (TutorialTargeter* marker = targeter_.Get()) engine::Destroy(marker->gameObject());
    targeter_ = {};
}

void TutorialGameController::DropSkillLessonHand() {
    if (TutorialHandView* hand = lessonHand_.Get()) engine::Destroy(hand->gameObject());
    lessonHand_ = {};
}

void TutorialGameController::PointSkillLessonHandAt(HeroActiveSkillButtonScript* button, EnemyScript* enemy) {
    DropSkillLessonHand();
    if (!button && !enemy) return;
    TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
    if (!hand) return;
    lessonHand_ = engine::Handle<TutorialHandView>(hand);
    hand->PlayClickHereAnimation();
    if (button) {
        hand->SetLayer(ZVConst::LAYER_HUD);
        hand->ClickHere(button->gameObject(), false);
        hand->Translate({0, 1, 0});
        return;
    }
    hand->SetLayer(ZVConst::LAYER_ENEMY);
    hand->ClickHere(enemy->gameObject(), false);
    hand->Rotate(90);
}

void TutorialGameController::MarkSkillLessonTarget(EnemyScript& enemy) {
    if (TutorialTargeter* old = targeter_.Get()) engine::Destroy(old->gameObject());
    const engine::Vec3 at = enemy.transform().Position();
    engine::GameObject* marker = CoreGameUtilities::SpawnObjectInCoreGame(
        controller_.Get(), std::string(TutorialTargeter::TemplatePath), {at.x, at.y, at.z + kMarkerZ}, 1, 1, 1,
        &enemy.transform());
    targeter_ = engine::Handle<TutorialTargeter>(marker ? marker->GetComponent<TutorialTargeter>() : nullptr);
}

void TutorialGameController::OnSnapEnteredHandler() {
    if (TutorialTargeter* marker = targeter_.Get()) marker->SnapEntered();
}

void TutorialGameController::OnSnapExitHandler() {
    if (TutorialTargeter* marker = targeter_.Get()) marker->SnapExited();
}

void TutorialGameController::DarkenBoardForSkillButton(bool darken) {
    CoreGameController* controller = controller_.Get();
    if (StageScript* board = controller ? controller->State().CurrentStage.Get() : nullptr) board->DarkenStage2(darken);
}

engine::Routine TutorialGameController::SkillLesson() {
    CoreGameController* controller = controller_.Get();
    const std::vector<HeroScript*> heroes = controller ? controller->AllHeroes() : std::vector<HeroScript*>{};
    HeroScript* hero = heroes.empty() ? nullptr : heroes.front();
    CoreGameHUD* hud = controller ? controller->Machinery().Hud() : nullptr;
    HeroActiveSkillButtonScript* button = hud && hero ? hud->GetHeroSkillButton(hero->HeroId()) : nullptr;
    if (!AreaSkillOf(hero) || !button) {
        ZVDebug::LogError("[TutorialGameController] The skill lesson has no area skill or no skill button");
        initialSkillCompleted_ = true;
        co_return;
    }
    const engine::Handle<HeroScript> taught(hero);
    const engine::Handle<HeroActiveSkillButtonScript> pressed(button);
    bool targeting = false, used = false, landed = false;
    std::vector<engine::Subscription> heard;
    BattleEvents& events = controller->Events();
    heard.push_back(events.OnTargetingStarted.Subscribe([&, taught](HeroScript* user, ActiveSkill*) {
        if (user == taught.Get()) targeting = true;
    }));
    heard.push_back(events.OnActiveSkillCancelled.Subscribe([&, taught](HeroScript* user, ActiveSkill*) {
        if (user == taught.Get()) targeting = false;
    }));
    heard.push_back(events.OnActiveSkillUsed.Subscribe([&, taught](HeroScript* user, ActiveSkill*) {
        if (user == taught.Get()) used = true;
    }));
    heard.push_back(events.OnActiveSkillComplete.Subscribe([&, taught](HeroScript* user, ActiveSkill*) {
        if (user == taught.Get()) landed = true;
    }));

    // While the pick's preview shows a target the hand makes way; once the preview is
    // cancelled (the finger left the board) it comes back a second later.
    bool previewShows = false;
    double handBackAt = -1;
    if (GizmoGridScript* gizmos = controller->Machinery().Gizmos()) {
        heard.push_back(gizmos->OnGizmoUpdated.Subscribe([&] {
            previewShows = true;
            handBackAt = -1;
            if (targeting) DropSkillLessonHand();
        }));
        heard.push_back(gizmos->OnGizmoCancelled.Subscribe([&] {
            if (!std::exchange(previewShows, false) || !targeting) return;
            DropSkillLessonHand();
            if (handBackAt < 0) handBackAt = engine::Time::Current().GameTime() + HandReturnSeconds;
        }));
    }
    const engine::Handle<TutorialGameController> self(this);
    const auto aimHeard = [self](bool overEnemy) {
        if (TutorialGameController* lesson = self.Get()) overEnemy ? lesson->OnSnapEnteredHandler() : lesson->OnSnapExitHandler();
    };

    // Until the pick is made: the hand where the player is to tap next, the aimer held, the
    // board dimmed while the hand is at the button.
    enum class Step { None, Button, Target } shown = Step::None;
    while (!used) {
        controller = controller_.Get();
        HeroScript* alive = taught.Get();
        TutorialActiveSkillAoeDamage* skill = AreaSkillOf(alive);
        if (!controller || controller->State().gameEnded || !skill || alive->IsDead() || !pressed) break;
        if (!targeting && !skill->CanUseActiveSkill()) {
            ZVDebug::Log("[TutorialGameController] The skill lesson ends: the skill cannot be used");
            break;
        }
        const bool atButton = !targeting && pressed->currentButtonState() == ButtonStates::Usable;
        const Step wanted = targeting ? Step::Target : atButton ? Step::Button : Step::None;
        if (wanted != shown) {
            shown = wanted;
            previewShows = false;
            handBackAt = -1;
            DarkenBoardForSkillButton(wanted == Step::Button);
            EnemyScript* marked = wanted == Step::Target ? SkillLessonTarget() : nullptr;
            skill->SetLessonTarget(marked, aimHeard);
            ClearSkillLessonPointing();
            PointSkillLessonHandAt(wanted == Step::Button ? pressed.Get() : nullptr, marked);
            if (marked) MarkSkillLessonTarget(*marked);
        } else if (shown == Step::Target && handBackAt >= 0 && engine::Time::Current().GameTime() >= handBackAt) {
            handBackAt = -1;
            if (!lessonHand_ && !previewShows) {
                PointSkillLessonHandAt(nullptr, skill->LessonTarget());
                OnSnapExitHandler();
            }
        }
        if (FiringScript* firing = controller->Machinery().Firing()) firing->DisableAimer();
        co_await engine::WaitFrames(1);
    }
    DarkenBoardForSkillButton(false);
    DropSkillLessonHand();
    // The comet falls: the lesson is over when it lands, or at the script's cap.
    const double until = engine::Time::Current().GameTime() + MAX_WAIT_TIME;
    while (used && !landed && controller_ && engine::Time::Current().GameTime() < until) co_await engine::WaitFrames(1);
    if (TutorialActiveSkillAoeDamage* area = AreaSkillOf(taught.Get())) area->SetLessonTarget(nullptr);
    ClearSkillLessonPointing();
    initialSkillCompleted_ = true;
    if (used) ServerAPI::Analytics::SetMilestone("Tutorial3_ActiveSkillComplete");
    if (CoreGameController* live = controller_.Get())
        if (FiringScript* firing = live->Machinery().Firing()) firing->EnableAimer();
}

}  // namespace Tutorials
