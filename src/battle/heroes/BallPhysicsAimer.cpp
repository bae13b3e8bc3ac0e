// The ball query without a ball: the aimer's preview path and the hint aimer's trial shots.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/WallScript.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/AimerScript.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/foundation/ZVConst.h"

namespace {

/// A path that meets more contacts than this is stuck between surfaces; it ends there.
constexpr int kMaxPathContacts = 256;

/// The preview's settings for one aimer style.
struct AimerStyleRule {
    // A layer left out of the mask is flown through as if nothing were there.
    uint32_t mask;
    int contacts;  ///< contacts to record; 0 for no limit
    bool firstEnemyEnds;
};

// Styles 1 and 2 part ways when AimerBounce is off: 1 then flies straight on through an enemy
// without recording it, while 2 still ends on it. Any value outside 1 to 4 ignores enemies and
// records at most one contact.
AimerStyleRule RuleOf(int aimerStyle) {
    switch (aimerStyle) {
    case 1: return {BallPhysics::MASK_AIMER, 1, false};
    case 2: return {BallPhysics::MASK_AIMER, 1, true};
    case 3: return {BallPhysics::MASK_AIMER, 3, false};
    case 4: return {BallPhysics::MASK_AIMER, 0, false};
    default: return {BallPhysics::MASK_AIMER_NO_ENEMIES, 1, false};
    }
}

/// The preview passes a one-way wall hit along one of its pass-through normals.
bool PassesOneWayWall(const engine::CastHit2D& hit) {
    const auto* wall = hit.collider->gameObject().GetComponentInParent<OneWayWallScript>();
    if (!wall) return false;
    const auto& normals = wall->PassThroughNormals();
    // The squared difference is held against 1e-8, so normals match within 1e-4; a face whose
    // normal is not listed still reflects the path.
    return std::any_of(normals.begin(), normals.end(),
                       [&](engine::Vec2 n) { return (n - hit.normal).LengthSquared() < 1e-8f; });
}

}  // namespace

BallPhysics::HintAimerEnemy::HintAimerEnemy(engine::Collider2D* collider_, EnemyScript* enemy)
    : enemyScript(enemy), collider(collider_) {
    Reset();
}

// Clears the flag but leaves the collider's layer alone, so a moved collider has to be put back
// before this runs. An enemy that has gone counts as 0 HP.
void BallPhysics::HintAimerEnemy::Reset() {
    hp = enemyScript ? enemyScript->CurrentHP() : 0;
    layerModified = false;
}

std::vector<engine::Vec2> BallPhysics::GetAimerContactPoints(engine::Vec2 from, engine::Vec2 direction,
                                                             float distance, int style) {
    std::vector<engine::Vec2> points;
    if (distance <= 0) return points;
    const AimerStyleRule rule = RuleOf(style);
    int recorded = 0;
    for (int contact = 0; contact < kMaxPathContacts; ++contact) {
        const engine::CastHit2D hit = GetContactPoint(from, direction, distance, rule.mask, true, nullptr);
        if (!hit.collider) return points;
        const int layer = hit.collider->gameObject().Layer();
        if (layer == ZVConst::LAYER_END_ZONE || (layer == ZVConst::LAYER_ENEMY && rule.firstEnemyEnds)) {
            points.push_back(hit.point);
            return points;
        }
        const engine::Vec2 oldDirection = direction;
        from = hit.point;
        // Flying on takes nothing from `distance` or the style's contact limit. The next cast
        // starts at the hit point itself, and the query looks beyond its start, so the same
        // surface is not met again.
        if (!ServerVarsModel::AimerBounce || PassesOneWayWall(hit)) continue;  // straight on, unrecorded
        direction = LimitBounceAngle(Bounce(direction, hit.normal), hit.collider);
        points.push_back(hit.point);
        // With 20 left and a hit at 12, the next cast looks 8 ahead.
        distance -= hit.distance;
        if (distance <= 0) return points;
        // The set-back runs along the incoming direction, hence the copy taken before the
        // reflection; it puts the next start on the side the path came from.
        from -= oldDirection * POSITION_OFFSET;
        if (rule.contacts > 0 && ++recorded >= rule.contacts) return points;
    }
    return points;
}

