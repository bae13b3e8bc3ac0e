// The battle pass's templates: the track panel with its tier rows and gold chest row, the offer
// of the pass product, and the Main page's button with its quest-point bar.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/features/battle_pass/BattlePassInfoPanel.h"
#include "src/features/battle_pass/BattlePassListItem.h"
#include "src/features/battle_pass/BattlePassPanels.h"
#include "src/features/battle_pass/SeasonalRewardsButton.h"
#include "src/features/battle_pass/SeasonalRewardsPanel.h"
#include "src/features/gauntlet/GauntletTemplateParts.h"
#include "src/features/store/StoreDisplay.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/foundation/ZVText.h"
#include "src/ui/CostWidget.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PulseFadeScript.h"
#include "src/ui/TimerDisplay.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using gauntletparts::Fixed;
using gauntletparts::Text;
using panelparts::Element;

// Sizes and positions are in the panel's units and measured from the parent's centre, so a
// parent's right edge lies at half its width: 5.2 for this panel and 4.9 for a row.
constexpr Vec2 kPanel{10.4f, 16.4f};
constexpr Vec2 kRow{9.8f, 1.9f};
constexpr Vec2 kChestRow{9.8f, 2.6f};
constexpr Vec2 kNumber{1.0f, 1.0f};
constexpr float kNumberX = -kRow.x / 2 + 0.6f;
constexpr Vec2 kTrack{4.15f, 1.75f};
// The centres of the two halves of a row. With a track 4.15 wide the free half spans -3.625 to
// 0.525 and the premium half 0.625 to 4.775, which clears the tier number (-4.8 to -3.8) and stays
// within the row's edge at 4.9. A change to kTrack's width needs both centres checked again.
constexpr float kFreeX = -1.55f, kPremiumX = 2.7f;
constexpr Vec2 kClaim{1.45f, 0.75f};
/// Dark writing on the pale rows.
constexpr engine::Color kInk{0.24f, 0.16f, 0.1f, 1};

engine::Handle<ZVText> InkText(GameObject& parent, const char* name, Vec2 size, float x, float y, float points) {
    engine::Handle<ZVText> text = Text(parent, name, size, x, y, points);
    text->SetColour(kInk);
    return text;
}

// Rows and panels keep the whole object of a part in this form, so that they can switch it on and
// off together with its children.
engine::Handle<engine::GameObject> Shown(RectTransform& rect) { return rect.gameObject().handle(); }

/// One track's half of a row at `x`: its background, the reward tiles' place and the claim
/// button at its right end.
SeasonalRewardsTierItem::Track TrackHalf(GameObject& row, const char* name, float x) {
    // Only handles are collected here: the returned Track goes into the row's freeTrack or
    // premiumTrack, and both halves have the same inner layout because x moves only the half
    // itself.
    SeasonalRewardsTierItem::Track track;
    RectTransform& half = Element(name, row, kTrack, x, 0);
    track.background = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(half, "bgPaperBeige1"));
    // The rewards get what the claim button leaves: 4.15 - 1.45 - 0.2 = 2.5 wide, centred at
    // -0.825, so they run from the half's left edge at -2.075 to 0.425. The button begins at
    // 0.545.
    track.rewardContainer = Shown(Element("Rewards", half.gameObject(), {kTrack.x - kClaim.x - 0.2f, kTrack.y}, -kClaim.x / 2 - 0.1f, 0));
    // The button has a container of its own size, so hiding the container removes the button
    // without touching the rewards beside it.
    RectTransform& claim = Element("ClaimContainer", half.gameObject(), kClaim, kTrack.x / 2 - kClaim.x / 2 - 0.08f, 0);
    const panelparts::Button button = panelparts::MakeButton("ClaimButton", claim.gameObject(), kClaim, 0, 0, "buttonGreen");
    button.caption->SetText("CLAIM");
    track.claimButton = engine::Handle<engine::Clickable>(button.clickable);
    track.claimContainer = Shown(claim);
    return track;
}

