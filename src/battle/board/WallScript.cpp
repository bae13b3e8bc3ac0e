/*
 * Decides whether a ball or the aimer's preview stops at a wall, and plays the sound and wears the
 * ball on a bounce. A plain wall stops both. A one-way wall first checks the ball's hit normal
 * against its allowed list, then asks its listener, and only a hit that neither lets through
 * reaches sound and wear.
 */
#include "src/battle/board/WallScript.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/heroes/BallScript.h"
#include "src/foundation/audio/AudioManager.h"

// ---- calls into the ball and the sounds -----------------------------------------------------
namespace {

void ReduceBallDurability(BallScript* ball, int amount) {
    // The result is not clamped, so durability can drop below zero here.
    if (ball) ball->BallDurability -= float(amount);
}
void PlayWallSound(float volume, float lowestPitch, float highestPitch, float minimumPause) {
    AudioManager::PlaySoundWithMinimumPause(SoundEnum::WallHit, volume, lowestPitch, highestPitch, minimumPause);
}

// The squared limit means the normals differ by less than 0.0001, which absorbs float rounding.
bool SameNormal(engine::Vec2 a, engine::Vec2 b) { return (a - b).LengthSquared() < 1e-8f; }

}  // namespace


bool WallScript::OnBallEnter(const engine::CastHit2D&, BallScript* ball) {
    PlaySound();
    ReduceDurability(ball);
    return true;
}

bool WallScript::OnAimerEnter(const engine::CastHit2D&) { return true; }

void WallScript::PlaySound() { PlayWallSound(0.2f, 0.5f, 4.0f, 0.05f); }

void WallScript::ReduceDurability(BallScript* ball) const {
    if (ServerVarsModel::UseWallDurability || ForceReduceDurability) ReduceBallDurability(ball, durabilityFactor);
}

void OneWayWallScript::Init(IWallListener* listener, std::vector<engine::Vec2> allowedNormals, int factor,
                            bool forceReduceDurability) {
    wallListener = listener;
    passThroughNormals = std::move(allowedNormals);
    durabilityFactor = factor;
    ForceReduceDurability = forceReduceDurability;
}

bool OneWayWallScript::OnBallEnter(const engine::CastHit2D& hit, BallScript* ball) {
    const bool allowed = std::any_of(passThroughNormals.begin(), passThroughNormals.end(),
                                     [&](engine::Vec2 n) { return SameNormal(n, hit.normal); });
    // The listener is not asked about an allowed normal, and without a listener every other hit
    // bounces. A ball let through makes no sound and loses no durability.
    if (allowed || (wallListener && !wallListener->OnBallHit(this, ball))) return false;
    PlaySound();
    ReduceDurability(ball);
    return true;
}

bool OneWayWallScript::OnAimerEnter(const engine::CastHit2D& hit) {
    return wallListener ? wallListener->OnAimerEnter(hit) : true;
}

void OneWayWallScript::PlaySound() { PlayWallSound(0.65f, 0.8f, 3.0f, 0.07f); }
