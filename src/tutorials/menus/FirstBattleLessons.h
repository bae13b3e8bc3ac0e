#pragma once
// What the first real battle teaches a player who skipped the opening: first to aim and shoot,
// then to use a hero's active skill on an enemy.
//
// The aiming lesson starts at the first player turn: a hand drags the aim from the launch point
// over the battle's dark screen, beside the aim's preview arrow. A finger on the screen hides
// both; lifting it without firing brings them back after SHOW_AIMER_HELPER_DELAY, unless a new
// touch comes first. Firing ends the aiming lesson.
//
// The skill lesson starts once the battle is ready for the next shot and the first skill
// button's hero can use its skill (before that the player goes on shooting, and each new shot
// looks again); then the hand points at that button, the only one that works meanwhile, with the
// aimer off; once pressed, at the targetable enemy nearest the board's middle column (then
// row). Any hero's active skill used ends it; a cancelled pick brings the hand back to the
// button.
//
// Nothing waits on what cannot come: a battle that ends, a hero that dies or a skill that can
// no longer be used ends the lessons with the reason. `finished` is called once, with an empty
// reason when both lessons were taught; the battle is left as it was found (the aimer on, the
// button unmarked, the hands gone). The lessons live on an object of their own, which the
// tutorial destroys (destruction waits for the frame's end, so `finished` may do it).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/TouchController.h"

class CoreGameController;
class EnemyScript;
class HeroActiveSkillButtonScript;
class TutorialHandView;

class FirstBattleLessons : public engine::Component {
public:
    static constexpr float DARK_SCREEN_FIRING_Z = -25;
    static constexpr float DARK_SCREEN_SKILL_BUTTON_Z = -50;
    static constexpr float DARK_SCREEN_SKILL_Z = 50;
    static constexpr float SHOW_AIMER_HELPER_DELAY = 0.5f;

    enum class Step { WaitingForTurn, Aiming, WaitingForSkill, SkillButton, SkillTarget, Done };
    using Finished = std::function<void(const std::string& why)>;

    /// New lessons on an object of their own, listening to `battle` from its first player turn.
    static FirstBattleLessons* Create(CoreGameController& battle, Finished finished);

    Step CurrentStep() const { return step_; }
    TutorialHandView* AimingHand() const { return aimingHand_.Get(); }
    TutorialHandView* PreviewHand() const { return previewHand_.Get(); }
    TutorialHandView* SkillHand() const { return skillHand_.Get(); }
    EnemyScript* Target() const { return target_.Get(); }

    /// Of (column, row) cells, the index of the one nearest the middle column floor(columns / 2),
    /// ties to the nearest the middle row floor(rows / 2), then the first; -1 for none.
    static int NearestToMiddle(const std::vector<std::pair<int, int>>& cells, int columns, int rows);

protected:
    void OnDestroy() override;

private:
    void StartAiming();
    void OnTouch(TouchType type);
    void ShowAimingHands(bool shown);
    engine::Routine ShowAimerHelper();
    void OnFired();
    void OnReadyToFire();
    void PointAtButton();
    void PointAtTarget();
    /// Holds the aimer off and ends the lessons that cannot go on, once a frame.
    engine::Routine Watch();
    /// Why the lessons cannot go on; empty while they can.
    std::string Blocked() const;
    void PutTargetBack();
    void Finish(const std::string& why);
    void Release();

    engine::Handle<CoreGameController> battle_;
    Finished finished_;
    uint64_t serial_ = 0;
    Step step_ = Step::WaitingForTurn;
    engine::Handle<TutorialHandView> aimingHand_, previewHand_, skillHand_;
    engine::Handle<HeroActiveSkillButtonScript> button_;
    engine::Handle<EnemyScript> target_;
    engine::Vec3 firingPoint_{};
    engine::RoutineHandle helper_, watch_;
    engine::Subscription turn_, touch_, fired_, ready_, pressed_, used_, cancelled_;
    bool aimerHeld_ = false;
};