GameObject* BuildTierItem(engine::Transform* parent) {
    // The row is put together while inactive and switched on at the end, when its handles are all
    // set. Anything added later belongs before that last SetActive.
    GameObject* root = GameObject::Create("SeasonalRewardsTierItem", parent);
    root->SetActive(false);
    Fixed(*root, kRow);
    auto* row = root->AddComponent<SeasonalRewardsTierItem>();
    // The glow is 0.1 taller than the row, so it reaches 0.05 past the top and the bottom edge.
    RectTransform& glow = Element("BackingGlow", *root, {kRow.x, kRow.y + 0.1f}, 0, 0);
    row->backingGlow = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(glow, "frameGold"));
    row->backingGlow->color = SeasonalRewardsTierItem::glowColour;
    // The rail is made of two halves, each 0.95 high and centred at 0.475 above or below the
    // middle. Together they cover the full 1.9 of the row, and since each has its own handle the
    // line can end at a tier number instead of at a row's edge.
    row->topReachedRail = Shown(Element("TopRail", *root, {0.22f, kRow.y / 2}, kNumberX, kRow.y / 4));
    panelparts::Sprite(RectTransform::On(*row->topReachedRail), "barFillOrange");
    row->bottomReachedRail = Shown(Element("BottomRail", *root, {0.22f, kRow.y / 2}, kNumberX, -kRow.y / 4));
    panelparts::Sprite(RectTransform::On(*row->bottomReachedRail), "barFillOrange");
    RectTransform& number = Element("TierNumber", *root, kNumber, kNumberX, 0);
    row->tierNumberBackground = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(number, "bgStageLocked"));
    row->tierNumberText = Text(number.gameObject(), "Number", {0.9f, 0.8f}, 0, 0, 4.4f);
    row->freeTrack = TrackHalf(*root, "FreeTrack", kFreeX);
    row->premiumTrack = TrackHalf(*root, "PremiumTrack", kPremiumX);
    // The skip sits where the free claim would: only the row after the current tier shows it.
    RectTransform& skip = Element("SkipContainer", *root, {kClaim.x, 1.3f}, kFreeX + kTrack.x / 2 - kClaim.x / 2 - 0.08f, 0);
    // Only the depth changes here: x is read back from the element and y was 0 already. At x =
    // -0.28 the skip lies exactly over the free track's claim button, so it is brought forward.
    skip.transform().SetLocalPosition({skip.transform().LocalPosition().x, 0, 3 * panelparts::kFrontZ});
    const panelparts::Button button = panelparts::MakeButton("SkipButton", skip.gameObject(), {kClaim.x, 1.3f}, 0, 0, "buttonOrange");
    // The button's single caption gives way to two lines, the word at 0.28 and the price at -0.3,
    // which is why this button is 1.3 high and not 0.75 as the claim is.
    button.caption->gameObject().SetActive(false);
    Text(button.clickable->gameObject(), "Caption", {kClaim.x - 0.2f, 0.5f}, 0, 0.28f, 3.4f)->SetText("SKIP");
    GameObject& price = Element("Price", button.clickable->gameObject(), {kClaim.x - 0.1f, 0.5f}, 0, -0.3f).gameObject();
    // SetLocalPosition replaces the whole position, so the -0.3 given to Element has to be
    // repeated; change both together.
    price.transform().SetLocalPosition({0, -0.3f, 2 * panelparts::kFrontZ});
    auto* cost = price.AddComponent<CostContainerScript>();
    // The icon spans -0.62 to -0.22 and the cost text starts at -0.2, so a wider icon would run
    // into the number.
    RectTransform& icon = Element("CostIcon", price, {0.4f, 0.4f}, -0.42f, 0);
    cost->currencyIcon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(icon, "iconDiamond"));
    cost->costText = Text(price, "Cost", {0.8f, 0.5f}, 0.2f, 0, 3.2f);
    row->skipCost = engine::Handle<CostContainerScript>(cost);
    row->skipButton = engine::Handle<engine::Clickable>(button.clickable);
    row->skipButtonContainer = Shown(skip);
    root->SetActive(true);
    return root;
}

