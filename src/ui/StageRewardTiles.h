#pragma once
// The tiles of a stage's reward grid (the team selection's rewards tab). The tile is the reward
// screens' tile, which lives with the store's panels above the menus, so the store installs the
// maker once at start and the menus only name the kind of reward each tile shows.

#include "src/foundation/ZVEnum.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Item;

/// What a stage gives: the first clear's rewards, the limited ones, those of every clear.
ZV_ENUM(StageRewardKind, int, FirstTime = 0, Limited = 1, Farmed = 2)

class StageRewardTiles {
public:
    /// Makes one tile showing `item` under `parent`, framed for `kind`; null when it cannot.
    using Maker = engine::GameObject* (*)(engine::Transform& parent, const Item& item, StageRewardKind kind);

    /// Installs the maker; the store does so as it is linked.
    static void SetMaker(Maker make);
    /// A tile from the installed maker; null, with a logged error, while none is installed.
    static engine::GameObject* Create(engine::Transform& parent, const Item& item, StageRewardKind kind);

private:
    static inline Maker maker = nullptr;
};
