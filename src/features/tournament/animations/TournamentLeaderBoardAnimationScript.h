#pragma once
// The move of the player's row when its place on the board has changed: the rows the player
// passed (or that passed the player) slide one row back into place while the player's row
// travels from where it stood; a rank up grows the row first and shrinks it back on arrival,
// when a burst of particles goes off under it and a shine plays until the clean-up.
// Input is blocked while it plays; CleanUp puts every row back and releases the block. States:
// idle, initialised (rows at their start offsets), playing (blocker held).

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}
class TournamentLeaderboardListItem;

class TournamentLeaderBoardAnimationScript : public engine::Component {
public:
    static constexpr float SCALE_UP_TIME = 0.5f, TRAVEL_TIME = 0.5f, SCALE_DOWN_TIME = 0.25f;
    static constexpr float TOTAL_ANIM_TIME = 1.25f, CLEAN_UP_DELAY = 1.0f;
    static constexpr float POP_OUT_OFFSET = -0.5f;
    static constexpr engine::Vec3 itemExpandedScale{1.2f, 1.2f, 1};
    static constexpr engine::Vec3 itemPoppedOutRestPosition{0, 0, POP_OUT_OFFSET};
    /// Where the effects sit under the player's row.
    static constexpr engine::Vec3 psSpawnPosition{0, 0, 0.2f};

    /// The templates of a rank up's effects, made under the player's row: the shine, which
    /// plays until the clean-up, and the burst on arrival. An empty path makes none.
    std::string shineTemplate, explosionTemplate;

    using Rows = std::vector<engine::Handle<TournamentLeaderboardListItem>>;

    /// Ranks are 0-based row indices; rows missing or a rank outside them is logged and leaves
    /// the script idle. Otherwise puts the rows where their content stood before the change.
    void Init(int currentRank, int previousRank, const Rows& rows);
    /// Plays from the initialised state; logged and nothing without Init.
    void PlayNewRankAnimation();
    /// Back to idle from any state: every row at rest, the player's row at scale one, no block.
    void CleanUp();

    bool IsInit() const { return isInit; }
    bool IsPlaying() const { return screenBlockerId != -1; }
    /// The rank up's effects while they live (null before and after).
    engine::GameObject* ShineEffect() const { return shineEffect.Get(); }
    engine::GameObject* ExplosionEffect() const { return explosionEffect.Get(); }

protected:
    void OnDestroy() override;

private:
    void Shift(float time, bool rankUp);
    void Arrived(bool rankUp);
    /// `path` made under the player's row at psSpawnPosition; null for an empty path.
    engine::GameObject* SpawnUnderPlayerRow(const std::string& path) const;

    std::vector<engine::Handle<engine::GameObject>> shiftingRows;
    engine::Handle<engine::GameObject> playerRow, shineEffect, explosionEffect;
    engine::Vec3 shiftingOffset{}, playerOffset{};
    int screenBlockerId = -1;
    bool isInit = false;
    int rankingDirection = 1;
    engine::RoutineHandle cleanUp;
};