// The chest row is no template: it is built once, straight into the panel's scrolling content, and
// its parts are stored in the panel's own fields rather than in a row script.
void BuildGoldChestRow(SeasonalRewardsPanel& panel, GameObject& content) {
    GameObject& root = Element("GoldChestRow", content, kChestRow).gameObject();
    Fixed(root, kChestRow);
    panelparts::Sprite(RectTransform::On(root), "bgPaperBeige3");
    // The rail has the x of the tier rows' rails and ends flush with this row's top edge (1.05 +
    // 0.25 = 1.3), so it lines up with the rail of a tier row placed above.
    panel.chestReachedRail = Shown(Element("ReachedRail", root, {0.22f, 0.5f}, kNumberX, kChestRow.y / 2 - 0.25f));
    panelparts::Sprite(RectTransform::On(*panel.chestReachedRail), "barFillOrange");
    RectTransform& chest = Element("Chest", root, {1.6f, 1.6f}, -kChestRow.x / 2 + 1.2f, 0.1f);
    panel.chestIcon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(chest, "iconChestGold"));
    // The lock is a child of the chest, so its offset counts from the chest's centre: its outer
    // edges lie at 0.85 against the chest's 0.8, a slight overhang at the lower right corner.
    RectTransform& lock = Element("LockedIcon", chest.gameObject(), {0.6f, 0.6f}, 0.55f, -0.55f);
    lock.transform().SetLocalPosition({0.55f, -0.55f, 3 * panelparts::kFrontZ});
    panelparts::Sprite(lock, "iconLockerOutlined");
    panel.chestLockedIcon = Shown(lock);
    panel.goldChestExplanation = InkText(root, "Explanation", {7.2f, 1.3f}, 1.0f, 0.45f, 3.2f);
    // The amount and the locked text share the line under the explanation: the first spans -2.7 to
    // 1.1, the second 1.4 to 4.6. A longer gold text has to fit its own box.
    panel.goldInChestText = InkText(root, "GoldInChest", {3.8f, 0.6f}, -0.8f, -0.75f, 3.4f);
    engine::Handle<ZVText> locked = InkText(root, "LockedText", {3.2f, 0.6f}, 3.0f, -0.75f, 3.2f);
    locked->SetText("SEASONAL_REWARDS_CHEST_LOCKED");
    // The wording is fixed, so the panel keeps only the object to show or hide, while the
    // explanation and the amount are kept as texts it can write to.
    panel.chestLockedText = locked->gameObject().handle();
    RectTransform& fade = Element("Fade", root, kChestRow, 0, 0);
    // The fade gets four steps forward against the lock's three, as it has to dim the whole row,
    // and its alpha of 0.35 leaves what lies beneath readable.
    fade.transform().SetLocalPosition({0, 0, 4 * panelparts::kFrontZ});
    panelparts::Sprite(fade, "blockerDim")->color = {1, 1, 1, 0.35f};
    panel.chestFade = Shown(fade);
    panel.goldChestRow = root.handle();
}

