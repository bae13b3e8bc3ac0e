/*
 * Builds the row's template and binds one chest product to it. Init fills the shared stage row and
 * subscribes to the store's list. A load of that list comes back through OnStoreListLoaded, which
 * for a free chest runs Init again with the fresh product, so Init must stay repeatable on the
 * same row. The tap reads chestProduct when it happens and so opens whichever product was bound
 * last.
 */
#include "src/features/store/ChestStageListItem.h"

#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/features/store/BaseStageListItem.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVText.h"
#include "src/model/ChestProduct.h"
#include "src/model/Item.h"
#include "src/model/StoreModel.h"
#include "src/ui/PanelScript.h"
#include "src/features/store/StorePanels.h"

namespace {

constexpr engine::Vec2 kRow{9.8f, 2.3f};

engine::GameObject* BuildRow(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("ChestStageListItem", parent);
    // Kept inactive until the layout size and the shared row are set, so the row does not go live
    // half built.
    root->SetActive(false);
    engine::RectTransform::On(*root).SetSizeDelta(kRow);
    auto* element = root->AddComponent<engine::LayoutElement>();
    element->preferredWidth = kRow.x;
    element->preferredHeight = kRow.y;
    auto* item = root->AddComponent<ChestStageListItem>();
    item->baseStageListItem = engine::Handle<BaseStageListItem>(BaseStageListItem::Build(*root, kRow));
    root->SetActive(true);
    return root;
}

}  // namespace

void ChestStageListItem::RegisterTemplate() { engine::Templates::Register(kTemplate, BuildRow); }

void ChestStageListItem::Init(std::shared_ptr<ChestProduct> product, bool findMode) {
    chestProduct = std::move(product);
    isFindMode = findMode;
    // A null product still replaces the old one, but leaves the row's contents and the
    // subscription as they were.
    if (!chestProduct) return;
    if (BaseStageListItem* row = baseStageListItem.Get()) {
        row->InitStageCommon(StageRowRequest{
            .onClick = [this] { OpenChestPanel(); },
            .rewards = std::vector<Item>{Item(chestProduct->itemType, chestProduct->Amount, chestProduct->ChestId)},
            .isFindMode = isFindMode});
        if (row->stageName) row->stageName->SetText(kRowTitle);
    }
    // Reset comes before the lookup, so the old subscription goes even when there is no StoreModel
    // to replace it.
    storeLoaded_.Reset();
    if (StoreModel* store = StoreModel::instance())
        storeLoaded_ = store->StoreListLoadedDelegate.Subscribe([this](const StoreTabList& tabs) { OnStoreListLoaded(tabs); });
}

void ChestStageListItem::OnStoreListLoaded(const StoreTabList&) {
    // The cast gives null for a null product as well as for other kinds of chest, so the ChestId
    // read below has a product behind it.
    if (!dynamic_cast<const FreeChestProduct*>(chestProduct.get())) return;
    const StoreModel* store = StoreModel::instance();
    std::shared_ptr<FreeChestProduct> reloaded;
    if (store)
        for (const auto& free : store->GetProductsOfType<FreeChestProduct>())
            if (free->ChestId == chestProduct->ChestId) {
                reloaded = free;
                break;
            }
    // A missing store counts the same as a store without this ChestId: both leave reloaded null.
    if (!reloaded) {
        gameObject().SetActive(false);
        return;
    }
    Init(reloaded, isFindMode);
}

void ChestStageListItem::OpenChestPanel() {
    PanelScript::PlayTapSound();
    if (chestProduct) StorePanels::CreateChestInfoPanelScript(chestProduct);
}

void ChestStageListItem::OnDestroy() {
    if (!GameSpine::isGameQuitting()) storeLoaded_.Reset();
}
