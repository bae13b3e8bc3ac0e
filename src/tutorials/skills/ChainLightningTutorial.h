#pragma once
// Teaches a hero's chain lightning on one chosen enemy, inside the lesson stage (area 2,
// stage 3): on the battle's third generated row, while the chain hero can use the skill, the
// hand points at its skill button and then at the clumsy archer in the second row from the
// top. A player who casts chain lightning unprompted, or starts a stage past the lesson's,
// never sees it.

#include "engine/scene/Object.h"
#include "src/tutorials/skills/BattleSkillTutorial.h"

class EnemyScript;

class ChainLightningTutorial : public BattleSkillTutorial {
public:
    static constexpr int LESSON_AREA = 2, LESSON_STAGE = 3;
    /// Starting a stage of an area from 2 on, numbered from 4 on, skips the lesson.
    static constexpr int SKIP_AREA = 2, SKIP_STAGE = 4;
    static constexpr int ACTIVATION_ROWS = 3;
    static constexpr const char* TARGET_ENEMY_ID = "ClumsyArcher";

    TutorialID ID() const override { return TutorialID::ChainLightning; }

    /// Rows the board generated since it started, at which the lesson begins.
    static bool IsActivationRow(int rowsSpawned, int rowsStarting) { return rowsSpawned - rowsStarting == ACTIVATION_ROWS; }

protected:
    void CheckToSkipTutorial(int area, int stage) override;
    HeroScript* LessonHero() const override { return chainHero_.Get(); }
    void PointAtTarget(TutorialHandView& hand, HeroScript& hero) override;
    void ReleaseTarget() override;
    float TargetDarkScreenZ(float darkBackgroundZ) const override { return darkBackgroundZ - 1; }

private:
    void ActivateOnRow();
    void CheckIfChainLightningUsed(ActiveSkill* skill);

    engine::Handle<HeroScript> chainHero_;
    engine::Handle<EnemyScript> target_;
    float targetZ_ = 0;
};