// Wears down the working copies, not the enemies' real HP. The loop ends by its condition or a
// break, not a return, because the clean-up after it has to put moved colliders back on the Enemy
// layer.
float BallPhysics::GetShotScore(engine::Vec2 from, engine::Vec2 direction, float distance, int maxBounces,
                                float totalDamage, float damagePerBall, std::vector<HintAimerEnemy>* allEnemies,
                                std::vector<engine::Vec2>* allBounces) {
    if (allBounces) allBounces->clear();
    std::vector<HintAimerEnemy> ownEnemies;
    std::vector<HintAimerEnemy>& enemies = allEnemies ? *allEnemies : ownEnemies;
    float score = 0;
    float carried = totalDamage;
    for (int contact = 0; distance > 0 && contact < kMaxPathContacts; ++contact) {
        const engine::CastHit2D hit = GetContactPoint(from, direction, distance, MASK_AIMER, true, nullptr);
        if (!hit.collider) break;
        if (allBounces) allBounces->push_back(hit.point);
        // The contact that ends the trial is listed in `allBounces` but not scored; with
        // maxBounces 0 that is the first one.
        if (hit.collider->gameObject().Layer() == ZVConst::LAYER_END_ZONE || maxBounces <= 0) break;
        --maxBounces;

        bool passes = false;
        if (hit.collider->gameObject().Layer() != ZVConst::LAYER_ENEMY) {
            score -= 0.1f;
        } else {
            auto copy = std::find_if(enemies.begin(), enemies.end(),
                                     [&](const HintAimerEnemy& e) { return e.collider.Get() == hit.collider; });
            if (copy == enemies.end()) {
                enemies.emplace_back(hit.collider, hit.collider->gameObject().GetComponentInParent<EnemyScript>());
                copy = enemies.end() - 1;
            }
            if (copy->enemyScript && copy->enemyScript->IsImmuneBalls()) {
                score -= 0.1f;
                break;
            }
            const float oldHp = copy->hp;
            copy->hp = std::max(oldHp - carried, 0.0f);
            score += 1;
            if (copy->hp <= 0) {
                // Later queries of this trial pass through the dead enemy.
                hit.collider->gameObject().SetLayer(ZVConst::LAYER_DEFAULT);
                copy->layerModified = true;
                // What the kill took, in whole balls; without a per-ball damage, exactly its HP.
                const float used = damagePerBall > 0 ? std::ceil(oldHp / damagePerBall) * damagePerBall : oldHp;
                // With 100 carried at 10 per ball, an enemy of 25 HP uses 30, and as 60 < 100 the
                // path flies on with 70. One of 55 HP uses 60, and as 120 is not below 100 the
                // path bounces and carries the larger of 40 and 60.
                if (2 * used < carried) {
                    passes = true;
                    carried -= used;
                } else {
                    carried = std::max(carried - used, used);
                }
            }
        }
        if (passes) {
            from = hit.point;
        } else {
            from = hit.point - direction * POSITION_OFFSET;
            direction = Bounce(direction, hit.normal);
        }
        distance -= hit.distance;
        direction = LimitBounceAngle(direction, hit.collider);
    }

    // Copies whose collider has gone leave first, since the loop dereferences it. In the loop the
    // layer goes back before Reset clears the flag that asks for it.
    std::erase_if(enemies, [](const HintAimerEnemy& e) { return !e.collider; });
    for (HintAimerEnemy& e : enemies) {
        if (e.layerModified) e.collider->gameObject().SetLayer(ZVConst::LAYER_ENEMY);
        e.Reset();
    }
    return score;
}
