/*
 * Carries one ball from set-up to its end, while BallPhysics does the moving. Init copies the
 * hero's launch values, Launch places the ball, and CompleteLaunch, at once or after a
 * collision-free stretch, reads the combat stats and fixes the final direction. From then on each
 * contact comes in through ProcessCollision, whose result tells the mover whether to bounce.
 * Contacts can end the ball, and those endings run through Remove, which sets IsDestroyed first so
 * that a second ending in the same contact does nothing.
 */
#include "src/battle/heroes/BallScript.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/GameController.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/WallScript.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// How far inside an enemy's box edge a contact still counts as on that side.
constexpr float kSideTolerance = 0.1f;

// Precondition: the ball belongs to a battle; the assertion is the only check before the
// dereference.
CoreGameController& Controller(const BallScript& ball) {
    CoreGameController* controller = BattleLink::Of(ball);
    assert(controller && "a ball outside a battle");
    return *controller;
}

/// A contact with a power-up's collider: the power-up it belongs to is triggered.
void TriggerPowerUp(engine::GameObject& powerUp, HeroScript* hero, BallScript* ball) {
    // The script is looked for up the parents, so the collider may sit on a child of the power-up;
    // without a script the contact does nothing.
    if (PowerUpScript* touched = powerUp.GetComponentInParent<PowerUpScript>()) touched->Trigger(hero, ball);
}

}  // namespace

// Runs each corner or point through the transform and keeps the extremes, so a turned shape gets
// the upright rectangle around it: a 2 by 2 box turned 45 degrees comes out about 2.83 wide and
// high.
engine::Rect BallScript::ColliderWorldBounds(const engine::Collider2D& collider) {
    const engine::Transform& t = collider.transform();
    engine::Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The bounds start inside out so that the first point sets both. If no point is included they
    // stay that way, which the test at the end reads as a collider without a shape.
    engine::Vec2 high = -low;
    auto include = [&](engine::Vec2 local) {
        const engine::Vec2 p = t.TransformPoint({local + collider.Offset(), 0}).xy();
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    };
    if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(&collider)) {
        const engine::Vec2 half = box->Size() / 2;
        for (const engine::Vec2 corner : {engine::Vec2{-half.x, -half.y}, engine::Vec2{half.x, -half.y},
                                          engine::Vec2{half.x, half.y}, engine::Vec2{-half.x, half.y}})
            include(corner);
    } else if (const auto* polygon = dynamic_cast<const engine::PolygonCollider2D*>(&collider)) {
        for (const engine::Vec2 point : polygon->Points()) include(point);
    } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&collider)) {
        const engine::Vec3 scale = t.LossyScale();
        // The larger axis scale is taken, so an unevenly scaled circle is bounded by its longest
        // reach.
        const float r = circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        const engine::Vec2 c = t.TransformPoint({collider.Offset(), 0}).xy();
        low = c - engine::Vec2{r, r};
        high = c + engine::Vec2{r, r};
    }
    if (low.x > high.x) return {t.Position().x, t.Position().y, 0, 0};  // no shape
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

::Side BallScript::ContactSide(const engine::CastHit2D& hit, float tolerance) {
    const engine::Rect b = ColliderWorldBounds(*hit.collider);
    const float bottom = b.y, top = b.y + b.height, left = b.x, right = b.x + b.width;
    // A point slightly outside is pulled onto the edge: with a top at 1, a contact at y 1.02
    // becomes 1 and gives Top.
    const engine::Vec2 p{std::clamp(hit.point.x, left, right), std::clamp(hit.point.y, bottom, top)};
    if (engine::Approximately(p.y, bottom)) return ::Side::Bottom;
    if (engine::Approximately(p.y, top)) return ::Side::Top;
    if (engine::Approximately(p.x, left)) return ::Side::Left;
    if (engine::Approximately(p.x, right)) return ::Side::Right;
    // The order outranks closeness here. In a unit box at the origin with tolerance 0.1, the point
    // (0.05, 0.93) gives Top, although the left edge is nearer.
    if (p.y <= bottom + tolerance) return ::Side::Bottom;
    if (p.y >= top - tolerance) return ::Side::Top;
    if (p.x <= left + tolerance) return ::Side::Left;
    if (p.x >= right - tolerance) return ::Side::Right;
    const std::pair<float, ::Side> edges[] = {{std::fabs(p.y - bottom), ::Side::Bottom},
                                              {std::fabs(p.y - top), ::Side::Top},
                                              {std::fabs(p.x - left), ::Side::Left},
                                              {std::fabs(p.x - right), ::Side::Right}};
    float nearest = std::numeric_limits<float>::max();
    ::Side side = ::Side::Hypotenuse;
    for (const auto& [distance, edge] : edges)
        if (distance < nearest) {
            // The strict comparison keeps the earlier edge on a tie, in the order bottom, top,
            // left, right.
            nearest = distance;
            side = edge;
        }
    return side;
}

