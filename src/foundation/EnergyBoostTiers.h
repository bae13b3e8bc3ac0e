#pragma once
// The diamond prices of energy boosts: each key of "PlayerBaseEnergytoEnergyBoost" is a
// maximum energy from which its tier applies.

#include <map>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/core/Value.h"

/// The purchase tiers of the normal energy pool, from "PlayerBaseEnergytoEnergyBoost".
class EnergyBoostTiers {
public:
    static constexpr std::string_view documentName = "PlayerBaseEnergytoEnergyBoost";

    struct EnergyBoostInformation {
        int CurrencyRequired = 0;  ///< diamonds per purchase
        int EnergyAmount = 0;      ///< energy per diamond purchase
        int AdEnergyAmount = 0;    ///< energy of the free collection after an advertisement
    };

    /// Base energy -> the tier that applies from it on.
    std::map<int, EnergyBoostInformation> maxEnergyToEnergyBoostInfo;

    /// The document's tiers: {"<base energy>": {"HardCurrency", "PurchaseEnergyAmount",
    /// "AdEnergyAmount"}}, each a decimal integer (as text or number). A key or column that is
    /// missing or does not parse fails the whole table, naming the entry.
    static engine::Result<EnergyBoostTiers> Parse(std::string_view json);
    /// The same tiers from the document already parsed.
    static engine::Result<EnergyBoostTiers> Read(const engine::Dictionary& document);

    /// The tier of the largest key at most `maxEnergy`; below every key the lowest tier (key 1
    /// in a document that has it). All zeros for an empty table. O(log n).
    EnergyBoostInformation TierFor(int maxEnergy) const;

    /// `currencyRequired` x `multiplier`, raised to the next whole number.
    static int Price(int currencyRequired, float multiplier);
};
