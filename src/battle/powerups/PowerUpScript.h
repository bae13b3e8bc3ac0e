#pragma once
// Base of every board power-up: a grid object on the Block layer (a cell holding one holds no
// enemy) that balls collect by touching it, that moves down with the board and that leaves
// after a number of player turns. It is a target of the group PowerUps.
//
// A power-up is made only by CoreGameController::CreatePowerUp: the base template, the kind
// class named by the design's BaseType followed by "PowerUpScript" (a closed registry), then
// Init. The component raises OnPowerUpSpawned when it is created and OnPowerUpDestroyed when
// its object goes; collection raises OnPowerUpCollected.
//
// Contact and collection. Balls can touch a power-up from OnBallsReady to the end of the
// player turn (its collider is off otherwise, so one made during a shot waits for the next).
// A contact marks it touched this turn; a kind collected at once collects at the first
// contact and clears collectImmediately, so a second contact in the same frame collects
// nothing more; the other kinds are collected when the player turn ends. A kind delivers its
// reward (often after a flight to the receiver) and then runs the base CollectPowerUp, which
// raises the event and destroys the object; isCollected makes the whole sequence run once.
//
// Expiry. At every player-turn end that no ball touched it, a power-up whose design lets it
// expire counts down; stepping from 1 it shrinks away. On row 0 it cannot move further and
// expires at the next board advance instead.
//
// Implementation: PowerUpScript.cpp (set-up, contact, turns), PowerUpMovement.cpp (moving,
// expiring and the shared looks).

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Value.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/heroes/ITarget.h"
#include "src/model/PowerUpModel.h"

class BallScript;
class ExpiryUIScript;
class HeroScript;
class PowerUpScript;
class PowerUpSource;
namespace engine {
class SpriteRenderer;
}

/// One registered power-up kind: its class name and how to add it to a power-up object.
class PowerUpKindClass {
public:
    virtual ~PowerUpKindClass() = default;
    virtual std::string_view Name() const = 0;
    virtual PowerUpScript* AddTo(engine::GameObject& host) const = 0;
};

class PowerUpScript : public GridObject, public ITarget {
public:
    using SourcePtr = CoreGameController::SourcePtr;

    /// A kind's class name is its design base type followed by this.
    static constexpr std::string_view ClassSuffix = "PowerUpScript";
    static constexpr std::string_view TemplatePath = "Prefabs/CoreGame/PowerUp";
    /// The sprite collection of the power-up icons.
    static constexpr std::string_view SpriteCollection = "PowerUps";
    static constexpr std::string_view DefaultProjectilePs = "ParticleSystem/ManaTrail";
    static constexpr float FADE_DURATION = 0.3f;
    static constexpr float PULSE_FADE_DURATION = 0.5f;
    static constexpr float EXPIRE_SCALE_UP_DURATION = 0.05f;
    static constexpr float EXPIRE_SCALE_DOWN_DURATION = 0.25f;
    /// Depth offset of effects played in front of the board.
    static constexpr float firePsZOffset = -10;
    static constexpr engine::Color semiClear{1, 1, 1, 0.2f};

    struct IDs {
        static constexpr std::string_view PowerUpExtraBall = "PowerUpExtraBall";
    };
    /// Creation parameters the base reads.
    struct Keys {
        static constexpr std::string_view ExpiryTurnCount = "ExpiryTurnCount";
        /// A hero to receive the reward: Value::FromObject of an engine::Handle<HeroScript>.
        static constexpr std::string_view TargetHero = "TargetHero";
        static constexpr std::string_view SkipExpiryMidTurnSpawn = "SkipExpiryMidTurnSpawn";
    };

    // ---- kinds ----

    /// Registers kind class T under T::ClassName.
    template <class T>
        requires std::derived_from<T, PowerUpScript> && std::default_initializable<T>
    static void RegisterClass();
    /// Adds to `host` the kind named by `baseType` + "PowerUpScript"; null when no class has
    /// that name.
    static PowerUpScript* AddKindComponent(engine::GameObject& host, std::string_view baseType);

    // ---- set-up ----

