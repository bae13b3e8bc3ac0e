#pragma once
// The magic caster boss's attack and entrance.
//
// The attack (MagicCasterBossActionAbility, pre-action) fires magic missiles at up to
// "NumTargets" heroes, preferring those without its status ("StatusEffect", for "Duration"
// turns), which each hero hit gets. When the board holds enemies of the kind
// "ConsumedEnemyId", a first cast consumes them all: each dies, sends its soul to the boss and
// adds "ConsumedDamageMult" x the base damage to the next volley, which then flies bigger. The
// missiles wait for the souls, but 3 s at most. The bonus lasts for that one volley.
//
// The entrance (MagicCasterBossEnterAbility, on spawn) drops the boss from above the board,
// lands with a roar, shows the boss banner, lets the turn go on 1.05 s after the roar and ends
// with the first summoning, read from its own entry with the post-move keys.
//
// Neither ever acts through a boss that is dead or gone: a step that finds it so ends the
// activation without touching the board, so no waiting caller is left hanging.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "src/battle/abilities/BossPostMoveAbilities.h"
#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/model/EffectType.h"

class MagicCasterBossEnemyScript;

class MagicCasterBossActionAbility : public RangedEnemyAttackAbility {
public:
    static constexpr std::string_view ClassName = "MagicCasterBossActionAbility";
    static constexpr const char* LaunchPs = "ParticleSystem/Enemies/Effect/MagicCasterCast";
    static constexpr const char* MissilePs = "ParticleSystem/Enemies/BossEffects/MagicCasterBossMissle";
    static constexpr const char* ExplosionPs = "ParticleSystem/Enemies/BossEffects/MagicCasterBossExplosion";
    /// Flight time of a consumed soul.
    static constexpr float soulStealAnimationTime = 1.0f;
    /// Missile and explosion scale without and with consumed enemies.
    static constexpr float defaultPsScale = 0.7f;
    static constexpr float bonusPsScale = 1.0f;
    /// The longest the missiles wait for the souls, then the two pauses before them.
    static constexpr float SOUL_WAIT_MAX = 3;
    static constexpr float FIRST_PAUSE = 0.2f;
    static constexpr float SECOND_PAUSE = 0.3f;
    static constexpr float MISSILE_TIME = 0.65f;

    /// The ranged Init, "NumTargets" (1), "StatusEffect" (None), "Duration" (0),
    /// "ConsumedEnemyId" (none), "ConsumedDamageMult" (0).
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// The cast: the consumption first when there is something to consume, then the volley;
    /// through a dead or gone owner it opens and completes without acting.
    void Activate() override;
    /// Releases the boss's wait, then the base's completion.
    void Complete() override;
    /// The missile volley at GetCurrentDamage(), plays the launch sound now.
    Action GetOnHitAction() override;
    /// GetBaseDamage() x (1 + consumedDamageMult x consumedEnemyCount).
    float GetCurrentDamage() const override;
    /// The damage row and the consumption row.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// The owner's current damage x DamageMult; 0 without an owner.
    float GetBaseDamage() const;
    /// Whether a living enemy of the consumed kind, other than the boss, is on the board.
    bool IsConsumableEnemy() const;
    /// Kills every enemy of the consumed kind, counting them and sending their souls.
    void ConsumeEnemies();
    /// The attack animation with the volley, then Attack to the boss and Complete.
    void AttackHero();
    /// Stops a running DelayedAttack and starts a new one.
    void StartDelayedAttack();

    MagicCasterBossEnemyScript* bossOwner = nullptr;
    std::shared_ptr<EnemyAbilitySource> enemyAbilitySource;
    int targets = 1;
    ::EffectType statusEffectType = ::EffectType::None;
    int statusDuration = 0;
    std::string consumedEnemyId;
    float consumedDamageMult = 0;
    int consumedEnemyCount = 0;
    int soulsCapturedCount = 0;

private:
    /// Up to SOUL_WAIT_MAX for the souls, the two pauses, then AttackHero.
    static engine::Routine DelayedAttack(MagicCasterBossActionAbility* self);
    /// A living enemy of the consumed kind other than the owner.
    bool IsConsumable(const EnemyScript* enemy) const;
    /// The boss is dead or gone: nothing more may act through it.
    bool OwnerIsGone() const;
    /// Attack to the boss's machine.
    void ReportAttack();
    /// The missile's landing at `end` on `target` (held weakly by `life`).
    void LandMissile(ITarget* target, const engine::Handle<engine::Object>& life, engine::Vec3 end, float damage,
                     float scale);

    CoreGameController::WaitHandle wait;
    std::optional<engine::RoutineHandle> delayedActivate;
};

class MagicCasterBossEnterAbility : public MagicCasterBossPostMoveAbility {
public:
    static constexpr std::string_view ClassName = "MagicCasterBossEnterAbility";
    /// The boss starts this far above the top edge of the board's bounds.
    static constexpr float DROP_HEIGHT = 15;
    /// From the roar: the banner, the release of the turn, and the closing chain.
    static constexpr float BANNER_DELAY = 0.5f;
    static constexpr float RELEASE_DELAY = 1.05f;
    static constexpr float ROAR_CHAIN_DELAY = 2.6f;
    static constexpr float LANDING_SHAKE = 1;
    static constexpr float ROAR_SHAKE = 0.5f;

    /// None: the entrance has no row in the panel.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override { return {}; }
    /// The drop from above the board (3.5 s), the landing and the roar, the banner, the turn
    /// let go on 1.05 s after the roar, the closing chain 2.6 s after it and the first
    /// summoning, after which the entrance completes. A dead or gone boss opens and closes
    /// the activation and does nothing.
    void Activate() override;
    /// The landing: its sound and shake, then the roar and the steps timed from it.
    void EnterStartCompleted();
    /// 2.6 s after the roar: the pose's closing chain.
    void RoarLoopCompleted();
    /// The chain is over: the default pose and the first summoning.
    void RoarToIdleCompleted();

private:
    /// The boss is dead or gone: the entrance stops.
    bool BossIsGone() const;
};

/// Registers the boss's abilities; the enemy abilities' list calls it once.
void RegisterMagicCasterBossAbilities();
/// The looks of the boss's effects (soul, launch burst, missile, explosion).
void RegisterMagicCasterBossTemplates();
