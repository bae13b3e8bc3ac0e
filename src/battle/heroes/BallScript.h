#pragma once
// One ball of one shot. The battle controller instantiates it from its hero's ball template,
// Init's it with the hero and launches it; BallPhysics on the same object moves it and hands
// every contact to ProcessCollision, which decides by the touched collider's layer whether
// the ball bounces, passes, damages an enemy, collects a power-up, returns or expires.
//
// Damage, crit chance, crit rate and durability are read from the owner when the ball passes
// its launch point, not when it is created, so a buff cast during the launch spacing counts.
//
// A ball ends once: DestroyWithPS (or Remove) marks it destroyed at once, so it takes no
// further step in this frame, and its object goes at the frame's end, when
// BallDestroyedDelegate is raised (the controller's ball-destroyed rule).
//
// Implementation: BallScript.cpp (launch, contacts, destruction, effects), BallScriptView.cpp
// (looks, sounds and the ball template).

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/model/Bonuses.h"

class BallHitInfo;
class BallPhysics;
enum class Side : int;
class HeroScript;
class WallScript;

class BallScript : public engine::Component, public IEffectable {
public:
    /// The ball template every hero uses unless one is registered for its hero id.
    static constexpr std::string_view DefaultTemplatePath = "Prefabs/CoreGame/Balls/Ball";
    /// A hero's own ball template: this folder plus the hero id.
    static constexpr std::string_view HeroTemplateFolder = "Prefabs/CoreGame/Balls/";
    static constexpr std::string_view SpriteCollection = "Balls";
    static constexpr std::string_view CoreSprite = "iconBallMeleeNEUTRAL_CORE";
    static constexpr std::string_view GlowSprite = "iconBallMeleeNEUTRAL_GLOW";
    static constexpr std::string_view PierceCoreSprite = "iconBallMeleeNEUTRAL_CORE_Pierce";
    static constexpr std::string_view PierceGlowSprite = "iconBallMeleeNEUTRAL_GLOW_Pierce";

    /// The template of `heroId`'s balls: its own when registered, else the default. O(log n).
    static std::string TemplatePathFor(std::string_view heroId);

    /// The ball radius of every ball: ServerVarsModel::BallRadius as it is now, so a change of
    /// the tunables (a restart, a server's values) reaches the next battle.
    static float Radius();

    // ---- per-ball events ----
    engine::Event<BallHitInfo&> BallCollidedEnemyDelegate;
    engine::Event<BallScript*> BallCollidedDelegate;
    engine::Event<BallScript*, WallScript*> BallCollidedWallDelegate;
    engine::Event<BallScript*> BallDestroyedDelegate;
    engine::Event<BallScript*> BallShotDelegate;

    // ---- set-up and launch ----
    /// Remembers the owner, copies its launch speed, delay and width, keeps the glow colour,
    /// resets the scale and clears DestroyedByDurability.
    void Init(HeroScript* owner);
    /// Draws this launch's start offset across `launchVector` (nothing when LaunchWidth <= 0):
    /// two gameplay draws in [-LaunchWidth, LaunchWidth].
    void SetLaunchWidthOffset(engine::Vec2 launchVector);
    /// Places the ball and starts it; collisions stay off for `distanceToDisableCollision`,
    /// then the launch completes (stats read from the owner, dispersion, launch-angle limit,
    /// BallShotDelegate). `allowNegative` lets a too-flat launch leave downward.
    void Launch(engine::Vec2 launchPosition, engine::Vec2 velocity, float distanceToDisableCollision,
                bool allowNegative);

    // ---- contacts ----
    /// Handles one contact; true when the ball is to bounce off what it touched. Every event
    /// it raises has run when it returns.
    bool ProcessCollision(const engine::CastHit2D& hit, bool isExtraHit);
    /// Where `hit` touched its collider's axis-aligned box: the face the contact lies on (or
    /// lies within `tolerance` of), else the nearest face; Hypotenuse only without any.
    static ::Side ContactSide(const engine::CastHit2D& hit, float tolerance);
    /// The axis-aligned world bounds of a collider's shape; allocates nothing.
    static engine::Rect ColliderWorldBounds(const engine::Collider2D& collider);
    /// BallDurability -= DurabilityLossMult * loss; no destruction test.
    void ProcessDurabilityLoss(float enemyDurabilityLoss) { BallDurability -= DurabilityLossMult * enemyDurabilityLoss; }
    void SetEnemyReflection(bool enabled) { ReflectEnemies = enabled; }

    // ---- ending ----
    /// Ends the ball with its sound and effect (return, expiry or a launched ball recalled;
    /// none for a ball never launched). A second call does nothing.
    void DestroyWithPS();
    /// Ends the ball without sound or effect (it left the board, or skipped its launch).
    void Remove();

