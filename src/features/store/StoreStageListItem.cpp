/*
 * Builds the row's template in code and fills it for one product. The row joins two components on
 * one object: the shared stage row draws it, and a deal item without a card does the buying. A
 * press goes from the stage row through GetDailyDealListItem to the deal item's buy handler, and
 * the deal item's sold event comes back to hide the row. A product that is not a daily deal still
 * gets a row, but its button does nothing.
 */
#include "src/features/store/StoreStageListItem.h"

#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/features/store/BaseStageListItem.h"
#include "src/features/store/DailyDealListItem.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVText.h"
#include "src/model/DailyDealStoreProduct.h"
#include "src/model/Item.h"

namespace {

// One size for both the layout element and the stage row's build, so the two agree.
constexpr engine::Vec2 kRow{9.8f, 2.3f};

engine::GameObject* BuildRow(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("StoreStageListItem", parent);
    // Stays inactive until both components and their settings are in place.
    root->SetActive(false);
    storeparts::Fixed(*root, kRow);
    auto* item = root->AddComponent<StoreStageListItem>();
    item->baseStageListItem = engine::Handle<BaseStageListItem>(BaseStageListItem::Build(*root, kRow));
    // The deal's purchase without its card: the row's button opens the deal's panel.
    auto* deal = root->AddComponent<DailyDealListItem>();
    deal->drawsOnCard = false;
    item->dailyDealListItem = engine::Handle<DailyDealListItem>(deal);
    root->SetActive(true);
    return root;
}

}  // namespace

void StoreStageListItem::RegisterTemplate() { engine::Templates::Register(kTemplate, BuildRow); }

void StoreStageListItem::Init(std::shared_ptr<StoreProduct> product, bool isFindMode) {
    storeProduct = std::move(product);
    // Comes before the early returns, so a row given no product, or one that is no deal, stops
    // listening to its previous deal.
    dealBought_.Reset();
    if (!storeProduct) return;
    auto deal = std::dynamic_pointer_cast<DailyDealStoreProduct>(storeProduct);
    DailyDealListItem* dealItem = deal ? dailyDealListItem.Get() : nullptr;
    if (BaseStageListItem* row = baseStageListItem.Get()) {
        // The press handler holds a Handle, not a bare pointer, and resolves it at the press, so
        // it does nothing once the row is gone. It also asks for the deal item then, so it follows
        // the product the row has at that moment.
        row->InitStageCommon(StageRowRequest{
            .onClick = [self = engine::Handle<StoreStageListItem>(this)] {
                if (StoreStageListItem* item = self.Get())
                    if (DailyDealListItem* tile = item->GetDailyDealListItem()) tile->BuyButtonHandler();
            },
            .rewards = std::vector<Item>{Item(storeProduct->itemType, storeProduct->Amount, storeProduct->ProductId)},
            .isFindMode = isFindMode});
        // Written after the common setup, so these texts replace anything it put there.
        if (row->stageName) row->stageName->SetText(kRowTitle);
        if (row->battleButtonText) row->battleButtonText->SetText(kBuyText);
    }
    if (!dealItem) return;
    dealItem->Init(deal);
    dealBought_ = dealItem->OnDealBought.Subscribe([this] { SetSoldOut(); });
    // dealItem is only non-null when deal is, so the check above covers this access too.
    if (deal->IsSold) SetSoldOut();
}

void StoreStageListItem::SetSoldOut() { gameObject().SetActive(false); }

DailyDealListItem* StoreStageListItem::GetDailyDealListItem() const {
    // The cast of a null product gives null as well, so the method can be called before Init.
    return dynamic_cast<const DailyDealStoreProduct*>(storeProduct.get()) ? dailyDealListItem.Get() : nullptr;
}

void StoreStageListItem::OnDestroy() {
    if (!GameSpine::isGameQuitting()) dealBought_.Reset();
}
