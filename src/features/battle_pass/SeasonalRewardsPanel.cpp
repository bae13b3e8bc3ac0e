/*
 * Builds the track panel once and then restyles it in place. Awake subscribes to the model, Init
 * instantiates a row per tier, places the chest row and sets the scroll position, and Refresh
 * passes the model's state to the panel's own parts and to the rows. A row keeps its tier's data
 * and compares that tier's index with the current one to choose colours, rails, icons and buttons.
 * Taps on claim and skip go out through BattlePassActions, and the redraw follows from the model's
 * events, not from the tap handlers.
 */
#include "src/features/battle_pass/SeasonalRewardsPanel.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/resources/Templates.h"
#include "src/features/battle_pass/BattlePassActions.h"
#include "src/features/battle_pass/BattlePassPanels.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/BattlePassModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/StoreCurrencyProducts.h"
#include "src/model/StoreModel.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/CostWidget.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TimerDisplay.h"

namespace {

// Parts that the template leaves unset are skipped, so callers need no check of their own.
void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Keeps the row's own tint and replaces only the alpha, so the overlay dims a tile toward the
// colour of the track behind it.
engine::Color Faded(engine::Color colour) { return {colour.r, colour.g, colour.b, SeasonalRewardsTierItem::kFadeAlpha}; }

}  // namespace

// ---- a tier's row ---------------------------------------------------------------------------------

void SeasonalRewardsTierItem::Init(const SeasonalRewardTierInfo& tier) {
    // The row keeps its own copy, so later refreshes and taps do not depend on the track object it
    // was read from.
    tier_ = tier;
    // Parity comes from the displayed number, not the index. Both colours are chosen here because
    // Refresh and StyleTiles only pick between them.
    const bool odd = tier.DisplayTier() % 2 == 1;
    unlocked_ = odd ? trackUnlockedOddColour : trackUnlockedEvenColour;
    locked_ = odd ? trackLockedOddColour : trackLockedEvenColour;
    if (tierNumberText) tierNumberText->SetText(std::to_string(tier.DisplayTier()));
    if (skipCost) {
        skipCost->SetCurrencyIconSprite("iconDiamond", std::nullopt);
        skipCost->SetCost(tier.DiamondsToSkip);
    }
    MakeTiles(freeTrack, tier.FreeRewards, false);
    MakeTiles(premiumTrack, tier.PremiumRewards, true);
    taps_.clear();
    // Captured by value in the claim handlers: the tier reference is not sure to outlive this
    // call. The flag passed with it is true for the free track and false for the premium one.
    const int index = tier.Tier;
    if (freeTrack.claimButton)
        taps_.push_back(freeTrack.claimButton->onClick.Subscribe([index] {
            PanelScript::PlayTapSound();
            BattlePassActions::ClaimReward(index, true);
        }));
    if (premiumTrack.claimButton)
        taps_.push_back(premiumTrack.claimButton->onClick.Subscribe([index] {
            PanelScript::PlayTapSound();
            BattlePassActions::ClaimReward(index, false);
        }));
    if (skipButton) taps_.push_back(skipButton->onClick.Subscribe([this] { SkipTapped(); }));
}

