/*
 * Rewards the heroes for breaking a crate and withholds the reward when the crate smashes into
 * them. The two abilities are linked by the crate's ActivateOnDeath flag: the attack clears it
 * before the self-destruct, and the death ability's CanActivate reads it. Init must run first, as
 * it finds the crate, the chosen action and the spawn component. An activation launches
 * projectiles or a delayed spawn and completes without waiting for them to arrive.
 */
#include "src/battle/abilities/CrateAbilities.h"

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/SpawnComponents.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/FormulasModel.h"

namespace {

constexpr const char* kInfoPrefix = "ENEMY_ABILITY_INFO_";

// Scales by the bonuses of the receiving hero, so one crate can give two heroes different amounts.
float PowerUpAmount(float base, const HeroScript& hero) {
    return FormulasModel::GetPowerUpAmount(base, &hero.GetAllBonuses());
}

}  // namespace

void CrateAttackAbility::ActivateRowZero(Action onComplete) {
    // The flag must be down before the self-destruct starts, because that ends in the crate's
    // death and the death ability would otherwise still find it set.
    if (auto* crate = dynamic_cast<CrateEnemyScript*>(Owner)) crate->ActivateOnDeath = false;
    PawnDestructAttackAbility::ActivateRowZero(std::move(onComplete));
}

void CrateDeathAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    // The base fills Parameters, which the reads below depend on.
    EnemyAbility::Init(owner, parameters);
    crateEnemyScript = dynamic_cast<CrateEnemyScript*>(owner);
    deathAction = GetValueOrDefault(CrateDeathAbilityTags::DeathAction, CrateDeathAbilityActions::None);
    percentage = GetValueOrDefault(CrateDeathAbilityTags::Percentage, 0.0f);
    cooldownReduction = GetValueOrDefault(CrateDeathAbilityTags::CooldownReduction, 1);
    extraBall = GetValueOrDefault(CrateDeathAbilityTags::ExtraBall, 1);
    // A component already on the object is reused, so a second Init adds no other. It reads this
    // ability's own Parameters rather than the caller's pointer, which may be null.
    spawnEnemyComponent = gameObject().GetComponent<SpawnEnemyComponent>();
    if (!spawnEnemyComponent) spawnEnemyComponent = EnemyAbility::AddTo<SpawnEnemyComponent>(gameObject());
    spawnEnemyComponent->Init(owner, &Parameters);
}

bool CrateDeathAbility::CanActivate() { return crateEnemyScript && crateEnemyScript->ActivateOnDeath; }

void CrateDeathAbility::Activate() {
    // Reopens the activation; without this, completed_ would still be set on a second use and the
    // Complete below would do nothing.
    CallActivateDelegate();
    CoreGameController* battle = BattleLink::Of(*this);
    const engine::Vec3 from = Owner ? Owner->EnemyViewCenter() + ZVConst::ParticleSystemZOffset : engine::Vec3{};
    const std::vector<HeroScript*> heroes = battle ? battle->AllLivingHeroes() : std::vector<HeroScript*>{};
    switch (deathAction) {
        case CrateDeathAbilityActions::Heal:
            AudioManager::PlayOneSound(SoundEnum::ProjectileFire);
            HealHeroes(from);
            break;
        case CrateDeathAbilityActions::CooldownReduction:
            AudioManager::PlayOneSound(SoundEnum::ProjectileFire);
            // The powered amount is cut to a whole number: a reduction of 1 raised to 1.9 by
            // bonuses is still passed on as 1. Heroes without active skills get no projectile.
            for (HeroScript* hero : heroes)
                if (hero->HasActiveSkills())
                    SkillUtils::FireAndReduceCooldowns(from, hero, int(PowerUpAmount(float(cooldownReduction), *hero)),
                                                       {}, FLIGHT_TIME, "HourglassGeneric", false);
            break;
        case CrateDeathAbilityActions::ExtraBall:
            AudioManager::PlayOneSound(SoundEnum::ProjectileFire);
            for (HeroScript* hero : heroes)
                SkillUtils::FireAndIncreaseBallCount(from, hero, int(PowerUpAmount(float(extraBall), *hero)), {},
                                                     FLIGHT_TIME, false);
            break;
        case CrateDeathAbilityActions::Totem:
            AudioManager::PlayOneSound(SoundEnum::ProjectileFire);
            if (spawnEnemyComponent && battle) {
                // The crate goes before the totem lands: the battle holds the turn for it.
                CoreGameController::WaitHandle wait = battle->Wait();
                // The callback keeps its own copy of the wait handle, so the hold outlasts this
                // call and ends when the spawn component calls back.
                spawnEnemyComponent->SpawnEnemiesWithDelay([wait] {
                    if (wait) wait();
                });
            }
            break;
        default:
            // An activation without an action still reaches Complete, so its listeners hear of the
            // end.
            ZVDebug::LogError(std::string(NoDeathAction));
            break;
    }
    Complete();
}