// ---- class-wide ---------------------------------------------------------------------------------

std::string BallScript::TemplatePathFor(std::string_view heroId) {
    std::string path = std::string(HeroTemplateFolder) + std::string(heroId);
    // A hero without a template of its own gets the default one, so the path returned need not
    // contain the hero's id.
    return engine::Templates::Contains(path) ? path : std::string(DefaultTemplatePath);
}

float BallScript::Radius() { return ServerVarsModel::BallRadius; }

// ---- set-up and launch ----------------------------------------------------------------------

void BallScript::Awake() {
    // The View and Trail children and the sprites inside View are optional, and later code tests
    // for them. The mover is not: it is used without a check.
    engine::Transform& t = transform();
    if (engine::Transform* found = t.Find("View")) view_ = &found->gameObject();
    if (engine::Transform* found = t.Find("Trail")) trailContainer_ = &found->gameObject();
    if (view_) {
        if (engine::Transform* core = view_->transform().Find("Core"))
            ballCoreSprite = core->gameObject().GetComponent<engine::SpriteRenderer>();
        if (engine::Transform* glow = view_->transform().Find("Glow"))
            ballFadeSprite = glow->gameObject().GetComponent<engine::SpriteRenderer>();
        // The ball stays hidden until CompleteLaunch shows it, so nothing is seen during the delay
        // before the launch point.
        view_->SetActive(false);
    }
    physics_ = gameObject().GetComponent<BallPhysics>();
    assert(physics_ && "a ball template needs its BallPhysics");
}

// Takes only the launch values; damage, crit and durability are read in CompleteLaunch, so changes
// to the hero in between still count.
void BallScript::Init(HeroScript* owner) {
    owner_ = engine::Handle<HeroScript>(owner);
    assert(owner && "a ball needs its hero");
    LaunchSpeed = owner->LaunchSpeed();
    LaunchDelay = owner->LaunchDelay();
    LaunchWidth = owner->LaunchWidth();
    if (ballFadeSprite) ballFadeSpriteColor = ballFadeSprite->color;
    transform().SetLocalScale({1, 1, 1});
    DestroyedByDurability = false;
}

HeroScript* BallScript::Owner() const { return owner_.Get(); }

engine::Vec2 BallScript::Velocity() const { return physics_->Velocity(); }

void BallScript::SetLaunchWidthOffset(engine::Vec2 launchVector) {
    // Without a width no random number is drawn and the earlier offsets stay as they were.
    if (LaunchWidth <= 0) return;
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    const float r1 = random.Range(-LaunchWidth, LaunchWidth);
    const float r2 = random.Range(-LaunchWidth, LaunchWidth);
    LaunchWidthOffsetRand = {r1, r2};
    // For a launch straight up, (0, 1), with r1 = 0.3, the offset is (0.3, 0): purely sideways.
    // The raw draws are kept too, as ApplyDispersion needs the sign of the first.
    LaunchWidthOffset = {launchVector.y * r1, launchVector.x * r2};
}

// Position and velocity go in before CompleteLaunch can run, because it turns and limits the
// velocity it finds on the mover.
void BallScript::Launch(engine::Vec2 launchPosition, engine::Vec2 velocity, float distanceToDisableCollision,
                        bool allowNegative) {
    physics_->PlaceAt(launchPosition);
    physics_->SetVelocity(velocity);
    if (distanceToDisableCollision <= 0) {
        CompleteLaunch(allowNegative);
        return;
    }
    // The callback holds a bare `this`; the mover that stores it is a component of the same game
    // object.
    physics_->DisableCollisionByDistance(distanceToDisableCollision,
                                         [this, allowNegative] { CompleteLaunch(allowNegative); });
}

