/*
 * Loads a stage effect's design record, reduces its per-tier lists to the current tier's numbers
 * and drives the effect from the turn-end event. Derived classes call Init first and go on only if
 * it returns true, since the battle pointer, source and numbers are set there. After that
 * OnTurnEndHandler decides when their ApplyEndOfTurnEffect runs, until CleanUp drops the
 * subscriptions.
 */
#include "src/battle/gauntlet/GauntletStageEffect.h"

#include <algorithm>

#include "src/app/LocalizationModel.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/skills/passive/CoreGameSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/GauntletModel.h"

namespace Gauntlet {

namespace {

/// The value of tier `tier` of a list of numbers: the last one past its end, 0 for none.
template <class T>
std::vector<T> ReadList(const engine::Dictionary& parameters, std::string_view key) {
    std::vector<T> values;
    for (const engine::Value& entry : ZVTool::GetValueOrEmpty<engine::List>(key, parameters)) {
        T value{};
        // An entry that does not convert is left out, so later entries move down one tier.
        if (ZVTool::TryConvert(entry, value)) values.push_back(value);
    }
    return values;
}

template <class T>
T AtTier(const std::vector<T>& values, int tier) {
    // Has to precede the clamp, whose upper bound would be -1 for an empty list. For the values 4,
    // 3, 2, tier 5 reads 2 and tier -1 reads 4.
    if (values.empty()) return T{};
    return values[size_t(std::clamp(tier, 0, int(values.size()) - 1))];
}

}  // namespace

GauntletStageEffect::GauntletStageEffect(GauntletStageEffectType type) { CurrentEffectType = type; }

bool GauntletStageEffect::Init(CoreGameController& battle) {
    const GauntletModel* model = GauntletModel::instance();
    const ::GauntletStageEffectsInfo* info = model ? model->GetGauntletStageEffectsInfoByEnum(CurrentEffectType) : nullptr;
    if (!info) return false;  // logged by the model; the battle plays without the effect
    coreGameInstance = &battle;
    Source = std::make_shared<CoreGameSource>();
    subscriptions.push_back(battle.Events().OnTurnEnd.Subscribe([this] { OnTurnEndHandler(); }));
    Parameters = info->StageEffectParameters;
    ParseAllParameters(model->CurrentGauntletTier);
    const std::string& name = ZVTool::GetEnumString(CurrentEffectType);
    effectDescKey = std::string(DESC_PREFIX) + name;
    EffectName = LocalizationModel::GetLocalizedString(std::string(NAME_PREFIX) + name);
    // Follows the parsing, which sets Cooldown; the first activation therefore comes after a full
    // cooldown.
    CooldownTimer = Cooldown;
    return true;
}

void GauntletStageEffect::ParseAllParameters(int tier) {
    using Keys = GauntletStageEffectKeys;
    activationCounts = ReadList<int>(Parameters, Keys::ACTIVATION_COUNT);
    cooldowns = ReadList<int>(Parameters, Keys::COOLDOWN);
    damageMults = ReadList<float>(Parameters, Keys::DAMAGE_MULT);
    hpMults = ReadList<float>(Parameters, Keys::HP_MULT);
    spawnCounts = ReadList<int>(Parameters, Keys::SPAWN_COUNT);
    ActivationCount = AtTier(activationCounts, tier);
    // A negative cooldown becomes 0, which keeps the bounds of the clamp in OnTurnEndHandler in
    // order.
    Cooldown = std::max(0, AtTier(cooldowns, tier));
    damageMult = AtTier(damageMults, tier);
    hpMult = AtTier(hpMults, tier);
    spawnCount = std::max(0, AtTier(spawnCounts, tier));
}

void GauntletStageEffect::OnTurnEndHandler() {
    if (!HasCooldown) {
        ApplyEndOfTurnEffect();
        return;
    }
    // A cooldown of 3 counts 2, 1, 0 and acts at the third turn end, then starts again from 3. A
    // cooldown of 0 acts at each turn end.
    CooldownTimer = std::clamp(CooldownTimer - 1, 0, Cooldown);
    if (CooldownTimer != 0) return;
    ApplyEndOfTurnEffect();
    ResetCooldown();
}

void GauntletStageEffect::CleanUp() { subscriptions.clear(); }

}  // namespace Gauntlet
