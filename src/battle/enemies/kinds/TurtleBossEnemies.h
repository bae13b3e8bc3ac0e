#pragma once
// The turtle boss: an armoured boss whose shell carries eight weak points, the plugs, four on
// each side. While the shell is closed balls do not hurt it; a ball landing near a plug chips
// at that plug, and a plug that has taken its hits is destroyed. Its attack fires one missile
// from every armed plug (light or heavy by its health), reloads and calls in minions; an
// attack with no plug left fails, and the turtle falls dizzy with its tail out: balls striking
// it from the front or at the tail then hurt it, until it recovers and all plugs come back.
//
// The kind plays its own entrance (2 s hidden, then it lands and roars), has no enrage, and
// wanders at random inside a box of the board. Its abilities (TurtleBossAbilities.h) drive the
// attack cycle through the calls below; the kind owns the plugs, the shell's outline and the
// tail cell.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "src/battle/enemies/BossEnemyScript.h"
#include "src/foundation/ZVEnum.h"

class DummyGridObjectScript;
class StageCell;
class TurtleBossAttackAbility;
class TurtleBossHitAbility;

/// Registers the turtle boss kind.
void RegisterTurtleBossKinds();

ZV_ENUM(TurtleBossAnim, int, None = 0, EnterStart = 1, EnterEnd = 2, RoarLoop = 3, RoarToIdle = 4, Idle = 5,
        WalkStart = 6, WalkMid = 7, WalkEnd = 8, PopOut = 9, PopOutToAttack = 10, AttackEnd = 11,
        FailedAttackToDizzy = 12, Dizzy = 13, Damage1 = 14, Damage2 = 15, Damage3 = 16, Death = 17)

/// What a plug shows: armed with a heavy or a light missile, closed, emptied after firing, or
/// destroyed.
ZV_ENUM(PlugType, int, Destroyed = 0, HeavyAttack = 1, LightAttack = 2, Shielded = 3, None = 4)

/// One weak point of the shell.
struct HitPlug {
    static constexpr std::string_view prefix = "Plug";

    HitPlug() = default;
    HitPlug(int plugNumber, engine::Vec3 position, int maxHits);

    /// Adds `n` hits; destroyed once the hits reach the maximum.
    void Hit(int n);
    /// Undestroyed, no hits.
    void Reset();
    /// The sprite name of `type` for this plug ("PlugShielded5"); empty for None.
    const std::string& SpriteName(PlugType type) const;

    bool IsDestroyed = false;
    engine::Vec3 Position;  ///< local to the turtle
    std::string PlugDestroyedName, PlugHeavyAttackName, PlugLightAttackName, PlugShieldedName;
    PlugType CurrentPlugType = PlugType::Shielded;
    int PlugNumber = 0;
    int maxHits = 0;
    int hitCount = 0;
};

class TurtleBossEnemyScript : public BossEnemyScript {
public:
    static constexpr std::string_view ClassName = "TurtleBossEnemyScript";

    struct EnemyPlugTags {
        static constexpr std::string_view HITS_PER_PLUG = "HitsPerPlug";
        static constexpr std::string_view DIZZY_COOLDOWN = "DizzyCooldown";
        static constexpr std::string_view ACTIVE_SKILL_INCREMENT = "ActiveSkillIncrement";
    };

    static constexpr float BOSS_LANDING_CAMERA_SHAKE_VALUE = 1;
    static constexpr float BOSS_ROAR_CAMERA_SHAKE_VALUE = 0.5f;
    static constexpr float BOSS_ROAR_DELAY = 0.5f;
    /// Hidden time before the entrance.
    static constexpr float BOSS_ENTER_DELAY = 2;
    static constexpr float BOSS_ROAR_DURATION = 2.6f;
    static constexpr float BOSS_STOMP_SOUND_DELAY = 0.525f;
    static constexpr int NUM_HEAVY_ATTACKS = 2;
    static constexpr std::string_view LIGHT_COVER_1 = "LightCover1";
    static constexpr std::string_view LIGHT_COVER_2 = "LightCover2";
    static constexpr std::string_view LIGHT_COVER_3 = "LightCover3";
    static constexpr float SECOND_STATE_HEALTH_PERCENT = 0.67f;
    static constexpr float THIRD_STATE_HEALTH_PERCENT = 0.33f;
    static constexpr int NUM_PLUGS = 8;
    static constexpr int PLUGS_PER_SIDE = 4;
    static constexpr float PLUGS_HIT_RADIUS_SCALER = 1.8f;
    static constexpr float PLUG_BOTTOM_HEIGHT = 0.38f;
    static constexpr float PLUG_TOP_HEIGHT = 0.86f;
    static constexpr float PLUG_SIDE_POSITION_SCALER = 0.96f;
    static constexpr engine::Vec3 effectsViewContainerPos{-0.29f, 0.367f, 0};
    static constexpr engine::Vec3 hpTextPos{0.448f, -0.493f, -0.9f};
    static constexpr std::string_view plugExplodePrefab = "ParticleSystem/Enemies/Effect/CritPointExplosion";
    static constexpr std::string_view plugMissileExplodePrefab =
        "ParticleSystem/Enemies/Effect/CritPointMissileExplosion";
    /// The closed shell's outline, and the outline with the tail out (a bump on the top edge).
    static const std::vector<engine::Vec2>& BOX_COLLIDER();
    static const std::vector<engine::Vec2>& TAIL_COLLIDER();

