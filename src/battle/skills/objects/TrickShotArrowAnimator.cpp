/*
 * Flies an arrow sprite along a chain of Bezier curves, one per enemy, with a crosshair, bursts
 * and camera shakes timed to it. TrickShot builds the chain in bezPathPairs and starts the Fly
 * routine, which moves the arrow each frame and, at each new curve, prunes dead enemies, sets off
 * a burst and moves the crosshair. Finish then hides the arrow and puts it back at the start for
 * the next shot. Fly reads bezPathPairs afresh after its waits, because TrickShot can replace the
 * plan while the routine is suspended.
 */
#include "src/battle/skills/objects/TrickShotArrowAnimator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVToolGeometry.h"

namespace {

constexpr engine::Vec2 kArrowSize{0.4f, 0.88f};
constexpr engine::Vec2 kCrosshairSize{1.1f, 1.1f};
constexpr int kArrowOrder = 26, kCrosshairOrder = 25;
constexpr engine::Color kArrowTint{1, 0.86f, 0.9f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kInvisible{0, 0, 0, 0};
/// Where the arrow waits between shots: a little below the first curve's start.
constexpr engine::Vec3 kRestDrop{0, -0.1f, 0};
// Added to the rest point as the flight's first previous position. The first step then runs
// straight up from 0.11 below the curve's start, which gives a heading of 0 degrees.
constexpr engine::Vec3 kPreviousDrop{0, -0.01f, 0};
/// A step shorter than this keeps the arrow's heading.
constexpr float kMinTurnStep = 0.0001f;
/// Seconds a burst is kept after it was made; its particles have run out by then.
constexpr float kBurstLife = 2;
constexpr BurstLook kHit{"Sparkle", {1, 0.85f, 0.9f, 1}, {0.95f, 0.45f, 0.6f, 0}, 1.8f, 0.22f, 0.45f, 14};
constexpr BurstLook kLastHit{"Blast", {1, 0.9f, 0.95f, 1}, {0.95f, 0.35f, 0.55f, 0}, 2.6f, 0.4f, 0.7f, 26};
constexpr BurstLook kTrail{"Trail", {1, 0.8f, 0.88f, 0.9f}, {0.9f, 0.4f, 0.6f, 0}, 0.25f, 0.18f, 0.3f, 10};
/// The arrow bends out to the right of each enemy and back: consecutive curves join smoothly.
constexpr std::array<engine::Vec3, 2> kHandleOffsets{engine::Vec3{1.4f, 1.2f, 0}, engine::Vec3{-1.4f, 1.2f, 0}};

// The trail particles hang under the arrow sprite, so they travel with it and Start finds them
// among its children. The arrow is hidden by its colour, not by deactivating it; TrickShot shows
// it by setting white.
engine::GameObject* BuildAnimator(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TrickShotArrowAnimator", parent);
    auto* animator = root->AddComponent<TrickShotArrowAnimator>();
    engine::SpriteRenderer* arrow =
        viewparts::SpritePart(root->transform(), "SkillEffects", "pointBlankArrow", kArrowSize, kArrowOrder);
    arrow->color = kInvisible;
    BuildSteadyParticles(kTrail, &arrow->transform());
    animator->projectile = arrow;
    engine::SpriteRenderer* crosshair =
        viewparts::SpritePart(root->transform(), "Aimer", "outerCrosshair", kCrosshairSize, kCrosshairOrder);
    crosshair->color = kArrowTint;
    animator->crosshair = crosshair;
    animator->handleOffsetVectors.assign(kHandleOffsets.begin(), kHandleOffsets.end());
    return root;
}

/// The signed angle in degrees about the view axis from up to `direction`.
float AngleFromUp(engine::Vec3 direction) {
    // Negating x makes left turns positive: up gives 0, left (-1, 0) gives 90 and right (1, 0)
    // gives -90.
    return std::atan2(-direction.x, direction.y) * 180 / std::numbers::pi_v<float>;
}

}  // namespace

// The two burst paths registered here are the defaults of hitPS and lastHitPS, which Burst spawns
// by path.
void TrickShotArrowAnimator::RegisterTemplates() {
    engine::Templates::Register(TemplatePath, BuildAnimator);
    RegisterBurstTemplate(HitTemplatePath, kHit);
    RegisterBurstTemplate(LastHitTemplatePath, kLastHit);
}

void TrickShotArrowAnimator::Start() {
    // Emptied first so that a second run can't list a trail twice.
    trailRenderers.clear();
    if (engine::SpriteRenderer* arrow = projectile.Get())
        for (engine::ParticleSystem* trail : arrow->gameObject().GetComponentsInChildren<engine::ParticleSystem>())
            trailRenderers.emplace_back(trail);
    if (engine::SpriteRenderer* mark = crosshair.Get()) mark->color = ZVConst::COLOUR_CLEAR_WHITE;
}

// Null enemies get no curve, so a curve's index can lag behind the index in `enemies`. The handle
// offsets go by curve index, which keeps them alternating across such gaps. If no enemy is left,
// no routine starts.
void TrickShotArrowAnimator::TrickShot(engine::Vec3 heroPos, const std::vector<EnemyScript*>& enemies) {
    if (engine::SpriteRenderer* arrow = projectile.Get()) arrow->color = kWhite;
    bezPathPairs.clear();
    if (handleOffsetVectors.empty()) {
        ZVDebug::LogError("No offset handles set", this);
        return;
    }
    const auto at = [](const EnemyScript* enemy) { return enemy->Position() - TowardCamera; };
    // The modulo needs a list that is not empty, which the check above ensures.
    const auto offset = [this](size_t k) { return handleOffsetVectors[k % handleOffsetVectors.size()]; };
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (!enemies[i]) continue;
        BezPath path;
        if (bezPathPairs.empty()) {
            path.start = heroPos;
            path.startHandle = heroPos + FirstHandleLift;
        } else {
            // The start handle adds the same offset that the curve before subtracted from its end,
            // so the two handles lie opposite each other about the enemy and the path has no kink
            // there. With the built-in offsets, a first enemy at (0, 5) gives an end handle at
            // (-1.4, 3.8) and a next start handle at (1.4, 6.2).
            const EnemyScript* before = bezPathPairs.back().Enemy();
            path.start = before ? at(before) : bezPathPairs.back().Path().end;
            path.startHandle = path.start + offset(bezPathPairs.size() - 1);
        }
        path.end = at(enemies[i]);
        path.endHandle = path.end - offset(bezPathPairs.size());
        bezPathPairs.emplace_back(engine::Handle<EnemyScript>(enemies[i]), path);
    }
    if (bezPathPairs.empty()) return;
    StartRoutine(Fly(this));
}

