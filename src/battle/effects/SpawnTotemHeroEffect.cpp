/*
 * Subscribes to the effects added to its hero and answers a shot or aimer effect with a spawn.
 * Init puts a spawner component on the hero's object and notes the skill behind the effect;
 * EffectAddedHandler later runs that spawner and marks the totems with the skill. The effect owns
 * the spawner but holds it by handle, since it lives on another object.
 */
#include "src/battle/effects/SpawnTotemHeroEffect.h"

#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/SpawnComponents.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"

void SpawnTotemHeroEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                const engine::Dictionary& parameters, bool showInUI) {
    // RegisterHandlers subscribes only when this is set, so it comes before the base Init.
    hero = dynamic_cast<HeroScript*>(owner);
    if (!hero) {
        ZVDebug::LogError("Owner is not HeroScript");
        Effect::Init(owner, std::move(source), duration, parameters, showInUI);
        // The removal waits until Init has returned, and the handle covers an effect that is
        // destroyed before the call comes.
        const engine::Handle<SpawnTotemHeroEffect> self(this);
        Invoke([self] {
            if (SpawnTotemHeroEffect* effect = self.Get())
                if (IEffectable* carrier = effect->Owner()) carrier->RemoveEffect(effect, true);
        }, 0);
        return;
    }
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    auto* spawner = hero->gameObject().AddComponent<SpawnHeroAbilityComponent>();
    spawner->Init(hero, Parameters());
    spawner_ = engine::Handle<SpawnHeroAbilityComponent>(spawner);
    if (const auto* skill = dynamic_cast<const HeroSkillSource*>(GetSource().get())) heroSkill = skill->HeroSkill;
}

void SpawnTotemHeroEffect::RegisterHandlers() {
    Effect::RegisterHandlers();
    // Dropping the old subscription first keeps a repeated registration from spawning twice for
    // one effect.
    effectAdded_.Reset();
    if (hero) effectAdded_ = hero->EffectAddedDelegate().Subscribe([this](Effect* added) { EffectAddedHandler(added); });
}

void SpawnTotemHeroEffect::UnregisterHandlers() {
    effectAdded_.Reset();
    Effect::UnregisterHandlers();
}

void SpawnTotemHeroEffect::EffectAddedHandler(Effect* effect) {
    // The test goes by class, not by EffectType(): the weapon replicator's buff reports Buff but
    // derives from ShotEffect, so it triggers a spawn too.
    if (!dynamic_cast<ShotEffect*>(effect) && !dynamic_cast<AimerEffect*>(effect)) return;
    SpawnHeroAbilityComponent* spawner = spawner_.Get();
    CoreGameController* battle = BattleLink::Of(*this);
    if (!spawner || !battle) return;
    std::function<void()> wait = battle->Wait();
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillMoltenRainBonusProjectileLaunch);
    // The callback captures copies and handles instead of this, so it can still mark the totems
    // and release the battle's wait after the effect is gone.
    spawner->SpawnEnemiesWithDelay([wait, skill = heroSkill, spawned = spawner_] {
        // The falls have started: the new totems are the hero's from now on.
        if (const SpawnHeroAbilityComponent* from = spawned.Get())
            for (EnemyScript* enemy : from->SpawnedEnemies())
                if (auto* totem = dynamic_cast<TotemEnemyScript*>(enemy)) totem->Creator = skill;
        if (wait) wait();
    });
    OnEffectActivated.Invoke();
}

void SpawnTotemHeroEffect::OnDestroy() {
    effectAdded_.Reset();
    // The component sits on the hero's object and would outlive the effect if it were not
    // destroyed here.
    if (SpawnHeroAbilityComponent* spawner = spawner_.Get()) engine::Destroy(spawner);
    Effect::OnDestroy();
}

std::string SpawnTotemHeroEffect::GetDescriptionString() const {
    const std::string id = std::string(effectDescKeyPrefix) + std::string(ClassName);
    const SpawnHeroAbilityComponent* spawner = spawner_.Get();
    const EnemyBaseInfo* first = spawner ? spawner->GetFirstSpawnedEnemyInfo() : nullptr;
    if (!first) return LocalizationModel::GetLocalizedString(id);
    const std::string name = LocalizationModel::GetLocalizedString("ENEMY_NAME_" + first->Skin());
    const int turns = ZVTool::GetValueOrDefault("Duration", spawner->kinds.EnemyParameters(), 0);
    // The first kind alone picks the wording, even when the list mixes crates and totems.
    return LocalizationModel::GetFormattedString(first->Tags().contains("Crate") ? id + "_Crate" : id, name, turns);
}
