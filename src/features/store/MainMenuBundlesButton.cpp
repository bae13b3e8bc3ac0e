/*
 * Keeps the button in step with the store. Awake waits for the game to load, then
 * GameLoadedHandler connects the tap and goes on to ListenToStore, at once if the store and the
 * bundle panel are unlocked and otherwise after the unlock event. From there Refresh runs once,
 * and again on each store list, choosing the bundle and setting the countdown.
 */
#include "src/features/store/MainMenuBundlesButton.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/BundleProduct.h"
#include "src/model/StoreModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/store/StorePanels.h"

void MainMenuBundlesButton::Awake() {
    gameLoaded = GameController::WhenGameLoaded([this] { GameLoadedHandler(); });
}

void MainMenuBundlesButton::GameLoadedHandler() {
    if (engine::Clickable* button = bundlesButton.Get(); button && !clicked.IsActive())
        clicked = button->onClick.Subscribe([] {
            // A repeat of the tap sound still playing is played again.
            AudioController::PlaySound(SoundEnum::TapButton1, AudioGroup::SFX, 1);
            StorePanels::CreateBundlePopupPanel();
        });
    StoreModel* store = StoreModel::instance();
    if (!store) return;
    if (store->IsBundlePanelUnlocked() && store->IsStoreUnlocked()) {
        ListenToStore();
        return;
    }
    // The store's event still reaches this component while its object is inactive, so hiding the
    // button here does not stop it from coming back.
    gameObject().SetActive(false);
    unlocked = store->OnStoreUnlock.Subscribe([this] { ListenToStore(); });
}

void MainMenuBundlesButton::ListenToStore() {
    StoreModel* store = StoreModel::instance();
    // An active subscription means that the button already follows the store, so a repeated unlock
    // adds no second handler.
    if (!store || listLoaded.IsActive()) return;
    listLoaded = store->StoreListLoadedDelegate.Subscribe([this](const StoreTabList&) { Refresh(); });
    Refresh();
}

void MainMenuBundlesButton::Refresh() {
    const StoreModel* store = StoreModel::instance();
    std::vector<std::shared_ptr<CashForBundleProduct>> bundles;
    if (store && store->IsBundlePanelUnlocked()) bundles = store->GetProductsOfType<CashForBundleProduct>();
    // Earliest expiry first, so a bundle that never expires (MaxValue) comes last and is picked
    // when no dated one can be bought. The sort is stable: equal expiries keep the store's order.
    std::stable_sort(bundles.begin(), bundles.end(), [](const auto& a, const auto& b) { return a->ExpireTime < b->ExpireTime; });
    auto next = std::find_if(bundles.begin(), bundles.end(), [](const auto& bundle) { return bundle->CanPurchase(); });
    if (next == bundles.end()) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    TimerDisplay* countdown = nextBundleCountdown.Get();
    if (!countdown) return;
    // The time is copied into the callback, which then needs neither the bundle nor this list and
    // works out the time left afresh at each call.
    const DateTimeOffset expiry = (*next)->ExpireTime;
    countdown->gameObject().SetActive(expiry != DateTimeOffset::MaxValue());
    countdown->Init([expiry] { return expiry - ZVTime::CurrentTimeUTC(); });
}

void MainMenuBundlesButton::OnDestroy() {
    if (GameSpine::isGameQuitting()) return;
    // The load, unlock and list handlers capture this, so they must be gone before the button is.
    clicked.Reset();
    gameLoaded.Reset();
    unlocked.Reset();
    listLoaded.Reset();
}

MainMenuBundlesButton* MainMenuBundlesButton::Build(engine::GameObject& page, engine::Vec2 size) {
    constexpr engine::Vec2 kButton{1.5f, 1.5f};
    // Beside the special offers button, in the gap between the area strip and the stage list.
    const float x = size.x / 2 - kButton.x * 1.5f - 0.35f - 0.3f;
    // On a page 20 wide and 14 high, x is 10 - 2.25 - 0.65 = 7.1 and y is 7 - 6.6 = 0.4.
    const float y = size.y / 2 - 6.6f;
    engine::Clickable* clickable = storeparts::MenuButton(page, "BundlesButton", kButton, x, y, "iconRewardRune", "STORE_TAB_BUNDLES");
    engine::GameObject& root = clickable->gameObject();
    // The countdown on a strip under the button.
    engine::GameObject& strip = panelparts::Element("Countdown", root, {1.6f, 0.45f}, 0, -kButton.y / 2 - 0.25f).gameObject();
    panelparts::Sprite(engine::RectTransform::On(strip), "barDivider");
    auto* timer = strip.AddComponent<TimerDisplay>();
    ZVText* time = panelparts::Label(panelparts::Element("Time", strip, {1.5f, 0.4f}), 2, 2.6f);
    time->SetColour({1, 0.96f, 0.84f, 1});
    timer->timeText = engine::Handle<ZVText>(time);
    root.SetActive(false);  // its parts are linked before it wakes
    auto* script = root.AddComponent<MainMenuBundlesButton>();
    script->bundlesButton = engine::Handle<engine::Clickable>(clickable);
    script->nextBundleCountdown = engine::Handle<TimerDisplay>(timer);
    root.SetActive(true);
    return script;
}
