/*
 * Builds the rune trading limits from three JSON documents and the server variables, then answers
 * lookups on them. Load reads the documents in turn, checks their keys and values, and stops at
 * the first bad one. The lookups then work on plain maps of whole numbers and return none or 0 for
 * what the maps lack.
 */
#include "tools/devserver/RuneTradingDesign.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "tools/devserver/Documents.h"
#include "tools/devserver/ServerVariables.h"

namespace devserver {

namespace {

// The longest wait after joining the design may set: ten years, well inside the clock's range.
constexpr double kMaxHoursInGuild = 24.0 * 365 * 10;

// JSON object keys are text, so the levels and rarities come through here. The whole key must be a
// number that fits an int: "12" gives 12, while "12a", " 12" and an empty key give none. A minus
// sign is accepted.
std::optional<int> WholeKey(std::string_view key) {
    int number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return number;
}

// Takes the pointer Find returns, so an absent field gives none just as a wrong type does. The
// range check comes before the cast, which then loses nothing.
std::optional<int> WholeValue(const engine::Value* value) {
    if (!value || !value->IsInt() || value->AsInt() < 0 || value->AsInt() > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value->AsInt());
}

/// A whole number variable of at least 0, `fallback` when absent; none when it is something else.
std::optional<int> WholeVariable(const ServerVariables& variables, std::string_view key, int fallback) {
    const engine::Value* value = variables.Find(key);
    return value ? WholeValue(value) : fallback;
}

/// Hours of a variable (absent: 0) as a span; none when not a number of hours from 0 to the cap.
std::optional<std::chrono::seconds> HoursVariable(const ServerVariables& variables, std::string_view key) {
    const engine::Value* value = variables.Find(key);
    if (!value) return std::chrono::seconds(0);
    const std::optional<double> hours = value->TryNumber();
    if (!hours || !std::isfinite(*hours) || *hours < 0 || *hours > kMaxHoursInGuild) return std::nullopt;
    // Rounded up, so a short positive wait never becomes zero: 1.5 hours give 5400 seconds, and
    // 0.0001 hours (0.36 seconds) give 1.
    return std::chrono::seconds(int64_t(std::ceil(*hours * 3600)));
}

}  // namespace

std::optional<int> RuneTradingDesign::RarityOf(std::string_view rune) const {
    auto it = rarities.find(rune);
    if (it == rarities.end()) return std::nullopt;
    return it->second;
}

std::optional<int> RuneTradingDesign::RequestSize(int rarity, int level) const {
    // A row covers the levels up to its key. With rows 10 and 20, level 10 uses row 10, level 11
    // uses row 20, and level 21 has none. A rarity missing from that row is not looked for in a
    // higher one.
    const auto row = requestSizes.lower_bound(level);
    if (row == requestSizes.end()) return std::nullopt;
    const auto size = row->second.find(rarity);
    if (size == row->second.end() || size->second <= 0) return std::nullopt;
    return size->second;
}

int RuneTradingDesign::TokenReward(int rarity) const {
    auto it = tokenRewards.find(rarity);
    return it == tokenRewards.end() ? 0 : it->second;
}

int RuneTradingDesign::DonorLimit(int rarity) const {
    auto it = donorLimits.find(rarity);
    return it == donorLimits.end() ? 0 : it->second;
}

bool RuneTradingDesign::Load(const std::filesystem::path& folder, const ServerVariables& variables,
                             RuneTradingDesign& design, std::string& problem) {
    // Starts from the defaults, so nothing of an earlier load stays. After a failure the design
    // may be partly filled and is not to be used.
    design = {};
    auto runes = ReadDocument(folder, "RunesClient", DocumentRoot::Object, problem);
    // Each read runs only if the one before succeeded, so problem keeps the first failure and a
    // single test of the last covers all three.
    auto sizes = runes ? ReadDocument(folder, "RuneRequestAmount", DocumentRoot::Object, problem) : std::nullopt;
    auto limits = sizes ? ReadDocument(folder, "RuneDonateAmounts", DocumentRoot::Object, problem) : std::nullopt;
    if (!limits) return false;
    const auto bad = [&](std::string_view document, const std::string& what) {
        problem = (folder / (std::string(document) + ".json")).string() + ": " + what;
        return false;
    };
    for (const auto& [id, rune] : runes->AsDictionary()) {
        const engine::Dictionary* fields = rune.TryGet<engine::Dictionary>();
        const std::optional<int> rarity = WholeValue(fields ? fields->Find("Rarity") : nullptr);
        if (!rarity) return bad("RunesClient", "the rune " + id + " has no whole \"Rarity\"");
        design.rarities.emplace(id, *rarity);
    }
    for (const auto& [level, row] : sizes->AsDictionary()) {
        const engine::Dictionary* byRarity = row.TryGet<engine::Dictionary>();
        const std::optional<int> levelRow = WholeKey(level);
        if (!levelRow || !byRarity) return bad("RuneRequestAmount", "the level " + level + " is no level's row");
        for (const auto& [rarityKey, amount] : *byRarity) {
            const std::optional<int> rarity = WholeKey(rarityKey), size = WholeValue(&amount);
            if (!rarity || !size)
                return bad("RuneRequestAmount", "the level " + level + " has no whole size of the rarity " + rarityKey);
            design.requestSizes[*levelRow][*rarity] = *size;
        }
    }
    for (const auto& [rarityKey, entry] : limits->AsDictionary()) {
        const std::optional<int> rarity = WholeKey(rarityKey);
        const engine::Dictionary* fields = entry.TryGet<engine::Dictionary>();
        const engine::Value* most = fields ? fields->Find("MaxAmount") : nullptr;
        // A missing "MaxAmount" means a limit of 0, but one that is present and not whole fails
        // the load.
        const std::optional<int> limit = most ? WholeValue(most) : 0;
        if (!rarity || !fields || !limit) return bad("RuneDonateAmounts", "the rarity " + rarityKey + " has no whole \"MaxAmount\"");
        design.donorLimits[*rarity] = *limit;
        // Tokens a rune given earns; none without a whole "GuildTokens".
        design.tokenRewards[*rarity] = std::max(WholeValue(fields->Find("GuildTokens")).value_or(0), 0);
    }
    const std::string constants = std::string(ServerVariables::kGameDocument);
    // The fallback is the struct's own default, 3, as the design was reset above.
    const std::optional<int> rarityMax = WholeVariable(variables, "GuildDonateRequestRarityMax", design.rarityMax);
    if (!rarityMax) return bad(constants, "\"GuildDonateRequestRarityMax\" is not a whole number");
    design.rarityMax = *rarityMax;
    const auto request = HoursVariable(variables, "RuneRequestMinHoursInGuild");
    const auto donate = HoursVariable(variables, "RuneDonateMinHoursInGuild");
    if (!request) return bad(constants, "\"RuneRequestMinHoursInGuild\" is not a number of hours");
    if (!donate) return bad(constants, "\"RuneDonateMinHoursInGuild\" is not a number of hours");
    design.requestAfterJoining = *request;
    design.donateAfterJoining = *donate;
    return true;
}

}  // namespace devserver
