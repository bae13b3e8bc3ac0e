/*
 * Turns client items into the entries Rulebook::ServerItem builds, singly or as a list.
 */
#include "src/net/OfflineAnswers.h"

#include <optional>

#include "src/foundation/ZVConst.h"
#include "src/model/BaseItem.h"
#include "src/model/Item.h"
#include "src/rules/Rulebook.h"

namespace OfflineAnswers {

engine::Dictionary ServerItemOf(const Item& item, int amount) {
    std::optional<engine::Dictionary> modelObject = item.modelObject;
    // Works on a copy, so the item itself is unchanged. An id already present wins, and an item
    // with no model object or an empty id gets none.
    if (modelObject && !modelObject->Contains(ZVConst::SERVER_UUID) && !item.itemId.empty())
        modelObject->Set(ZVConst::SERVER_UUID, item.itemId);
    return Rulebook::ServerItem(BaseItem::ItemTypeToServerString(item.itemType), amount, std::move(modelObject));
}

engine::List ServerItemsOf(const std::vector<Item>& items) {
    engine::List list;
    for (const Item& item : items) list.push_back(ServerItemOf(item, item.amount));
    return list;
}

}  // namespace OfflineAnswers
