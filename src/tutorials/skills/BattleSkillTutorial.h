#pragma once
// The shared part of the two tutorials that teach a hero's skill inside a regular battle
// (chain lightning, team heal). Each binds once per run to the battle's stage start and, at
// every stage start, (re)binds its own battle-long listeners, so a stage played again never
// hears an event twice. Once its situation arises it points the hand at the hero's skill
// button (the only button that works while it runs), then at what the skill is aimed at, and
// completes when the hero uses the skill.
//
// A lesson that can no longer be finished ends instead of waiting: the battle is over, the
// hero has died or left, or the skill cannot be used (no charge, silenced) while the hand
// waits at its button. The lesson is then put back to Incomplete (logged), leaves the battle
// as it found it (the aimer on, the button unmarked, the hand gone) and may run again the next
// time its situation arises.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "src/model/tutorial/Tutorial.h"

class ActiveSkill;
class CoreGameController;
class HeroActiveSkillButtonScript;
class HeroScript;
class TutorialHandView;
class TutorialRoutineHost;

namespace engine {
class GameObject;
}

class BattleSkillTutorial : public Tutorial {
public:
    /// Depth of the hand's dark screens while it points at the skill button.
    static constexpr float DARK_SCREEN_Z = -30;

    bool HasCoreGameComponent() const override { return true; }
    void Init() override;
    void Activate() override;
    void CleanUp() override;

    /// Whether the lesson's hero can be taught now: alive, in this battle, its skill usable.
    static bool CanBeTaught(const CoreGameController& controller, const HeroScript* hero);

protected:
    /// The stage-start hook: the area and stage numbers as the player counts them.
    virtual void CheckToSkipTutorial(int area, int stage) = 0;
    /// The hero taught in the routine; null ends the lesson.
    virtual HeroScript* LessonHero() const = 0;
    /// Points at what the pressed skill is aimed at (the hand is on the enemy layer then).
    virtual void PointAtTarget(TutorialHandView& hand, HeroScript& hero) = 0;
    /// Brings the battle back after the target step (the targeting marks the lesson set).
    virtual void ReleaseTarget() {}
    /// The dark screens' depth while the target is pointed at.
    virtual float TargetDarkScreenZ(float darkBackgroundZ) const = 0;

    CoreGameController* coreGameInstance() const { return coreGameInstance_.Get(); }
    /// The listeners every stage start binds again, one of each.
    engine::Subscription turnListener_, skillUseListener_;

private:
    engine::Routine StartTutorial();
    /// Why the lesson cannot be finished now; empty while it can.
    std::string Blocked(bool atButton) const;
    /// Ends a lesson that cannot be finished: logged, back to Incomplete, the battle released.
    void EndUnfinished(const std::string& why);
    /// Hand, button mark and aimer back as they were before the lesson.
    void ReleaseBattle();

    engine::Handle<CoreGameController> coreGameInstance_;
    engine::Handle<TutorialHandView> tutorialHand_;
    engine::Handle<TutorialRoutineHost> routines_;
    engine::Handle<HeroActiveSkillButtonScript> heroActiveSkillButtonScript_;
    engine::Handle<HeroScript> lessonHero_;
    engine::Subscription stageStart_, buttonClick_, skillUsed_, skillCancelled_;
    uint64_t battle_ = 0;  // the battle the lesson runs in
    bool aimerHeld_ = false;
    bool heroUsedSkill_ = false;
    bool pickCancelled_ = false;
};
