#pragma once
// The walkers: abilities that search a path around obstacles (EnemyScript::HappyPath) and walk
// a few steps of it per turn. A walker moves the owner's board position to the walk's end at
// once, so later enemies of the same pass see the cell as taken, and then animates the steps
// one after another after a short random stagger, holding a wait handle of the owner until
// the last step is shown.
//
// The steps run as a chain: the first step is run once to start (walking kinds answer that
// first call with their walk-start animation and report back when it ends), then every report
// runs the next step. No walk ends where the owner would reach into the top row. An
// activation that cannot walk at all still reports its completion, so no caller waits for it.
//
// - EnemyPathAbility: toward row 0 of the owner's own column (swordsmen, running bomber).
// - ClumsySwordfighterPathAbility: the same walk, only while the swordfighter holds its sword.
// - EnemyPathToBelowTargetAbility: to stand directly below the ally most worth shielding.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "src/battle/abilities/MovementAbilities.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/Path.h"

/// The front-blocker walker kind: it shows its walk step by step with PlayPathingAnimation.
class FrontBlockerWalker {
public:
    virtual ~FrontBlockerWalker() = default;
};

/// The chain of steps that every walker shares.
class PathWalkingAbility : public EnemyMovementAbility {
public:
    static constexpr float PATH_MOVE_DURATION = 0.15f;

    /// The rows of the walkers: the move row with its Range.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override { return {MoveRow(true)}; }

protected:
    /// One step shown from `from` to `to`; `onDone` runs when it is over.
    virtual void PlayStep(::BoardPosition from, ::BoardPosition to, int movementActionIndex, int numMovementActions,
                          std::function<void()> onDone) = 0;
    /// The walk is over (or there was nothing to walk).
    virtual void FinishWalk() = 0;

    /// Walks along `path` up to node `last`, backed off to the last node below the top row;
    /// finishes at once when that is the owner's own cell. `staggerEndsWithOwner`: the stagger
    /// is dropped when the owner goes first.
    void WalkAlong(const Path::List& path, int last, int numMovementActions, bool staggerEndsWithOwner);
    /// An activation that does not walk at all: its caller hears of the completion, the
    /// cooldown does not restart.
    void Skip() { CallCompleteDelegate(); }
    /// Takes the owner's wait handle for the walk.
    void HoldTurn();
    /// Releases the walk's handle.
    void ReleaseTurn();

    int index = 0;
    std::vector<std::function<void(int)>> movementActions;
    CoreGameController::WaitHandle wait;

private:
    void BuildActions(const Path::List& path, int last, int numMovementActions);
    void RunNextAction();
};

class EnemyPathAbility : public PathWalkingAbility {
public:
    static constexpr std::string_view ClassName = "EnemyPathAbility";

    /// Skipped (completed without a cooldown restart) for a missing or self-destructing owner;
    /// otherwise walks up to Range steps of the path to row 0 of its column.
    void Activate() override;
    /// Nothing when Range is 0 or below.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    bool IsPathing = false;

protected:
    /// Whether the owner walks now.
    virtual bool MayWalk() const;
    /// The node type of the search.
    virtual Path::Factory PathType() const { return Path::TypeOf<Path>(); }
    virtual bool StaggerEndsWithOwner() const { return true; }
    void PlayStep(::BoardPosition from, ::BoardPosition to, int movementActionIndex, int numMovementActions,
                  std::function<void()> onDone) override;
    void FinishWalk() override;
};

/// The clumsy swordfighter's walk: only while it holds its sword, has not picked it up this
/// turn and is alive.
class ClumsySwordfighterPathAbility : public EnemyPathAbility {
public:
    static constexpr std::string_view ClassName = "ClumsySwordfighterPathAbility";

    class ClumsySwordfighterPath : public Path {
    public:
        using Path::Path;
    };

    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The row is shown even with no Range.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override { return {MoveRow(true)}; }

protected:
    bool MayWalk() const override;
    Path::Factory PathType() const override { return Path::TypeOf<ClumsySwordfighterPath>(); }
    bool StaggerEndsWithOwner() const override { return false; }
    void PlayStep(::BoardPosition from, ::BoardPosition to, int movementActionIndex, int numMovementActions,
                  std::function<void()> onDone) override;

private:
    ClumsySwordfighter* clumsyOwner = nullptr;
};

/// The front-blocker walker's walk to the cell directly below the ally most worth shielding:
/// ranged allies first, then melee ones, then pawns and shaped ones, the weaker the better,
/// and spots nearer the heroes (but above row 1) rated higher.
class EnemyPathToBelowTargetAbility : public PathWalkingAbility {
public:
    static constexpr std::string_view ClassName = "EnemyPathToBelowTargetAbility";
    static constexpr float RATING_RANGED_BONUS = 3.5f;
    static constexpr float RATING_MELEE_BONUS = 0.5f;
    static constexpr float RATING_PAWN_BONUS = 0.2f;
    static constexpr float RATING_LOW_HEALTH_BONUS = 0.4f;

    class FrontWalkerBlockerPath : public Path {
    public:
        using Path::Path;
        int TotalScore() const override { return RemainingDistance; }
    };

    /// Skipped when Range is below 1; otherwise walks toward the best spot, or out from under
    /// an enemy above it near the heroes.
    void Activate() override;
    /// The move row without arguments.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override { return {MoveRow(false)}; }
    /// The rating of a spot in `row`; rows past the table take its last entry (taller boards).
    float RowRating(int row) const;
    /// How much the spot directly below `ally` is worth: its role's bonus, the spot row's
    /// rating and the ally's missing health.
    float RateSpotBelow(const EnemyScript& ally) const;
    /// The spot below the best-rated ally that the owner can move to; none when no ally rates.
    std::optional<::BoardPosition> FindBestSpot() const;

    /// One entry per row of the 10-row board, row 0 first.
    std::vector<float> rowRatings = {-2, -1, 8, 7, 6, 5, 4, 3, 2, 1};
    bool foundPosition = false;

protected:
    void PlayStep(::BoardPosition from, ::BoardPosition to, int movementActionIndex, int numMovementActions,
                  std::function<void()> onDone) override;
    void FinishWalk() override;

private:
    /// The nearest empty cell of the row above the owner when an enemy stands right above it
    /// in rows 0 and 1; none otherwise.
    std::optional<::BoardPosition> StepAsideSpot() const;
    void WalkTo(::BoardPosition spot);
};
