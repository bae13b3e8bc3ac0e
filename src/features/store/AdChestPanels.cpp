/*
 * Fills and runs the ad chest panel. Init takes the store product, turns its collected count into
 * one state per tier and hands each display its chest, state and level; the icon and texts
 * describe a single chosen chest. RefreshAdChestFreeCollect sets the button and countdown from
 * CanCollect and books itself again for the time the chest opens. A tap goes through WatchAd to
 * WatchDone, with a screen blocker held in between. The callback and blocker ids use -1 for none,
 * and OnDestroy gives back whichever is still held unless the game is quitting.
 */
#include "src/features/store/AdChestPanels.h"

#include <algorithm>
#include <utility>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/StorePurchaseController.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/SchedulerModel.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/ChestInfo.h"
#include "src/model/ChestProduct.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreChestsModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/RewardPanelRequest.h"
#include "src/ui/TimerDisplay.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/ui/AlertPanels.h"
#include "src/features/store/StorePanels.h"

namespace {

constexpr const char* kFree = "FREE";

void SetSpriteAlpha(engine::SpriteRenderer* sprite, float alpha) {
    if (sprite) sprite->color.a = alpha;
}

void SetTextAlpha(ZVText* text, float alpha) {
    if (!text) return;
    engine::Color colour = text->GetColour();
    colour.a = alpha;
    text->SetColour(colour);
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// ---- the generic reward icon ----------------------------------------------------------------

std::string GenericChestItemIcon::ShardSpriteFor(const ChestInfo& chest) {
    static constexpr std::pair<int, const char*> byRarity[] = {
        {5, "iconShardGenericLegendary"}, {4, "iconShardGenericEpic"},     {3, "iconShardGenericRare"},
        {2, "iconShardGenericUncommon"},  {1, "iconShardGenericCommon"},
    };
    // The table runs from best to worst, so the first hit is the best rarity: pools holding 1 and
    // 3 give the rare picture. Reordering the rows would change the result.
    for (const auto& [rarity, sprite] : byRarity)
        if (chest.RaritiesInPools.contains(rarity)) return sprite;
    return {};
}

void GenericChestItemIcon::Init(const ChestItem* chestItem) {
    // Returning before the assignment keeps the chest and picture of an earlier Init.
    if (!chestItem || !chestItem->chestInfo) return;
    chestInfo = chestItem->chestInfo;
    // Shards win when the pools hold both kinds. A chest with neither keeps the icon's present
    // picture but still gets its count.
    if (chestInfo->TypesInPools.contains(ItemType::Shard))
        SetShardDisplay();
    else if (chestInfo->TypesInPools.contains(ItemType::Rune))
        SetRuneDisplay();
    SetAmount();
}

void GenericChestItemIcon::SetShardDisplay() {
    const std::string sprite = chestInfo ? ShardSpriteFor(*chestInfo) : std::string();
    // Without a matching rarity the icon keeps the picture it has, rather than being given an
    // empty sprite name.
    if (itemIcon && !sprite.empty()) itemIcon->SetSprite(shardCollection, sprite);
}

void GenericChestItemIcon::SetRuneDisplay() {
    if (itemIcon) itemIcon->SetSprite(runeCollection, "iconRuneGeneric");
}

void GenericChestItemIcon::SetAmount() {
    if (amountText && chestInfo) HeroUISetters::ShowPlain(*amountText, "x" + std::to_string(chestInfo->TotalRewards));
}

// This method hides the free helper of the same name, so the call to the helper needs its leading
// colons.
void GenericChestItemIcon::SetSpriteAlpha(float alpha) {
    ::SetSpriteAlpha(itemIcon.Get(), alpha);
    SetTextAlpha(amountText.Get(), alpha);
}

// ---- one tier -------------------------------------------------------------------------------

void AdChestInfoPanelDisplay::SetInactiveAll() {
    for (const auto* object : {&collectedTitleGO, &currentTitleGO, &futureTitleGO, &collectedAdChestDisplayGO,
                               &currentAdChestDisplayGO, &futureAdChestDisplayGO})
        Show(*object, false);
}

void AdChestInfoPanelDisplay::Init(AdChestInfoPanelState adChestState, const ChestItem& chestItem, int level) {
    // Stored before anything is drawn, because SetTitle picks its text field by this state.
    state = adChestState;
    chestLevel = level;
    // A display may be drawn again in another state, so the look shown before has to go first.
    SetInactiveAll();
    struct Look {
        engine::Handle<engine::GameObject>* title;
        engine::Handle<engine::GameObject>* display;
        engine::Handle<ItemDisplayScript>* item;
        float alpha;
    };
    // Points at the handles of one state, so that the code after the switch is the same for all
    // three. An unknown state returns with everything hidden.
    Look look{};
    switch (adChestState) {
        case AdChestInfoPanelState::Collected:
            look = {&collectedTitleGO, &collectedAdChestDisplayGO, &collectedItemDisplay, collectedItemAlpha};
            break;
        case AdChestInfoPanelState::Current:
            look = {&currentTitleGO, &currentAdChestDisplayGO, &currentItemDisplay, currentItemAlpha};
            break;
        case AdChestInfoPanelState::Future:
            look = {&futureTitleGO, &futureAdChestDisplayGO, &futureItemDisplay, futureItemAlpha};
            break;
        default: return;
    }
    Show(*look.title, true);
    Show(*look.display, true);
    // The chest is drawn first and the alpha set afterwards, so the state's fade is the last value
    // written here: 0.3 for a collected tier, 1 for the current one, 0.7 for a future one.
    if (ItemDisplayScript* item = look.item->Get()) {
        item->Init(chestItem, false);
        ::SetSpriteAlpha(item->rewardSprite.Get(), look.alpha);
    }
    SetTitle(LocalizationModel::GetFormattedString(kLevel, level));
}

void AdChestInfoPanelDisplay::SetTitle(const std::string& text) {
    // Any state other than collected or current falls to the future title.
    ZVText* title = state == AdChestInfoPanelState::Collected ? collectedTitleText.Get()
                    : state == AdChestInfoPanelState::Current ? currentTitleText.Get()
                                                              : futureTitleText.Get();
    if (title) HeroUISetters::ShowPlain(*title, text);
}

// ---- the panel ------------------------------------------------------------------------------

std::vector<AdChestInfoPanelState> AdChestInfoPanelScript::TierStates(int numCollected, int tiers) {
    std::vector<AdChestInfoPanelState> states;
    // An empty list makes Init hide every display. Otherwise there is one state per tier: 1
    // collected of 3 gives collected, current, future, and 3 of 3 gives collected three times with
    // no current tier.
    if (numCollected < 0 || numCollected > tiers) return states;
    for (int tier = 1; tier <= tiers; ++tier)
        states.push_back(tier <= numCollected       ? AdChestInfoPanelState::Collected
                         : tier == numCollected + 1 ? AdChestInfoPanelState::Current
                                                    : AdChestInfoPanelState::Future);
    return states;
}

std::string AdChestInfoPanelScript::RewardTitleKey(const ChestInfo& chest) {
    // The kind met first while the chest's pools are read.
    for (const RewardPool& pool : chest.RewardPools)
        for (const ChestContentsItem& item : pool.Rewards) {
            // The first reward found settles the answer, even when it is neither a rune nor a
            // shard; only empty pools are passed over.
            if (item.itemType == ItemType::Rune) return "RUNE";
            if (item.itemType == ItemType::Shard) return "SHARD";
            return {};
        }
    return {};
}

std::string AdChestInfoPanelScript::RewardDescriptionKey(const ChestInfo& chest) {
    // Guards the dereference below, which needs at least one rarity.
    if (chest.RaritiesInPools.empty()) return {};
    // The set is ordered, so its last element is the best rarity: 2 and 4 together give the epic
    // text.
    switch (*chest.RaritiesInPools.rbegin()) {
        case 1: return "AD_CHEST_REWARD_DESCRIPTION_COMMON";
        case 2: return "AD_CHEST_REWARD_DESCRIPTION_UNCOMMON";
        case 3: return "AD_CHEST_REWARD_DESCRIPTION_RARE";
        case 4: return "AD_CHEST_REWARD_DESCRIPTION_EPIC";
        default: return {};
    }
}

void AdChestInfoPanelScript::Init(std::shared_ptr<ChestProduct> chestProduct) {
    // The cast gives null for a null product as well as for one of another type, so a single test
    // covers both.
    auto free = std::dynamic_pointer_cast<FreeChestProduct>(chestProduct);
    if (!free || !free->IsAdChest) {
        ZVDebug::LogError(kNotAnAdChest);
        return;
    }
    nextAdChestProduct = std::move(free);
    // Dropped first, so that a repeated Init without a button leaves no old binding behind.
    watchClick_.Reset();
    // The handler holds a bare this, which is why OnDestroy must reset the subscription.
    if (watchAdButton) watchClick_ = watchAdButton->onClick.Subscribe([this] { WatchAd(); });
    SetTitle(kTitle);

    const StoreChestsModel* chests = StoreChestsModel::instance();
    const std::vector<std::shared_ptr<const ChestInfo>> tiers =
        chests ? chests->GetAreaAdChests(*nextAdChestProduct) : std::vector<std::shared_ptr<const ChestInfo>>{};
    // Kept for the case where every tier is collected and the panel still needs a chest to
    // describe.
    lastTierAdChestInfo = tiers.empty() ? nullptr : tiers.back();
    // A catalogue with fewer tiers than displays leaves the extra displays hidden.
    const std::vector<AdChestInfoPanelState> states = TierStates(nextAdChestProduct->NumCollected, int(tiers.size()));
    for (size_t k = 0; k < adChestDisplays.size(); ++k) {
        AdChestInfoPanelDisplay* display = adChestDisplays[k].Get();
        if (!display) continue;
        // The states are either as many as the tiers or none, so this test also keeps tiers[k] in
        // range. Index 0 is shown as level 1.
        if (k < states.size())
            display->Init(states[k], ChestItem(1, tiers[k], true), int(k) + 1);
        else
            display->SetInactiveAll();
    }

    // With all tiers collected there is no next chest, so the last tier is described; otherwise
    // the product's own chest is. Either may be null, and then the icon and both texts are left as
    // they were.
    const std::shared_ptr<const ChestInfo> described =
        nextAdChestProduct->NumCollected == ServerVarsModel::AdChestNumTiers ? lastTierAdChestInfo
                                                                             : nextAdChestProduct->chestInfo;
    if (described) {
        const ChestItem item(1, described, true);
        if (GenericChestItemIcon* icon = genericRewardItemIcon.Get()) icon->Init(&item);
        const std::string titleKey = RewardTitleKey(*described);
        // Localised before the description, which takes the finished title as its format argument.
        const std::string title = titleKey.empty() ? std::string() : LocalizationModel::GetLocalizedString(titleKey);
        if (rewardTitle) HeroUISetters::ShowPlain(*rewardTitle, title);
        const std::string descriptionKey = RewardDescriptionKey(*described);
        if (rewardDescription)
            HeroUISetters::ShowPlain(*rewardDescription, descriptionKey.empty() ? std::string()
                                                                                : LocalizationModel::GetFormattedString(
                                                                                      descriptionKey, title));
    }

    // The timer's function shares ownership of the product, so it does not depend on the panel's
    // life, and it reads NextFreeTime anew at each call, so a changed wait shows by itself.
    if (TimerDisplay* timer = timerDisplay.Get())
        timer->Init([product = nextAdChestProduct] { return product->NextFreeTime - ZVTime::CurrentTimeUTC(); });
    RefreshAdChestFreeCollect();
}

// Can be called at any time once a product is set. While the chest waits, each call leaves one
// pending callback for the opening time, and that callback calls this method again to enable the
// button.
void AdChestInfoPanelScript::RefreshAdChestFreeCollect() {
    if (!nextAdChestProduct) return;
    const bool ready = nextAdChestProduct->CanCollect();
    // No ad needs loading here: the watch request itself says whether one can be shown.
    if (watchAdButton) watchAdButton->interactable = ready;
    if (watchAdButtonSprite) watchAdButtonSprite->SetSprite(watchAdButtonSprite->Collection(), ready ? kReadySprite : kWaitingSprite);
    Show(timerContainer, !ready);
    if (watchAdButtonText) watchAdButtonText->SetText(kFree);
    if (ready) return;
    SchedulerModel* scheduler = SchedulerModel::instance();
    if (!scheduler) return;
    // Without this, each refresh during the wait would leave one more callback pending, and only
    // the last id would be known to OnDestroy.
    if (refreshDisplayCallbackId != -1) scheduler->DeregisterCallback(refreshDisplayCallbackId);
    refreshDisplayCallbackId =
        scheduler->RegisterCallback(nextAdChestProduct->NextFreeTime, [self = engine::Handle<AdChestInfoPanelScript>(this)] {
            // The panel may be closed before the time comes, so the callback goes through a handle
            // and does nothing once the panel is gone.
            if (AdChestInfoPanelScript* panel = self.Get()) {
                // This callback has fired, so its id is cleared before the refresh, which would
                // otherwise try to deregister it.
                panel->refreshDisplayCallbackId = -1;
                panel->RefreshAdChestFreeCollect();
            }
        });
}

void AdChestInfoPanelScript::WatchAd() {
    PlayTapSound();
    StorePurchaseController* purchases = StorePurchaseController::instance();
    // A held blocker means a request is still under way, so a second tap is dropped. The tap sound
    // plays even when the request is refused.
    if (!nextAdChestProduct || !nextAdChestProduct->CanCollect() || screenBlockerId != -1 || !purchases) return;
    // Added before the request, since the reply can arrive inside the call below. Were the order
    // reversed, WatchDone would find no blocker to remove and the one added afterwards would stay.
    screenBlockerId = ScreenBlocker::Add(0, true);
    purchases->WatchAdChest(nextAdChestProduct, [self = engine::Handle<AdChestInfoPanelScript>(this)](
                                                    const ServerResponse& reply, const std::vector<Item>& items) {
        if (AdChestInfoPanelScript* panel = self.Get()) panel->WatchDone(reply, items);
    });
}

void AdChestInfoPanelScript::WatchDone(const ServerResponse& reply, const std::vector<Item>& items) {
    // Released before any return below, so that input comes back on success and failure alike.
    if (screenBlockerId != -1) ScreenBlocker::Remove(screenBlockerId);
    screenBlockerId = -1;
    // The reply may have changed whether the chest can be collected, and on an error the panel
    // stays open showing the result.
    RefreshAdChestFreeCollect();
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    if (!reply.IsSuccess()) {
        AlertPanels::CreateErrorPanel(reply.ErrorCode(), {});
        return;
    }
    // A copy, because the reply's list is constant and the chest has to go in front: rewards a and
    // b are shown as chest, a, b.
    std::vector<Item> shown = items;
    Item chest(ItemType::Chest, 1, nextAdChestProduct->ChestId, engine::Dictionary{});
    if (nextAdChestProduct->chestInfo) chest.data["chestImage"] = nextAdChestProduct->chestInfo->Image;
    shown.insert(shown.begin(), std::move(chest));
    StorePanels::CreateRewardPanel(RewardPanelRequest{.rewards = std::move(shown), .shouldFlyItems = true});
    // Reached on success only. OnDestroy then drops the callback that the refresh above may have
    // booked.
    DestroyPanel();
}

void AdChestInfoPanelScript::OnDestroy() {
    PanelScript::OnDestroy();
    // Done before the quitting test, so the click binding is released in either case.
    watchClick_.Reset();
    // While the game quits, the scheduler and the blocker are left alone.
    if (GameSpine::isGameQuitting()) return;
    if (SchedulerModel* scheduler = SchedulerModel::instance(); scheduler && refreshDisplayCallbackId != -1)
        scheduler->DeregisterCallback(refreshDisplayCallbackId);
    // Closing the panel during a request leaves nobody else to lift the blocker, as the reply
    // finds its handle empty.
    if (screenBlockerId != -1) ScreenBlocker::Remove(screenBlockerId);
}
