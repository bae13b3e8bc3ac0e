/*
 * Shows what the player owns as titled sections of tiles, stacked downwards in one scrolling list,
 * and keeps the amounts current while open. Init builds the sections first, then sizes the list,
 * sets up the tabs and subscribes to the models. AddSection does the layout, moving nextSectionY_
 * down as it goes, and InitMiscTab files the tiles in maps by item type or potion id. A model's
 * change event looks up its tile in those maps and redraws it, and an item without a tile is
 * passed over. Tapping a tile opens the item panel for its item.
 */
#include "src/features/heroes/InventoryPanel.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/GameController.h"
#include "src/foundation/ZVText.h"
#include "src/model/AchievementModel.h"
#include "src/model/ItemManifest.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/ui/TabNavigator.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/features/heroes/HeroItemLayout.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

constexpr float kSectionTitleHeight = 0.9f;
// The distance between neighbouring tiles, used both across and down, so Height and AddSection
// must share it.
constexpr float kTileStep = 2.3f;
constexpr float kSectionSpacing = 0.3f;

}  // namespace

// ---- tiles and sections ----------------------------------------------------------------------

void InventoryTile::Init(const Item& item, std::function<void(const Item&)> onClick) {
    // The tile keeps its own copy of the item, so the list it was built from may go away while the
    // button can still be tapped.
    item_ = item;
    onClick_ = std::move(onClick);
    if (button) click_ = button->onClick.Subscribe([this] {
        PanelScript::PlayTapSound();
        if (onClick_) onClick_(item_);
    });
}

// Draws the item and covers it when the amount is exactly 0, so an item the player has run out of
// keeps its place in the grid. Called for the first drawing and again on each change.
void InventoryTile::Draw(const Item& item, engine::Color fadeColour) {
    if (display) display->Init(item, false);
    if (!fadeOverlay) return;
    fadeOverlay->gameObject().SetActive(item.amount == 0);
    fadeOverlay->color = fadeColour;
}

// Read from the overlay itself, not from an amount; a tile without an overlay never counts as
// faded.
bool InventoryTile::IsFaded() const { return fadeOverlay && fadeOverlay->gameObject().ActiveSelf(); }

void InventorySection::Init(const std::string& titleLocalizationKey) {
    if (titleText) titleText->SetText(titleLocalizationKey);
}

float InventorySection::Height(size_t tileCount) {
    // Rounds up to whole rows. No tiles give 0 rows and a height of 0.9, the title alone; 1 to
    // kColumns tiles give one row, 0.9 + 2.3 = 3.2; one tile more gives 5.5.
    const size_t rows = (tileCount + kColumns - 1) / kColumns;
    return kSectionTitleHeight + kTileStep * float(rows);
}

// ---- the panel -------------------------------------------------------------------------------

void InventoryPanel::Init() {
    // Has to come first: nextSectionY_ holds the full depth only once the sections are placed, and
    // the size below is taken from it.
    InitMiscTab();
    // The content holds every section, so that the view scrolls over all of them.
    if (scrollListContent) {
        engine::RectTransform& content = engine::RectTransform::On(*scrollListContent);
        // nextSectionY_ runs downwards, so its negative is the height used, including the gap
        // after the last section. The content only grows: a short list keeps the height from the
        // template.
        content.SetSizeDelta({content.SizeDelta().x, std::max(content.SizeDelta().y, -nextSectionY_)});
    }
    // Without a navigator Init ends here, before Subscribe, and the tiles keep the amounts they
    // were built with.
    if (!tabNavigator) return;
    tabNavigator->InitTab(MISC_TAB, "");
    tabNavigator->InitTab(RUNE_TAB, "");
    // Each switch returns the list to its top, as the tabs share one scroll view. The handle is
    // captured by value, so the callback does not depend on the panel.
    tabNavigator->OnTabSwitch = [scroll = scrollListScrollRect] {
        if (scroll) scroll->SetVerticalNormalizedPosition(1);
    };
    tabNavigator->Init("bgPaperTabSelected", "bgPaperTab", MISC_TAB, activeTabTextColour, inactiveTabTextColour, "",
                       "_Underlay");
    // Last, so that the maps are filled before the first change can arrive.
    Subscribe();
}

