#pragma once
// The spawn-totem hero effect: each shot or aimer effect its hero is given drops new enemies
// of a weighted list (totems, or crates that turn into totems) onto empty cells high on the
// board, through the hero spawner (SpawnHeroAbilityComponent, its keys "SpawnCount", the
// four offsets and "SpawnedEnemies"). The spawned totems are the hero's: their Creator is
// the skill the effect's source names, so their damage is that hero's. The battle waits from
// the trigger until the falls have started. A dead hero spawns nothing. Laid permanent on a
// hero by the spawn-totem passives; on anything but a hero it logs and goes at once.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/effects/Effect.h"

class HeroSkill;
class SpawnHeroAbilityComponent;

class SpawnTotemHeroEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "SpawnTotemHeroEffect";

    ::EffectType EffectType() const override { return ::EffectType::Buff; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "Default"; }
    /// "EFFECT_DESC_SpawnTotemHeroEffect" (or its "_Crate" form for a crate) with the first
    /// kind's name and the spawned enemies' "Duration"; unformatted without a kind.
    std::string GetDescriptionString() const override;
    /// The base Init, the spawner on the hero's object, the skill of the source.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void RegisterHandlers() override;
    void UnregisterHandlers() override;
    /// A shot or aimer effect on the hero starts a spawn.
    void EffectAddedHandler(Effect* effect);

    HeroScript* hero = nullptr;
    engine::Handle<HeroSkill> heroSkill;

protected:
    void OnDestroy() override;

private:
    engine::Handle<SpawnHeroAbilityComponent> spawner_;
    engine::Subscription effectAdded_;
};
