/*
 * Builds the consumed item for an energy spend by comparing the count before and after it with the
 * pool's maximum at the player's level.
 */
#include "src/rules/EnergySpend.h"

#include <cstdint>
#include <optional>
#include <string>

#include "src/rules/EnergyCatchUp.h"
#include "src/rules/Rulebook.h"

namespace EnergySpend {

engine::Dictionary SpentItem(const PlayerState& state, const RuleDesign& design, std::string_view energyType,
                             int amount) {
    const std::string_view startKey = EnergyCatchUp::RechargeStartKey(energyType);
    const std::optional<RuleDesign::EnergyPoolDesign> pool = design.EnergyPoolOf(energyType, state.PlayerLevel());
    const int64_t held = state.PlayerCount(energyType);
    // With maximum 10, spending 3 from 12 leaves 9 and carries a start, while spending 2 leaves 10
    // and carries none.
    if (startKey.empty() || !pool || held < pool->maximum || held - amount >= pool->maximum)
        return Rulebook::ServerItem(energyType, amount, std::nullopt);
    return Rulebook::ServerItem(energyType, amount, engine::Dictionary{{std::string(startKey), design.Now()}});
}

}  // namespace EnergySpend
