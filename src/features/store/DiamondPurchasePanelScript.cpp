/*
 * Shows the diamond packs sold for cash as a row of store cards. Awake decides whether the panel
 * stays: a pending purchase is retried and the panel closed, otherwise it waits for a purchase to
 * close it. Init fills the row from StoreModel and relies on StoreDisplay's card template being
 * registered.
 */
#include "src/features/store/DiamondPurchasePanelScript.h"

#include <algorithm>
#include <memory>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/features/store/IAPController.h"
#include "src/features/store/StoreCurrencyTiles.h"
#include "src/features/store/StoreDisplay.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/model/StoreCurrencyProducts.h"
#include "src/model/StoreModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"

namespace {

constexpr engine::Vec2 kPanelSize{10.6f, 7.6f};
constexpr float kCardWidth = 3.2f;  // the store card's
constexpr float kCardGap = 0.15f;

engine::GameObject* BuildPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("DiamondPurchasePanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<DiamondPurchasePanelScript>();
    engine::GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kPanelSize).gameObject();
    panel->storeCardsContainer = engine::Handle<engine::GameObject>(
        &panelparts::Element("StoreCards", body, {kPanelSize.x - 0.4f, 4.6f}, 0, -0.9f).gameObject());
    return root;
}

}  // namespace

void RegisterDiamondPurchasePanelTemplate() {
    engine::Templates::Register(DiamondPurchasePanelScript::kTemplate, BuildPanel);
}

void DiamondPurchasePanelScript::Awake() {
    PanelScript::Awake();
    if (IAPController* iap = StorePurchaseController::InAppPurchases(); iap && iap->HasPendingPurchases()) {
        // Set before the panel is destroyed, to record that it closed for a retry.
        retriedPendingPurchase = true;
        iap->RetryVerifyingPurchase();
        DestroyPanel();
        return;
    }
    // Both arguments are ignored, so the panel closes whatever result the delegate reports.
    if (StorePurchaseController* purchases = StorePurchaseController::instance())
        HoldSubscription(purchases->StoreIAPPurchasedDelegate.Subscribe([this](bool, const std::vector<Item>&) { DestroyPanel(); }));
}

void DiamondPurchasePanelScript::Init() {
    SetTitle("DIAMOND_PURCHASE_TITLE");
    const StoreModel* store = StoreModel::instance();
    if (!store || !storeCardsContainer) return;
    auto section = store->AllSections().find(StoreElement::CashForHardCurrency);
    if (section == store->AllSections().end()) return;
    // Sorting works on a copy, since the store's own section is read-only here. Packs of equal
    // amount keep the store's order.
    std::vector<StoreProductPtr> packs(section->second.begin(), section->second.end());
    std::stable_sort(packs.begin(), packs.end(),
                     [](const StoreProductPtr& a, const StoreProductPtr& b) { return a->Amount < b->Amount; });
    const float step = kCardWidth + kCardGap;
    // Centres the row: three packs with a step of 3.35 stand at -3.35, 0 and 3.35 and span 9.9 of
    // the container's 10.2. A fourth would not fit.
    float x = -step * float(packs.size() - 1) / 2;
    for (const StoreProductPtr& pack : packs) {
        engine::GameObject* card = engine::Templates::Instantiate(StoreDisplay::kCardTemplate, &storeCardsContainer->transform());
        // Skipping before x advances means a card that could not be created leaves no gap.
        if (!card) continue;
        card->SetLayerRecursively(storeCardsContainer->Layer());  // drawn by the panel's camera
        card->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
        engine::RectTransform::On(*card).SetAnchoredPosition({x, 0});
        x += step;
        auto* item = card->AddComponent<CashForHardCurrencyListItem>();
        if (auto product = std::dynamic_pointer_cast<CashForHardCurrencyStoreProduct>(pack)) item->Init(product);
        cards.emplace_back(item);
    }
}
