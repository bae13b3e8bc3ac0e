#pragma once
// The crate's two abilities: its row-0 smash into the heroes, which gives up its reward, and
// what a crate broken by the heroes releases when it dies: a heal for every hero, a cooldown
// cut, extra balls, or a totem dropped onto the board through the SpawnEnemyComponent that
// reads the death ability's own parameters (a totem appears only with "SpawnWhenDead", as the
// crate is dead when the spawn runs).

#include <string>

#include "src/battle/abilities/DestructAttackAbilities.h"
#include "src/foundation/ZVEnum.h"

class CrateEnemyScript;
class SpawnEnemyComponent;

class CrateAttackAbility : public PawnDestructAttackAbility {
public:
    static constexpr std::string_view ClassName = "CrateAttackAbility";
    /// Clears the crate's ActivateOnDeath, then the pawn's self-destruct.
    void ActivateRowZero(Action onComplete) override;
};

ZV_ENUM(CrateDeathAbilityActions, int, None = 0, Heal = 1, CooldownReduction = 2, ExtraBall = 3, Totem = 4)

class CrateDeathAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "CrateDeathAbility";
    static constexpr std::string_view NoDeathAction = "No death action provided for CrateDeathAbility.";
    static constexpr const char* HealImpactPs = "ParticleSystem/Heroes/HeroHealPS";
    static constexpr const char* HealTrailPs = "ParticleSystem/Heroes/Skills/ActiveSkillHealAllHOT/AS_HealTrail";
    static constexpr float FLIGHT_TIME = 0.5f;
    struct CrateDeathAbilityTags {
        static constexpr std::string_view DeathAction = "DeathAction";
        static constexpr std::string_view Percentage = "Percentage";
        static constexpr std::string_view CooldownReduction = "CooldownReduction";
        static constexpr std::string_view ExtraBall = "ExtraBall";
    };

    /// The base's, the keys above, and the spawn component's Init with the same parameters.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// A crate whose ActivateOnDeath is set; the cooldown does not matter.
    bool CanActivate() override;
    /// The action, then Complete; None logs NoDeathAction.
    void Activate() override;
    /// One row naming the action; None logs NoDeathAction and gives none.
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    CrateEnemyScript* crateEnemyScript = nullptr;
    SpawnEnemyComponent* spawnEnemyComponent = nullptr;
    float percentage = 0;
    int cooldownReduction = 1;
    int extraBall = 1;
    CrateDeathAbilityActions deathAction = CrateDeathAbilityActions::None;

private:
    void HealHeroes(engine::Vec3 from);
};
