// The bundle panels' layout: a frame the width of the narrowest screen around the store's
// bundle tile, shown a little smaller than in the store; the bundle offer's arrows stand on
// its sides, the unlock popup's message above it, the purchase confirmation's tiles in a row
// over its priced button.

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/features/store/BundlePanels.h"
#include "src/features/store/CashForBundleListItem.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using panelparts::Element;

constexpr float kTileScale = 0.9f;
/// The tile's centre in the body: under the frame's title.
constexpr float kTileY = -0.85f;
constexpr Vec2 kShowcase{10.6f, 8.8f};
constexpr Vec2 kUnlock{10.6f, 10.0f};
constexpr Vec2 kPurchase{10.0f, 6.0f};

/// The bundle tile of `templatePath` in the panel's body at height `y`, its own info button
/// hidden (the panel already shows the bundle on its own).
CashForBundleListItem* AddTile(GameObject& body, const char* templatePath, float y) {
    GameObject* made = engine::Templates::Instantiate(templatePath, &body.transform());
    if (!made) return nullptr;
    made->transform().SetLocalPosition({0, y, panelparts::kFrontZ});
    made->transform().SetLocalScale({kTileScale, kTileScale, 1});
    auto* tile = made->GetComponent<CashForBundleListItem>();
    if (tile && tile->infoPanelButton) tile->infoPanelButton->gameObject().SetActive(false);
    return tile;
}

/// A panel's root `name`, inactive until PanelModel wakes it in place, with its `Panel` and
/// its frame of `size`; `body` is the frame's body, to which the panel's parts are added.
template <class Panel>
Panel& NewPanel(const char* name, Vec2 size, GameObject*& body) {
    GameObject* root = GameObject::Create(name);
    root->SetActive(false);
    auto* panel = root->AddComponent<Panel>();
    body = &panelparts::BuildPanelFrame(*root, *panel, size).gameObject();
    return *panel;
}

template <class Panel>
void AddShowcase(GameObject& body, Panel& panel, float y) {
    panel.cashForBundleListItem = engine::Handle<CashForBundleListItem>(AddTile(body, CashForBundleListItem::kTemplate, y));
    panel.progressionCashForBundleListItem =
        engine::Handle<CashForBundleListItem>(AddTile(body, CashForBundleListItem::kProgressiveTemplate, y));
    for (auto* tile : {panel.cashForBundleListItem.Get(), panel.progressionCashForBundleListItem.Get()})
        if (tile) tile->gameObject().SetActive(false);
}

GameObject* BuildPopup(engine::Transform*) {
    GameObject* body = nullptr;
    auto& panel = NewPanel<BundlePopupPanelScript>("BundlePopupPanel", kShowcase, body);
    AddShowcase(*body, panel, kTileY);
    // The arrows stand over the tile's sides, in front of it.
    for (auto [name, x, caption, arrow] : {std::tuple{"LeftArrow", -4.7f, "<", &panel.leftArrow},
                                            std::tuple{"RightArrow", 4.7f, ">", &panel.rightArrow}}) {
        panelparts::Button button = panelparts::MakeButton(name, *body, {0.9f, 1.2f}, x, kTileY, "buttonBeige");
        button.clickable->transform().SetLocalPosition({x, kTileY, 4 * panelparts::kFrontZ});
        button.caption->SetText(caption);
        *arrow = engine::Handle<engine::Clickable>(button.clickable);
    }
    return &panel.gameObject();
}

GameObject* BuildInfo(engine::Transform*) {
    GameObject* body = nullptr;
    auto& panel = NewPanel<BundleInfoPanelScript>("BundleInfoPanel", kShowcase, body);
    panel.bundleListItem = engine::Handle<CashForBundleListItem>(AddTile(*body, CashForBundleListItem::kTemplate, kTileY));
    return &panel.gameObject();
}

GameObject* BuildUnlock(engine::Transform*) {
    GameObject* body = nullptr;
    auto& panel = NewPanel<BundleUnlockPopupPanelScript>("BundleUnlockPopupPanel", kUnlock, body);
    ZVText* message = storeparts::Text(*body, "Message", {kUnlock.x - 1.0f, 1.0f}, 0, kUnlock.y / 2 - 1.8f, 4, false).Get();
    message->SetColour(storeparts::kInk);
    panel.unlockMessage = engine::Handle<ZVText>(message);
    AddShowcase(*body, panel, kTileY - 0.6f);
    return &panel.gameObject();
}

GameObject* BuildPurchase(engine::Transform*) {
    GameObject* body = nullptr;
    auto& panel = NewPanel<BundlePurchasePanelScript>("BundlePurchasePanel", kPurchase, body);
    panel.itemContainer = Element("Items", *body, {kPurchase.x - 0.6f, 2.2f}, 0, 0.3f).gameObject().handle();
    panel.rewardTileTemplate = MainQuestRewardPanelScript::kTileTemplate;
    panelparts::Button buy = panelparts::MakeButton("BuyButton", *body, {4.0f, 1.1f}, 0, -kPurchase.y / 2 + 0.9f, "buttonGreen");
    panel.buyButton = engine::Handle<engine::Clickable>(buy.clickable);
    panel.buyButtonCostText = engine::Handle<ZVText>(buy.caption);
    return &panel.gameObject();
}

}  // namespace

void RegisterBundlePanelTemplates() {
    engine::Templates::Register(BundlePopupPanelScript::kTemplate, BuildPopup);
    engine::Templates::Register(BundleInfoPanelScript::kTemplate, BuildInfo);
    engine::Templates::Register(BundleUnlockPopupPanelScript::kTemplate, BuildUnlock);
    engine::Templates::Register(BundlePurchasePanelScript::kTemplate, BuildPurchase);
}
