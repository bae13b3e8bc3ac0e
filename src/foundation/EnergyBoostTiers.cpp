#include "src/foundation/EnergyBoostTiers.h"

#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/Value.h"
#include "src/foundation/DictionaryReaders.h"

namespace {

// Columns of "PlayerBaseEnergytoEnergyBoost".
constexpr std::string_view kHardCurrency = "HardCurrency";
constexpr std::string_view kPurchaseEnergyAmount = "PurchaseEnergyAmount";
constexpr std::string_view kAdEnergyAmount = "AdEnergyAmount";

/// One column as an integer; false when it is missing or does not convert (logged).
bool ReadColumn(const engine::Dictionary& tier, std::string_view column, int& out) {
    const engine::Value* value = tier.Find(column);
    return value && ZVTool::TryConvert(*value, out);
}

bool ReadTier(const engine::Value& value, EnergyBoostTiers::EnergyBoostInformation& out) {
    const auto* tier = value.TryGet<engine::Dictionary>();
    return tier && ReadColumn(*tier, kHardCurrency, out.CurrencyRequired) &&
           ReadColumn(*tier, kPurchaseEnergyAmount, out.EnergyAmount) &&
           ReadColumn(*tier, kAdEnergyAmount, out.AdEnergyAmount);
}

/// The document's name in quotes, for the messages. Appended in place: GCC's -O3 finds a bogus
/// copy bound in the joined form once the unity files regroup.
std::string QuotedName(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted.push_back('"');
    quoted.append(name);
    quoted.push_back('"');
    return quoted;
}

}  // namespace

engine::Result<EnergyBoostTiers> EnergyBoostTiers::Parse(std::string_view json) {
    const std::string where = QuotedName(documentName);
    auto parsed = engine::Value::FromJson(json);
    if (!parsed) return engine::Result<EnergyBoostTiers>::Fail(where + " is not JSON: " + parsed.Error());
    const auto* document = parsed.Value().TryGet<engine::Dictionary>();
    if (!document) return engine::Result<EnergyBoostTiers>::Fail(where + " is not a JSON object");
    return Read(*document);
}

engine::Result<EnergyBoostTiers> EnergyBoostTiers::Read(const engine::Dictionary& document) {
    const std::string where = QuotedName(documentName);
    EnergyBoostTiers result;
    for (const auto& [key, value] : document) {
        int baseEnergy = 0;
        EnergyBoostInformation tier;
        if (!ZVTool::TryConvert(engine::Value(key), baseEnergy))
            return engine::Result<EnergyBoostTiers>::Fail(where + ": the key \"" + key + "\" is not a decimal integer");
        if (!ReadTier(value, tier))
            return engine::Result<EnergyBoostTiers>::Fail(
                where + ": the tier \"" + key +
                "\" lacks an integer HardCurrency, PurchaseEnergyAmount or AdEnergyAmount");
        result.maxEnergyToEnergyBoostInfo.insert_or_assign(baseEnergy, tier);
    }
    return result;
}

EnergyBoostTiers::EnergyBoostInformation EnergyBoostTiers::TierFor(int maxEnergy) const {
    if (maxEnergyToEnergyBoostInfo.empty()) return {};
    // Below every key the lowest tier applies: key 1 in a document that has it.
    auto above = maxEnergyToEnergyBoostInfo.upper_bound(maxEnergy);
    return above == maxEnergyToEnergyBoostInfo.begin() ? above->second : std::prev(above)->second;
}

int EnergyBoostTiers::Price(int currencyRequired, float multiplier) {
    // The multipliers are decimal fractions held in floats (1.1 is 1.10000002): the product is
    // taken to four decimals before rounding up, so that 50 x 1.1 costs 55 and not 56.
    const double product = std::round(double(currencyRequired) * multiplier * 1e4) / 1e4;
    return int(std::ceil(product));
}