void CrateDeathAbility::HealHeroes(engine::Vec3 from) {
    CoreGameController* battle = BattleLink::Of(*this);
    if (!battle) return;
    // The end action runs after this method has returned, so it captures the source, the fraction
    // and a hero handle instead of this ability. The shared pointer keeps the source alive once
    // the crate is gone, and a hero destroyed during the flight is skipped.
    const std::shared_ptr<::Source> source = Source;
    for (HeroScript* hero : battle->AllLivingHeroes()) {
        const float fraction = PowerUpAmount(percentage, *hero);
        const engine::Handle<HeroScript> healed(hero);
        SkillUtils::Fire({.battle = battle,
                          .start = from,
                          .end = hero->transform().Position() + ZVConst::ParticleSystemZOffset,
                          .projectilePs = HealTrailPs,
                          .duration = 1,
                          .useWait = true,
                          .endAction =
                              [healed, fraction, source] {
                                  HeroScript* target = healed.Get();
                                  if (!target) return;
                                  // The fraction is fixed at launch but the maximum is read on
                                  // landing: 0.1 powered up to 0.15 heals 30 when MaxHP is then
                                  // 200.
                                  target->Heal(target->MaxHP() * fraction, source);
                                  CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*target),
                                      HealImpactPs, target->transform().Position(), 2);
                                  AudioManager::PlayOneSound(SoundEnum::ActiveSkillHealImpact);
                              },
                          .index = 0,
                          .delay = -1,
                          .destroyDelay = 0.4f});
    }
}

std::vector<AbilityDisplayInfo> CrateDeathAbility::GetAbilityDisplayInfos() const {
    // The heal key, for example, is ENEMY_ABILITY_INFO_CrateDeathAbility_Heal, so renaming the
    // class or an action also means renaming localization keys.
    const std::string id = std::string(kInfoPrefix) + GetClassName() + "_";
    std::string text;
    switch (deathAction) {
        case CrateDeathAbilityActions::Heal:
            text = LocalizationModel::GetFormattedString(id + "Heal",
                                                         FormatSkillValueAsPercentageForDisplay(percentage, false, 10));
            break;
        case CrateDeathAbilityActions::CooldownReduction:
        case CrateDeathAbilityActions::ExtraBall:
            text = LocalizationModel::GetLocalizedString(id + ZVTool::GetEnumString(deathAction));
            break;
        case CrateDeathAbilityActions::Totem: {
            // The totem's text is keyed by the ID of the first enemy to be spawned, so another
            // totem kind needs its own localized entry.
            const EnemyBaseInfo* first =
                spawnEnemyComponent ? spawnEnemyComponent->GetFirstSpawnedEnemyInfo() : nullptr;
            text = LocalizationModel::GetLocalizedString(id + (first ? first->ID() : std::string()));
            break;
        }
        default:
            ZVDebug::LogError(std::string(NoDeathAction));
            return {};
    }
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillDeath", text, false, 0)};
}