void TrickShotArrowAnimator::MergeBezPaths(int index) {
    if (index < 0 || index + 1 >= int(bezPathPairs.size())) return;
    const BezPath& from = bezPathPairs[size_t(index)].Path();
    // A copy, because Path() is read-only; the pair is rebuilt whole below with its own enemy, end
    // and end handle kept.
    BezPath next = bezPathPairs[size_t(index) + 1].Path();
    next.start = from.start;
    next.startHandle = from.startHandle;
    bezPathPairs[size_t(index) + 1] = BezPathPair(engine::Handle<EnemyScript>(bezPathPairs[size_t(index) + 1].Enemy()), next);
}

// Works in two passes. Going up passes the start along a run of dead enemies; going down then
// erases, so the indices still to be visited stay valid. With enemies A, B, C, D and B and C dead,
// C's curve takes B's start, D's curve takes it from C, and what remains is A, then D reached from
// A.
void TrickShotArrowAnimator::RemoveDeadEnemies(int currentIndex) {
    // The first curve stays even if its enemy is dead, so a plan with curves never becomes empty
    // here and Finish has a curve to end on.
    const int first = std::max(currentIndex, 1);
    const auto dead = [](const BezPathPair& pair) {
        const EnemyScript* enemy = pair.Enemy();
        return !enemy || enemy->IsDead;
    };
    for (int j = first; j < int(bezPathPairs.size()); ++j)
        if (dead(bezPathPairs[size_t(j)])) MergeBezPaths(j);
    for (int j = int(bezPathPairs.size()) - 1; j >= first; --j)
        if (dead(bezPathPairs[size_t(j)])) bezPathPairs.erase(bezPathPairs.begin() + j);
}

