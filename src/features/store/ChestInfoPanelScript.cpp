/*
 * Runs the panel in which one chest product is looked at, bought or collected. Init draws
 * everything and subscribes to the events that redraw parts of it: currency changes go to
 * DrawPrices, bonus counters to DrawBonus, a new store list to FollowListedFreeChest. A tap goes
 * through Buy, which raises a screen blocker and sends the request; on success PurchaseDone takes
 * the blocker down and opens the reward screen. Scheduler callbacks and purchase replies can
 * arrive after the panel is gone, so they hold a handle and check it. An id of -1 means that no
 * callback or blocker is held.
 */
#include "src/features/store/ChestInfoPanelScript.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/ChestListItem.h"
#include "src/features/store/ChestOddsPanels.h"
#include "src/features/store/ChestViewScript.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/features/store/StoreTileActions.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/ChestInfo.h"
#include "src/model/ChestProduct.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreChestsModel.h"
#include "src/model/StoreModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/RewardPanelRequest.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/ui/AlertPanels.h"
#include "src/features/store/StorePanels.h"

namespace {

constexpr const char* kBuySprite = "buttonGreenCurrency";
constexpr const char* kKeySprite = "buttonBlueCurrency";

// Without a player model the balance counts as 0, so any price above 0 is drawn as unaffordable.
int Diamonds() {
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Diamond() : 0;
}

// Changes only the opacity and keeps the text's colour. Null is accepted, so callers can pass an
// optional part's handle without checking it.
void SetAlpha(ZVText* text, float alpha) {
    if (!text) return;
    engine::Color colour = text->GetColour();
    colour.a = alpha;
    text->SetColour(colour);
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void ChestInfoPanelScript::Init(std::shared_ptr<ChestProduct> product) {
    chestProduct = std::move(product);
    if (!chestProduct) return;
    productLocalizationKey = "STORE_PRODUCT_NAME_" + chestProduct->ProductId;
    if (chestName) chestName->SetText(productLocalizationKey);
    const std::shared_ptr<const ChestInfo>& chest = chestProduct->chestInfo;
    if (ChestViewScript* view = chestView.Get()) {
        // The image is set before the enter animation starts, and a product without a catalogue
        // chest uses the normal chest's picture.
        view->SetImage(chest ? chest->Image : ChestViewScript::NORMAL_CHEST);
        view->PlayLockedEnterAnimation();  // drops into the panel, then rests closed
    }
    // A product whose chest the catalogue lacks sells without rows to show.
    if (engine::RectTransform* rows = possibleRewardsContents.Get(); rows && chest)
        for (const RewardPool& pool : chest->RewardPools) {
            engine::GameObject* made = engine::Templates::Instantiate(RewardPoolDisplayScript::kTemplate, &rows->transform());
            if (!made) continue;
            // The new row takes the layer of the container it sits in, children included.
            made->SetLayerRecursively(rows->gameObject().Layer());
            if (auto* row = made->GetComponent<RewardPoolDisplayScript>()) row->Init(productLocalizationKey, pool, false);
        }

    DrawPrices();
    // Old subscriptions go first, so a second Init does not leave two handlers on a button and
    // make one tap buy twice.
    subscriptions_.clear();
    if (buyButtonClick) subscriptions_.push_back(buyButtonClick->onClick.Subscribe([this] { Buy(false); }));
    // Collecting shares Buy(false) with the paid button; Buy itself decides from the product
    // whether this is a collection.
    if (collectButtonClick) subscriptions_.push_back(collectButtonClick->onClick.Subscribe([this] { Buy(false); }));
    if (bulkBuyButtonClick) subscriptions_.push_back(bulkBuyButtonClick->onClick.Subscribe([this] { Buy(true); }));
    // A collected free chest comes back with its next free time in the store's next list, as a
    // product of its own: the panel follows it.
    if (StoreModel* store = StoreModel::instance())
        subscriptions_.push_back(store->StoreListLoadedDelegate.Subscribe([this](const StoreTabList&) { FollowListedFreeChest(); }));
    if (PlayerModel* player = PlayerModel::instance()) {
        subscriptions_.push_back(player->DiamondChangedDelegate.Subscribe([this](const ItemManifest&) { DrawPrices(); }));
        subscriptions_.push_back(player->ChestKeyChangedDelegate.Subscribe([this](const ItemManifest&) { DrawPrices(); }));
    }

    // The layout for a paid chest is the starting point. RefreshFreeCollect returns at once for
    // such a chest and rearranges the three containers for a free one, so it has to come after
    // these lines.
    if (buyButtonContainer) buyButtonContainer->SetActive(true);
    if (freeButtonContainer) freeButtonContainer->SetActive(false);
    if (timerContainer) timerContainer->SetActive(false);
    RefreshFreeCollect();

    TopPlayerBarDisplayRequest display{.diamond = true};
    if (!chestProduct->ChestKeyId.empty()) display.chestKeys.insert(chestProduct->ChestKeyId);
    // The id is kept because OnDestroy needs it to take the display option back.
    topBarDisplayOptionsId = TopPlayerBarScript::AddHUDDisplayOption(TopPlayerBarDisplayOptions(display));

    const StoreChestsModel* chests = StoreChestsModel::instance();
    const ChestBonusInfo* bonus = chests ? chests->GetChestBonusInfo(chestProduct->ProductId) : nullptr;
    // The Frequency test also guards the division below, which would otherwise divide by zero.
    const bool showBonus = bonus && bonus->IsActive && bonus->Frequency > 0;
    if (bonusContainer) bonusContainer->SetActive(showBonus);
    // Without an active bonus the rest of Init is skipped, so no segments are made and neither the
    // info button nor the counter updates are subscribed.
    if (!showBonus) return;
    if (engine::GameObject* bar = bonusBarItemContainer.Get()) {
        // One segment per purchase of the cycle, side by side across the bar.
        const engine::Vec2 size = engine::RectTransform::On(*bar).SizeDelta();
        const float width = size.x / float(bonus->Frequency);
        for (int i = 0; i < bonus->Frequency; ++i) {
            engine::GameObject* segment = engine::GameObject::Create("Segment", &bar->transform());
            segment->SetLayerRecursively(bar->Layer());
            // Segments are centred in equal slots across the bar. With a bar 200 wide and a
            // Frequency of 4, each slot is 50 wide and the centres fall at -75, -25, 25 and 75;
            // each sprite is 45 wide, which leaves a gap of 5 between neighbours.
            segment->transform().SetLocalPosition({-size.x / 2 + width * (float(i) + 0.5f), 0, -0.1f});
            auto* sprite = segment->AddComponent<engine::SpriteRenderer>("UI", "frameWhite");
            sprite->size = {width * 0.9f, size.y};
            bonusSegments.emplace_back(sprite);
        }
    }
    DrawBonus();
    if (bonusInfoButton)
        subscriptions_.push_back(bonusInfoButton->onClick.Subscribe([this] {
            PlayTapSound();
            PanelModel* panels = PanelModel::instance();
            if (panels && chestProduct && chestProduct->chestInfo)
                StorePanels::CreateRewardPoolsInfoPanel(productLocalizationKey, chestProduct->chestInfo->BonusRewardPools, true);
        }));
    if (StoreChestsModel* model = StoreChestsModel::instance())
        subscriptions_.push_back(model->BonusCountersUpdated.Subscribe([this] { DrawBonus(); }));
}

// Uses the store tile's own count, so the tile and the panel agree on how many openings the keys
// pay for.
int ChestInfoPanelScript::KeyOpenings() const { return chestProduct ? ChestListItem::KeyOpenings(*chestProduct) : 0; }

// ---- prices ---------------------------------------------------------------------------------

void ChestInfoPanelScript::DrawPrices() {
    if (!chestProduct) return;
    const int openings = KeyOpenings();
    if (chestKeyUnlockText) {
        // The unlock text shows for every chest that has a key, even while the player holds too
        // few; it states the key cost, not the balance.
        chestKeyUnlockText->gameObject().SetActive(!chestProduct->ChestKeyId.empty());
        if (!chestProduct->ChestKeyId.empty())
            HeroUISetters::ShowPlain(*chestKeyUnlockText, LocalizationModel::GetFormattedString(
                                                              "CHEST_KEY_UNLOCK_TEXT", chestProduct->ChestKeyCost()));
    }
    // Keys take over the single price as soon as they cover one opening. Three openings add " 3"
    // to the label, while a single one adds no number.
    if (!chestProduct->ChestKeyId.empty() && openings > 0) {
        if (singleCostIcon) singleCostIcon->SetSprite(singleCostIcon->Collection(), chestProduct->ChestKeyId);
        std::string text = LocalizationModel::GetLocalizedString(kKeysAvailable);
        if (openings != 1) text += " " + std::to_string(openings);
        if (singleCostText) HeroUISetters::ShowPlain(*singleCostText, text);
        // The opacity has to be restored here, because an earlier draw may have dimmed this same
        // text for a diamond price the player could not pay.
        SetAlpha(singleCostText.Get(), 1);
        if (buyButtonSprite) buyButtonSprite->SetSprite(buyButtonSprite->Collection(), kKeySprite);
    } else {
        if (singleCostIcon) singleCostIcon->SetSprite(singleCostIcon->Collection(), "iconDiamond");
        if (singleCostText) HeroUISetters::ShowPlain(*singleCostText, std::to_string(chestProduct->Cost()));
        // With 80 diamonds and a cost of 100 the price is drawn at 0.4 opacity; with exactly 100
        // it is drawn in full.
        SetAlpha(singleCostText.Get(), Diamonds() < chestProduct->Cost() ? kUnaffordableAlpha : 1);
        if (buyButtonSprite) buyButtonSprite->SetSprite(buyButtonSprite->Collection(), kBuySprite);
    }
    // An amount of 0 or 1 is no bulk offer and hides the container. An amount of 10 that costs 900
    // reads "x10  900". Bulk is priced in diamonds even while the single price shows keys.
    const bool bulk = chestProduct->BulkPurchaseAmount > 1;
    if (bulkBuyContainer) bulkBuyContainer->SetActive(bulk);
    if (bulk && bulkCostText) {
        HeroUISetters::ShowPlain(*bulkCostText, "x" + std::to_string(chestProduct->BulkPurchaseAmount) + "  " +
                                                    std::to_string(chestProduct->BulkPurchaseCost()));
        SetAlpha(bulkCostText.Get(), Diamonds() < chestProduct->BulkPurchaseCost() ? kUnaffordableAlpha : 1);
    }
}

void ChestInfoPanelScript::FollowListedFreeChest() {
    if (!dynamic_cast<const FreeChestProduct*>(chestProduct.get())) return;
    StoreModel* store = StoreModel::instance();
    auto listed = store ? std::dynamic_pointer_cast<FreeChestProduct>(store->FindProductById(chestProduct->ProductId)) : nullptr;
    // A chest that is no longer listed leaves the panel with the product it has, and the same
    // object needs no redraw.
    if (!listed || listed == chestProduct) return;
    chestProduct = std::move(listed);
    RefreshFreeCollect();
}

void ChestInfoPanelScript::RefreshFreeCollect() {
    auto* free = dynamic_cast<const FreeChestProduct*>(chestProduct.get());
    if (!free) return;
    // The timer's function holds the shared pointer as well as the raw one: free points into that
    // product, and the shared copy keeps it alive after chestProduct has moved on to a newly
    // listed one.
    if (TimerDisplay* timer = timerDisplay.Get())
        timer->Init([product = chestProduct, free] { return free->NextFreeTime - ZVTime::CurrentTimeUTC(); });
    // This store never sells a free chest (it is only collected), so a chest that waits shows
    // its countdown and no price to pay.
    const bool collectable = free->CanCollect();
    if (buyButtonContainer) buyButtonContainer->SetActive(false);
    if (freeButtonContainer) freeButtonContainer->SetActive(collectable);
    if (timerContainer) timerContainer->SetActive(!collectable);
    if (collectable) return;
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler) return;
    // The pending callback is dropped before a new one is registered, so freeCallbackId names the
    // only one outstanding and an old free time cannot trigger a redraw.
    if (freeCallbackId != -1) scheduler->DeregisterCallback(freeCallbackId);
    freeCallbackId = scheduler->RegisterCallback(free->NextFreeTime, [self = engine::Handle<ChestInfoPanelScript>(this)] {
        if (ChestInfoPanelScript* panel = self.Get()) {
            // This callback has already fired, so its id is cleared before the refresh, which
            // would otherwise try to deregister it.
            panel->freeCallbackId = -1;
            panel->RefreshFreeCollect();
        }
    });
}

void ChestInfoPanelScript::DrawBonus() {
    const StoreChestsModel* chests = StoreChestsModel::instance();
    if (!chests || !chestProduct) return;
    const int counter = chests->GetBonusCounter(chestProduct->ProductId);
    // The counter is the number of chests left until the bonus, so 1 or 0 both mean the next chest
    // brings it.
    if (bonusText)
        HeroUISetters::ShowPlain(*bonusText, counter < 2 ? LocalizationModel::GetLocalizedString("CHEST_BONUS_NEXT_CHEST")
                                                         : LocalizationModel::GetFormattedString(
                                                               "CHEST_BONUS_CHESTS_REMAINING", counter));
    // With 5 segments and a counter of 2, the first 3 are filled. A counter above the segment
    // count makes this negative, and the signed comparison below then fills none.
    const int filled = int(bonusSegments.size()) - counter;
    for (size_t i = 0; i < bonusSegments.size(); ++i)
        if (engine::SpriteRenderer* segment = bonusSegments[i].Get())
            segment->color = int(i) < filled ? kBonusFilled : kBonusUnfilled;
}

// ---- buying ---------------------------------------------------------------------------------

void ChestInfoPanelScript::Buy(bool isBulk) {
    PlayTapSound();
    // A held blocker id also marks a request in flight, so a second tap plays its sound but sends
    // nothing.
    if (!chestProduct || screenBlockerId != -1) return;
    StorePurchaseController* purchases = StorePurchaseController::instance();
    if (!purchases) return;
    auto* free = dynamic_cast<const FreeChestProduct*>(chestProduct.get());
    auto done = [self = engine::Handle<ChestInfoPanelScript>(this)](const ServerResponse& reply, const std::vector<Item>& items) {
        if (ChestInfoPanelScript* panel = self.Get()) panel->PurchaseDone(reply, items);
    };
    if (free && free->CanCollect() && !isBulk) {
        // The blocker is raised before the request goes out, so its id is already stored when the
        // reply reaches PurchaseDone.
        screenBlockerId = ScreenBlocker::Add(0, true);
        purchases->CollectChest(chestProduct, done);
        return;
    }
    // A single purchase spends keys whenever they cover one opening, and the diamond check is then
    // skipped. A bulk purchase pays in diamonds.
    const bool useKeys = !isBulk && KeyOpenings() >= 1;
    const int cost = isBulk ? chestProduct->BulkPurchaseCost() : chestProduct->Cost();
    if (!useKeys && Diamonds() < cost) {
        // The alert gets the missing amount: a cost of 100 against 70 diamonds passes 30.
        AlertPanels::CreateNotEnoughHCPanel(cost - Diamonds());
        return;
    }
    screenBlockerId = ScreenBlocker::Add(0, true);
    purchases->BuyChest(chestProduct, isBulk, useKeys, done);
}

void ChestInfoPanelScript::PurchaseDone(const ServerResponse& reply, const std::vector<Item>& items) {
    if (!reply.IsSuccess()) {
        storetiles::FinishPurchase(screenBlockerId, reply, items);  // the "ERROR" alert
        return;
    }
    // The blocker comes down before the check for a panel model, so input returns even when no
    // reward screen can open.
    if (screenBlockerId != -1) ScreenBlocker::Remove(screenBlockerId);
    screenBlockerId = -1;
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    // The screen opens the chest first, in its own picture; a reply that names the chest
    // already leads with it, and it is not shown twice.
    std::vector<Item> shown = items;
    const std::shared_ptr<const ChestInfo>& chest = chestProduct->chestInfo;
    const std::string image = chest ? chest->Image : ChestViewScript::NORMAL_CHEST;
    if (shown.empty() || shown.front().itemType != ItemType::Chest)
        shown.insert(shown.begin(), Item(ItemType::Chest, 1, chestProduct->ChestId, engine::Dictionary{}));
    // The insertion above guarantees a first item of type Chest, so front() is valid even when the
    // reply held no items.
    shown.front().data["chestImage"] = image;
    MainQuestRewardPanelScript* screen = StorePanels::CreateRewardPanel(RewardPanelRequest{
        .rewards = std::move(shown), .overrideChestOpen = true, .prependChestAnimation = true, .shouldFlyItems = true});
    // The reward screen writes its own title where this panel's stands: while it is open the
    // chest's name hides, so one title shows at a time.
    ZVText* name = chestName.Get();
    if (!screen || !name) return;
    name->gameObject().SetActive(false);
    // Held with the panel's other subscriptions, so it ends with the panel if the reward screen
    // outlives it.
    subscriptions_.push_back(screen->OnPanelDestroyed.Subscribe([self = engine::Handle<ChestInfoPanelScript>(this)](PanelScript*) {
        if (ChestInfoPanelScript* panel = self.Get())
            if (ZVText* title = panel->chestName.Get()) title->gameObject().SetActive(true);
    }));
}

void ChestInfoPanelScript::OnDestroy() {
    PanelScript::OnDestroy();
    subscriptions_.clear();
    // The subscriptions above are released in every case, but the top bar, scheduler and blocker
    // are left alone while the game is quitting.
    if (GameSpine::isGameQuitting()) return;
    TopPlayerBarScript::RemoveHUDDisplayOption(topBarDisplayOptionsId);
    if (SchedulerModel* scheduler = SchedulerModel::instance(); scheduler && freeCallbackId != -1)
        scheduler->DeregisterCallback(freeCallbackId);
    // A reply still out finds the panel gone: its blocker goes with the panel.
    if (screenBlockerId != -1) ScreenBlocker::Remove(screenBlockerId);
}
