#pragma once
// Moving an enemy across the board without walking. The turn teleport (EnemyTeleportAbility)
// jumps to a random place among the farthest ones open to the enemy, or to the best place by
// a rating of the enemies around it; the spawn teleport (EnemySpawnTeleportAbility) moves an
// enemy spawned during the enemy turn at once to such a place. Both act only when the
// parameter "Enabled" is true. The trip is shown by EnemyTeleportationScript: a fade-in at the
// start, a trail to the destination and a fade-out there.
//
// The owner takes its new cells at once (later enemies of the pass see them taken) and holds a
// wait handle of the battle until its view has arrived. An activation that is refused (the
// owner stunned, silenced, rooted or dead, the ability disabled or cooling down) still opens
// and closes, so a caller waiting for its completion is never left hanging.
//
// Parameters: "Enabled" (false), "MinRow" (0), "MaxRow" (100, exclusive), "MinCol" (0),
// "MaxCol" (100, exclusive): the window of the anchor cell, clamped to the board and the
// owner's footprint; "UseOptimalPosition" (false); the rating weights "RatingBonusMaxHP" (10),
// "RatingBonusFront" (10), "RatingBonusAdjacent" (10), "RatingBonusSameFront" (-10),
// "RatingBonusSame" (-10), "RatingBonusDiagonal" (5), "RatingBonusRow" (0.3); with those of
// EnemyAbility.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/controller/CoreGameController.h"

class StageScript;

/// The teleport effect: its sprite fades in at the start, a trail flies to the end, a burst
/// shows there and the sprite fades out.
class EnemyTeleportationScript : public engine::Component {
public:
    static constexpr float FadeInTime = 0.1f;
    static constexpr float FadeOutTime = 0.5f;
    using BeginAction = std::function<void(EnemyTeleportationScript*, engine::GameObject*, EnemyScript*)>;
    using FinishedAction =
        std::function<void(EnemyTeleportationScript*, engine::GameObject*, EnemyScript*, ::BoardPosition)>;

    /// Scales the effect to the enemy's footprint (1 x 1 without one), fades in at `start`,
    /// runs the trail to `end` over travelTime calling `beginAction`, then bursts at `end` and
    /// calls `finishedAction` with `boardPosition`. Nothing further once the effect is gone.
    void BeginPS(engine::Vec3 start, engine::Vec3 end, EnemyScript* enemy, ::BoardPosition boardPosition,
                 BeginAction beginAction, FinishedAction finishedAction);

    float travelTime = 0.25f;
    /// The sprite's colour as it appears at the start and as it fades out at the end.
    engine::Color colorStart{1, 1, 1, 0.4f};
    engine::Color colorEnd{1, 1, 1, 0};
    engine::Handle<engine::GameObject> entity;
    engine::Handle<engine::GameObject> trail;
    engine::Handle<engine::GameObject> particle;

private:
    void StartTeleportation();
    void SpawnNewPosition();

    engine::Vec3 startPos_, endPos_;
    ::BoardPosition newBoardPosition_;
    engine::Handle<EnemyScript> target_;
    BeginAction beginAction_;
    FinishedAction finishedAction_;
};

class EnemyTeleportAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "EnemyTeleportAbility";
    static constexpr std::string_view PS_PATH = "ParticleSystem/Enemies/Effect/Teleportation";
    static constexpr float WAIT_MAX = 0.1f;

    /// The base's, the keys above and the window from the board (see the header note).
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Enabled, the owner alive, able to use abilities and to move, and ready.
    bool CanActivate() override;
    /// After a random delay below WAIT_MAX, to GetBoardPosition(); completes without moving
    /// when that is where the owner stands. A refused activation completes at once.
    void Activate() override;
    /// Releases the wait handle, plays the default animation, then the base's.
    void Complete() override;
    /// One move row while enabled.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// The rated destination (see RateTeleportationPosition); the owner's cell without a
    /// better one.
    virtual ::BoardPosition GetOptimalTeleportationPosition();
    /// The destination: rated, kept (MinRow on the top row), or one of the farther half of the
    /// free anchors of the window.
    ::BoardPosition GetBoardPosition();
    /// Neighbours of other kinds weigh up, of the owner's kind down, more HP and higher rows up.
    float RateTeleportationPosition(::BoardPosition boardPosition) const;
    /// The owner takes `target` at once; the view follows with the effect.
    void SetPositionTeleport(::BoardPosition target);
    /// The sound, the owner hidden, the effect to its board position, then shown there.
    void StartTeleport();

    bool IsEnabled = false;
    bool useOptimalPosition = false;
    bool useOriginalPosition = false;
    int minRow = 0, maxRow = 100, minCol = 0, maxCol = 100;
    float ratingBonusMaxHP = 10, ratingBonusFront = 10, ratingBonusAdjacent = 10, ratingBonusSameFront = -10,
          ratingBonusSame = -10, ratingBonusDiagonal = 5, ratingBonusRow = 0.3f;
    ::BoardPosition boardPosition;

protected:
    void OnDestroy() override;
    /// The owner's footprint at `anchor` is on the board and free of everything but itself.
    bool IsFreeFor(::BoardPosition anchor) const;
    /// Hides or shows the owner's view.
    void ShowOwner(bool shown);
    /// The effect instance, made on first use.
    EnemyTeleportationScript* TeleportScript();
    /// Opens and closes an activation that does nothing.
    void Refuse();

    StageScript* currentStage = nullptr;
    CoreGameController::WaitHandle wait;
    engine::Handle<engine::GameObject> teleportationGO;
};

class EnemySpawnTeleportAbility : public EnemyTeleportAbility {
public:
    static constexpr std::string_view ClassName = "EnemySpawnTeleportAbility";

    /// Enabled, alive, ready and spawned during the enemy turn (stun, silence and roots do not
    /// keep a new enemy where it spawned).
    bool CanActivate() override;
    /// Hidden, moved with its view to GetBoardPosition() and shown there after the effect
    /// (which plays even in place); a refused activation completes at once.
    void Activate() override;
    /// None: the spawn teleport lists no row.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override { return {}; }
};

/// The teleport effect's template (start-up registers it with the enemy attack templates).
void RegisterTeleportTemplates();
