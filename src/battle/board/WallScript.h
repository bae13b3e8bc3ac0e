#pragma once
// Walls that balls bounce off: the board's top, left and right walls and the walls that
// skills create. A one-way wall lets balls through along its allowed normals and asks its
// listener about the rest.

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

class BallScript;
class WallScript;

/// Decides, for a one-way wall, what a ball or the aimer's preview does at it.
class IWallListener {
public:
    virtual ~IWallListener() = default;
    /// False lets the ball through.
    virtual bool OnBallHit(WallScript* wallScript, BallScript* ballScript) = 0;
    /// False lets the preview path through.
    virtual bool OnAimerEnter(const engine::CastHit2D& hit) = 0;
};

class WallScript : public engine::Component {
public:
    static constexpr const char* TOP_WALL = "TopWall";
    static constexpr const char* RIGHT_WALL = "RightWall";
    static constexpr const char* LEFT_WALL = "LeftWall";

    int durabilityFactor = 1;
    bool ForceReduceDurability = false;

    /// Plays the hit sound, takes durability from the ball (when walls wear balls) and
    /// reports true: the ball bounces.
    virtual bool OnBallEnter(const engine::CastHit2D& hit, BallScript* ball);
    /// True: the aimer's preview path stops here.
    virtual bool OnAimerEnter(const engine::CastHit2D& hit);
    virtual void PlaySound();

protected:
    /// Takes durabilityFactor from the ball when ServerVarsModel::UseWallDurability or
    /// ForceReduceDurability is set.
    void ReduceDurability(BallScript* ball) const;
};

class OneWayWallScript : public WallScript {
public:
    /// Stores the listener, the allowed normals and the durability settings.
    void Init(IWallListener* listener, std::vector<engine::Vec2> allowedNormals, int durabilityFactor,
              bool forceReduceDurability);
    const std::vector<engine::Vec2>& PassThroughNormals() const { return passThroughNormals; }
    void SetPassThroughNormals(std::vector<engine::Vec2> normals) { passThroughNormals = std::move(normals); }

    /// False (the ball passes) along an allowed normal or when the listener lets it
    /// through; otherwise as a wall.
    bool OnBallEnter(const engine::CastHit2D& hit, BallScript* ball) override;
    bool OnAimerEnter(const engine::CastHit2D& hit) override;
    void PlaySound() override;

    bool shouldReflectIfHitBlockDirection = false;

private:
    std::vector<engine::Vec2> passThroughNormals;
    IWallListener* wallListener = nullptr;
};
