#pragma once
// An enemy on the board: a grid object on the Block layer, a target that skills, abilities
// and effects damage and heal, an effect carrier, and the base of every enemy kind. A kind
// mostly decides which abilities it binds to which life event (CreateAllAbilities) and which
// animation set its view plays.
//
// The battle creates enemies only through CreateEnemyOnBoard (EnemyFactory.h), which adds the
// kind class named by the design's base type followed by "EnemyScript" (GenericEnemyScript
// for a base type without a class) and runs Init. Every damage reaches HP through Damage; at
// 0 HP the enemy raises OnEnemyKilled, runs its OnDeath ability, its death animation where it
// has one and its OnPostDeath ability, and is destroyed, which raises OnEnemyDestroyed.
//
// Implementation: EnemyScript.cpp (record, stats, tags, bonuses, effects), EnemyAbilities.cpp
// (binding, firing, cooldowns, turn hooks), EnemyDamage.cpp (ball contact, damage, death).

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "src/battle/abilities/AbilityDisplayInfo.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/abilities/EnemyAbilityTrigger.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/enemies/EnemyGameData.h"
#include "src/battle/enemies/Path.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/ITarget.h"
#include "src/battle/presentation/EnemyUI.h"
#include "src/battle/presentation/EnemyView.h"

class EnemyScript;
class StageScript;

/// One registered enemy kind: its class name and how to add it to an enemy object.
class EnemyKindClass {
public:
    virtual ~EnemyKindClass() = default;
    virtual std::string_view Name() const = 0;
    virtual EnemyScript* AddTo(engine::GameObject& host) const = 0;
};

class EnemyScript : public GridObject, public ITarget, public IEffectable {
public:
    using SourcePtr = CoreGameController::SourcePtr;
    using TextType = AnimTextGenerator::TextType;
    using PlayType = MovraSprite::PlayType;
    /// Trigger -> ability, in the order the triggers were first bound.
    using AbilityMap = std::vector<std::pair<EnemyAbilityTrigger, EnemyAbility*>>;

    static constexpr std::string_view IDLE_ANIMATION_STRING = "Idle";
    static constexpr float BUMP_DEFAULT_MAGNITUDE = 0.06f;
    static constexpr float BUMP_CRIT_MAGNITUDE = 0.12f;
    static constexpr float BUMP_DURATION = 0.1f;
    /// A kind's class name is its design base type followed by this.
    static constexpr std::string_view ClassSuffix = "EnemyScript";

    struct EnemyParametersTags {
        static constexpr std::string_view SkipEnterAnimation = "SkipEnterAnimation";
        static constexpr std::string_view ForceEnterAnimation = "ForceEnterAnimation";
        static constexpr std::string_view AbilitiesOverride = "AbilitiesOverride";
    };

    // ---- kinds ----

    /// Registers kind class T under T::ClassName.
    template <class T>
        requires std::derived_from<T, EnemyScript> && std::default_initializable<T>
    static void RegisterClass();
    /// Adds to `host` the kind named by `baseType` + "EnemyScript"; a base type without a
    /// registered class gets the generic kind, and the run's first such enemy of each base type
    /// logs "No enemy class <name>; using GenericEnemyScript".
    static EnemyScript* AddKindComponent(engine::GameObject& host, std::string_view baseType);

    // ---- events ----

    engine::Event<float, float, float> HPChangedDelegate;  ///< previous, new, max
    engine::Event<float> EnemyCriticalDelegate;           ///< damage after the critical rate
    engine::Event<BallHitInfo&> BallCollidedDelegate;
    engine::Event<EnemyScript*, TargetHitInfo&, const SourcePtr&> EnemyPreHitDelegate;
    engine::Event<EnemyScript*, TargetHitInfo&, const SourcePtr&> ModifyDamageTakenDelegate;
    /// enemy, source, current HP, previous HP, damage dealt
    engine::Event<EnemyScript*, const SourcePtr&, float, float, float> EnemyDamagedDelegate;
    engine::Event<EnemyScript*, const SourcePtr&, const std::string&> TagAddedDelegate;
    engine::Event<EnemyScript*, const SourcePtr&, const std::string&> TagRemovedDelegate;
    /// The death sequence ended, just before the object is destroyed.
    engine::Event<> PostDeathDelegate;
    /// The bonus container's own event (type, new total), after the stats followed it.
    engine::Event<BonusType, float>& OnBonusUpdated() { return data->AllBonuses.BonusUpdatedDelegate; }

