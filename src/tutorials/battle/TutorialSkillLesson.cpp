// The skill lesson of the third tutorial battle, played during its first player turn: the
// hand at the hero's skill button until the skill targets, then at the marked enemy until the
// player picks (a cancelled pick brings the hand back to the button), and the comet lands on
// the marked enemy wherever the pick was made. The aimer is held while the lesson runs.

#include <string>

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
#include "src/battle/presentation/TutorialTargetScript.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/ServerAPI.h"
#include "src/tutorials/battle/TutorialActiveSkillAoeDamage.h"
#include "src/tutorials/battle/TutorialGameController.h"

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
    if (TutorialHandView* hand = lessonHand_.Get()) engine::Destroy(hand->gameObject());
    if (engine::GameObject* marker = lessonMarker_.Get()) engine::Destroy(marker);
    lessonHand_ = {};
    lessonMarker_ = {};
}

void TutorialGameController::PointSkillLessonAt(HeroActiveSkillButtonScript* button, EnemyScript* enemy) {
    ClearSkillLessonPointing();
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
    if (!enemy) {
        hand->Deactivate();
        return;
    }
    hand->SetLayer(ZVConst::LAYER_ENEMY);
    hand->ClickHere(enemy->gameObject(), false);
    hand->Rotate(90);
    const engine::Vec3 at = enemy->transform().Position();
    engine::GameObject* marker = CoreGameUtilities::SpawnParticleSystemInCoreGame(
        controller_.Get(), std::string(TutorialTargetScript::TemplatePath), {at.x, at.y, at.z + kMarkerZ}, 0, {}, 1, 1,
        &enemy->transform());
    if (!marker) return;
    lessonMarker_ = marker->handle();
    if (auto* look = marker->GetComponent<TutorialTargetScript>()) look->AimerNotSnapped();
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

    // Until the pick is made: the hand where the player is to tap next, the aimer held.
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
            EnemyScript* marked = wanted == Step::Target ? SkillLessonTarget() : nullptr;
            skill->SetLessonTarget(marked);
            if (wanted == Step::None)
                ClearSkillLessonPointing();
            else
                PointSkillLessonAt(wanted == Step::Button ? pressed.Get() : nullptr, marked);
        }
        if (FiringScript* firing = controller->Machinery().Firing()) firing->DisableAimer();
        co_await engine::WaitFrames(1);
    }
    if (TutorialHandView* hand = lessonHand_.Get()) engine::Destroy(hand->gameObject());
    lessonHand_ = {};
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