void SeasonalRewardsTierItem::MakeTiles(Track& track, const std::vector<Item>& items, bool premium) {
    if (!track.rewardContainer) return;
    constexpr float kTile = 1.2f, kGap = 0.15f;
    // Centres the tiles on the container. Three items step by 1.35, giving x = -1.35, 0 and 1.35;
    // a single item sits at 0. The size becomes a float before 1 is subtracted, so an empty list
    // does not wrap around, and the loop then makes nothing.
    const float start = -(float(items.size()) - 1) * (kTile + kGap) / 2;
    for (size_t i = 0; i < items.size(); ++i) {
        const float x = start + float(i) * (kTile + kGap);
        engine::GameObject& parent = *track.rewardContainer;
        Tile tile;
        engine::RectTransform& back = panelparts::Element("TileBackground", parent, {kTile, kTile}, x, 0);
        tile.background = engine::Handle<engine::SpriteRenderer>(
            panelparts::Sprite(back, premium ? "frameBattlePassReward" : "bgRewardTile"));
        ItemDisplayScript* display = ItemDisplayScript::Build(back.gameObject(), "Reward", {kTile - 0.1f, kTile - 0.1f}, 0, 0);
        if (display->itemNameText) display->itemNameText->gameObject().SetActive(false);
        display->InkAmount();
        display->Init(items[i], false);
        tile.display = engine::Handle<ItemDisplayScript>(display);
        engine::RectTransform& fade = panelparts::Element("Fade", back.gameObject(), {kTile, kTile}, 0, 0);
        // The overlay and the icon take different multiples of kFrontZ, 3 and 4, so that the icon
        // stays in front of the overlay and is not dimmed by it.
        fade.transform().SetLocalPosition({0, 0, 3 * panelparts::kFrontZ});
        tile.fade = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(fade, "blockerDim"));
        engine::RectTransform& icon = panelparts::Element("Icon", back.gameObject(), {0.45f, 0.45f}, kTile / 2 - 0.18f,
                                                          kTile / 2 - 0.18f);
        // Setting the position replaces x and y too, so the corner offset is given again. It comes
        // to 0.42, which lets the 0.45 wide icon reach 0.645, just over the tile's edge at 0.6.
        icon.transform().SetLocalPosition({kTile / 2 - 0.18f, kTile / 2 - 0.18f, 4 * panelparts::kFrontZ});
        tile.icon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(icon, "iconLockerOutlined"));
        // Done after the children are attached, since the recursion can reach only those that
        // already exist.
        back.gameObject().SetLayerRecursively(parent.Layer());  // drawn by the row's camera
        track.tiles.push_back(std::move(tile));
    }
}

// Three looks come out of the two flags: open and unclaimed shows the bare reward, open and
// claimed adds the overlay with a checkmark, and not open adds the overlay with a lock, whatever
// the unclaimed flag says.
void SeasonalRewardsTierItem::StyleTiles(Track& track, bool open, bool unclaimed, bool premium) {
    for (Tile& tile : track.tiles) {
        // Only free tiles are tinted; premium ones keep the colour of their frame sprite.
        if (tile.background && !premium)
            tile.background->color = open ? itemBackgroundUnlockedColour : itemBackgroundLockedColour;
        const bool marked = !(open && unclaimed);
        if (tile.fade) {
            tile.fade->gameObject().SetActive(marked);
            tile.fade->color = Faded(open ? unlocked_ : locked_);
        }
        if (tile.icon) {
            tile.icon->gameObject().SetActive(marked);
            // Reached and claimed: collected; short of the tier (or premium without the pass): locked.
            tile.icon->SetSprite(panelparts::kSpriteCollection, open ? "iconCheckmarkCollected" : "iconLockerOutlined");
        }
    }
}

void SeasonalRewardsTierItem::Refresh() {
    if (!tier_) {
        ZVDebug::LogError("Init must be called before calling Refresh on SeasonalRewardsTierItem.");
        return;
    }
    const BattlePassModel& model = BattlePassModel::OfRun();
    // With the current tier at 4, row 3 has both rails, row 4 has the glow and the top rail, and
    // row 5 offers the skip. Rows 6 and up show none of these.
    const int t = tier_->Tier;
    const int c = model.CurrentTier();
    const bool reached = t <= c;
    // Premium rewards need the tier and the active pass together, so activating the pass opens the
    // premium half of the rows already reached.
    const bool premiumOpen = reached && model.IsBattlePassActive;
    const bool freeUnclaimed = model.UnclaimedFreeRewards().count(t) > 0;
    const bool premiumUnclaimed = model.UnclaimedPremiumRewards().count(t) > 0;
    if (backingGlow) backingGlow->gameObject().SetActive(t == c);
    Show(skipButtonContainer, t == c + 1);
    if (tierNumberBackground)
        tierNumberBackground->SetSprite(panelparts::kSpriteCollection, reached ? "bgStageCurrent" : "bgStageLocked");
    if (freeTrack.background) freeTrack.background->color = reached ? unlocked_ : locked_;
    if (premiumTrack.background) premiumTrack.background->color = premiumOpen ? unlocked_ : locked_;
    Show(freeTrack.claimContainer, reached && freeUnclaimed);
    Show(premiumTrack.claimContainer, premiumOpen && premiumUnclaimed);
    Show(topReachedRail, reached);
    // The lower rail leads on to the next row, so the current tier leaves it off until the final
    // tier is reached, where it continues toward the chest.
    Show(bottomReachedRail, t < c || model.DidReachFinalTier());
    StyleTiles(freeTrack, reached, freeUnclaimed, false);
    StyleTiles(premiumTrack, premiumOpen, premiumUnclaimed, true);
}

