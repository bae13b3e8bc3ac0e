// The rune craft: the recipe and the design's gold are spent in the transaction that grants
// the rune, which gets a fresh record id, like a server's.

#include "engine/crypto/SecureRandom.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/rules/RuleSets.h"

namespace RuleSets {

namespace {

using namespace Rulebook;

// Checks the recipe, the ingredients and the gold before building anything, and changes no state
// itself: the runes and gold move only when Rulebook::Answer applies the returned transaction.
RuleReply CraftRune(const RuleCall& call) {
    const std::string& runeID = call.arguments[0];
    const std::optional<RuleDesign::Recipe> recipe = call.design.RuneRecipe(runeID);
    if (!recipe) return Invalid("RuneNotCraftable");
    for (const auto& [ingredient, count] : recipe->ingredients)
        if (call.state.RuneCount(ingredient) < count) return Invalid("MissingIngredients");
    // The list starts with the gold, or empty when the recipe costs none, and the ingredients are
    // appended to it. A recipe of 500 gold and two of one rune gives two items, with amounts 500
    // and 2.
    std::optional<engine::List> consumed = Charge(call.state, ItemTypeServerTags::SoftCurrency, recipe->gold);
    if (!consumed) return Invalid("InvalidCurrency");
    for (const auto& [ingredient, count] : recipe->ingredients)
        if (count > 0)
            consumed->push_back(ServerItem(ItemTypeServerTags::Rune, count,
                                           engine::Dictionary{{std::string(RuneSyncTags::RuneID), ingredient}}));
    auto uuid = engine::SecureRandom::Guid();
    // Failing here costs the player nothing, since the consumed list has not left this function.
    if (!uuid) return Refusal(500, ZVConst::ERROR_CODE_DATABASE_FAILED_COMMIT, "NoRecordId");
    engine::Dictionary modelObject{{std::string(RuneSyncTags::RuneUUID), uuid.Value()},
                                   {std::string(RuneSyncTags::RuneID), runeID}};
    return Success(Transaction(engine::List{ServerItem(ItemTypeServerTags::Rune, 1, std::move(modelObject))},
                               std::move(*consumed)));
}

}  // namespace

std::vector<Rule> RuneRules() { return {{HttpVerb::POST, "/rune/craft/{}", &CraftRune}}; }

}  // namespace RuleSets
