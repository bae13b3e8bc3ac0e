#pragma once
// Abilities that turn one enemy into another on the board: the transformer's missile, which
// turns a pawn into a random stronger kind of the stage at a level derived from the pawn's;
// the bone pile's rise as another kind once its cooldown has run; and the mana flower's
// countdown back to the enemy it replaced, with the mana it gives when broken.
//
// A new enemy never displaces a neighbour: the transformer only picks pawns where the new
// kind's footprint holds nothing but the pawn, and the bone pile rises only where its new
// kind's footprint holds nothing but itself; otherwise nothing changes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/board/BoardPosition.h"
#include "src/model/EnemyBaseInfo.h"

class CoreGameController;
class ManaFlowerEnemyScript;

class TransformEnemyAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "TransformEnemyAbility";
    static constexpr const char* PROJECTILE_PATH = "ParticleSystem/Enemies/Attack/LaserMissileBlue";
    static constexpr const char* EXPLOSION_PATH = "ParticleSystem/Enemies/Attack/LaserExplosionBlue";
    static constexpr float LAUNCH_TIME = 0.5f;
    static constexpr float LAUNCH_DELAY_MAX = 0.3f;
    static constexpr std::string_view TransformingTag = "Transforming";
    /// A kind with any of these tags is never a result.
    static const std::vector<std::string>& IgnoredEnemies();

    /// The base's, "EnemyLevelMult" (1), "MinRow" (1), "MaxRow" (100, exclusive) and the
    /// kinds of the current stage design that may be results.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Ready, a living owner, and a pawn that some possible kind can replace.
    bool CanActivate() override;
    /// The missile at the chosen pawn; its landing replaces the pawn and completes.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// The pawn for `kind` (none: null), tagged "Transforming": not shielded unless every pawn
    /// is, in the row band, where the kind fits; nearest the heroes first for a melee kind,
    /// farthest first otherwise, ties at random.
    EnemyScript* GetRandomPawn(const EnemyBaseInfo& kind, bool tag);
    /// Replaces `pawn` (when it still lives) by `kind`; the turn waits for the new enemy.
    void Transform(EnemyScript* pawn, const EnemyBaseInfo& kind);
    /// ceil(EnemyLevelMult x pawn level), at least 1.
    int NewLevel(int pawnLevel) const;

    float enemyLevelMult = 1;
    int minRow = 1;
    int maxRow = 100;
    std::vector<EnemyBaseInfo> possibleTransformations;
};

class TransformOnDeathAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "TransformOnDeathAbility";

    /// The base's, "EnemyToTransformTo" (the ability's own), "TransformAnimation" and
    /// "CreateEnemyParameters" (the enemy's own parameters first).
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Ready and CanEnemyTransform.
    bool CanActivate() override;
    /// The framework's count; then OnTransformReady when ready.
    void ProcessCooldown(float timeElapsed, bool isTurnEnd) override;
    /// The transform animation, then the owner's replacement; completes.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    std::optional<EnemyBaseInfo> enemyToTransformTo;
    std::string transformAnimation;
    /// Given to the new enemy.
    engine::Dictionary createEnemyParameters;
    engine::Event<> OnTransformReady;
    engine::Event<EnemyScript*> OnTransformationComplete;
    bool CanEnemyTransform = true;

private:
    void DestroyAndSpawnNewEnemy(::BoardPosition at, int level);
    std::function<void()> waitForAnimation;
};

/// Enemies whose kind carries a TransformOnDeathAbility offer it through this.
class ITransformOnDeathAbilityUser {
public:
    virtual ~ITransformOnDeathAbilityUser() = default;
    virtual TransformOnDeathAbility* GetTransformOnDeathAbility() const = 0;
};

class ManaFlowerDeathAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "ManaFlowerDeathAbility";
    static constexpr float MANA_FLIGHT_TIME = 0.5f;

    /// The base's; the enemy turn starts drive the countdown; "ManaRecover", "Duration" and
    /// "Cooldown" read from the flower's own parameters first.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// A flower whose ActivateOnDeath is set.
    bool CanActivate() override;
    /// The mana to the heroes, then Complete.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;
    /// One enemy turn start: the delay first, then the remaining turns; withers at none left
    /// or in row 0.
    void TurnElapsedLogic();
    void GivePlayerMana();

    ManaFlowerEnemyScript* manaFlowerEnemyScript = nullptr;
    int manaAmount = 0;
    int flowerDuration = 0;
    int timeRemaining = 0;
    int expiryDelay = 0;

private:
    engine::Subscription turnStart_;
};