void InventoryPanel::InitMiscTab() {
    // A missing model counts as an amount of 0, so its tiles are still made, only faded.
    const PlayerModel* player = PlayerModel::instance();
    const int gold = player ? player->Gold() : 0;
    currencyItemMapping[ItemType::Gold] =
        engine::Handle<InventoryTile>(AddSection(MISC_TAB, CURRENCY_LOCALIZATION_KEY, {Item(ItemType::Gold, gold)})[0]);

    std::vector<Item> potions;
    if (const PotionModel* model = PotionModel::instance())
        for (const PotionData& potion : model->GetAllPotionData(true))
            potions.emplace_back(ItemType::Potion, potion.Amount, potion.PotionID());
    // AddSection returns tiles in the order of the items, which lets the loop below pair them by
    // index.
    const std::vector<InventoryTile*> potionTiles = AddSection(MISC_TAB, POTIONS_LOCALIZATION_KEY, potions);
    for (size_t i = 0; i < potions.size(); ++i)
        potionItemMapping[potions[i].itemId] = engine::Handle<InventoryTile>(potionTiles[i]);

    // Medals are counted by the achievement model, quest points by the player model, yet both
    // tiles go into the currency map by their item type.
    const AchievementModel* achievements = AchievementModel::instance();
    const std::vector<Item> collection = {
        Item(ItemType::CampaignMedal, achievements ? achievements->GetStageCompletionCount() : 0),
        Item(ItemType::QuestPoint, player ? player->QuestPoints() : 0)};
    const std::vector<InventoryTile*> collectionTiles = AddSection(MISC_TAB, COLLECTION_LOCALIZATION_KEY, collection);
    currencyItemMapping[ItemType::CampaignMedal] = engine::Handle<InventoryTile>(collectionTiles[0]);
    currencyItemMapping[ItemType::QuestPoint] = engine::Handle<InventoryTile>(collectionTiles[1]);
}

// Adds a section at the current depth and returns its tiles in item order. The pointers are not
// owned: the tiles belong to the scene, which is why callers store them as handles.
std::vector<InventoryTile*> InventoryPanel::AddSection(int tab, const std::string& title,
                                                       const std::vector<Item>& items) {
    std::vector<InventoryTile*> tiles;
    if (!scrollListContent) return tiles;
    engine::GameObject* object = engine::Templates::Instantiate(InventorySection::kTemplate, &scrollListContent->transform());
    heroitems::Place(*object, {0, nextSectionY_});
    auto* section = object->GetComponent<InventorySection>();
    section->Init(title);
    // The next section starts below this one plus a gap. The gold section with its single tile
    // takes 3.2 + 0.3 = 3.5; an empty potion list still takes 0.9 + 0.3 = 1.2 for its title.
    nextSectionY_ -= InventorySection::Height(items.size()) + kSectionSpacing;
    sections_.emplace_back(section);

    for (size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* tileObject =
            engine::Templates::Instantiate(InventoryTile::kTemplate, &section->ItemGridTransform()->transform());
        // Fills row by row: tile 0 is at column 0 of row 0, and tile kColumns starts row 1 at y =
        // -2.3, measured within the section's grid.
        const size_t column = i % InventorySection::kColumns, row = i / InventorySection::kColumns;
        heroitems::Place(*tileObject, {heroitems::CentredX(column, InventorySection::kColumns, kTileStep),
                                       -kTileStep * float(row)});
        auto* tile = tileObject->GetComponent<InventoryTile>();
        Redraw(tile, items[i]);
        if (tile->display && tile->display->itemNameText) tile->display->itemNameText->gameObject().SetActive(false);
        // The handler captures nothing; the tile passes its own item in, so one function serves
        // tiles of every kind.
        tile->Init(items[i], [](const Item& item) {
            HeroPanels::CreateItemPanelScriptWithInventory(item, std::nullopt);
        });
        tiles.push_back(tile);
    }
    // Ties the whole section to its tab, so its tiles need no tab handling of their own.
    if (tabNavigator) tabNavigator->AssignGoToTab(tab, object);
    return tiles;
}

// Accepts null, which is what lets the change handlers pass on the result of Find unchecked.
void InventoryPanel::Redraw(InventoryTile* tile, const Item& item) {
    if (tile) tile->Draw(item, itemFadeColour);
}

