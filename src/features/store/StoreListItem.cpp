/*
 * Finds the tile's StoreCard on its own object at the first request and keeps a handle to it, so
 * later requests skip the search.
 */
#include "src/features/store/StoreListItem.h"

#include "engine/scene/GameObject.h"
#include "src/features/store/StoreCard.h"
#include "src/foundation/ZVDebug.h"

StoreCard* StoreListItem::storeCardScript() {
    if (!drawsOnCard) return nullptr;
    // A failed search leaves card_ empty, so the next call searches and logs again. The same holds
    // once the handle no longer resolves, for example after the card is destroyed.
    if (!card_) {
        if (StoreCard* card = gameObject().GetComponent<StoreCard>()) card_ = engine::Handle<StoreCard>(card);
        else ZVDebug::LogError("StoreListItem: no StoreCard on " + gameObject().Name());
    }
    return card_.Get();
}
