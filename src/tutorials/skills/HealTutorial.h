#pragma once
// Teaches a hero's team heal when the team is hurt: at a player turn of a heal stage (area 2
// on, but not the chain-lightning lesson stage) on which the heal is usable and the living
// heroes hold at most TEAM_HP_THRESHOLD percent of their summed maximum HP, the hand points at
// the heal hero's skill button and then at the hero. A player who heals the team unprompted
// never sees it.

#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "src/tutorials/skills/BattleSkillTutorial.h"

class HealTutorial : public BattleSkillTutorial {
public:
    static constexpr int HEAL_AREA = 2, HEAL_STAGE = 1;
    static constexpr int EXCLUDED_AREA = 2, EXCLUDED_STAGE = 3;
    /// Percent of the team's summed maximum HP at or under which the lesson begins.
    static constexpr float TEAM_HP_THRESHOLD = 75;
    /// The hand's depth while it points at the hero.
    static constexpr float HAND_AT_HERO_Z = -52;

    TutorialID ID() const override { return TutorialID::Heal; }
    void Init() override;

    /// Whether the living heroes' (current, maximum) HP call for the lesson: their summed
    /// current HP at most TEAM_HP_THRESHOLD percent of their summed maximum; never for no maximum.
    static bool TeamIsHurt(const std::vector<std::pair<float, float>>& currentAndMaxHP);
    /// Whether stage `stage` of area `area` (as the player counts them) is a heal stage.
    static bool IsHealStage(int area, int stage);

protected:
    void CheckToSkipTutorial(int area, int stage) override;
    HeroScript* LessonHero() const override;
    void PointAtTarget(TutorialHandView& hand, HeroScript& hero) override;
    float TargetDarkScreenZ(float darkBackgroundZ) const override { return darkBackgroundZ; }

private:
    void ActivateOnHeroHalfHp();
    void CheckIfSkillUsable();

    engine::Handle<HeroScript> healHero_;
    bool isStarted_ = false;
};