    /// Called once by CreatePowerUp right after the component is added: the count of turns
    /// (creation "ExpiryTurnCount", default the design's; only the design decides whether it
    /// expires at all), the target hero, the working data (the design data with every creation
    /// parameter written over it), the cell, the effects, the kind's InitKind, the looks. A
    /// "SkipExpiryMidTurnSpawn" power-up made while balls fly does not count this turn's end.
    /// False when the kind cannot be made from these parameters (CreatePowerUp then logs and
    /// destroys it).
    [[nodiscard]] virtual bool Init(::BoardPosition position, const PowerUpBaseInfo& powerUpBaseInfo,
                                    const engine::Dictionary& extraParams, SourcePtr creationSource);

    // ---- contact and collection ----

    /// A contact of `ball` of hero `owner` (both may be absent: the cleared board collects with
    /// the first living hero and no ball). The base marks the power-up touched this turn and
    /// collects at once when it is collected at first contact.
    virtual void Trigger(HeroScript* owner, BallScript* ball);
    /// Delivers the reward and removes the power-up; the base raises OnPowerUpCollected(owner,
    /// this) and destroys the object. Nothing once the object is going.
    virtual void CollectPowerUp(HeroScript* owner, BallScript* ball);
    /// Removes the power-up without reward: off the board at once, then it shrinks away (holding
    /// a wait handle when UseWait). Nothing once the object is going.
    virtual void ExpirePowerUp();

    // ---- grid object ----

    GridLayer Layer() const override { return GridLayer::Block; }
    int Width() const override { return powerUpBaseInfo.Width(); }
    int Height() const override { return powerUpBaseInfo.Height(); }
    /// The board advance: on row 0 it expires; otherwise one row down when it can move there.
    void OnMove() override;
    /// Expires the power-up (never collecting it); true.
    bool KillOrDestroy(const CoreGameController::SourcePtr& source, bool killBosses) override;
    /// The object's own position when both cells are water, else the grid object's rule.
    engine::Vec3 GetStartPositionMovementVector(const StageCell* startCell, const StageCell* endCell) const override;

    // ---- ITarget: a power-up takes no damage and no healing ----

    ::TargetGroup TargetGroup() const override { return ::TargetGroup::PowerUps; }
    TagSet& Tags() override { return tags; }
    engine::Vec3 Position() const override;
    bool isNull() const override;
    TargetHitInfo Damage(const DamageRequest& request) override;
    float Heal(float amount, const SourcePtr& source) override;

    // ---- record ----

    const std::string& PowerUpID() const { return powerUpID; }
    /// A new copy of the working data.
    engine::Dictionary Data() const { return data; }
    /// The record naming this power-up as a source.
    const SourcePtr& GetSource() const { return source; }
    /// Who made the power-up (a skill, a stage, an ability).
    const SourcePtr& CreationSource() const { return creationSource; }
    const PowerUpBaseInfo& BaseInfo() const { return powerUpBaseInfo; }
    int ExpiryTurnCount() const { return expiryTurnCount; }
    /// Stores max(count, 0) and shows a changed count on the badge.
    void SetExpiryTurnCount(int count);
    bool CanExpire() const { return canExpire; }
    bool CollectedThisTurn() const { return collectedThisTurn; }
    bool CollectImmediately() const { return collectImmediately; }
    bool IsCollected() const { return isCollected; }
    /// Whether the collider is on (balls can touch the power-up).
    bool IsTouchable() const;
    /// Lets balls touch the power-up (unless it expires); the battle does it when balls are
    /// ready, and a power-up dropped while balls fly does it itself.
    void ActivateCollider();

    /// Whether the expire animation holds a battle wait handle.
    bool UseWait = true;

protected:
    /// The creation steps: the battle's three handlers, the collider off, OnPowerUpSpawned.
    void Awake() override;
    /// Releases the expiry wait, leaves the board, stops listening, raises OnPowerUpDestroyed.
    void OnDestroy() override;

    /// The kind's own set-up, run inside Init after the working data is in place; false when
    /// the kind cannot be made.
    virtual bool InitKind() = 0;
    virtual std::string_view spawnPsPath() const { return {}; }
    virtual std::string_view sparklesPsPath() const { return "ParticleSystem/PowerUps/Sparkles"; }
    virtual std::string_view collectPsPath() const { return "ParticleSystem/PowerUps/Collect"; }
    virtual std::string_view expirePsPath() const { return "ParticleSystem/PowerUps/Expire"; }
    /// The end of the player turn: the collider off, then collection when touched this turn,
    /// else one turn less (expiring when it was the last).
    virtual void OnTurnEndPlayerHandler();
    /// The start of the player turn: a skipped spawn turn fades in.
    virtual void OnTurnStartPlayerHandler();
    /// The collection sound, the visuals hidden, the collect effect.
    virtual void PlayCollectEffects();
    virtual void PlayCollectionAudio();