void SeasonalRewardsTierItem::SkipTapped() {
    PanelScript::PlayTapSound();
    if (!tier_) return;
    // Without a player the balance counts as 0, so a skip with a price leads to the diamonds panel
    // for the full cost.
    const PlayerModel* player = PlayerModel::instance();
    const int diamonds = player ? player->Diamond() : 0;
    // A balance equal to the cost is enough. With 30 diamonds and a cost of 50, the panel is asked
    // for 20.
    if (diamonds < tier_->DiamondsToSkip) {
        AlertPanels::CreateNotEnoughHCPanel(tier_->DiamondsToSkip - diamonds);
        return;
    }
    // The answer captures nothing from the row, so it does not matter whether the row still exists
    // by then. The skip names no tier either: it is asked of the model as it stands when yes is
    // tapped.
    AlertPanels::CreateConfirmationPanel({.title = std::string(SKIP_TIER_TITLE_LOCALIZATION_KEY),
                                          .description = std::string(SKIP_TIER_DESC_LOCALIZATION_KEY),
                                          .yes = PanelAction([](PanelScript*) {
                                              BattlePassActions::SkipRewardTier(BattlePassModel::OfRun());
                                          }),
                                          .minFontSize = 2.5f,
                                          .maxFontSize = 3});
}

// ---- the panel --------------------------------------------------------------------------------------

void SeasonalRewardsPanel::Awake() {
    PanelScript::Awake();
    if (purchaseButton) subscriptions_.push_back(purchaseButton->onClick.Subscribe([this] { PurchaseButtonTapped(); }));
    BattlePassModel& model = BattlePassModel::OfRun();
    subscriptions_.push_back(model.BattlePassActivated.Subscribe([this] { Refresh(); }));
    subscriptions_.push_back(model.TierStatusUpdated.Subscribe([this] { Refresh(); }));
    // Gold has its own event and touches one text, so a change in the chest does not restyle the
    // rows.
    subscriptions_.push_back(model.AccumulatedGoldUpdated.Subscribe([this] { UpdateGoldChest(); }));
}

