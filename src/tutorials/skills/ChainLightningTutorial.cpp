/*
 * Decides when the chain lightning lesson starts and which enemy it shows. Each stage start picks
 * the first living hero with the skill and binds the listeners anew; the row listener then
 * activates the lesson, while an unprompted cast skips it. During the lesson the base routine
 * calls PointAtTarget and later ReleaseTarget, which share the archer's handle and its saved
 * depth.
 */
#include "src/tutorials/skills/ChainLightningTutorial.h"

#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/battle/skills/active/ChainLightningSkill.h"
#include "src/model/tutorial/TutorialModel.h"

namespace {

bool CastsChainLightning(const HeroScript* hero) {
    return hero && hero->HasActiveSkills() && dynamic_cast<const ActiveSkillChainLightning*>(hero->ActiveSkills().front());
}

}  // namespace

void ChainLightningTutorial::CheckToSkipTutorial(int area, int stage) {
    // Both numbers must reach their limit: 2-4 and 3-5 skip the lesson, while 3-1 does not,
    // because its stage number is below 4.
    if (area >= SKIP_AREA && stage >= SKIP_STAGE) {
        Registry().SkipTutorial(ID());
        return;
    }
    CoreGameController* controller = coreGameInstance();
    chainHero_ = {};
    for (HeroScript* hero : controller->AllLivingHeroes())
        if (CastsChainLightning(hero)) {
            chainHero_ = engine::Handle<HeroScript>(hero);
            break;
        }
    // Dropped before the early return, so a stage without a chain lightning hero keeps no listener
    // from the previous stage.
    turnListener_.Reset();
    skillUseListener_.Reset();
    if (!chainHero_) return;
    if (area == LESSON_AREA && stage == LESSON_STAGE)
        turnListener_ = controller->Events().OnGenerateNextRow.Subscribe([this] { ActivateOnRow(); });
    // Bound outside the lesson stage too: a cast in 2-1 already shows that the player knows the
    // skill.
    skillUseListener_ = controller->Events().OnActiveSkillUsed.Subscribe(
        [this](HeroScript*, ActiveSkill* skill) { CheckIfChainLightningUsed(skill); });
}

void ChainLightningTutorial::ActivateOnRow() {
    if (Status != TutorialStatus::Incomplete) return;
    CoreGameController* controller = coreGameInstance();
    const StageScript* board = controller ? controller->State().CurrentStage.Get() : nullptr;
    // The match is exact. With 5 starting rows the lesson can begin at 8 spawned rows (8 - 5 = 3),
    // but not at 9.
    if (!board || !IsActivationRow(board->RowsSpawnedCount(), board->RowsStartingCount())) return;
    if (CanBeTaught(*controller, chainHero_.Get())) Registry().ActivateTutorial(ID());
}

void ChainLightningTutorial::CheckIfChainLightningUsed(ActiveSkill* skill) {
    // While the lesson is Active the same event belongs to the base routine, which completes the
    // tutorial instead of skipping it.
    if (Status != TutorialStatus::Active && dynamic_cast<ActiveSkillChainLightning*>(skill)) Registry().SkipTutorial(ID());
}

void ChainLightningTutorial::PointAtTarget(TutorialHandView& hand, HeroScript&) {
    CoreGameController* controller = coreGameInstance();
    const StageScript* board = controller ? controller->State().CurrentStage.Get() : nullptr;
    EnemyScript* archer = nullptr;
    EnemyScript* anyArcher = nullptr;
    for (EnemyScript* enemy : controller->AllEnemies()) {
        if (enemy->IsDead || enemy->EnemyBaseInfo().ID() != TARGET_ENEMY_ID) continue;
        if (!anyArcher) anyArcher = enemy;
        // Rows count from 0, so on a board of 8 rows this is row 6, just below the top row 7.
        if (board && enemy->BoardPosition().Row() == board->Rows - 2) {
            archer = enemy;
            break;
        }
    }
    // The stage places its archer in the second row from the top; one elsewhere will do, and
    // with none the lesson waits for the cast without a target to show.
    if (!archer) archer = anyArcher;
    if (!archer) {
        hand.Deactivate();
        return;
    }
    target_ = engine::Handle<EnemyScript>(archer);
    // Read before the hand is attached, so that ReleaseTarget can put back the depth the archer
    // had before the lesson.
    targetZ_ = archer->transform().Position().z;
    hand.ClickHere(archer->gameObject(), true);
    hand.Rotate(90);
}

void ChainLightningTutorial::ReleaseTarget() {
    if (EnemyScript* archer = target_.Get()) {
        // Only the depth is restored; x and y are read now, so an archer that has moved meanwhile
        // stays where it is.
        engine::Vec3 at = archer->transform().Position();
        at.z = targetZ_;
        archer->transform().SetPosition(at);
    }
    target_ = {};
}