    /// Counts one turn down and expires at the step from 1, when the power-up can expire.
    void CountDownExpiry();
    void ToggleVisuals(bool show);
    /// The icon pulses while the power-up is on row 0 or has its last turn; otherwise it comes
    /// back to opaque when it leaves row 0 or `forceFadeIn`.
    void ToggleExpiringPulseFade(bool forceFadeIn);
    /// `path`'s effect at `position`, scaled to the footprint, destroying itself after
    /// `lifetime` (0: never) under `parent` (the battle root when null); null for no path.
    engine::GameObject* SpawnEffect(std::string_view path, engine::Vec3 position, float lifetime,
                                    engine::Transform* parent = nullptr) const;
    /// The object's position moved `toward` units toward the camera.
    engine::Vec3 PositionInFront(float toward = 1) const;
    /// The target hero named by the creator while it lives, else null.
    HeroScript* TargetHero() const;
    /// The icon sprite in use (the blob's or the plain one).
    engine::SpriteRenderer* PowerUpIcon() const;
    engine::GameObject* PowerUpIconObject() const;
    /// Whether the object is being destroyed.
    bool Gone() const { return IsDestroyRequested() || gameObject().IsDestroyRequested(); }

    CoreGameController* cgc = nullptr;
    TagSet tags;
    std::string powerUpID;
    /// The working tuning values: the design data with the creation parameters over it.
    engine::Dictionary data;
    PowerUpBaseInfo powerUpBaseInfo;
    SourcePtr source;
    SourcePtr creationSource;
    bool collectedThisTurn = false;
    bool collectImmediately = true;
    /// The trail of rewards that fly to a hero.
    std::string projectilePsTemplate{DefaultProjectilePs};
    /// Effect parameters the kinds fill ("BonusType", "Amount").
    engine::Dictionary parameters;
    bool isCollected = false;
    bool canExpire = false;
    bool skipExpiryMidTurnSpawn = false;
    engine::Handle<HeroScript> targetHeroScript;
    engine::Handle<engine::GameObject> sparklesPs;

private:
    template <class T>
    class KindOf;
    using Registry = engine::ClassRegistry<PowerUpKindClass>;
    static Registry& Classes() { return Registry::Instance(); }

    void ScaleViewAndCollider();
    void OnBoardPositionChangedHandler(::BoardPosition oldBoardPosition);
    /// The move's tween from `start` to `end`, after the move delay; `done` at its end.
    void PlayMove(engine::Vec3 start, engine::Vec3 end, CoreGameController::WaitHandle done);

    // The template's parts, found when the component is created.
    ExpiryUIScript* ExpiryUI() const { return expiryUI_.Get(); }
    engine::GameObject* Blob() const { return blob_.Get(); }
    engine::GameObject* RawIcon() const { return rawIcon_.Get(); }
    engine::Collider2D* BallCollider() const { return ballCollider_.Get(); }

    engine::Handle<ExpiryUIScript> expiryUI_;
    engine::Handle<engine::GameObject> blob_;
    engine::Handle<engine::GameObject> rawIcon_;
    engine::Handle<engine::Collider2D> ballCollider_;
    int expiryTurnCount = 0;
    bool isExpiring = false;
    ::BoardPosition oldPosition;
    CoreGameController::WaitHandle wait;
    std::vector<engine::Subscription> battleHandlers;
    engine::Subscription positionChanged;
};

// ---------------------------------------------------------------------------------------
// Template definitions

template <class T>
class PowerUpScript::KindOf final : public PowerUpKindClass {
public:
    std::string_view Name() const override { return T::ClassName; }
    PowerUpScript* AddTo(engine::GameObject& host) const override { return host.AddComponent<T>(); }
};

template <class T>
    requires std::derived_from<T, PowerUpScript> && std::default_initializable<T>
void PowerUpScript::RegisterClass() {
    Classes().template Register<KindOf<T>>(T::ClassName);
}
