/*
 * Chooses the sprite name for an item from its kind. Gauntlet potions build the name from their
 * id, potions look up their skin in PotionModel, and the other kinds go through a fixed table. An
 * empty string means that there is no plain icon to show, so callers have to expect it.
 */
#include "src/ui/ItemSprites.h"

#include <map>
#include <string_view>

#include "src/model/BaseItem.h"
#include "src/model/PotionModel.h"

namespace {

// The plain icons of the kinds that have one fixed icon.
const std::map<ItemType, std::string_view>& FixedSprites() {
    // Built once, on the first call, and shared afterwards. The views point at string literals,
    // which live as long as the program.
    static const std::map<ItemType, std::string_view> sprites = {
        {ItemType::CampaignMedal, "iconClanToken"},
        {ItemType::GuildToken, "iconClanToken"},
        {ItemType::Diamond, "iconDiamond"},
        {ItemType::DungeonToken, "iconDungeonToken"},
        {ItemType::Energy, "iconEnergy"},
        {ItemType::EnergyToken, "iconEnergyToken"},
        {ItemType::GauntletToken, "iconGauntletToken"},
        {ItemType::Gold, "iconCoin"},
        {ItemType::HeroXP, "iconHeroEXP"},
        {ItemType::HolidayEventEnergy, "iconGeneralizedEnergy"},
        {ItemType::InfinityStone, "iconInfinityStone"},
        {ItemType::LegendaryHeroEventEnergy, "iconLegendaryEnergy"},
        {ItemType::PlayerXP, "iconPlayerEXP"},
        {ItemType::QuestPoint, "iconQuestPoint"},
        {ItemType::ShardDust, "iconShardDust"},
        {ItemType::TimeStone, "iconTimeStone"},
        {ItemType::TournamentAttemptToken, "iconTournamentAttemptToken"},
        {ItemType::TournamentToken, "iconTournamentToken"},
        {ItemType::TowerAttemptToken, "iconTowerAttemptToken"},
    };
    return sprites;
}

}  // namespace

std::string ItemSprites::IconName(const BaseItem& item) {
    // The id completes the name: an item id of "3" gives "iconPotion_3".
    if (item.itemType == ItemType::GauntletPotion) return "iconPotion_" + item.itemId;
    if (item.itemType == ItemType::Potion) {
        const PotionModel* potions = PotionModel::instance();
        // Without a potion model or an item id no lookup is made; that case and an unknown potion
        // both end in an empty name.
        const PotionBaseInfo* info = potions && !item.itemId.empty() ? potions->GetPotionBaseInfo(item.itemId) : nullptr;
        return info ? info->SkinID : std::string();
    }
    // A kind missing from the table is a normal case, not an error, and gives an empty name.
    auto fixed = FixedSprites().find(item.itemType);
    return fixed != FixedSprites().end() ? std::string(fixed->second) : std::string();
}
