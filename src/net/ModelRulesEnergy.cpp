// How the energy pools refill, as the player model's pools hold it.

#include <optional>
#include <string_view>

#include "src/foundation/SyncTags.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ModelRules.h"

// Maps an energy type's server tag to the maximum and refill interval of its pool. The normal
// pool's maximum depends on the player's level, while the two event pools ignore `playerLevel`. A
// missing player model or a tag of no known pool gives nullopt.
std::optional<RuleDesign::EnergyPoolDesign> ModelRules::EnergyPoolOf(std::string_view energyType, int playerLevel) const {
    const PlayerModel* player = PlayerModel::instance();
    if (!player) return std::nullopt;
    using Tags = ItemTypeServerTags;
    if (energyType == Tags::Energy) {
        const auto& levels = player->Levels().allPlayerLevelInfos;
        const auto level = levels.find(playerLevel);
        // The level must match a table entry exactly: one past the table's end gives nullopt, not
        // the last level's maximum.
        if (level == levels.end()) return std::nullopt;
        return EnergyPoolDesign{level->second.baseEnergy, ServerVarsModel::EnergyIncrementInterval};
    }
    if (energyType == Tags::LegendaryHeroEventEnergy)
        return EnergyPoolDesign{player->LegendaryHeroEventMaxEnergy(),
                                ServerVarsModel::LegendaryHeroEventEnergyIncrementInterval};
    if (energyType == Tags::HolidayEventEnergy)
        return EnergyPoolDesign{player->HolidayEventMaxEnergy(), ServerVarsModel::HolidayEventEnergyIncrementInterval};
    return std::nullopt;
}