GameObject* BuildSeasonalRewardsPanel(engine::Transform*) {
    // The parent argument is ignored and the root is created without one. Unlike the tier row and
    // the store tile, the panel is also returned inactive.
    GameObject* root = GameObject::Create("SeasonalRewardsPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<SeasonalRewardsPanel>();
    GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kPanel).gameObject();
    // Heights are counted from this edge at 8.2: the timer sits at 6.45 and the headers at 5.6. A
    // new kPanel height moves the top parts, the footer and the list's limits along with it.
    const float top = kPanel.y / 2;

    GameObject& timerRow = Element("Timer", body, {6, 0.6f}, 0, top - 1.75f).gameObject();
    auto* timer = timerRow.AddComponent<TimerDisplay>();
    timer->animatedClockIcon = panelparts::TimerClock(timerRow, 0.5f, -1.6f, 0).handle();
    timer->timeText = Text(timerRow, "Time", {2.8f, 0.6f}, 0.2f, 0, 3.6f);
    timer->showClock = true;
    panel->timer = engine::Handle<TimerDisplay>(timer);

    const float headerY = top - 2.6f;
    InkText(body, "FreeHeader", {3, 0.6f}, kFreeX, headerY, 3.6f)->SetText("SEASONAL_REWARDS_FREE");
    // Three parts share this one place over the premium column: the "active" header, the purchase
    // button and the note about the server. The panel holds a handle for each, and they are
    // alternatives: two shown at once would overlap.
    engine::Handle<ZVText> active = InkText(body, "PassHeader", {4, 0.6f}, kPremiumX, headerY, 3.6f);
    active->SetText("SEASONAL_REWARDS_PASS_ACTIVE");
    panel->passHeader = active->gameObject().handle();
    RectTransform& purchase = Element("PurchaseContainer", body, {3.6f, 0.8f}, kPremiumX, headerY);
    const panelparts::Button buy = panelparts::MakeButton("PurchaseButton", purchase.gameObject(), {3.6f, 0.8f}, 0, 0, "buttonOrange");
    buy.caption->SetText("SEASONAL_REWARDS_BUY_PASS");
    panel->purchaseButton = engine::Handle<engine::Clickable>(buy.clickable);
    panel->purchaseButtonContainer = Shown(purchase);
    engine::Handle<ZVText> note = InkText(body, "PremiumLocked", {4.2f, 0.8f}, kPremiumX, headerY, 3);
    note->SetText("SEASONAL_REWARDS_PREMIUM_NEEDS_SERVER");
    panel->premiumLockedNote = note->gameObject().handle();

    // The list takes what lies between the headers and the footer: from 5.05 down to -6.5, so
    // 11.55 high and centred at -0.725. The footer's top edge is at -6.8, which leaves a gap of
    // 0.3.
    const float listTop = headerY - 0.55f, listBottom = -top + 1.7f;
    RectTransform& view = Element("Tiers", body, {kPanel.x - 0.4f, listTop - listBottom}, 0, (listTop + listBottom) / 2);
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "Content", 0.12f, 0.1f, 0.1f);
    panel->scroll = engine::Handle<engine::ScrollRect>(list.scroll);
    panel->scrollContent = list.content->gameObject().handle();
    // Of the list's rows only this one is made here. The tier rows have a template of their own,
    // registered under kTierTemplate.
    BuildGoldChestRow(*panel, list.content->gameObject());

    RectTransform& footer = Element("Footer", body, {kPanel.x - 0.6f, 1}, 0, -top + 0.9f);
    const panelparts::Button claimAll = panelparts::MakeButton("ClaimAllButton", footer.gameObject(), {4, 0.95f}, 0, 0, "buttonGreen");
    claimAll.caption->SetText("SEASONAL_REWARDS_CLAIM_ALL");
    panel->claimAllButton = engine::Handle<engine::Clickable>(claimAll.clickable);
    // The text lies in the footer's middle, just where the claim button is, so only one of the two
    // can be shown at a time.
    engine::Handle<ZVText> completed = Text(footer.gameObject(), "PassCompleted", {kPanel.x - 1, 0.8f}, 0, 0, 3.8f);
    completed->SetText("SEASONAL_REWARDS_COMPLETE");
    panel->passCompleted = completed->gameObject().handle();
    panel->footer = Shown(footer);
    return root;
}

constexpr Vec2 kTile{10.2f, 3.6f};