void BallScript::CompleteLaunch(bool allowNegative) {
    HasLaunched = true;
    HeroScript* owner = Owner();
    if (owner) {
        damage = owner->BallDamage();
        CritChance = owner->CritChance();
        CritRate = owner->CritRate();
    }
    const int durabilityOverride = Controller(*this).State().BallDurabilityOverride;
    // An override of 1 or more wins; 0 or less means the hero's own durability. A ball with
    // neither gets 0, which HitWall treats as worn out.
    BallDurability = float(durabilityOverride >= 1 ? durabilityOverride : (owner ? owner->Durability() : 0));
    // A skipped launch still announces the shot, before the ball is removed, but makes no sound
    // and never shows the view.
    if (SkipLaunch) {
        BallShotDelegate.Invoke(this);
        Remove();
        return;
    }
    PlayFireSound();
    if (view_) view_->SetActive(true);
    if (owner && owner->AimerDispersion() > 0) ApplyDispersion(owner->AimerDispersion());
    // The limit comes after the dispersion, so a random turn cannot leave the launch too flat, and
    // before the delegate, so listeners see the final velocity.
    physics_->SetVelocity(BallPhysics::LimitLaunchAngle(physics_->Velocity(), allowNegative));
    BallShotDelegate.Invoke(this);
}

// A ball set off to one side turns only one way. With dispersion 5, a first draw of 0.2 gives an
// angle from -5 to 0, one of -0.2 gives 0 to 5, and 0 leaves the whole range.
void BallScript::ApplyDispersion(float dispersion) {
    float low = -dispersion, high = dispersion;
    if (LaunchWidthOffsetRand.x > 0) high = 0;
    if (LaunchWidthOffsetRand.x < 0) low = 0;
    const float angle = engine::Engine::Current().gameplayRandom().Range(low, high);
    physics_->SetVelocity(engine::Vec2::Rotate(physics_->Velocity(), angle));
}

// ---- contacts -----------------------------------------------------------------------------------

bool BallScript::ProcessCollision(const engine::CastHit2D& hit, bool isExtraHit) {
    assert(hit.collider && "a contact without a collider");
    engine::GameObject& touched = hit.collider->gameObject();
    const int layer = touched.Layer();
    if (layer == ZVConst::LAYER_WALL) return HitWall(hit);
    // Any contact other than a wall ends the run of wall hits, even a power-up or an enemy the
    // ball passes through.
    consecutiveWallHitCount = 0;
    if (layer == ZVConst::LAYER_ENEMY) return HitEnemy(hit, isExtraHit);
    if (layer == ZVConst::LAYER_INTANGIBLE_ENEMY) {
        if (engine::Transform* parent = touched.transform().Parent())
            if (GridObject* passed = parent->gameObject().GetComponent<GridObject>()) passed->OnBallPassThrough();
        return false;
    }
    if (layer == ZVConst::LAYER_END_ZONE) {
        // Set before the ball ends, so whoever hears of its destruction can tell a return from
        // other endings. OnBallExpired is not fired on this path.
        HasReturned = true;
        DestroyWithPS();
        return true;
    }
    if (layer == ZVConst::LAYER_POWER_UP) {
        TriggerPowerUp(touched, Owner(), this);
        return false;
    }
    // A contact on any other layer is a plain bounce: no counts, no events.
    return true;
}

bool BallScript::HitWall(const engine::CastHit2D& hit) {
    WallScript* wall = hit.collider->gameObject().GetComponent<WallScript>();
    // A wall without a script simply bounces, and the wall delegate then receives null. A script
    // may refuse the bounce, in which case nothing is counted or announced.
    const bool bounced = !wall || wall->OnBallEnter(hit, this);
    if (bounced) {
        ++BounceCount;
        ++consecutiveWallHitCount;
        CoreGameController::FireEvent(Controller(*this).Events().OnBallCollided, this);
        BallCollidedDelegate.Invoke(this);
        BallCollidedWallDelegate.Invoke(this, wall);
    }
    // Checked after the listeners have run, so a skill that sets the flag during this contact ends
    // the ball at once.
    ExpireIf(DestroyedBySkill);
    // A wall may have worn the ball down in OnBallEnter; this holds whatever UseBallDurability says.
    if (!IsDestroyed && BallDurability <= 0) {
        DestroyedByDurability = true;
        ExpireIf(true);
    }
    return bounced;
}

