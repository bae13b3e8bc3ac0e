#pragma once
// ActiveSkillPushback: a gust blows up a band of "Columns" columns centred on the hero's
// column; in each column the lowest blocking object is pushed up by up to "Rows" cells, one
// cell a step, pushing whatever stands above it along: a chain moves together, and when any
// object of a chain cannot rise, the whole chain stops for the rest of the use. Every enemy
// that moves takes a damage-taken debuff once. A wind tunnel shows over each column; the
// skill is used at once and completes two seconds after the push begins, while a long push
// may still be rising.
//
// The push is a small state machine over chain entries, advanced a step at a time: planning
// from each starting object up its chain decides which entries move (StartPush, TryPush);
// the moving pass moves the highest objects first and animates every entry; the next step
// starts when every animation of the step has ended.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "src/battle/board/BoardPosition.h"
#include "src/battle/skills/active/ActiveSkill.h"

class GridObject;

class ActiveSkillPushback : public ActiveSkill {
public:
    static constexpr const char* Id = "ActiveSkillPushback";
    static constexpr const char* WindTunnelPath = "ParticleSystem/Heroes/ActiveSkills/WindTunnelEffect";
    static constexpr float TOTAL_DURATION = 2.0f, LINEAR_MOVEMENT_DURATION = 0.1f,
                           EASEINOUT_MOVEMENT_DURATION = 0.9f;

    enum class PushState : int { Blocked = 0, Started = 1, Moving = 2, End = 3, Single = 4, Inactive = 5 };
    static bool IsMovingState(PushState state);

    /// One object taking part in a use.
    struct PushbackChainGridObject {
        engine::Handle<GridObject> PushbackGridObject;
        /// The entries directly above it that it pushes in the current step.
        std::vector<PushbackChainGridObject*> Pushing;
        PushState CurrentState = PushState::Inactive, PreviousState = PushState::Inactive;
        int RemainingDistance = 0;
        BoardPosition PreviousPosition;
        bool starting = false;
    };

    /// Fills the debuff's parameters from "DamageTakenMult".
    void ApplyHeroTagCount() override;
    /// The push paths of the band around the target's column.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* target) const override;
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& parameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The band's first and end (excluded) columns around `column` on `boardColumns` columns.
    static std::pair<int, int> Band(int column, int width, int boardColumns);
    /// The entries of the running use, in the order they joined it.
    const std::vector<std::unique_ptr<PushbackChainGridObject>>& Entries() const { return entries_; }

protected:
    void Activate() override;

private:
    void BeginPush();
    void PushStartingGridObjects();
    void PushAllGridObjects();
    void StartPush(PushbackChainGridObject& entry);
    PushState TryPush(PushbackChainGridObject& entry, PushState state, int pushDistance);
    /// Plans `entry`'s objects above for `end`: makes their entries and lists them in Pushing.
    void CollectPushed(PushbackChainGridObject& entry, BoardPosition end);
    /// Both passes of a pusher over its Pushing: a Blocked one blocks all its siblings.
    PushState PushChildren(PushbackChainGridObject& entry, PushState state);
    PushbackChainGridObject& EntryOf(GridObject& object, int distance);
    void AnimatePushState(PushbackChainGridObject& entry, int use);
    void StepAnimationDone(int use);
    void DebuffEnemy(GridObject& object);
    void ShowWindTunnels(int firstColumn, int endColumn);
    float CellHeight() const;
    int BoardRows() const;

    std::vector<std::unique_ptr<PushbackChainGridObject>> entries_;
    std::unordered_set<const GridObject*> debuffed_;
    engine::Dictionary damageTakenEffectParams;
    /// Counts the uses, so the animations of an earlier use never advance a later one.
    int use_ = 0;
    int finishedAnimations_ = 0;
};
