#pragma once
// A gauntlet stage effect: a battle modifier that holds for the whole of one gauntlet battle,
// created by the battle's GauntletStageEffectsController before OnNewGame and cleaned up with
// the battle. Its numbers come from the effect's design record, one value per tier, read at
// the current tier; a tier past a list's end reads the list's last value, an empty list 0.
//
// The effect is also the record the battle's displays read (::GauntletStageEffect: name,
// description, cooldown): the banner, the HUD button and its turn counter take it from here.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Value.h"
#include "src/model/GauntletStageEffect.h"

class CoreGameController;
class Source;
struct GauntletStageEffectsInfo;

namespace Gauntlet {

/// The parameter keys of a stage effect's design record.
struct GauntletStageEffectKeys {
    static constexpr std::string_view ACTIVATION_COUNT = "ActivationCount";
    static constexpr std::string_view COOLDOWN = "Cooldown";
    static constexpr std::string_view DAMAGE_MULT = "DamageMult";
    static constexpr std::string_view HP_MULT = "HPMult";
    static constexpr std::string_view SPAWN_COUNT = "SpawnCount";
    static constexpr std::string_view ON_DESTROY_DAMAGE = "OnDestroyDamage";
    static constexpr std::string_view STAGE_EFFECT_ICON_PREFIX = "stageEffectIcon";
};

class GauntletStageEffect : public ::GauntletStageEffect {
public:
    static constexpr std::string_view DESC_PREFIX = "GAUNTLET_STAGE_EFFECT_DESC_";
    static constexpr std::string_view NAME_PREFIX = "GAUNTLET_STAGE_EFFECT_NAME_";

    explicit GauntletStageEffect(GauntletStageEffectType type);
    virtual ~GauntletStageEffect() = default;
    GauntletStageEffect(const GauntletStageEffect&) = delete;
    GauntletStageEffect& operator=(const GauntletStageEffect&) = delete;

    /// The common set-up: the battle, the source, the turn-end handler, the record's
    /// parameters at the current tier, the name and the cooldown. False, with nothing set up,
    /// when the record is missing.
    virtual bool Init(CoreGameController& battle);
    /// At every turn end: the effect acts at once, or, with a cooldown, when it runs out.
    virtual void OnTurnEndHandler();
    virtual void ApplyEndOfTurnEffect() {}
    /// Removes every battle-event handler the set-up added and the objects it keeps.
    virtual void CleanUp();

    void ParseAllParameters(int tier);
    void ResetCooldown() { CooldownTimer = Cooldown; }

    int ActivationCount = 0;
    int Cooldown = 0;
    /// Every damage and effect the stage effect causes names this source.
    std::shared_ptr<::Source> Source;
    engine::Dictionary Parameters;

protected:
    CoreGameController* coreGameInstance = nullptr;
    std::string effectDescKey;
    std::vector<int> activationCounts, cooldowns, spawnCounts;
    std::vector<float> damageMults, hpMults;
    float damageMult = 0;
    float hpMult = 0;
    int spawnCount = 0;
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace Gauntlet
