/*
 * Rolls chest contents by weighted draws and works out when a purchase earns the bonus. Open
 * passes one generator by reference through the table's pools and then, if asked, the bonus pools,
 * so the order of the pools decides which draws each one gets. EarnsBonus and CounterAfter are
 * plain arithmetic on a counter that runs down from the frequency to 1 and starts over.
 * BonusCounters joins the store's listing with the ledger and changes neither.
 */
#include "src/rules/ChestRoll.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/FeatureServerTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/StoreLedgerTags.h"

namespace ChestRoll {

namespace {

/// Picks an index by weight; -1 when no weight is left.
int PickWeighted(engine::Random& roll, const std::vector<int>& weights) {
    int64_t total = 0;
    // A negative weight counts as zero here and in the walk below, so the total and the walk
    // agree.
    for (int weight : weights) total += std::max(0, weight);
    if (total <= 0) return -1;
    // The sum is kept in 64 bits because several int weights can exceed an int; the cap makes the
    // cast fit.
    int64_t draw = roll.Range(0, int(std::min<int64_t>(total, INT32_MAX)));
    for (size_t i = 0; i < weights.size(); ++i) {
        // With weights 2, 0, 3 a draw of 1 goes negative at index 0, while a draw of 2 becomes 0,
        // stays 0 and goes negative at index 2. A zero weight cannot turn the draw negative, so
        // the walk passes it by.
        draw -= std::max(0, weights[i]);
        if (draw < 0) return int(i);
    }
    return int(weights.size()) - 1;
}

void RollPool(const RuleDesign::ChestPool& pool, engine::Random& roll, engine::List& contents) {
    std::vector<int> weights;
    for (const RuleDesign::ChestPool::Entry& entry : pool.entries) weights.push_back(entry.weight);
    const bool different = pool.different && pool.select > 1;
    for (int pick = 0; pick < pool.select; ++pick) {
        const int index = PickWeighted(roll, weights);
        // No weight is left, for example when a pool of different items has fewer entries than
        // picks. Later picks would find the same, so the pool ends here.
        if (index < 0) return;
        const RuleDesign::ChestPool::Entry& entry = pool.entries[size_t(index)];
        // Cleared before the amount is drawn, so an entry is used up even when its amount comes to
        // nothing.
        if (different) weights[size_t(index)] = 0;
        std::vector<int> amountWeights;
        for (const auto& [amount, weight] : entry.amounts) amountWeights.push_back(weight);
        const int amountIndex = PickWeighted(roll, amountWeights);
        // A pick without a positive amount adds no item but still counts towards `select`.
        if (amountIndex < 0 || entry.amounts[size_t(amountIndex)].first <= 0) continue;
        engine::Dictionary item = entry.item;
        item.Set(ZVConst::SERVER_AMOUNT, entry.amounts[size_t(amountIndex)].first);
        contents.emplace_back(std::move(item));
    }
}

}  // namespace

engine::Dictionary Open(const RuleDesign::ChestTable& table, bool withBonus, engine::Random roll) {
    engine::List contents;
    for (const RuleDesign::ChestPool& pool : table.pools) RollPool(pool, roll, contents);
    if (withBonus)
        for (const RuleDesign::ChestPool& pool : table.bonusPools) RollPool(pool, roll, contents);
    engine::Dictionary chest = table.chest;
    engine::Value* modelObject = chest.Find(ZVConst::SERVER_MODEL_OBJECT);
    // A model object that is missing or is no dictionary is replaced by an empty one, since
    // AsDictionary below needs a dictionary.
    if (!modelObject || !modelObject->IsDictionary())
        modelObject = &chest.Set(ZVConst::SERVER_MODEL_OBJECT, engine::Dictionary{});
    modelObject->AsDictionary().Set(StoreLedgerTags::ChestContents, std::move(contents));
    return chest;
}

bool EarnsBonus(int frequency, int counter, int n) {
    if (frequency <= 0) return false;
    const int needed = std::clamp(counter, 1, frequency);
    // With frequency 5 and counter 2, n = 1 earns the bonus (2 - 2 = 0) and so does n = 6 (7 - 2 =
    // 5); n = 0 falls short of the 2 needed.
    return n + 1 >= needed && (n + 1 - needed) % frequency == 0;
}

int CounterAfter(int frequency, int counter, int bought) {
    // The floor of a single-precision division, as the store's server reduces the count.
    const int c = counter - bought;
    // Frequency must be positive. Floor rounds down for negative counts, which keeps r from going
    // negative: frequency 5, counter 2 and 4 bought give c = -2, floor(-0.4) = -1 and r = 3.
    const int r = c - frequency * int(std::floor(float(c) / float(frequency)));
    return r != 0 ? r : frequency;
}

engine::Dictionary BonusCounters(const PlayerState& state, const RuleDesign& design) {
    const PlayerState::StoreLedger ledger = state.Store();
    const engine::Dictionary catalogue = design.StoreCatalogue();
    engine::Dictionary counters;
    for (const auto& [category, products] : ZVTool::GetValueOrEmpty<engine::Dictionary>("Listing", catalogue)) {
        const engine::List* listed = products.TryGet<engine::List>();
        if (!listed) continue;
        for (const engine::Value& product : *listed) {
            const engine::Dictionary* fields = product.TryGet<engine::Dictionary>();
            const std::string id = ZVTool::GetValueOrEmpty<std::string>(StoreServerTags::ProductIdTag, fields);
            // Only a chest product has a bonus to count towards.
            const bool chest = !ZVTool::GetValueOrEmpty<std::string>(StoreServerTags::ChestIdTag, fields).empty();
            // The frequency is looked up only for a chest product with an id; other products are
            // left out of the result.
            const std::optional<int> frequency = chest && !id.empty() ? design.ChestBonusFrequency(id) : std::nullopt;
            if (!frequency || *frequency <= 0) continue;
            const auto held = ledger.chestBonusCounters.find(id);
            counters.Set(id, held == ledger.chestBonusCounters.end() ? *frequency : held->second);
        }
    }
    return counters;
}

}  // namespace ChestRoll
