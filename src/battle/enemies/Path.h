#pragma once
// One node of the enemies' path search (EnemyScript::HappyPath). The search orders its open
// nodes by TotalScore: the distance still to go plus the node's row, so among equally near
// cells the one closer to the heroes wins and the cost already walked does not count.
// Path-following abilities that weigh cells differently derive a node type and hand the
// search a factory of it.

#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "src/battle/board/BoardPosition.h"

class Path {
public:
    using Ptr = std::shared_ptr<Path>;
    using List = std::vector<Ptr>;
    /// Makes a node of one path type from (distance, remainingDistance, parent, position);
    /// may yield null when the type cannot make one.
    using Factory = std::function<Ptr(int, int, Ptr, ::BoardPosition)>;

    Path(int distance, int remainingDistance, Ptr parent, ::BoardPosition boardPosition)
        : Distance(distance), RemainingDistance(remainingDistance), Parent(std::move(parent)),
          BoardPosition(boardPosition) {}
    virtual ~Path() = default;

    /// RemainingDistance plus the node's row; lower is better.
    virtual int TotalScore() const { return RemainingDistance + BoardPosition.Row(); }
    /// Not used by the search.
    int GetTotalScore() const { return 0; }

    /// The factory of node type T.
    template <class T>
        requires std::derived_from<T, Path> && std::constructible_from<T, int, int, Ptr, ::BoardPosition>
    static Factory TypeOf() {
        return [](int distance, int remaining, Ptr parent, ::BoardPosition position) -> Ptr {
            return std::make_shared<T>(distance, remaining, std::move(parent), position);
        };
    }

    int Distance = 0;
    int RemainingDistance = 0;
    Ptr Parent;
    ::BoardPosition BoardPosition;
};
