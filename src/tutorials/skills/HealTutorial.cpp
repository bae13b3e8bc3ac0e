/*
 * Starts the team heal lesson when a player turn finds the living heroes hurt enough and the heal
 * usable. A stage start picks the watched hero and binds the listeners; a turn start then waits
 * one frame and runs CheckIfSkillUsable, which makes the final decision. isStarted_ separates a
 * cast made during the lesson from an unprompted one, which skips the tutorial.
 */
#include "src/tutorials/skills/HealTutorial.h"

#include "engine/routine/Routine.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/battle/skills/active/HealingSkills.h"
#include "src/model/tutorial/TutorialModel.h"

namespace {

bool HealsTheTeam(const HeroScript* hero) {
    return hero && hero->HasActiveSkills() && dynamic_cast<const ActiveSkillHealAllHOT*>(hero->ActiveSkills().front());
}

}  // namespace

void HealTutorial::Init() {
    isStarted_ = false;
    BattleSkillTutorial::Init();
}

// Sums first and compares afterwards, so heroes with more HP weigh more. (50, 100) and (100, 100)
// give 150 of 200, exactly 75 percent, which counts as hurt; (60, 100) and (100, 100) give 80
// percent, which does not. An empty list sums to 0, and the test of the maximum avoids the
// division.
bool HealTutorial::TeamIsHurt(const std::vector<std::pair<float, float>>& currentAndMaxHP) {
    float current = 0, maximum = 0;
    for (const auto& [hp, max] : currentAndMaxHP) {
        current += hp;
        maximum += max;
    }
    return maximum > 0 && 100 * current / maximum <= TEAM_HP_THRESHOLD;
}

// 2-1, 2-2 and 2-4 pass and 2-3 does not; 3-3 passes, since the exclusion needs both numbers to
// match.
bool HealTutorial::IsHealStage(int area, int stage) {
    return area >= HEAL_AREA && stage >= HEAL_STAGE && !(area == EXCLUDED_AREA && stage == EXCLUDED_STAGE);
}

void HealTutorial::CheckToSkipTutorial(int area, int stage) {
    CoreGameController* controller = coreGameInstance();
    healHero_ = {};
    for (HeroScript* hero : controller->AllLivingHeroes())
        if (HealsTheTeam(hero)) {
            healHero_ = engine::Handle<HeroScript>(hero);
            break;
        }
    // Reset explicitly because the stage may not bind it again. The skill-use listener below needs
    // no reset, as every stage start replaces it.
    turnListener_.Reset();
    if (IsHealStage(area, stage) && healHero_)
        turnListener_ = controller->Events().OnTurnStartPlayer.Subscribe([this] { ActivateOnHeroHalfHp(); });
    skillUseListener_ = controller->Events().OnActiveSkillUsed.Subscribe([this](HeroScript*, ActiveSkill* skill) {
        if (!isStarted_ && dynamic_cast<ActiveSkillHealAllHOT*>(skill)) Registry().SkipTutorial(ID());
    });
}

void HealTutorial::ActivateOnHeroHalfHp() {
    const HeroScript* hero = healHero_.Get();
    CoreGameController* controller = coreGameInstance();
    if (!hero || hero->IsDead() || !controller) return;
    // A frame later, once the turn's start has refreshed the skills' charge and cooldowns. The
    // registry, not this tutorial, is held: a restart in between makes new tutorials.
    TutorialModel* registry = &Registry();
    // The registry is passed as a parameter and not captured: a coroutine copies its parameters
    // into its frame, while captures would vanish with the temporary lambda before the routine
    // resumes.
    controller->StartRoutine([](TutorialModel* registry) -> engine::Routine {
        co_await engine::WaitFrames(1);
        if (auto* self = dynamic_cast<HealTutorial*>(registry->GetTutorial(TutorialID::Heal))) self->CheckIfSkillUsable();
    }(registry));
}

void HealTutorial::CheckIfSkillUsable() {
    CoreGameController* controller = coreGameInstance();
    // Everything is asked again here, because the status, the hero or the battle may have changed
    // during the frame's wait.
    if (isStarted_ || Status != TutorialStatus::Incomplete || !controller) return;
    if (!CanBeTaught(*controller, healHero_.Get())) return;
    std::vector<std::pair<float, float>> team;
    for (const HeroScript* hero : controller->AllLivingHeroes()) team.emplace_back(hero->CurrentHP(), hero->MaxHP());
    if (!TeamIsHurt(team)) return;
    // Set before the activation, so a cast heard from then on is not taken for an unprompted one.
    isStarted_ = true;
    Registry().ActivateTutorial(ID());
}

HeroScript* HealTutorial::LessonHero() const {
    // The last hero that heals the team, while the trigger watched the first.
    HeroScript* last = nullptr;
    if (const CoreGameController* controller = coreGameInstance())
        for (HeroScript* hero : controller->AllLivingHeroes())
            if (HealsTheTeam(hero)) last = hero;
    return last;
}

void HealTutorial::PointAtTarget(TutorialHandView& hand, HeroScript& hero) {
    // Nothing about the hero is saved here, and this class keeps the base's empty ReleaseTarget.
    hand.ClickHere(hero.gameObject(), false);
    hand.MoveHandObjectZ(HAND_AT_HERO_Z);
}
