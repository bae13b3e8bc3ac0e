// Index: the common flight (Fire), the lob, the Bezier flight, the trails with an effect on
// arrival (mana, cooldown, extra balls), the enemy projectile, the fireworks, the throw.

#include "src/battle/skills/passive/SkillProjectiles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/app/GameController.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/presentation/AnimTextGenerator.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/PlayerChargesScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/HeroSource.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVToolGeometry.h"
#include "src/foundation/ZVToolScreen.h"

namespace SkillUtils {
namespace {

constexpr std::string_view kManaTrail = "ParticleSystem/ManaTrail";
constexpr std::string_view kExtraChargesPs = "ParticleSystem/HUD/ExtraChargesPS";
constexpr std::string_view kCooldownTrail = "ParticleSystem/CooldownReductionTrail";
constexpr std::string_view kCooldownFlash = "ParticleSystem/CooldownReductionFlashPS";
constexpr std::string_view kExtraBallTrail = "ParticleSystem/ExtraBallTrail";
constexpr std::string_view kExtraBallFlash = "ParticleSystem/ExtraBallFlashPS";
constexpr std::string_view kFireworkPs = "ParticleSystem/FireworkCluster";
constexpr int kSigns[] = {-1, 1};
// Bounds in seconds of the delay drawn when a request passes a negative one.
constexpr float kMinRandomDelay = 0.2f, kMaxRandomDelay = 0.5f;
// Seconds a landed projectile stays in the scene after the lob and the enemy shot, before it is
// destroyed.
constexpr float kLingerTime = 0.4f;
// Lifetime in seconds given to the one-off bursts at launch and arrival.
constexpr float kBurstTime = 2;

// The random draws for flights, delays and swings below go through this generator, so they take no
// numbers from another stream.
engine::Random& Looks() { return engine::Engine::Current().cosmeticRandom(); }

/// The launch and arrival sounds of the trails, each at a random pitch in [0.75, 1.5].
void PlayProjectileFireSound() { AudioManager::PlayRandomPitchSound(SoundEnum::ProjectileFire); }
void PlayBuffEffectSound() { AudioManager::PlayRandomPitchSound(SoundEnum::BuffEffect); }

// A negative delay asks for a random one; zero is a real value and stays zero, which starts the
// whole volley at once.
float DrawnDelay(float delay) { return delay < 0 ? Looks().Range(kMinRandomDelay, kMaxRandomDelay) : delay; }

void SpawnBurst(const CoreGameController* battle, std::string_view path, engine::Vec3 at) {
    // An empty path or a template that Expect turns down gives no burst, and the caller's flight
    // goes on regardless.
    if (!path.empty() && engine::Templates::Expect(std::string(path)))
        CoreGameUtilities::SpawnParticleSystemInCoreGame(battle, std::string(path), at, kBurstTime);
}

/// A wait handle of `battle` when asked for one, else a no-op, so a step can always call it.
CoreGameController::WaitHandle TakeWait(CoreGameController* battle, bool useWait) {
    // The handle is taken at this call, so callers that call it before their start delay make the
    // battle wait through that delay too.
    if (useWait && battle) return battle->Wait();
    return [] {};
}

/// Runs `step` after `seconds`, at once for none; the step goes with `owner`.
void After(float seconds, const engine::GameObject* owner, std::function<void()> step) {
    // With no delay the step runs inside this call, before After returns, so whatever the step
    // uses must be ready beforehand.
    if (seconds <= 0) return step();
    // With a null owner the step is tied to no object, which the landing steps use; they check
    // their own handle instead.
    ZVTool::ScheduleCallback(seconds, std::move(step), owner);
}

/// Where the curve of Fire turns (FireRequest::swingFromCentre says from where).
float SwingX(const CoreGameController& battle, engine::Vec3 start, engine::Vec3 end, bool fromCentre) {
    // The curve swings to the side opposite the target: end.x = 2 gives -1. A target on the centre
    // line uses the start's side, and when both are at 0 the side is drawn.
    const int side = end.x != 0     ? (end.x > 0 ? -1 : 1)
                     : start.x != 0 ? (start.x > 0 ? -1 : 1)
                                    : kSigns[Looks().Range(0, 2)];
    const StageScript* board = battle.State().CurrentStage.Get();
    // Kept at 1 or more, so that the range drawn below is never empty, even without a board or
    // with a single column.
    const int halfColumns = std::max(board ? board->Columns / 2 : 1, 1);
    // The upper bound is exclusive, so 6 columns give a swing of 1, 2 or 3 units. With side -1 and
    // start.x = 1 the turn lies at 0, -1 or -2.
    const float swing = float(side * Looks().Range(1, halfColumns + 1));
    if (fromCentre) return swing;
    // Bounds without width would clamp every turn to one x, so the swing is left unclamped then.
    if (battle.State().CurrentStageBounds.width <= 0) return start.x + swing;
    const engine::Rect& bounds = battle.State().CurrentStageBounds;
    // Keeps the turning point inside the stage when the start is near an edge.
    return std::clamp(start.x + swing, bounds.x, bounds.x + bounds.width);
}

/// The board's point that the battle camera shows where the HUD camera shows `hudPoint`, at
/// depth `z`; the point itself when either camera is missing (one world for both).
engine::Vec3 HudPointOnBoard(engine::Vec3 hudPoint, float z) {
    const engine::Camera* hudCamera = ZVTool::GetHUDCamera();
    const engine::Camera* board = engine::Camera::Main();
    const engine::Vec3 point = hudCamera && board ? ZVTool::ConvertCameraPosition(hudPoint, *hudCamera, *board) : hudPoint;
    // The depth found by the conversion is dropped, so that the trail stays at the depth its
    // caller chose.
    return {point.x, point.y, z};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The common flight

engine::GameObject* SpawnProjectile(CoreGameController* battle, const std::string& path, engine::Vec3 at, float scaleX,
                                    float scaleY, float autoDestroyTime) {
    // Projectiles hang under the battle's root object; without a battle or its root nothing is
    // spawned, and callers must expect null.
    engine::GameObject* root = battle ? battle->State().CoreGameGO.Get() : nullptr;
    if (!root) return nullptr;
    if (!path.empty() && engine::Templates::Expect(path))
        return CoreGameUtilities::SpawnParticleSystemInCoreGame(battle, path, at, autoDestroyTime, {}, scaleX,
                                                                scaleY, &root->transform());
    // Without a usable template an empty object flies instead, so the tweens still run and the end
    // action still comes. The scales are not applied to it.
    engine::GameObject* bare = engine::GameObject::Create("Projectile", &root->transform());
    bare->transform().SetPosition(at);
    // A lifetime of zero or less leaves the bare object in place until something else destroys it.
    if (autoDestroyTime > 0)
        ZVTool::ScheduleCallback(
            autoDestroyTime, [bare] { engine::Destroy(bare); }, bare);
    return bare;
}

// Landing has two stages: the sprite vanishes at once, while the object itself stays for
// destroyDelay seconds, so other children such as particles can fade out. Null is accepted, for a
// projectile that went in flight.
void LandProjectile(engine::GameObject* projectile, float destroyDelay) {
    if (!projectile) return;
    if (auto* sprite = projectile->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->SetEnabled(false);
    // The object may be destroyed by others during the delay, so the step holds a handle and looks
    // it up again.
    const engine::Handle<engine::GameObject> handle(projectile);
    After(destroyDelay, nullptr, [handle] {
        if (engine::GameObject* landed = handle.Get()) engine::Destroy(landed);
    });
}

// Sends a projectile along a curve made of two tweens: x goes out to the turning point and back to
// the target, y runs straight through. Returns the projectile, or null if none could be spawned,
// in which case the end action does not run.
engine::GameObject* Fire(FireRequest request) {
    const float delay = DrawnDelay(request.delay);
    // The burst comes at the call and does not wait for the shot's own delay. Both it and the
    // projectile take x and y from the start but use ProjectileDepth for z.
    if (!request.firePs.empty()) SpawnBurst(request.battle, request.firePs, {request.start.xy(), ProjectileDepth});
    engine::GameObject* projectile = SpawnProjectile(
        request.battle, request.projectilePs, {request.start.xy(), ProjectileDepth}, request.scaleX, request.scaleY);
    if (!projectile) return nullptr;
    const float turnX = SwingX(*request.battle, request.start, request.end, request.swingFromCentre);
    // Taken only once the projectile exists, and before the delay, so that the battle also waits
    // for shots of the volley that have not left yet.
    auto arrived = std::make_shared<CoreGameController::WaitHandle>(TakeWait(request.battle, request.useWait));
    const engine::Handle<engine::GameObject> handle(projectile);
    // Shots of one volley leave in turn: with a delay of 0.3 s, index 0 leaves at once, index 1
    // after 0.3 s and index 2 after 0.6 s. A negative delay is drawn per call, so the spacing is
    // then uneven.
    After(delay * float(request.index), projectile, [handle, turnX, request = std::move(request), arrived] {
        engine::GameObject* flying = handle.Get();
        if (!flying) return;
        // Each half of the x movement takes half the flight, so x and y end together. With a
        // duration of 1 s, x reaches turnX at 0.5 s and end.x at 1 s.
        const float half = request.duration / 2;
        ZVTool::MoveToX(flying, turnX, half, engine::Ease::OutSine, {}, [handle, half, endX = request.end.x] {
            if (engine::GameObject* turned = handle.Get()) ZVTool::MoveToX(turned, endX, half, engine::Ease::InSine);
        });
        // Arrival hangs on the y tween because it spans the whole flight, while the x movement is
        // split in two.
        ZVTool::MoveToY(flying, request.end.y, request.duration, engine::Ease::InSine, {},
                        [handle, shake = request.shakeAmount, shakeMax = request.shakeMax,
                         endAction = request.endAction, destroyDelay = request.destroyDelay, arrived] {
                            // No shake is asked for with an amount of zero, and a scene without a
                            // main camera script skips it.
                            if (shake > 0)
                                if (MainCameraScript* camera = MainCameraScript::instance())
                                    camera->ApplyCameraShakeTrauma(shake, shakeMax);
                            // The end action runs before the wait is released, so its effect is in
                            // place when the battle moves on.
                            if (endAction) endAction();
                            LandProjectile(handle.Get(), destroyDelay);
                            (*arrived)();
                        });
    });
    return projectile;
}

// Lobs a projectile: x runs straight to the target while y rises to a peak above it and then
// falls. The battle waits for the landing in every case; there is no switch for it as in Fire.
engine::GameObject* FireAtHeroes(FireAtHeroesRequest request) {
    if (!request.firePs.empty()) SpawnBurst(request.battle, request.firePs, request.start);
    engine::GameObject* projectile =
        SpawnProjectile(request.battle, request.projectilePs, request.start, request.scaleX, request.scaleY);
    if (!projectile) return nullptr;
    // A negative duration asks for a random flight time; zero or more is taken as given.
    const float flight = request.duration < 0 ? Looks().Range(0.8f, 1.2f) : request.duration;
    // The peak is measured from the target, not from the start: end.y = -4 and a height of 3.5 put
    // it at y = -0.5.
    const float height = Looks().Range(3.0f, 4.0f);
    auto landed = std::make_shared<CoreGameController::WaitHandle>(TakeWait(request.battle, true));
    const engine::Handle<engine::GameObject> handle(projectile);
    // The random start delay keeps several lobs fired in one frame from moving in step.
    After(Looks().Range(0.0f, 0.5f), projectile, [handle, flight, height, request = std::move(request), landed] {
        engine::GameObject* flying = handle.Get();
        if (!flying) return;
        ZVTool::MoveToX(flying, request.end.x, flight);
        const float half = flight / 2;
        // The rise takes the first half and slows towards the peak; the fall starts from its
        // completion and gathers speed, which gives the look of gravity.
        ZVTool::MoveToY(flying, request.end.y + height, half, engine::Ease::OutCubic, {},
                        [handle, half, endY = request.end.y, endAction = request.endAction, landed] {
                            engine::GameObject* falling = handle.Get();
                            if (!falling) return;
                            ZVTool::MoveToY(falling, endY, half, engine::Ease::InCubic, {},
                                            [handle, endAction, landed] {
                                                // The effect first, then the landing, then the
                                                // release, as in Fire.
                                                if (endAction) endAction();
                                                LandProjectile(handle.Get(), kLingerTime);
                                                (*landed)();
                                            });
                        });
    });
    return projectile;
}

// ---------------------------------------------------------------------------------------
// The Bezier flight

namespace {

// The arguments are taken by value because the routine outlives the call that starts it;
// references would dangle after the first wait.
engine::Routine FireBezierRoutine(engine::Handle<engine::GameObject> handle, float duration,
                                  std::function<void()> onComplete, std::vector<engine::Vec3> points) {
    if (!handle.Get()) co_return;  // gone before it left: no end action, no release
    float elapsed = 0;
    float progress = 0;
    while (progress < 1) {
        // Looked up again in each frame, since the projectile may be destroyed between two frames.
        // The routine then ends without running onComplete.
        engine::GameObject* flying = handle.Get();
        if (!flying) co_return;
        elapsed += engine::Time::Current().DeltaTime();
        // A duration of zero or less counts as complete in the first frame and avoids a division
        // by zero.
        progress = duration > 0 ? elapsed / duration : 1;
        // Progress can pass 1 in the last step: 0.98 s elapsed plus a frame of 0.03 s in a flight
        // of 1 s gives 1.01.
        flying->transform().SetPosition(ZVTool::GetPointAlongBezierCurve(progress, points));
        co_await engine::WaitFrames(1);
    }
    // Puts the projectile exactly on the last point, whatever the last step gave. If it went
    // during the final wait, only this is skipped and onComplete still runs.
    if (engine::GameObject* flown = handle.Get()) flown->transform().SetPosition(points.back());
    onComplete();
}

}  // namespace

// Flies a projectile along a curve through the given control points. `points` is the caller's own
// vector and may be changed here; the routine works on a copy.
engine::GameObject* FireBezier(FireBezierRequest request, std::vector<engine::Vec3>& points) {
    // Checked before anything is spawned or waited for, so a refused call leaves nothing behind.
    // The end action does not run.
    if (points.size() < 3) {
        ZVDebug::LogError("Must use at least 3 bezier points");
        return nullptr;
    }
    const float delay = DrawnDelay(request.delay);
    // Only the first two points move to the projectile depth; the later ones keep their own z, so
    // the flight ends at the depth of its target. The change is visible to the caller.
    if (request.useProjectileDepth) points[0].z = points[1].z = ProjectileDepth;
    if (!request.firePs.empty()) SpawnBurst(request.battle, request.firePs, points.front());
    // The flight does not destroy the projectile on arrival, so autoDestroyTime ends its life. A
    // positive value has to cover the start delay and the flight, since the end action is lost if
    // the projectile goes earlier.
    engine::GameObject* projectile =
        SpawnProjectile(request.battle, request.projectilePs, points.front(), 1, 1, request.autoDestroyTime);
    if (!projectile) return nullptr;
    CoreGameController::WaitHandle released = TakeWait(request.battle, true);
    // Bundles the end action and the release, in that order, into the one call the routine makes
    // at the end.
    std::function<void()> onComplete = [endAction = std::move(request.endAction), released] {
        if (endAction) endAction();
        released();
    };
    // The spine runs the routine: it outlives the battle's routines, as the flight may.
    After(delay * float(request.index), projectile,
          [handle = engine::Handle<engine::GameObject>(projectile), duration = request.duration,
           onComplete = std::move(onComplete), curve = points] {
              if (GameController* spine = GameController::instance())
                  (void)spine->StartRoutine(FireBezierRoutine(handle, duration, onComplete, curve));
          });
    return projectile;
}

// ---------------------------------------------------------------------------------------
// Trails with an effect on arrival

void FireAndGainMana(CoreGameController* battle, engine::Vec3 start, bool useWait, int extraCharges,
                     std::function<void()> endAction, float duration) {
    if (!battle) return;
    // A second handle besides the one Fire takes with the same flag; this one is released at the
    // end of the end action, Fire's after the landing.
    CoreGameController::WaitHandle arrived = TakeWait(battle, useWait);
    PlayProjectileFireSound();
    // The trail flies on the board to where the HUD shows the mana icon; without a charge bar
    // (a battle without its HUD), to the launch point, where the heroes stand.
    const CoreGameHUD* hud = battle->Session() ? battle->Session()->Hud() : nullptr;
    const PlayerChargesScript* bar = hud ? hud->playerChargesScript.Get() : nullptr;
    const engine::Vec3 end = bar ? HudPointOnBoard(bar->GetManaIconPosition(), start.z)
                                 : engine::Vec3{battle->LaunchPos(), start.z};
    // The burst shows at the charges and not at the icon the trail flies to; without a bar both
    // are the launch point.
    const engine::Vec3 burstAt = bar ? HudPointOnBoard(bar->GetChargePosition(), start.z) : end;
    Fire({.battle = battle,
          .start = start,
          .end = end,
          .projectilePs = std::string(kManaTrail),
          .duration = duration,
          .useWait = useWait,
          .endAction =
              [battle = engine::Handle<CoreGameController>(battle), team = battle->State().Player, extraCharges,
               endAction = std::move(endAction), arrived, burstAt] {
                  // The charges are granted on arrival, not at launch, so the count changes when
                  // the trail reaches the bar.
                  PlayBuffEffectSound();
                  SpawnBurst(battle.Get(), kExtraChargesPs, burstAt);
                  // If the team has gone during the flight no charge is given, but the end action
                  // and the release still follow.
                  if (::Player* charged = team.Get()) charged->GainCharge(extraCharges);
                  if (endAction) endAction();
                  arrived();
              },
          .shakeAmount = 0.1f});
}

namespace {

/// The trail of the cooldown and extra-ball variants from `start` to `hero`.
void FireToHero(engine::Vec3 start, HeroScript& hero, std::string_view trail, std::string_view flash, float duration,
                bool useWait, std::function<void(HeroScript*)> onArrival, std::function<void()> endAction) {
    // The hero must belong to a battle for a trail to fly; with a null battle TakeWait gives a
    // no-op and Fire returns null.
    CoreGameController* battle = BattleLink::Of(hero);
    CoreGameController::WaitHandle arrived = TakeWait(battle, useWait);
    const engine::Vec3 from = engine::Vec3{start.xy(), 0} + ZVConst::ParticleSystemZOffset;
    // The target is the hero's position at launch; the trail does not follow a hero that moves
    // meanwhile. Fire reads only x and y of it, so its z matters for the flash.
    const engine::Vec3 to = hero.Position() + ZVConst::ParticleSystemZOffset;
    // `flash` is captured as a view, which holds because the callers pass constants of static
    // storage. A new caller must not pass a temporary string.
    Fire({.battle = battle,
          .start = from,
          .end = to,
          .projectilePs = std::string(trail),
          .duration = duration,
          .useWait = useWait,
          .endAction = [battle = engine::Handle<CoreGameController>(battle), target = engine::Handle<HeroScript>(&hero),
                        flash, to, onArrival = std::move(onArrival), endAction = std::move(endAction), arrived] {
              SpawnBurst(battle.Get(), flash, to);
              // The hero may have gone by now and the handle then gives null, so each onArrival
              // has to check its argument.
              onArrival(target.Get());
              if (endAction) endAction();
              arrived();
          }});
}

}  // namespace

// Sends one trail to the hero and, on arrival, takes `turns` off every active skill it has at that
// moment.
void FireAndReduceCooldowns(engine::Vec3 start, HeroScript* hero, int turns, std::function<void()> endAction,
                            float duration, std::string_view iconName, bool useWait) {
    // A hero without active skills gets no trail, and the end action is not run for it.
    if (!hero || !hero->HasActiveSkills()) return;
    FireToHero(
        start, *hero, kCooldownTrail, kCooldownFlash, duration, useWait,
        [turns, icon = std::string(iconName)](HeroScript* receiver) {
            if (!receiver) return;
            // The loop walks a local copy of the list, so a change to the hero's skills during a
            // reduction cannot upset it.
            const std::vector<ActiveSkill*> skills = receiver->ActiveSkills();
            for (ActiveSkill* skill : skills) skill->ReduceCooldown(turns, icon, false);
        },
        std::move(endAction));
}

// Reduces a single skill; its owner serves only as the target of the trail. Each call logs an
// error and then still does its work.
void FireAndReduceCooldown(engine::Vec3 start, ActiveSkill* skill, int turns, std::function<void()> endAction,
                           float duration, std::string_view iconName, bool useWait) {
    ZVDebug::LogError("Using old cooldown skill");
    if (!skill || !skill->Owner) return;
    FireToHero(
        start, *skill->Owner, kCooldownTrail, kCooldownFlash, duration, useWait,
        [target = engine::Handle<ActiveSkill>(skill), turns, icon = std::string(iconName)](HeroScript*) {
            // The skill has a handle of its own, since it can go while its owner stays.
            if (ActiveSkill* reduced = target.Get()) reduced->ReduceCooldown(turns, icon, false);
        },
        std::move(endAction));
}

// Sends a trail that adds `count` starting balls to the hero through a buff, created or refreshed
// on arrival.
void FireAndIncreaseBallCount(engine::Vec3 start, HeroScript* hero, int count, std::function<void()> endAction,
                              float duration, bool useWait) {
    if (!hero) return;
    // Built once at launch, so the amount is fixed then, and captured by value in the arrival
    // step.
    const engine::Dictionary buff{
        {std::string(BuffEffectScript::BonusTypeKey), ZVTool::GetEnumString(BonusType::StartingBalls)},
        {std::string(BuffEffectScript::AmountKey), engine::Value(count)}};
    FireToHero(
        start, *hero, kExtraBallTrail, kExtraBallFlash, duration, useWait,
        [buff](HeroScript* receiver) {
            if (!receiver) return;
            // A dictionary of its own: folding writes the summed amount into it.
            BuffEffectScript::CreateOrRefreshBuffEffect(receiver, std::make_shared<HeroSource>(receiver),
                                                        std::make_shared<engine::Dictionary>(buff), true);
        },
        std::move(endAction));
}

// ---------------------------------------------------------------------------------------
// The enemy projectile, the fireworks, the throw

void EnemyFireAtHero(engine::Vec3 start, engine::Vec3 end, std::function<void()> endAction, const std::string& firePs,
                     engine::GameObject* projectile, int index, float delay, float travelTimeMultiplier) {
    // Drawn even for index 0, where the product with the index makes it zero.
    const float wait = DrawnDelay(delay);
    // The battle is found through the projectile, so without one the burst is asked for with a
    // null battle.
    if (!firePs.empty()) SpawnBurst(projectile ? BattleLink::Of(*projectile) : nullptr, firePs, start);
    auto landed = std::make_shared<CoreGameController::WaitHandle>(
        TakeWait(projectile ? BattleLink::Of(*projectile) : nullptr, true));
    const engine::Handle<engine::GameObject> handle(projectile);
    After(wait * float(index), projectile,
          [handle, end, endAction = std::move(endAction), travelTimeMultiplier, landed] {
              engine::GameObject* flying = handle.Get();
              // A missing projectile, passed as null or destroyed before its start, releases the
              // battle at once without the end action.
              if (!flying) return (*landed)();
              // The flight begins where the projectile stands when its delay is over; `start`
              // serves only the burst.
              const engine::Vec2 from = flying->transform().Position().xy();
              // Time grows with distance, so near and far shots fly at the same average speed: 3
              // across and 4 down is 5 units, which at a multiplier of 0.1 takes 0.5 s.
              const float flight = (end.xy() - from).Length() * travelTimeMultiplier;
              // Both tweens last equally long, but x gathers speed while y stays even, so the path
              // bends sideways towards its end.
              ZVTool::MoveToX(flying, end.x, flight, engine::Ease::InQuad);
              ZVTool::MoveToY(flying, end.y, flight, engine::Ease::Linear, {}, [handle, endAction, landed] {
                  if (endAction) endAction();
                  (*landed)();
                  const engine::Handle<engine::GameObject> landedHandle = handle;
                  // The battle is already released here; the lingering object holds up nothing. No
                  // owner is given because the handle covers an earlier destruction.
                  After(kLingerTime, nullptr, [landedHandle] {
                      if (engine::GameObject* gone = landedHandle.Get()) engine::Destroy(gone);
                  });
              });
          });
}

void SpawnFireworks(const std::string& text, engine::Vec3 textPosition, engine::Vec3 fireworkPosition) {
    AnimTextGenerator::Generate(text, AnimTextGenerator::TextType::FinalWaveText, textPosition);
    // Only the particles depend on the template; the text and the sound come without it too.
    if (engine::Templates::Expect(std::string(kFireworkPs)))
        ZVTool::SpawnParticleSystem(std::string(kFireworkPs), fireworkPosition, 5, {}, 2, 2);
    PlayProjectileFireSound();
}

// Throws an object from `startPosition` to the place where it already stands, so the caller must
// have put it at its destination first.
void ThrowObject(GridObject* gridObject, engine::Collider2D* collider, engine::Vec3 startPosition,
                 const std::string& landingPs) {
    if (!gridObject) return;
    // The object's own handle: it is released also when the object goes mid-flight, when
    // its tweens stop without a word.
    CoreGameController::WaitHandle landed = gridObject->Wait();
    engine::GameObject* thrown = &gridObject->gameObject();
    const engine::Vec3 landing = thrown->transform().Position();
    // Hidden until the move starts, so that it is not seen at its destination for a moment before
    // the throw.
    thrown->SetActive(false);
    const float flight = Looks().Range(TIME_TO_MOVE - MOVEMENT_RANDOM_OFFSET, TIME_TO_MOVE + MOVEMENT_RANDOM_OFFSET);
    // A depth drawn per throw keeps objects thrown together from lying at exactly the same z; the
    // whole flight stays at this depth.
    const float depth = Looks().Range(POWER_UP_TRANSFORM_Z_OFFSET - POWER_UP_Z_TRANSFORM_RANDOM_OFFSET,
                                      POWER_UP_TRANSFORM_Z_OFFSET + POWER_UP_Z_TRANSFORM_RANDOM_OFFSET);
    const engine::Handle<engine::GameObject> handle(thrown);
    const engine::Handle<engine::Collider2D> box(collider);
    ZVTool::Move(
        thrown, {startPosition.x, startPosition.y + POWER_UP_Y_OFFSET, depth}, {landing.xy(), depth}, flight,
        engine::Ease::Linear,
        [handle, box] {
            if (engine::GameObject* flying = handle.Get()) flying->SetActive(true);
            // The collider is off during the flight, so nothing can hit the object before it
            // lands. A null collider is accepted and skipped.
            if (engine::Collider2D* off = box.Get()) off->SetEnabled(false);
        },
        [handle, box, landing, landingPs, landed] {
            if (engine::GameObject* down = handle.Get()) {
                // Restores the full landing position, since the move ended at the flight's depth
                // and not at the object's own z.
                down->transform().SetPosition(landing);
                if (engine::Collider2D* on = box.Get()) on->SetEnabled(true);
                SpawnBurst(BattleLink::Of(*down), landingPs, landing + ZVConst::ParticleSystemZOffset);
            }
            // Outside the check above, so the release also comes when the object is gone by the
            // time this runs.
            landed();
        });
    const float half = flight / 2;
    // The scale runs beside the move: it swells from a tenth in the first half of the flight and
    // shrinks in the second, which suggests an arc towards the viewer.
    ZVTool::Scale(thrown, engine::Vec3{0.1f, 0.1f, 0.1f}, engine::Vec3{SCALE_AMOUNT, SCALE_AMOUNT, SCALE_AMOUNT}, half,
                  engine::Ease::OutQuad, {}, [handle, half] {
                      engine::GameObject* swollen = handle.Get();
                      if (!swollen) return;
                      // From 1.5 times the scale reached, as the throw always did.
                      const engine::Vec3 from = swollen->transform().LocalScale() * SCALE_AMOUNT;
                      // With a SCALE_AMOUNT of 1.5 the object grows from 0.1 to 1.5, goes on from
                      // 1.5 x 1.5 = 2.25 and shrinks to 1 as it lands.
                      ZVTool::Scale(swollen, from, {1, 1, 1}, half, engine::Ease::InQuad);
                  });
}

}  // namespace SkillUtils