engine::Routine TrickShotArrowAnimator::Fly(TrickShotArrowAnimator* self) {
    if (self->pathTravelTime <= 0) {
        ZVDebug::LogError("The trick shot's arrow needs a travel time above 0; it flies 1 s per enemy", self);
        self->pathTravelTime = 1;
    }
    float total = self->pathTravelTime * float(self->bezPathPairs.size());
    engine::GameObject* arrow = self->projectile ? &self->projectile->gameObject() : nullptr;
    // Held by value, since the plan may be replaced during the waits below.
    const engine::Vec3 rest = self->bezPathPairs.front().Path().start + kRestDrop;
    if (arrow) arrow->transform().SetPosition(rest);
    engine::Vec3 previous = rest + kPreviousDrop;
    float shake = StartShake, elapsed = 0, angle = 0;
    int previousIndex = -1;
    while (elapsed < total) {
        // A later shot replaces the plan under this flight; one without curves ends it.
        if (self->bezPathPairs.empty()) break;
        const float curves = float(self->bezPathPairs.size());
        // The whole travel times elapsed give the curve: at 0.3 s per curve, 0.7 s gives 2.33, so
        // curve 2, and t below is 0.1 / 0.3, about 0.33. The clamp keeps the index inside a plan
        // that has become shorter.
        int k = int(std::floor(std::min(std::max(elapsed / self->pathTravelTime, 0.0f), curves - 1)));
        if (k != previousIndex) {
            // The plan can change during this frame, so the pruning and the size check must follow
            // the wait. The flight's elapsed time does not advance for it.
            co_await engine::WaitFrames(1);
            self->RemoveDeadEnemies(k);
            // Nothing is left at k when the enemies from k on are all dead. With three curves and
            // the third enemy dead at k = 2, two curves remain and the flight ends at the second
            // enemy.
            if (k >= int(self->bezPathPairs.size())) break;
            total = self->pathTravelTime * float(self->bezPathPairs.size());
            self->Burst(self->hitPS, self->bezPathPairs[size_t(k)].Path().start, angle);
            self->ShowCrosshairAt(self->bezPathPairs[size_t(k)].Path().end - TowardCamera);
            // The first curve starts at the hero, so it gets a burst but no shake. The later
            // shakes run 0.4, 0.5, 0.6 and so on up to 1.
            if (previousIndex != -1) {
                MainCameraScript::ShakeMain(shake, 1);
                shake = std::min(shake + ShakeStep, 1.0f);
            }
        }
        previousIndex = k;
        // Taken after the pruning and used up before the next wait: a reference held across a
        // co_await could dangle once TrickShot clears the plan.
        const BezPath& path = self->bezPathPairs[size_t(k)].Path();
        const float t = std::fmod(elapsed, self->pathTravelTime) / self->pathTravelTime;
        const std::array<engine::Vec3, 4> points{path.start, path.startHandle, path.endHandle, path.end};
        const engine::Vec3 q = ZVTool::GetPointAlongBezierCurve(t, points);
        if (arrow) {
            const engine::Vec3 now = arrow->transform().Position();
            // Only x and y follow the curve; the arrow keeps the z it got at the rest position.
            arrow->transform().SetPosition({q.x, q.y, now.z});
            // The arrow's art points up: it turns to face its travel.
            if (std::hypot(q.x - previous.x, q.y - previous.y) > kMinTurnStep) angle = AngleFromUp(q - previous);
            arrow->transform().SetRotation(angle);
        }
        previous = q;
        elapsed += engine::Time::Current().DeltaTime();
        co_await engine::WaitFrames(1);
    }
    self->Finish(angle);
}

// Also reached when the loop in Fly breaks early. The last curve in the plan is then the last one
// kept, and the final burst goes to its end.
void TrickShotArrowAnimator::Finish(float angle) {
    if (bezPathPairs.empty()) return;
    if (engine::SpriteRenderer* arrow = projectile.Get()) {
        engine::GameObject& shown = arrow->gameObject();
        // The arrow is inactive while it jumps back to the start and its trails are emptied, so no
        // streak is drawn from the last enemy to the hero. It is active again afterwards, but
        // invisible until the next shot.
        shown.SetActive(false);
        shown.transform().SetPosition(bezPathPairs.front().Path().start + kRestDrop);
        for (const engine::Handle<engine::ParticleSystem>& trail : trailRenderers)
            if (engine::ParticleSystem* each = trail.Get()) each->Clear();
        arrow->color = kInvisible;
        shown.SetActive(true);
    }
    Burst(lastHitPS, bezPathPairs.back().Path().end, angle);
    if (engine::SpriteRenderer* mark = crosshair.Get()) {
        ZVTool::StopFade(&mark->gameObject());  // the last approach's fade must not bring it back
        mark->color = ZVConst::COLOUR_CLEAR_WHITE;
    }
    MainCameraScript::ShakeMain(1, 1);
}

void TrickShotArrowAnimator::Burst(std::string_view path, engine::Vec3 at, float angle) {
    engine::GameObject* burst = CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(path),
                                                                                 at, kBurstLife);
    // Turned to the arrow's latest heading, so the burst points along the flight.
    if (burst) burst->transform().SetRotation(angle);
}

void TrickShotArrowAnimator::ShowCrosshairAt(engine::Vec3 at) {
    engine::SpriteRenderer* mark = crosshair.Get();
    if (!mark) return;
    engine::GameObject* object = &mark->gameObject();
    object->transform().SetPosition(at);
    // By default a curve lasts 0.3 s but the fade and the punch last 0.5 s, so those of the
    // previous enemy may still be running. They are stopped before the new ones start on the same
    // object.
    ZVTool::StopAnimation(object);
    ZVTool::Fade(object, kWhite, transparentColor, CrosshairTime);
    ZVTool::Scale(object, {1, 1, 1}, {2, 2, 2}, CrosshairTime, engine::Ease::Punch);
}