    // ---- damage and bonuses ----
    /// Base damage times GetBonusDamage().
    float Damage() const { return damage * GetBonusDamage(); }
    /// Bonus DamageMult * (1 + bonus DamageMultAdd) of the ball's own bonuses.
    float GetBonusDamage() const;
    float GetBonus(BonusType type) const { return allBonuses.GetBonus(type); }
    BonusPtr AddBonus(BonusType type, float value) { return allBonuses.AddBonus(type, value); }
    BonusPtr AddBonus(BonusPtr bonus) { return allBonuses.AddBonus(std::move(bonus)); }
    void RemoveBonus(const BonusPtr& bonus) { allBonuses.RemoveBonus(bonus); }
    const Bonuses& GetBonuses() const { return allBonuses; }

    /// The mover's velocity.
    engine::Vec2 Velocity() const;
    BallPhysics* Physics() const { return physics_; }
    /// The owner hero, or null once it is gone.
    HeroScript* Owner() const;

    // ---- looks (BallScriptView.cpp) ----
    /// Hides the default look and puts an instance of `visualTemplate` under the view, at
    /// local (0, 0, -0.5); returns it (null for an unknown template).
    engine::GameObject* UpdateBallVisuals(const std::string& visualTemplate);
    /// Shows the default look again, with the glow colour the template set.
    void DefaultBallVisuals();
    void SetPiercingBallSprite();
    void SetDefaultSprite();
    /// Rescales the trail for the current ball speed.
    void SetTrailMagnitude(float magnitude);
    engine::GameObject* View() const { return view_; }

    // ---- IEffectable ----
    Effect* AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source, int duration,
                      const engine::Dictionary& parameters) override;
    void RemoveEffect(Effect* effect, bool removeUncleansable) override;
    Effects& AttachedEffects() override { return attachedEffects; }
    engine::GameObject& gameObject() const override { return Component::gameObject(); }
    engine::Transform& ViewParent() override;
    engine::Event<Effect*>& EffectAddedDelegate() override { return effectAdded_; }
    engine::Event<Effect*>& EffectRemovedDelegate() override { return effectRemoved_; }

    // ---- state (fields the battle's components read and write) ----
    float damage = 0;
    float CritChance = 0;
    float CritRate = 0;
    float BallDurability = 0;
    float DurabilityLossMult = 1;
    float LaunchSpeed = 0;
    float LaunchDelay = 0;
    float LaunchWidth = 0;
    engine::Vec2 LaunchWidthOffset{};
    engine::Vec2 LaunchWidthOffsetRand{};
    bool ReflectEnemies = true;
    int BounceCount = 0;
    int HitCount = 0;
    int CritCount = 0;
    int consecutiveWallHitCount = 0;
    bool HasLaunched = false;
    bool HasReturned = false;
    bool IsDestroyed = false;
    bool SkipLaunch = false;
    bool DestroyedByDurability = false;
    bool DestroyedBySkill = false;
    bool ballViewState = true;

protected:
    /// Finds the view (hidden until launch), the trail, the sprites and the mover.
    void Awake() override;
    /// Marks the ball destroyed and, unless the game is quitting, raises BallDestroyedDelegate.
    void OnDestroy() override;

private:
    /// The rest of the launch, at the launch point.
    void CompleteLaunch(bool allowNegative);
    /// Rotates the velocity by the owner's dispersion, on the side away from the width offset.
    void ApplyDispersion(float dispersion);
    bool HitWall(const engine::CastHit2D& hit);
    bool HitEnemy(const engine::CastHit2D& hit, bool isExtraHit);
    /// Destroys the ball and raises OnBallExpired, when `expires` and it still flies.
    void ExpireIf(bool expires);
    /// The launch sound.
    void PlayFireSound() const;
    /// The sound and pooled effect of the ball's end, at the battle root plus the ball's position.
    void PlayDestroyEffect() const;

    engine::Handle<HeroScript> owner_;
    BallPhysics* physics_ = nullptr;
    engine::GameObject* view_ = nullptr;
    engine::GameObject* trailContainer_ = nullptr;
    engine::SpriteRenderer* ballCoreSprite = nullptr;
    engine::SpriteRenderer* ballFadeSprite = nullptr;
    engine::Color ballFadeSpriteColor;
    Bonuses allBonuses;
    Effects attachedEffects;
    engine::Event<Effect*> effectAdded_;
    engine::Event<Effect*> effectRemoved_;
};

/// Registers the default ball template (BallScript::DefaultTemplatePath): the ball object with
/// its mover, a view with the core and glow sprites, and a trail container. Start-up calls it
/// once, before the first battle.
void RegisterBallTemplates();
