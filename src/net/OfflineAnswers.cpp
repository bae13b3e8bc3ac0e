#include "src/net/OfflineAnswers.h"

#include <optional>

#include "engine/core/RunState.h"
#include "src/foundation/ZVConst.h"
#include "src/model/BaseItem.h"
#include "src/model/Item.h"
#include "src/net/ModelRules.h"

namespace OfflineAnswers {

engine::Dictionary ServerItemOf(const Item& item, int amount) {
    std::optional<engine::Dictionary> modelObject = item.modelObject;
    if (modelObject && !modelObject->Contains(ZVConst::SERVER_UUID) && !item.itemId.empty())
        modelObject->Set(ZVConst::SERVER_UUID, item.itemId);
    return ServerItem(BaseItem::ItemTypeToServerString(item.itemType), amount, std::move(modelObject));
}

engine::List ServerItemsOf(const std::vector<Item>& items) {
    engine::List list;
    for (const Item& item : items) list.push_back(ServerItemOf(item, item.amount));
    return list;
}

std::optional<engine::List> Charge(ItemType type, int price) {
    return Rulebook::Charge(ModelRules::CaptureCurrencies(), BaseItem::ItemTypeToServerString(type), price);
}

namespace {

/// The run's rules: the features' lists added from above at start-up, and all of them joined
/// when first asked for.
struct RuleTable {
    std::vector<std::vector<Rule> (*)()> features;
    std::optional<std::vector<Rule>> joined;
};
RuleTable& TheRuleTable() { return engine::RunState::CurrentOrProcess().Get<RuleTable>(); }

/// Each feature's rules, in the order they were added.
std::vector<Rule> Joined() {
    std::vector<Rule> rules;
    for (auto added : TheRuleTable().features) {
        std::vector<Rule> feature = added();
        rules.insert(rules.end(), feature.begin(), feature.end());
    }
    return rules;
}

}  // namespace

const std::vector<Rule>& Rules() {
    RuleTable& table = TheRuleTable();
    if (table.joined) return *table.joined;
    table.joined = Joined();
    return *table.joined;
}

void AddFeatureRules(std::vector<Rule> (*rules)()) {
    RuleTable& table = TheRuleTable();
    table.features.push_back(rules);
    table.joined.reset();  // joined again with them when next asked for
}

}  // namespace OfflineAnswers