/// The pass product's store tile: the name and what the pass brings over the season's countdown,
/// the buy button with the price and the info button beside it.
GameObject* BuildStoreTile(engine::Transform* parent) {
    // The builder serves two callers, the store through its registered card template and
    // BuildInfoPanel directly, so a change to the layout shows in both.
    GameObject* root = GameObject::Create("BattlePassListItem", parent);
    root->SetActive(false);
    storeparts::Fixed(*root, kTile);
    panelparts::Sprite(RectTransform::On(*root), "bgStoreCard");
    auto* tile = root->AddComponent<BattlePassListItem>();
    tile->borderSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(Element("Border", *root, kTile), "frameStoreBundle"));
    const float top = kTile.y / 2;
    // From the top edge at 1.8 the title covers 1.6 to 0.8 and the description 0.75 to -0.15; the
    // timer and the buttons share the line at -1.1, whose highest part ends at -0.6.
    tile->titleText = storeparts::Text(*root, "Title", {kTile.x - 1.0f, 0.8f}, 0, top - 0.6f, 5);
    tile->titleText->SetColour(storeparts::kInk);
    tile->descriptionText = storeparts::Text(*root, "Description", {kTile.x - 1.0f, 0.9f}, 0, top - 1.5f, 3.4f);
    tile->descriptionText->SetColour(storeparts::kInk);

    GameObject& timer = Element("Timer", *root, {3.2f, 0.6f}, -kTile.x / 2 + 2.0f, -top + 0.7f).gameObject();
    panelparts::Sprite(Element("Icon", timer, {0.45f, 0.45f}, -1.2f, 0), "iconTimer");
    auto* countdown = timer.AddComponent<TimerDisplay>();
    countdown->timeText = storeparts::Text(timer, "Value", {2.4f, 0.6f}, 0.3f, 0, 3.2f, false);
    countdown->timeText->SetColour(storeparts::kInk);
    tile->timerDisplay = engine::Handle<TimerDisplay>(countdown);

    // On the bottom line the timer ends at -1.5, the buy button spans -0.9 to 2.7 and the info
    // button begins at 3.75.
    panelparts::Button buy = panelparts::MakeButton("BuyButton", *root, {3.6f, 1.0f}, 0.9f, -top + 0.7f, "buttonGreen");
    buy.caption->gameObject().SetActive(false);  // the price stands in its place
    tile->buyButton = engine::Handle<engine::Clickable>(buy.clickable);
    tile->buyButtonSprite = engine::Handle<engine::SpriteRenderer>(buy.sprite);
    // The price is a child of the button, so it follows when the offer moves the button to the
    // middle.
    tile->priceText = storeparts::Text(buy.clickable->gameObject(), "Price", {3.0f, 0.8f}, 0, 0, 4.5f, false);
    panelparts::Button info = panelparts::MakeButton("InfoButton", *root, {0.9f, 0.9f}, kTile.x / 2 - 0.9f, -top + 0.7f, "buttonInfo");
    // Localization is switched off before the text is set, so that "i" is shown as it stands and
    // not looked up as a key.
    info.caption->skipLocalization = true;
    info.caption->SetText("i");
    tile->infoPanelButton = engine::Handle<engine::Clickable>(info.clickable);
    root->SetActive(true);
    return root;
}

/// The offer: its title and the gold perk over the product's own store tile, which buys it.
GameObject* BuildInfoPanel(engine::Transform*) {
    // The tile at the store's own size would reach over the frame: it sits inside it, smaller.
    constexpr float kTileScale = 0.86f;
    // At full size the tile would leave only 0.1 on each side of this panel (10.4 against 10.2).
    // Scaled by 0.86 it is 8.772 wide and leaves 0.814.
    constexpr Vec2 kOffer{10.4f, 8.2f};
    constexpr float kPerkHeight = 2.6f;
    GameObject* root = GameObject::Create("BattlePassInfoPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<BattlePassInfoPanel>();
    RectTransform& body = panelparts::BuildPanelFrame(*root, *panel, kOffer);
    const float top = kOffer.y / 2;
    panel->description =
        Text(body.gameObject(), "GoldPerk", {kOffer.x - 1.4f, kPerkHeight}, 0, top - 1.6f - kPerkHeight / 2, 3.6f);
    GameObject* tileObject = BuildStoreTile(&body.transform());
    tileObject->transform().SetLocalScale({kTileScale, kTileScale, 1});
    // The position is in the panel's units, so half the tile's height has to be scaled as well:
    // -4.1 + 0.7 + 1.548 = -1.852. The tile then reaches from -3.4 to about -0.3, just under the
    // perk text, which ends at -0.1.
    RectTransform::On(*tileObject).SetAnchoredPosition({0, -top + 0.7f + kTileScale * kTile.y / 2});
    auto* tile = tileObject->GetComponent<BattlePassListItem>();
    // The info button would open this offer again: the buy button takes the middle instead.
    tile->infoPanelButton->gameObject().SetActive(false);
    RectTransform& buy = RectTransform::On(tile->buyButton->gameObject());
    // The button goes from x 0.9 to 0 and keeps its height on the tile's bottom line.
    buy.SetAnchoredPosition({0, buy.AnchoredPosition().y});
    panel->storeTile = engine::Handle<BattlePassListItem>(tile);
    return root;
}

}  // namespace

void RegisterBattlePassTemplates() {
    // The factories in BattlePassPanels open panels by these names, so the registration has to
    // come before the first request.
    engine::Templates::Register(SeasonalRewardsPanel::kTemplate, BuildSeasonalRewardsPanel);
    engine::Templates::Register(SeasonalRewardsPanel::kTierTemplate, BuildTierItem);
    engine::Templates::Register(BattlePassInfoPanel::kTemplate, BuildInfoPanel);
    engine::Templates::Register(StoreDisplay::kBattlePassCardTemplate, BuildStoreTile);
}