// Models that do not exist at this moment are skipped and not looked for again. The handlers
// capture the panel, so the subscriptions are kept in subscriptions_ and must end no later than it
// does.
void InventoryPanel::Subscribe() {
    if (PlayerModel* player = PlayerModel::instance()) {
        // One handler serves all these events because the manifest names the item type. Only types
        // in currencyItemMapping have a tile: a gold change redraws one, while a diamond change
        // finds none and does nothing.
        for (PlayerCurrencies::ManifestEvent* event :
             {&player->GoldChangedDelegate, &player->DiamondChangedDelegate, &player->DungeonTokenChangedDelegate,
              &player->TournamentTokenChangedDelegate, &player->GuildTokenChangedDelegate,
              &player->TimeStonesChangedDelegate, &player->EnergyTokensChangedDelegate,
              &player->TowerAttemptTokenChangedDelegate, &player->TournamentAttemptTokenChangedDelegate,
              &player->ShardDustChangedDelegate, &player->GauntletTokenChangedDelegate})
            subscriptions_.push_back(
                event->Subscribe([this](const ItemManifest& manifest) { CurrencyChangedHandler(manifest); }));
        // Chest keys are told apart by the manifest's id, not by item type, so they need a handler
        // and a map of their own.
        subscriptions_.push_back(player->ChestKeyChangedDelegate.Subscribe(
            [this](const ItemManifest& manifest) { ChestKeyChangeHandler(manifest); }));
    }
    if (PotionModel* potions = PotionModel::instance())
        subscriptions_.push_back(potions->PotionAmountChangedDelegate.Subscribe(
            [this](const PotionData& potion) { PotionAmountChangedHandler(potion); }));
    if (ScrollModel* scrolls = ScrollModel::instance())
        subscriptions_.push_back(scrolls->ScrollChangeDelegate.Subscribe(
            [this](const std::string& id, int32_t count) { ScrollChangeHandler(id, count); }));
    if (RuneModel* runes = RuneModel::instance())
        subscriptions_.push_back(runes->RuneChangeDelegate.Subscribe([this](const std::string& id) { RuneChangeHandler(id); }));
}

void InventoryPanel::OnDestroy() {
    // On an ordinary close the subscriptions end here, before the base class tears the panel down,
    // so no later change reaches it. While the game quits they are left for the member's own
    // destruction.
    if (!GameController::isGameQuitting()) subscriptions_.clear();
    PanelScript::OnDestroy();
}

// ---- changes while open ----------------------------------------------------------------------

namespace {

// The new total from the manifest. One that carries no int counts as 0, and the tile is then drawn
// faded.
int NewCount(const ItemManifest& manifest) {
    const int* count = manifest.NewInfoAs<int>();
    return count ? *count : 0;
}

// Works for each of the tile maps, whatever the key. Null means the key has no tile or the handle
// no longer leads to one.
template <class Map, class Key>
InventoryTile* Find(const Map& tiles, const Key& key) {
    auto found = tiles.find(key);
    return found != tiles.end() ? found->second.Get() : nullptr;
}

}  // namespace

InventoryTile* InventoryPanel::CurrencyTile(ItemType type) const { return Find(currencyItemMapping, type); }

InventoryTile* InventoryPanel::PotionTile(const std::string& potionId) const { return Find(potionItemMapping, potionId); }

void InventoryPanel::CurrencyChangedHandler(const ItemManifest& itemManifest) {
    // The manifest's number is the new total, not the difference, so it replaces the amount shown.
    Redraw(Find(currencyItemMapping, itemManifest.typeOfItem), Item(itemManifest.typeOfItem, NewCount(itemManifest)));
}

void InventoryPanel::PotionAmountChangedHandler(const PotionData& potionData) {
    // Rebuilds the item as InitMiscTab made it, with the same type and id, so that only the amount
    // differs.
    Redraw(Find(potionItemMapping, potionData.PotionID()),
           Item(ItemType::Potion, potionData.Amount, potionData.PotionID()));
}

void InventoryPanel::ScrollChangeHandler(const std::string& scrollId, int scrollCount) {
    Redraw(Find(scrollItemMapping, scrollId), Item(ItemType::Scroll, scrollCount, scrollId));
}

void InventoryPanel::ChestKeyChangeHandler(const ItemManifest& itemManifest) {
    Redraw(Find(chestKeysItemMapping, itemManifest.id),
           Item(ItemType::ChestKey, NewCount(itemManifest), itemManifest.id));
}

void InventoryPanel::RuneChangeHandler(const std::string&) {}
