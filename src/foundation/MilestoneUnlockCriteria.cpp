/*
 * Reads a milestone's three optional texts from a product dictionary and turns them into a level
 * to compare or texts to show. Which result applies depends on UnlockType: each getter checks it
 * first and falls back to -1 or an empty text for a kind it does not handle. Numbers stay strings
 * until a getter parses them, so a malformed value surfaces there and not in FromDictionary.
 */
#include "src/foundation/MilestoneUnlockCriteria.h"

#include <charconv>

#include "src/foundation/TextLocalization.h"

namespace {

constexpr std::string_view kUnlockType = "UnlockType";
constexpr std::string_view kUnlockId = "UnlockId";
constexpr std::string_view kUnlockValue = "UnlockValue";
constexpr std::string_view kDungeonNamePrefix = "DUNGEON_NAME_";
constexpr std::string_view kDifficultyPrefix = "DIFFICULTY_";

// A key that is absent and a value that is not a string both give nothing.
std::optional<std::string> TextAt(const engine::Dictionary& data, std::string_view key) {
    const engine::Value* value = data.Find(key);
    const auto* text = value ? value->TryGet<std::string>() : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

MilestoneUnlockCriteria MilestoneUnlockCriteria::FromDictionary(const engine::Dictionary& productData) {
    return {TextAt(productData, kUnlockType), TextAt(productData, kUnlockId), TextAt(productData, kUnlockValue)};
}

int MilestoneUnlockCriteria::PlayerLevel() const {
    if (UnlockType != PLAYER_LEVEL_UNLOCK_TYPE || !UnlockValue) return -1;
    int level = 0;
    const char* end = UnlockValue->data() + UnlockValue->size();
    const auto [rest, error] = std::from_chars(UnlockValue->data(), end, level);
    // The whole text must be consumed: "12a" parses as 12 but stops before the end, so it gives
    // -1, as an empty text does.
    return error == std::errc() && rest == end ? level : -1;
}

std::string MilestoneUnlockCriteria::GetLocalizedUnlockId() const {
    const std::string id = UnlockId.value_or(std::string());
    // An id "3" looks up "DUNGEON_NAME_3"; an absent id looks up the bare prefix.
    if (UnlockType == TOWER_STAGE_UNLOCK_TYPE) return TextLocalization::Text(std::string(kDungeonNamePrefix) + id);
    if (UnlockType == CAMPAIGN_AREA_UNLOCK_TYPE) return TextLocalization::Text(std::string(kDifficultyPrefix) + id);
    return {};
}

std::string MilestoneUnlockCriteria::GetLocalizedUnlockValue() const {
    if (!UnlockValue) return {};
    if (UnlockType == PLAYER_LEVEL_UNLOCK_TYPE) return *UnlockValue;
    if (UnlockType != CAMPAIGN_AREA_UNLOCK_TYPE && UnlockType != TOWER_STAGE_UNLOCK_TYPE &&
        UnlockType != TOURNAMENT_TIER_UNLOCK_TYPE && UnlockType != GAUNTLET_TIER_UNLOCK_TYPE)
        return {};
    int value = 0;
    const char* end = UnlockValue->data() + UnlockValue->size();
    const auto [rest, error] = std::from_chars(UnlockValue->data(), end, value);
    if (error != std::errc() || rest != end) return {};
    // The stored value is 0-based, so "4" is shown as "5".
    return std::to_string(value + 1);
}
