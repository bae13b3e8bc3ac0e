#pragma once
// The totem-spawning passives: at battle start the skill lays a permanent SpawnTotemHeroEffect
// on its hero with the skill's whole parameter dictionary ("SpawnedEnemies" with its weighted
// "Random" kinds and their "Parameters", "SpawnCount", the four offsets, "UseExpandedSearch").
// From then on every shot or aimer effect the hero is given drops totems (or totem crates)
// onto the board, and each drop pulses the hero's passive badge. The effect does the work, so
// a stunned or silenced hero still spawns; a dead one does not.
//
// The members differ only in skill id and design data; the description is chosen by the first
// kind the parameters name: a crate, or one of the four totems, each with its own text.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/battle/skills/passive/PassiveSkill.h"

class SpawnTotemHeroEffect;

class PassiveSkillSpawnTotem : public PassiveSkill {
public:
    struct Totem {
        static constexpr std::string_view LightningTotem = "LightningTotem";
        static constexpr std::string_view WindFuryTotem = "WindFuryTotem";
        static constexpr std::string_view GroundingTotem = "GroundingTotem";
        static constexpr std::string_view StompTotem = "StompTotem";
    };
    static constexpr std::string_view CreationFailed = "Error creating spawn effect";

    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The passive effect, then the spawn effect on the owner.
    void OnGameStart() override;
    void UnregisterHandlers() override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The effect laid at battle start, or none.
    SpawnTotemHeroEffect* SpawnEffect() const;

private:
    engine::Handle<SpawnTotemHeroEffect> spawnEffect_;
    engine::Subscription activated_;
};

class PassiveSkillSpawnLightningTotem final : public PassiveSkillSpawnTotem {};
class PassiveSkillSpawnLightningTotemCrate final : public PassiveSkillSpawnTotem {};
class PassiveSkillSpawnStompTotem final : public PassiveSkillSpawnTotem {};
class PassiveSkillSpawnStompTotemCrate final : public PassiveSkillSpawnTotem {};
class PassiveSkillSpawnWindFuryTotem final : public PassiveSkillSpawnTotem {};
class PassiveSkillSpawnWindFuryTotemCrate final : public PassiveSkillSpawnTotem {};
class PassiveSkillSpawnGroundingTotem final : public PassiveSkillSpawnTotem {};
class PassiveSkillSpawnGroundingTotemCrate final : public PassiveSkillSpawnTotem {};

/// Registers the family under its nine ids.
void RegisterSpawnTotemSkillClasses();