    EnemyScript();
    ~EnemyScript() override;

    // ---- set-up (EnemyScript.cpp) ----

    /// Stats from design data, level and parameters (a copy is kept; none: empty), abilities
    /// bound and initialised with the design's parameters merged with "AbilitiesOverride",
    /// the Block layer at `position`. Kinds override it and call the base first.
    virtual void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
                      const engine::Dictionary* parameters);

    /// Re-raises EnemyDamagedDelegate and HPChangedDelegate as the battle's OnEnemyDamaged and
    /// OnEnemyHPChanged for the enemy's life (the creation does it once, after Init).
    void RelayBattleEvents();

    // ---- stats ----

    const ::EnemyBaseInfo& EnemyBaseInfo() const { return data->EnemyBaseInfo; }
    int Level() const { return data->Level; }
    float MaxHP() const { return data->MaxHP; }
    float CurrentHP() const { return data->CurrentHP; }
    /// Clamps to [0, MaxHP], stores, then raises HPChangedDelegate(previous, new, max).
    void SetCurrentHP(float value);
    float PercentHP() const;
    float BaseDamage() const { return data->BaseDamage; }
    float CurrentDamage() const { return data->CurrentDamage; }
    float DamageMult() const { return data->DamageMult(); }
    float DurabilityLoss() const { return data->DurabilityLoss; }
    float DurabilityLossPiercing() const { return data->DurabilityLossPiercing; }
    const BoardVector& EnemySize() const { return data->EnemySize; }
    int Width() const override { return data ? data->EnemySize.Column : GridObject::Width(); }
    int Height() const override { return data ? data->EnemySize.Row : GridObject::Height(); }
    bool SkipEnterAnimation() const { return data->SkipEnterAnimation; }
    const engine::Dictionary& Parameters() const { return parameters; }
    /// The damage shown for the enemy; kinds may show another.
    virtual float GetDisplayDamage() const { return CurrentDamage(); }
    float GetDamageFromFormulas(float damageMult) const;
    /// The largest Cooldown among the bound attack abilities; 0 when none.
    int GetHighestCooldown() const;
    void SetPiercingDurabilityLoss() { data->SetPiercingDurabilityLoss(); }
    /// Replaces the HP formula by an absolute base HP (`value` > 0), keeping the HP fraction
    /// of an earlier override, or filling HP when none was in force.
    void OverrideMaxHp(float value);
    EnemyGameData& Data() { return *data; }

    // ---- tags ----

    void SetTags(TagSet tags) { data->Tags = std::move(tags); }
    /// Adds a non-empty tag; raises TagAddedDelegate only when it was not there.
    void AddTag(const std::string& tag, const SourcePtr& source);
    /// Removes a tag; raises TagRemovedDelegate only when it was there.
    void RemoveTag(const std::string& tag, const SourcePtr& source);
    bool HasAnyTag(const std::vector<std::string>& tags) const;
    bool HasAllTags(const std::vector<std::string>& tags) const;
    bool IsBlock() const;
    bool IsImmuneBalls() const;
    bool IsBoss() const;
    /// In row 0 with a design destruct multiplier above 0.
    bool CanActivateRowZero() const;

    // ---- bonuses ----

    BonusPtr AddBonus(BonusType bonusType, float value) { return data->AllBonuses.AddBonus(bonusType, value); }
    BonusPtr AddBonus(BonusPtr bonus) { return data->AllBonuses.AddBonus(std::move(bonus)); }
    void RemoveBonus(const BonusPtr& bonus) { data->AllBonuses.RemoveBonus(bonus); }
    float GetBonus(BonusType bonusType) const { return data->AllBonuses.GetBonus(bonusType); }
    const Bonuses& AllBonuses() const { return data->AllBonuses; }

    // ---- abilities (EnemyAbilities.cpp) ----

    /// Adds a new T to the enemy's object and binds it under `trigger`.
    template <class T>
        requires std::derived_from<T, EnemyAbility> && std::default_initializable<T>
    T* CreateAbility(EnemyAbilityTrigger trigger);
    /// Binds one new T under every trigger of the list, in order.
    template <class T>
        requires std::derived_from<T, EnemyAbility> && std::default_initializable<T>
    T* CreateAbility(const std::vector<EnemyAbilityTrigger>& triggers);
    /// The registered ability class `className` bound under `trigger`; null (logged) when no
    /// such class exists.
    EnemyAbility* CreateAbility(std::string_view className, EnemyAbilityTrigger trigger);
    /// Binds `ability` under `trigger`, replacing what the trigger held.
    void SetAbility(EnemyAbility* ability, EnemyAbilityTrigger trigger);
    /// The ability bound under `trigger`, or null.
    EnemyAbility* GetAbility(EnemyAbilityTrigger trigger) const;
    const AbilityMap& AllAbilities() const { return allAbilities; }
    /// True when a bound ability is a T.
    template <class T>
    bool HasAbility() const;
    /// Fires the ability bound under `trigger` when it exists, the trigger is not disabled (or
    /// the ability bypasses triggers) and it can activate; `onComplete` runs once when it has
    /// completed, at once when it does not fire. An activation that has not completed after
    /// MAX_WAIT_TIME game seconds is logged and completed for its caller, so no death or turn
    /// end stalls on it; its late completion then does nothing.
    virtual void UseAbility(EnemyAbilityTrigger trigger, std::function<void()> onComplete = {});
    virtual bool TriggerIsDisabled(EnemyAbilityTrigger trigger) const;
    /// Neither silenced nor stunned.
    virtual bool CanUseAbilities() const;
    /// Not rooted.
    virtual bool CanMove() const;
    /// Can use abilities and a bound attack ability can attack.
    virtual bool WillAttack() const;
    /// One turn-end count for every bound entry that may count down.
    void ProcessAbilityCooldowns();
    bool CanProcessCooldown(const EnemyAbility* ability) const;
    /// With probability `chance`, every entry's timer grows by `amount`; whether it happened.
    bool TryReduceActionBar(float chance, float amount);
    void ReduceActionBar(float amount);
    /// The rows of every distinct bound ability, in binding order.
    virtual std::vector<AbilityDisplayInfo> GetAllAbilityDisplayInfos() const;
    std::vector<AbilityDisplayInfo> AbilityDisplayInfos() const { return GetAllAbilityDisplayInfos(); }

    // ---- turn hooks (EnemyAbilities.cpp) ----

    void OnGameStart() override;
    virtual void OnSpawn();
    virtual void OnPostSpawn();
    void OnTurnStart() override;
    void OnPreAction() override;
    void OnAction() override;
    void OnPostAction() override;
    void OnPostMove() override;
    void OnTurnEnd() override;

    // ---- movement and path search (EnemyMovement.cpp) ----

    /// The move of the board advance: one step toward the heroes unless stunned, rooted or
    /// blocked; a boss crushes what is not a boss. The cells change at once, the walk follows.
    void OnMove() override;
    /// The cell the enemy would move to this turn: one row down plus its ExtraStep bonus.
    ::BoardPosition GetNextMovePosition() const override;
    /// GridObject::CanMoveTo with the enemy's blocking layers by default.
    bool CanMoveTo(::BoardPosition newPosition, const LayerList* layers = nullptr) const override;
    /// The walk between two cells, converted to world positions.
    void PlayMovementAnimation(::BoardPosition startPosition, ::BoardPosition endPosition, float duration,
                               float animationSpeed, std::function<void()> onComplete,
                               std::function<void()> onStart = {});
    /// The walk between two world positions: "WalkStart", then "WalkMid" looping while the
    /// enemy slides, then "WalkEnd"; holds a wait handle of the enemy until it finishes, which
    /// happens at the latest 1.1 x the three animations' lengths after it began.
    virtual void PlayMovementAnimation(engine::Vec3 startPosition, engine::Vec3 endPosition, float duration,
                                       float animationSpeed, std::function<void()> onComplete,
                                       std::function<void()> onStart);
    /// One segment of a path walk; converts to world positions.
    void PlayPathingAnimation(::BoardPosition start, ::BoardPosition end, int movementActionIndex,
                              int numMovementActions, float duration, std::function<void()> onComplete);
    /// Kinds with a path-following ability override it; the base logs "Not Implemented".
    virtual void PlayPathingAnimation(engine::Vec3 start, engine::Vec3 end, int movementActionIndex,
                                      int numMovementActions, float duration, std::function<void()> onComplete);
    /// The route toward `destination`, first step first (see EnemyMovement.cpp); never empty.
    /// A factory that makes no start node throws std::invalid_argument. O(cells^2).
    Path::List HappyPath(::BoardPosition destination, const Path::Factory& pathType = Path::TypeOf<Path>()) const;
    /// The enterable orthogonal neighbours of `node`: column - 1, row - 1, row + 1, column + 1.
    Path::List GetAdjacentSquares(const Path::Ptr& node, ::BoardPosition destination,
                                  const Path::Factory& pathType) const;
    /// The first node of the list with the lowest TotalScore; null for an empty list.
    static Path::Ptr ItemWithLowestFScore(const Path::List& list);
    static bool DoesPathListContain(const Path::List& list, ::BoardPosition position);
    /// The route from the first step after the start to `node`; the start node alone when
    /// `node` is the start.
    static Path::List BuildPath(const Path::Ptr& node);

    // ---- contact, damage and death (EnemyDamage.cpp) ----

    /// Runs the OnPreHit ability on the hit (alive, not ball-immune, one bound).
    virtual BallHitInfo& ProcessPreCollision(BallHitInfo& hitInfo);
    /// The contact: a dead enemy only cancels the hit's damage, a ball-immune one only raises
    /// BallCollidedDelegate, any other runs its OnHit ability, raises it and takes the hit.
    virtual BallHitInfo& ProcessCollision(BallHitInfo& hitInfo);
    /// The ball's damage with the critical roll, dealt through Damage from a ball source.
    virtual void ProcessDamage(BallHitInfo& hitInfo);
    /// The one damage entry of balls, skills, effects and abilities (see EnemyDamage.cpp);
    /// the request's shield, evasion and diverting fields do not apply to enemies.
    TargetHitInfo Damage(const DamageRequest& request) override;
    float GetDamageSustainedAmount(float totalDamage) const;
    bool IsLethalDamage(float totalDamage) const { return GetDamageSustainedAmount(totalDamage) >= CurrentHP(); }
    bool IsDying() const { return CurrentHP() <= 0; }
    /// Heals unless poisoned; the HP after it.
    float Heal(float amount, const SourcePtr& source) override;
    bool CanHeal() const;
    /// Kills at once (no damage text, no EnemyDamagedDelegate); nothing when already dead.
    virtual void Kill(const SourcePtr& source);
    virtual void Kill(const SourcePtr& source, bool useAlternateDeathPS);
    /// False and nothing for a boss unless `killBosses`; otherwise Kill and true.
    bool KillOrDestroy(const CoreGameController::SourcePtr& source, bool killBosses) override;
    void AddCreatedEffects(Effect* effect);
    void RemoveCreatedEffects(Effect* effect);

    // ---- view and animation (EnemyAnimations.cpp) ----

    /// The animation set of the kind, by which the view names its animations; the common
    /// twelve names (GenericEnemyAnim) unless a kind has its own.
    virtual const EnumTable& AnimationEnumType() const;
    /// The collider template "Prefabs/EnemyColliders/" + the design's collider under the enemy;
    /// an unknown name logs an error and gets the box collider, so balls still hit the enemy.
    virtual void LoadCollider();
    /// The mesh template "Prefabs/EnemyMesh/<skin>/<skin>" under the view, for "Mesh" kinds;
    /// logged and skipped while the template does not exist.
    virtual void AttachMesh();
    /// The path of the mesh template of a "Mesh" kind's skin.
    static std::string MeshTemplatePath(std::string_view skin);
    /// View and collider scaled to the footprint (0.8 of it for "RotatingShaped") and centred
    /// on it: the enemy's own transform sits on its bottom-left cell.
    virtual void ScaleViewAndCollider();
    /// The world position of the view; the zero vector without a view.
    engine::Vec3 EnemyViewCenter() const;
    /// Where the view's centre would be with the enemy standing at `position`.
    engine::Vec3 GetViewCenterAtPosition(engine::Vec3 position) const;
    /// The view's player; null without one (no view, or a Simulation battle).
    MovraSprite* GetSprite() const;
    bool HasAnimationFlag(std::string_view animation) const;
    /// Seconds of `name` at `animationSpeed`; 0 without a player or for an unknown name.
    float GetAnimationTime(std::string_view name, float animationSpeed) const;

    /// The view's animation calls. Without a view nothing plays and `onComplete` runs at once.
    virtual void PlayAnimation(std::string_view animation, PlayType playType, int frameOffset = 0,
                               int maxLoopCount = -1, bool completeOnInterrupt = false, float animationSpeed = 1,
                               std::function<void()> onComplete = {});
    virtual void QueueAnimation(std::string_view animation, PlayType playType, int frameOffset = 0,
                                int maxLoopCount = -1, bool completeOnInterrupt = false, float animationSpeed = 1,
                                std::function<void()> onComplete = {});
    void PlayAnimation(EnemyAnimation animation, PlayType playType, int frameOffset = 0, int maxLoopCount = -1,
                       bool completeOnInterrupt = false, float animationSpeed = 1,
                       std::function<void()> onComplete = {});
    virtual void StopAnimation();
    /// "Idle" looping when ShouldPlayIdleAnimation; kinds with an attack-ready pose show it.
    virtual void PlayDefaultAnimation();
    /// No view, nothing playing, or something other than "Idle" playing.
    bool ShouldPlayIdleAnimation() const;
    /// PlayDefaultAnimation; kinds with an attack-ready pose force plain idle.
    virtual void PlayNonAttackIdleAnimation();
    /// `transitional` once then `loopable` looping, unless one of the two already plays.
    void PlayTransitionalLoopingAnimation(std::string_view transitional, std::string_view loopable,
                                          float animationSpeed = 1);

    void FlashColour(engine::Color colour, float duration, float delay, bool isAdditive,
                     std::function<void()> onComplete = {});
    virtual void FadeToColor(engine::Color colour, float duration, float delay, bool isAdditive,
                             std::function<void()> onComplete = {});
    virtual void Fade(engine::Color startColour, engine::Color endColour, float duration, float delay,
                      bool isAdditive, std::function<void()> onComplete = {});
    void FadeSprite(std::string_view spriteName, engine::Color startColour, engine::Color endColour, float duration,
                    float delay, bool isAdditive);

    /// The spawn effect and a scale-up, holding a wait handle of the enemy until it is done.
    virtual void PlayEnterAnimation(std::function<void()> onComplete = {});
    virtual void PlaySpawnPS();
    /// Scale (0.5, 0.5, 0.5) to (1, 1, 1) over EnemyScaleAndEnterDuration, then `onComplete`
    /// and the plain idle.
    virtual void ScaleAndEnter(std::function<void()> onComplete);
    /// "Death" once, then a camera shake and the death effect; holds a wait handle of the enemy
    /// while it runs. Without a death animation `onComplete` runs at once.
    virtual void PlayDeathAnimation(std::function<void()> onComplete);
    /// The hit flash, then (when hit animations are allowed and the enemy is idle and alive)
    /// the bump and, unless stunned, one of the three damage animations.
    virtual void PlayEnemyHitAnimation();
    /// The pooled critical-hit effect, the hit flash and the critical bump.
    virtual void PlayCriticalAnimation();
    void PlayDefaultBump();
    /// Replaces a running bump.
    void PlayCritBump();
    /// Moves the view away from the struck side and back over `duration`; nothing for None or
    /// Hypotenuse, while a bump runs, or when the `bumpChance` draw fails.
    void Bump(::Side side, std::optional<engine::Color> flashColor, float duration, float magnitude,
              float bumpChance, bool isColorAdditive);
    /// Jitters the view by up to `magnitude` for `maxTimer` seconds, replacing a running shake.
    void Shake(std::optional<engine::Color> flashColor, float maxTimer, float magnitude, bool isColorAdditive);
    // ---- overlay ----

    void ShowHPBar(bool show);
    void ShowHPText(bool show);
    /// Hides the HP bar, the HP number and the cooldown bar.
    void DisableUI();
    /// A damage-bonus text over the enemy.
    void SetDamageBonusText(const std::string& text);
    /// The overlay's cooldown bar, always requested for bosses and elites.
    void ShowCooldownBar(bool show);
    /// Hands `ability` to the overlay's cooldown display and re-applies the battle's switch.
    void TrackAbilityCooldown(EnemyAbility* ability);

    /// The template path of the board visual of a status effect on the enemy: LivingBomb,
    /// EnemyPushback, Stun, Silence and Root have one; any other kind logs "Bad effectType
    /// passed into EnemyScript GetStatusEffectPrefab: <kind>" and answers empty.
    virtual std::string GetStatusEffectPrefab(EffectType effectType) const;

    // ---- roles ----

    ::TargetGroup TargetGroup() const override { return ::TargetGroup::Enemies; }
    /// Both bases' (GridObject's and ITarget's).
    EnemyScript* AsEnemy() override { return this; }
    TagSet& Tags() override { return data->Tags; }
    const TagSet& Tags() const { return data->Tags; }
    engine::Vec3 Position() const override;
    bool isNull() const override;

    Effect* AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source, int duration,
                      const engine::Dictionary& parameters) override;
    void RemoveEffect(Effect* effect, bool removeUncleansable) override;
    void RemoveAllEffectsByType(EffectType effectType);
    Effects& AttachedEffects() override { return data->AttachedEffects; }
    engine::GameObject& gameObject() const override { return Component::gameObject(); }
    /// The view's transform: effect visuals hang under it.
    engine::Transform& ViewParent() override;
    engine::Event<Effect*>& EffectAddedDelegate() override { return effectAdded_; }
    engine::Event<Effect*>& EffectRemovedDelegate() override { return effectRemoved_; }
    ::StatusEffects& StatusEffects() { return *statusEffects; }
    const ::StatusEffects& StatusEffects() const { return *statusEffects; }

    // ---- fields ----

    int TurnCount = 1;
    bool IsAttacking = false;
    bool IsDestructing = false;
    bool IsDead = false;
    /// The view among the enemy's children (null without one); found when the enemy is made.
    EnemyView* view = nullptr;
    /// The overlay (HP display, floating numbers) among the children, inactive ones included;
    /// held weakly, since the overlay object may go before the enemy.
    engine::Handle<EnemyUI> UI;
    /// Rest position of the view, taken in Init; bumps and shakes return it there.
    engine::Vec3 enemyViewLocalPosition;
    bool IsMoving = false;
    bool IsMovementPhase = false;
    bool HasMoved = false;
    bool AllowHitAnimation = true;
    bool IsNewSpawn = false;
    bool IsSelfKilled = false;
    static const LayerList& enemyBlockingOccupancyLayers();
    static const LayerList& blockOccupancyLayer();
    static const std::vector<EnemyAbilityTrigger>& stunAbilityTriggers();
    static const std::vector<EnemyAbilityTrigger>& silenceAbilityTriggers();
    static const std::vector<EnemyAbilityTrigger>& rootAbilityTriggers();
    engine::Color enemyHitFlashColor{0.7f, 0.3f, 0.3f, 1};
    engine::Dictionary parameters;
    StageScript* currentStage = nullptr;
    float damageIncrease = 1;
    SourcePtr destroySource;
    ::Side hitSide = ::Side::None;
    bool useAlternateDeathPS = false;