void BuildBattlePassButton(GameObject& page, Vec2 size) {
    constexpr Vec2 kButton{3.2f, 1.5f};
    // In the gap between the area strip and the stage list, right of the quests and the inbox.
    const float x = -size.x / 2 + 5.3f;
    // Both offsets count from the page's left and top edges, so the button keeps its distance from
    // that corner whatever the page's size.
    const float y = size.y / 2 - 6.6f;
    const panelparts::Button made = panelparts::MakeButton("SeasonalRewardsButton", page, kButton, x, y, "bgObjectiveOrange");
    GameObject& root = made.clickable->gameObject();
    root.SetActive(false);
    // x and y are those already given to MakeButton; the call is there for the depth, which lifts
    // the button in front of the page.
    root.transform().SetLocalPosition({x, y, 4 * panelparts::kFrontZ});
    // The title and the bar below take the place of the button's own caption.
    made.caption->gameObject().SetActive(false);
    RectTransform& title = Element("Title", root, {kButton.x - 0.2f, 0.55f}, 0, kButton.y / 2 - 0.38f);
    auto* titleBackground = panelparts::Sprite(title, "bar");
    titleBackground->color = SeasonalRewardsButton::activeHeaderColour;
    engine::Handle<ZVText> titleText = Text(title.gameObject(), "TitleText", {kButton.x - 0.3f, 0.5f}, 0, 0, 3.2f);

    GameObject& bar = Element("ProgressBar", root, {kButton.x - 0.3f, 0.7f}, 0, -0.25f).gameObject();
    RectTransform& number = Element("TierNumber", bar, {0.65f, 0.65f}, -kButton.x / 2 + 0.5f, 0);
    panelparts::Sprite(number, "bgStageCurrent");
    RectTransform& track = Element("Track", bar, {kButton.x - 1.3f, 0.36f}, 0.35f, 0);
    panelparts::Sprite(track, "barBackground");
    // The fill is 0.06 smaller than the track both ways, which leaves a rim of 0.03 all round.
    RectTransform& fill = Element("Fill", track.gameObject(), {kButton.x - 1.36f, 0.3f});
    auto* progress = bar.AddComponent<BattlePassProgressBar>();
    progress->tierNumberText = Text(number.gameObject(), "Number", {0.6f, 0.5f}, 0, 0, 3.4f);
    progress->fill = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(fill, "barFillOrange"));
    progress->progressText = Text(track.gameObject(), "Progress", {kButton.x - 1.3f, 0.36f}, 0, 0, 2.4f);

    engine::Handle<ZVText> complete = Text(root, "Completed", {kButton.x - 0.3f, 0.6f}, 0, -0.25f, 3.2f);
    complete->SetText("SEASONAL_REWARDS_COMPLETE");
    // The text lies at the same height as the progress bar and takes its place, so it starts
    // hidden while the bar starts shown.
    complete->gameObject().SetActive(false);

    auto* button = root.AddComponent<SeasonalRewardsButton>();
    button->button = engine::Handle<engine::Clickable>(made.clickable);
    button->background = engine::Handle<engine::SpriteRenderer>(made.sprite);
    made.sprite->addColor = engine::Color::Black();  // what the stopped pulse returns to
    auto* pulse = root.AddComponent<PulseFadeAdditiveScript>();
    pulse->pulseSprite = button->background;
    pulse->fadeColor2 = {0.3f, 0.22f, 0.08f, 1};
    pulse->fadeSpeed = 3;
    // The pulse starts switched off; the button script gets its handle below and can switch it on.
    pulse->SetPulseEnabled(false);
    button->pulse = engine::Handle<PulseFadeAdditiveScript>(pulse);
    button->titleBackground = engine::Handle<engine::SpriteRenderer>(titleBackground);
    button->titleText = titleText;
    button->progressBar = bar.handle();
    button->completionText = complete->gameObject().handle();
    // The badge's centre lies 0.17 in from the right and the top edge, at 1.43 and 0.58, so it
    // sits on the button's corner.
    button->badge = engine::Handle<NotificationBadgeScript>(
        panelparts::CountBadge(root, 0.5f, kButton.x / 2 - 0.17f, kButton.y / 2 - 0.17f));
    root.SetActive(true);
}