bool BallScript::HitEnemy(const engine::CastHit2D& hit, bool isExtraHit) {
    // Counted even when the ball pierces, so BounceCount includes enemies it flew through.
    ++BounceCount;
    ++HitCount;
    engine::Transform* parent = hit.collider->gameObject().transform().Parent();
    EnemyScript* enemy = parent ? parent->gameObject().GetComponent<EnemyScript>() : nullptr;
    BallHitInfo hitInfo(this, hit, enemy, 1, true, isExtraHit);
    hitInfo.Side = ContactSide(hit, kSideTolerance);
    // The order is fixed: the enemy's pre-step, the general events, the enemy events, and only
    // then the enemy's own handling of the hit. Listeners therefore run before ProcessCollision
    // does.
    if (enemy) enemy->ProcessPreCollision(hitInfo);
    CoreGameController::FireEvent(Controller(*this).Events().OnBallCollided, this);
    BallCollidedDelegate.Invoke(this);
    if (enemy) {
        CoreGameController::FireEvent(Controller(*this).Events().OnBallCollidedEnemy, hitInfo);
        BallCollidedEnemyDelegate.Invoke(hitInfo);
        enemy->ProcessCollision(hitInfo);
    }
    ExpireIf(DestroyedBySkill);
    // Only an enemy wears the ball; an enemy-layer collider without one costs nothing.
    if (enemy && !IsDestroyed) {
        // Comes after the skill check, so a ball already ended by a skill is not also marked as
        // worn out. A bounce and a pierce each have their own cost.
        ProcessDurabilityLoss(ReflectEnemies ? enemy->DurabilityLoss() : enemy->DurabilityLossPiercing());
        if (ServerVarsModel::UseBallDurability && BallDurability <= 0) {
            DestroyedByDurability = true;
            ExpireIf(true);
        }
    }
    return ReflectEnemies;
}

// The event follows the removal, so listeners receive a ball already marked IsDestroyed, and the
// IsDestroyed test lets it fire once at most. The ball must stay usable after engine::Destroy
// until they have run.
void BallScript::ExpireIf(bool expires) {
    if (!expires || IsDestroyed) return;
    DestroyWithPS();
    CoreGameController::FireEvent(Controller(*this).Events().OnBallExpired, this);
}

// ---- ending -------------------------------------------------------------------------------------

void BallScript::DestroyWithPS() {
    // Without this test a second ending would play the effect again, since Remove's own guard
    // comes too late for that.
    if (IsDestroyed) return;
    physics_->Touch();  // the effect plays where the ball is now
    PlayDestroyEffect();
    Remove();
}

void BallScript::Remove() {
    if (IsDestroyed) return;
    physics_->Touch();  // the ball ends where it is now, not where the frame last wrote it
    IsDestroyed = true;
    engine::Destroy(gameObject());
}

void BallScript::OnDestroy() {
    // Set here as well, for a ball destroyed by some route other than Remove. While the game
    // quits, the delegate stays silent.
    IsDestroyed = true;
    if (!GameController::isGameQuitting()) BallDestroyedDelegate.Invoke(this);
}

// ---- damage and effects -------------------------------------------------------------------------

float BallScript::GetBonusDamage() const {
    // A DamageMult of 2 with a DamageMultAdd of 0.5 gives 2 * 1.5 = 3.
    return allBonuses.GetBonus(BonusType::DamageMult) * (1 + allBonuses.GetBonus(BonusType::DamageMultAdd));
}

// Falls back to the ball itself when the template has no View, so callers always get a transform.
engine::Transform& BallScript::ViewParent() { return view_ ? view_->transform() : transform(); }

Effect* BallScript::AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source, int duration,
                      const engine::Dictionary& parameters) {
    return AttachEffect(effect, typeName, std::move(source), duration, parameters);
}

void BallScript::RemoveEffect(Effect* effect, bool removeUncleansable) { DetachEffect(effect, removeUncleansable); }