    /// The missile type of the `index`-th plug drawn at health fraction `healthQuotient`: all
    /// light above 67 %, the first two heavy between 33 % and 67 %, all heavy at 33 % or below.
    static PlugType MissileTypeFor(float healthQuotient, int index);

    /// The boss base, the turtle's source record, its overlay's places, its hidden start and
    /// the entrance after BOSS_ENTER_DELAY (the battle waits for it), the covers following HP.
    void Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height, ::BoardPosition position,
              const engine::Dictionary* parameters) override;
    const EnumTable& AnimationEnumType() const override;
    /// Whether its attack is ready (no row limit) and it can use abilities.
    bool WillAttack() const override;
    /// "Dizzy" looping while vulnerable, else "Idle" looping.
    void PlayDefaultAnimation() override;
    /// The attack ability's light missile damage.
    float GetDisplayDamage() const override;
    /// The random walk inside the box; none while it will attack or is vulnerable.
    void OnMove() override;
    /// One step of -1, 0 or +1 on each axis, forced inward at the box's edges.
    ::BoardPosition GetNextMovePosition() const override;

    // ---- the calls of the abilities ----

    /// A ball hit at `hitPoint` with the shell closed: the nearest hittable plug within reach
    /// takes one hit (first in RemainingPlugs on a tie); nothing when none is in reach.
    void TryDamagePlugs(engine::Vec2 hitPoint);
    /// Every remaining plug takes `n` hits.
    void IncrementHitCount(int n);
    /// The reload: up to "MissileCount" remaining plugs drawn at random and armed by health;
    /// the others shielded.
    void SetNextMissilesToShoot();
    /// The shell opens: dizzy for "DizzyCooldown" actions, tail outline, tail cell blocked.
    void MakeVulnerable();
    /// The shell closes: all eight plugs back, shielded; the tail placeholder goes.
    void ResetBossAndPlugs();
    /// Kills or destroys what stands on the tail cell (bosses spared); the cell, or null off
    /// the board.
    StageCell* DestroyGridObjectWhereTailIs();
    /// Shows `type`'s sprite of the plug (none for None) and hides its other three.
    void SetPlugSprite(HitPlug& plug, PlugType type);
    /// The plug's position in the world.
    engine::Vec3 PlugWorldPosition(const HitPlug& plug) const;
    /// CurrentHP / MaxHP; 0 for no MaxHP.
    float HealthQuotient() const;
    /// Whether the entrance still plays (the battle waits for it).
    bool IsEntering() const { return entranceWait.has_value(); }
    /// Whether the entrance has built the plugs.
    bool HasPlugs() const { return plugsBuilt; }

    // ---- debug operations (no caller in the battle) ----

    void DestroyCriticalPoints();
    void ShowShieldedPlugs() { ShowAllPlugs(PlugType::Shielded); }
    void ShowDestroyedPlugs() { ShowAllPlugs(PlugType::Destroyed); }
    void ShowLightAttacksPlugs() { ShowAllPlugs(PlugType::LightAttack); }
    void ShowHeavyAttacksPlugs() { ShowAllPlugs(PlugType::HeavyAttack); }
    void LogPoint() const;

    TurtleBossHitAbility* hitAbility = nullptr;
    TurtleBossAttackAbility* attackAbility = nullptr;
    bool IsVulnerable = false;
    bool isFirstTime = true;
    /// Names the turtle for everything it crushes.
    SourcePtr bossSource;
    engine::Handle<DummyGridObjectScript> tailDummyGridObject;
    /// Plug numbers, in firing order and in plug-number order after a reset.
    std::vector<int> HitPlugsReadyToShoot;
    std::vector<int> RemainingPlugs;
    std::array<HitPlug, NUM_PLUGS> hitPlugs;
    float plugHitRadius = 0;
    engine::Handle<engine::PolygonCollider2D> turtleCollider;
    int dizzyCooldown = 1;
    int RemainingDizzyCooldown = 0;

protected:
    /// OnHit: TurtleBossHitAbility; OnAction: TurtleBossAttackAbility (its cooldown shown).
    void CreateAllAbilities() override;

private:
    /// The entrance's steps, each after the animation before it.
    void Enter();
    void OnEnterStartComplete();
    void OnEnterEndComplete();
    void OnRoarToIdleComplete();
    /// Builds the eight plugs from the footprint and the hit ability's "HitsPerPlug".
    void InitPlugs();
    void DestroyPlug(int plugNumber);
    void SetLightCoverSprite(float currentHP);
    void ShowAllPlugs(PlugType type);
    /// The shell's collider, a polygon in place of the box the enemy was made with.
    void UseShellCollider();
    void SetColliderOutline(const std::vector<engine::Vec2>& outline);
    void RemoveFrom(std::vector<int>& list, int plugNumber);

    std::optional<CoreGameController::WaitHandle> entranceWait;
    bool plugsBuilt = false;
    engine::Subscription hpSubscription_;
};
