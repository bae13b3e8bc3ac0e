/*
 * Turns a bundle's rewards into scene objects under a container. Init on a manager stores the
 * bundle and calls its DisplayRewards, which clears the old objects and makes new ones through
 * Add, so that Clear can find them all again. The managers differ only in which reward list they
 * read and which template they use. A detailed row copies its item and builds its text from the
 * amount, the name and the type.
 */
#include "src/features/store/BundleRewardContainers.h"

#include <utility>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/DayIndexDisplay.h"
#include "src/features/store/RewardTileWidgets.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/BundleProduct.h"
#include "src/model/ChestInfo.h"
#include "src/model/Item.h"
#include "src/model/RewardItemList.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/features/heroes/ItemDisplayScript.h"
#include "src/features/heroes/HeroPanels.h"

// ---- a reward row -------------------------------------------------------------------------------

const std::set<ItemType>& BundleContentListItem::localizedItemExclusions() {
    static const std::set<ItemType> exclusions{ItemType::Scroll, ItemType::ChestKey, ItemType::Potion, ItemType::Rune};
    return exclusions;
}

// Each part brings its own leading space, so a part left out leaves no gap. An amount of 5 gives
// "5 name type", or "5 name" for an excluded type; a potential item from 2 to 4 starts with "2 -
// 4".
std::string BundleContentListItem::RowText(const BaseItem& item, const std::string& localizedName) {
    std::string text;
    if (const auto* counted = dynamic_cast<const Item*>(&item))
        text = std::to_string(counted->amount);
    else if (const auto* potential = dynamic_cast<const PotentialItem*>(&item))
        text = std::to_string(potential->MinAmount) + " - " + std::to_string(potential->MaxAmount);
    // localizedName is a localization key, not text to show, and an item without an id gets no
    // name even if a key is given.
    if (!item.itemId.empty() && !localizedName.empty())
        text.append(1, ' ').append(LocalizationModel::GetLocalizedString(localizedName));
    if (!localizedItemExclusions().contains(item.itemType))
        text.append(1, ' ').append(LocalizationModel::GetLocalizedString("ITEM_TYPE_" + ZVTool::GetEnumString(item.itemType)));
    return text;
}

// The row keeps its own copy, because the caller's item may be short-lived: the detailed list
// passes items from a list that exists for one loop pass. Copying by concrete type keeps the
// amount or range that a BaseItem copy would lose. Any other kind of item leaves the row
// untouched.
void BundleContentListItem::Init(const BaseItem& item) {
    if (const auto* counted = dynamic_cast<const Item*>(&item))
        baseItem = std::make_shared<Item>(*counted);
    else if (const auto* potential = dynamic_cast<const PotentialItem*>(&item))
        baseItem = std::make_shared<PotentialItem>(*potential);
    else
        return;
    ItemDisplayScript* display = itemDisplay.Get();
    // The display is filled before the text, since the text asks it for the item's name key.
    if (display) display->Init(*baseItem, false);
    if (ZVText* text = itemText.Get()) text->SetText(RowText(*baseItem, display ? display->LocalizedItemName() : ""));
    if (engine::Clickable* button = infoButton.Get())
        infoClicked = button->onClick.Subscribe([this] { OpenInfo(); });
}

void BundleContentListItem::OpenInfo() const {
    PanelModel* panels = PanelModel::instance();
    // The cast gives null for a potential item, and also before Init, so the info panel opens only
    // for an item with a definite amount.
    const auto* item = dynamic_cast<const Item*>(baseItem.get());
    if (panels && item) HeroPanels::CreateItemPanelScriptWithBundle(*item, std::nullopt);
}

void BundleContentListItem::OnDestroy() { infoClicked.Reset(); }

// ---- the containers -----------------------------------------------------------------------------

void BundleRewardContainerManager::Init(std::shared_ptr<const BundleProduct> product) {
    bundleProduct = std::move(product);
    DisplayRewards();
}

void BundleRewardContainerManager::Clear() {
    // An object may already be gone by now, in which case its handle yields null and is skipped.
    for (const engine::Handle<engine::GameObject>& made : shown)
        if (engine::GameObject* object = made.Get()) engine::Destroy(object);
    shown.clear();
}

// Subclasses should create their entries through here: an object made elsewhere would not be
// recorded and would survive the next Clear.
engine::GameObject* BundleRewardContainerManager::Add(const char* templatePath) {
    engine::GameObject* parent = rewardsContainer.Get();
    if (!parent) return nullptr;
    engine::GameObject* made = engine::Templates::Instantiate(templatePath, &parent->transform());
    if (!made) {
        ZVDebug::LogError(std::string("BundleRewardContainerManager: no template ") + templatePath);
        return nullptr;
    }
    // The whole instance takes the container's layer, children included.
    made->SetLayerRecursively(parent->Layer());
    shown.push_back(made->handle());
    return made;
}

void BundleRewardHighlightContainerManager::DisplayRewards() {
    Clear();
    // Clearing comes first, so a null bundle empties the display instead of leaving the old
    // rewards up.
    if (!bundleProduct) return;
    for (const PotentialItem& item : bundleProduct->DisplayRewards)
        if (engine::GameObject* made = Add(kEntryTemplate))
            if (auto* display = made->GetComponentInChildren<ItemDisplayScript>()) display->Init(item, false);
}

void ProgressiveBundleHighlightContainerManager::DisplayRewards() {
    Clear();
    if (!bundleProduct) return;
    const std::vector<PotentialItem>& items = bundleProduct->DisplayRewards;
    // The position in DisplayRewards serves as the day, counted from 0, so the order of that list
    // matters.
    for (size_t day = 0; day < items.size(); ++day)
        if (engine::GameObject* made = Add(ProgressiveBundleRewardItemScript::kTemplate))
            if (auto* entry = made->GetComponent<ProgressiveBundleRewardItemScript>()) entry->Init(items[day], int(day));
}

void BundleRewardsDetailedContainerManager::DisplayRewards() {
    Clear();
    if (!bundleProduct) return;
    const std::vector<engine::Dictionary>& days = bundleProduct->DailyRewards;
    for (size_t i = 0; i < days.size(); ++i) {
        // The header is added before its day's rows, as creation order is the list's order. A
        // progressive bundle with two rewards on day 0 and one on day 1 makes header, row, row,
        // header, row; a plain bundle with the same rewards makes three rows.
        if (bundleProduct->IsProgressive())
            if (engine::GameObject* header = Add(kDayTemplate))
                if (auto* day = header->GetComponent<DayIndexDisplay>()) day->SetIndex(int(i));
        // The list is read from this day's dictionary and lasts for this pass only.
        const RewardItemList rewards(&days[i]);
        for (const Item& item : rewards.rewardItems)
            if (engine::GameObject* row = Add(BundleContentListItem::kTemplate))
                if (auto* content = row->GetComponent<BundleContentListItem>()) content->Init(item);
    }
}
