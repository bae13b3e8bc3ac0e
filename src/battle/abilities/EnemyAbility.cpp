#include "src/battle/abilities/EnemyAbility.h"

#include <algorithm>

#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/abilities/MovementAbilities.h"
#include "src/battle/abilities/OnHitAbilities.h"
#include "src/battle/abilities/PathAbilities.h"
#include "src/battle/abilities/PreHitArmour.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

void RegisterEnemyAbilityClasses() {
    EnemyAbility::RegisterClass<EnemyAbility>();
    EnemyAbility::RegisterClass<EnemyAttackAbility>();
    EnemyAbility::RegisterClass<OnPreHitAbility>();
    EnemyAbility::RegisterClass<OnHitAbility>();
    EnemyAbility::RegisterClass<EnemyArmouredAbility>();
    EnemyAbility::RegisterClass<BottomArmourAbility>();
    EnemyAbility::RegisterClass<FrontBlockerPreHitAbility>();
    EnemyAbility::RegisterClass<RotatingShieldAbility>();
    EnemyAbility::RegisterClass<AbsorbBallAbility>();
    EnemyAbility::RegisterClass<ClumsySwordfighterHitAbility>();
    EnemyAbility::RegisterClass<DamageOnHitAbility>();
    EnemyAbility::RegisterClass<HotNecromancerDamageOnHitAbility>();
    EnemyAbility::RegisterClass<EnemyMovementAbility>();
    EnemyAbility::RegisterClass<ChargeMovementAbility>();
    EnemyAbility::RegisterClass<EnemyPathAbility>();
    EnemyAbility::RegisterClass<ClumsySwordfighterPathAbility>();
    EnemyAbility::RegisterClass<EnemyPathToBelowTargetAbility>();
}

EnemyAbility* EnemyAbility::AddByName(engine::GameObject& host, std::string_view className) {
    if (!Classes().Contains(className)) {
        ZVDebug::LogError("No enemy ability class found for: " + std::string(className));
        return nullptr;
    }
    return Classes().Create(className)->AddTo(host);
}

void EnemyAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    Owner = owner;
    Source = std::make_shared<EnemyAbilitySource>(this);
    Parameters = parameters ? *parameters : engine::Dictionary();
    Cooldown = ZVTool::GetValueOrDefault(std::string_view("Cooldown"), Parameters, 0);
    cooldownTimer_ = float(ZVTool::GetValueOrDefault(std::string_view("InitialCooldown"), Parameters, Cooldown));
    Duration = ZVTool::GetValueOrDefault(std::string_view("Duration"), Parameters, 0);
}

bool EnemyAbility::CanActivate() { return cooldownTimer_ <= 0; }

void EnemyAbility::Activate() {
    OnAbilityActivated.Invoke(this);
    Complete();
}

void EnemyAbility::Complete() {
    ResetCooldown();
    OnAbilityComplete.Invoke(this);
}

void EnemyAbility::ResetCooldown() {
    cooldownSkipMark_ = true;
    SetCooldownTimer(float(Cooldown));
}

void EnemyAbility::ProcessCooldown(float timeElapsed, bool isTurnEnd) {
    if (cooldownSkipMark_) {
        if (isTurnEnd) cooldownSkipMark_ = false;
        return;
    }
    SetCooldownTimer(std::max(0.0f, std::min(cooldownTimer_ - timeElapsed, float(Cooldown))));
}

void EnemyAbility::ZeroOutCooldown(float minCooldownTimer) {
    Cooldown = 0;
    if (cooldownTimer_ > 0) SetCooldownTimer(minCooldownTimer);
}

void EnemyAbility::SetCooldownTimer(float value) {
    if (value == cooldownTimer_) return;
    cooldownTimer_ = value;
    OnAbilityCooldownChanged.Invoke(this);
}