protected:
    /// The creation hook: the view and the board.
    void Awake() override;
    /// Unsubscribes, leaves the board, releases every wait handle, then raises
    /// OnEnemyDestroyed(enemy, destroySource).
    void OnDestroy() override;
    /// The kind binds its abilities; the base binds none.
    virtual void CreateAllAbilities() {}
    /// Each distinct bound ability, in binding order, Init's with its class's parameters.
    virtual void InitAbilities(const engine::Dictionary& abilityParams);
    void RegisterAbilityCooldownListeners();
    /// The death sequence (EnemyDamage.cpp); kinds extend it and call the base.
    virtual void OnDeath();
    void OnTurnStartPlayerHandler() { PlayDefaultAnimation(); }
    void OnBoardPositionChangedHandler() { PlayDefaultAnimation(); }

    std::unique_ptr<EnemyGameData> data;
    std::unique_ptr<::StatusEffects> statusEffects;
    AbilityMap allAbilities;
    /// Effects this enemy created on other targets, removed when it dies. A plain list, not
    /// a container: a container would refuse to record debuffs once it held a created
    /// DebuffPrevention effect.
    std::vector<engine::Handle<Effect>> createdEffects;

private:
    template <class T>
    class KindOf;
    using Registry = engine::ClassRegistry<EnemyKindClass>;
    static Registry& Classes() { return Registry::Instance(); }

    /// The ability parameters of this enemy: the design's, with "AbilitiesOverride" merged
    /// over a per-enemy copy of each class named in it.
    engine::Dictionary MergedAbilityParams() const;
    /// The death sequence's steps after the OnDeath ability.
    void FinishDeath();

    engine::Routine BumpRoutine(::Side side, std::optional<engine::Color> flashColor, float duration, float magnitude,
                                bool isColorAdditive);
    engine::Routine ShakeRoutine(std::optional<engine::Color> flashColor, float maxTimer, float magnitude,
                                 bool isColorAdditive);
    /// The view's transform, or the enemy's own without a view.
    engine::Transform* viewTransform_ = nullptr;
    engine::Transform* colliderTransform_ = nullptr;
    std::optional<engine::RoutineHandle> bumpCoroutine;
    std::optional<engine::RoutineHandle> shakeCoroutine;
    engine::Event<Effect*> effectAdded_;
    engine::Event<Effect*> effectRemoved_;
    std::vector<engine::Subscription> subscriptions_;          // own events and the battle's
    std::vector<engine::Subscription> cooldownListeners_;
};