void SeasonalRewardsPanel::Init() {
    const BattlePassModel& model = BattlePassModel::OfRun();
    const SeasonalRewardsTrackInfo* track = model.CurrentSeasonalRewardsTrackInfo();
    // With no season track there is nothing to lay out, and the panel gets no title, timer or
    // rows.
    if (!track) return;
    SetTitle(model.LocalizedBattlePassName());
    // The timer gets a function rather than a number, so the remaining time can be read from the
    // model again.
    if (timer) timer->Init([] { return BattlePassModel::OfRun().TimeToBattlePassEnd(); });
    if (goldChestExplanation)
        goldChestExplanation->SetText(ZVTool::Format(TextLocalization::Text(BONUS_GOLD_EXPLANATION_LOCALIZATION_KEY),
                                                     ZVTool::FormatLargeNumber(track->ExchangeRateQuestPoints),
                                                     ZVTool::FormatLargeNumber(track->ExchangeRateGold),
                                                     ZVTool::FormatLargeNumber(track->GoldCap)));
    if (scrollContent) {
        for (const SeasonalRewardTierInfo& tier : track->Tiers) {
            engine::GameObject* made = engine::Templates::Instantiate(kTierTemplate, &scrollContent->transform());
            auto* row = made ? made->GetComponent<SeasonalRewardsTierItem>() : nullptr;
            // A template that fails to load or lacks the component is passed over, so rows_ holds
            // no null from here but may be shorter than the track's tier list.
            if (!row) continue;
            made->SetLayerRecursively(scrollContent->Layer());
            row->Init(tier);
            rows_.emplace_back(row);
        }
        // The tier rows were appended after the chest row, so it is moved back to the end: with 30
        // rows and the chest there are 31 children, and it takes index 30.
        if (goldChestRow) goldChestRow->transform().SetSiblingIndex(int(scrollContent->transform().ChildCount()) - 1);
    }
    // The current tier's row in view, or the chest once the final tier is reached.
    if (scroll && !rows_.empty()) {
        // Position 1 is the top and 0 the bottom. At tier 12 of 30 rows the result is 1 - 0.4 =
        // 0.6; at the final tier it is 0. The check for empty rows also keeps this from dividing
        // by zero.
        const float shown = model.DidReachFinalTier() ? float(rows_.size()) : float(model.CurrentTier());
        scroll->SetVerticalNormalizedPosition(1 - std::clamp(shown / float(rows_.size()), 0.0f, 1.0f));
    }
    if (claimAllButton)
        subscriptions_.push_back(claimAllButton->onClick.Subscribe([] {
            PanelScript::PlayTapSound();
            BattlePassActions::ClaimAllRewards();
        }));
    // Refresh leaves the gold text alone, so the first amount has to be written here.
    UpdateGoldChest();
    Refresh();
}

void SeasonalRewardsPanel::Refresh() {
    const BattlePassModel& model = BattlePassModel::OfRun();
    const bool active = model.IsBattlePassActive;
    // A missing store model counts as offering the pass; the locked note needs a store that lists
    // no pass product. The header, the purchase button and the note exclude one another.
    const bool offered = !StoreModel::instance() || !StoreModel::instance()->GetProductsOfType<BattlePassStoreProduct>().empty();
    Show(passHeader, active);
    Show(purchaseButtonContainer, !active && offered);
    Show(premiumLockedNote, !active && !offered);
    for (const auto& row : rows_)
        if (row) row->Refresh();
    const bool complete = model.IsBattlePassComplete();
    // The chest's parts follow different conditions: the rail needs the final tier, the lock, fade
    // and icon colour need a complete pass, and the locked text depends on the pass being active.
    Show(chestReachedRail, model.DidReachFinalTier());
    Show(chestLockedIcon, !complete);
    Show(chestFade, !complete);
    if (chestIcon) chestIcon->color = complete ? engine::Color::White() : fadedIconColour;
    Show(chestLockedText, !active);
    const bool claimAll = model.UnclaimedRewardCount() > 0;
    // Claiming comes first: a complete pass with rewards left shows the claim-all button, and the
    // completed note takes its place once none are left. With neither, the footer is hidden.
    const bool completed = !claimAll && complete;
    if (claimAllButton) claimAllButton->gameObject().SetActive(claimAll);
    Show(passCompleted, completed);
    Show(footer, claimAll || completed);
}

void SeasonalRewardsPanel::UpdateGoldChest() {
    if (goldInChestText)
        goldInChestText->SetText(ZVTool::Format(TextLocalization::Text(GOLD_IN_CHEST_LOCALIZATION_KEY),
                                                BattlePassModel::OfRun().AccumulatedGold()));
}

void SeasonalRewardsPanel::PurchaseButtonTapped() {
    PlayTapSound();
    const StoreModel* store = StoreModel::instance();
    // The store is asked again at the tap instead of relying on what Refresh saw. No store gives
    // an empty list, which ends in the same logged error as a store without the product.
    const auto products = store ? store->GetProductsOfType<BattlePassStoreProduct>() : std::vector<std::shared_ptr<BattlePassStoreProduct>>{};
    if (products.empty()) {
        ZVDebug::LogError("The battle pass is not active and yet it is not available for purchase.  Something went wrong.");
        return;
    }
    // If the store lists several pass products, the first one is shown.
    BattlePassPanels::CreateBattlePassInfoPanel(products.front());
}