// ---------------------------------------------------------------------------------------
// Template definitions

template <class T>
class EnemyScript::KindOf final : public EnemyKindClass {
public:
    std::string_view Name() const override { return T::ClassName; }
    EnemyScript* AddTo(engine::GameObject& host) const override { return host.AddComponent<T>(); }
};

template <class T>
    requires std::derived_from<T, EnemyScript> && std::default_initializable<T>
void EnemyScript::RegisterClass() {
    Classes().template Register<KindOf<T>>(T::ClassName);
}

template <class T>
    requires std::derived_from<T, EnemyAbility> && std::default_initializable<T>
T* EnemyScript::CreateAbility(EnemyAbilityTrigger trigger) {
    T* ability = EnemyAbility::AddTo<T>(gameObject());
    SetAbility(ability, trigger);
    return ability;
}

template <class T>
    requires std::derived_from<T, EnemyAbility> && std::default_initializable<T>
T* EnemyScript::CreateAbility(const std::vector<EnemyAbilityTrigger>& triggers) {
    if (triggers.empty()) return nullptr;
    T* ability = CreateAbility<T>(triggers.front());
    for (EnemyAbilityTrigger trigger : triggers) SetAbility(ability, trigger);
    return ability;
}

template <class T>
bool EnemyScript::HasAbility() const {
    for (const auto& [trigger, ability] : allAbilities)
        if (dynamic_cast<const T*>(ability)) return true;
    return false;
}
