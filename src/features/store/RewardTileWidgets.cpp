/*
 * Fills and builds two reward widgets. Each builder creates the object tree and stores handles to
 * the parts that change, and the widget's Display or Init later writes an item's data through
 * those handles. Nearly every handle is checked before use, so a part that was never set is
 * skipped while the rest still updates. Both fill methods set visibility for either outcome, so a
 * widget can be filled again with other data.
 */
#include "src/features/store/RewardTileWidgets.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/app/LocalizationModel.h"
#include "src/features/store/DayIndexDisplay.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/features/store/StoreTemplateParts.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVText.h"
#include "src/model/ChestInfo.h"
#include "src/model/Item.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/ItemDisplayScript.h"

void LimitedRewardDisplay::Display(const Item& item) {
    if (RewardItemScript* tile = rewardItem.Get()) {
        tile->Init(item);
        tile->DisableNameAndCollectionText();
        // The top edge is set to a fixed value, not shifted from the current one, so repeated
        // calls don't add up. The constants are negated: a shard gets +0.125, reaching above the
        // parent's top anchor, and other items get -0.1, stopping below it.
        auto& rect = engine::RectTransform::On(tile->gameObject());
        const engine::Vec2 offset = rect.OffsetMax();
        rect.SetOffsetMax({offset.x, item.itemType == ItemType::Shard ? -SHARD_TOP_OFFSET : -NORMAL_TOP_OFFSET});
    }
    // Zero and negative amounts both count as complete. The overlay, the inner colour, the glow
    // and the text below all follow this one flag.
    const bool complete = item.amount < 1;
    if (engine::GameObject* cover = overlay.Get()) cover->SetActive(complete);
    if (engine::SpriteRenderer* inner = innerBgSprite.Get())
        inner->color = complete ? innerBackgroundCompleteColour : innerBackgroundIncompleteColour;
    if (RewardItemScript* tile = rewardItem.Get()) tile->SetBgGlowActive(!complete, std::nullopt, std::nullopt);
    if (ZVText* amount = amountText.Get())
        amount->SetText(complete ? std::string("COMPLETE")
                                 : ZVTool::Format(LocalizationModel::GetLocalizedString("AMOUNT_LEFT"), item.amount));
}

// Passes the item to the display first, then replaces the amount for a PotentialItem, since that
// type carries a minimum and a maximum. Other items keep whatever the display set itself.
void ProgressiveBundleRewardItemScript::Init(const BaseItem& item, int day) {
    if (ItemDisplayScript* display = rewardItem.Get()) {
        display->Init(item, false);
        // A featured item says how many it gives, as the day's reward rows would.
        if (const auto* featured = dynamic_cast<const PotentialItem*>(&item)) {
            // Equal bounds show one number: 3 and 3 go through SetItemAmount as 3, while 2 and 5
            // go through SetItemAmountRange.
            if (featured->MinAmount == featured->MaxAmount)
                display->SetItemAmount(featured->MinAmount);
            else
                display->SetItemAmountRange(featured->MinAmount, featured->MaxAmount);
        }
    }
    if (DayIndexDisplay* label = dayText.Get()) label->SetIndex(day);
    // Objects are switched off as well as on, so an entry first filled for day 0 and then for day
    // 2 loses its marks.
    for (const auto& object : dayZeroObjects)
        if (object) object->SetActive(day == 0);
}

namespace {

using engine::GameObject;
using engine::Vec2;
using panelparts::Element;

constexpr Vec2 kLimited{2.2f, 2.9f};
constexpr Vec2 kDayItem{1.5f, 2.0f};

// Stacks a card, a square inner background holding the reward tile, an overlay over that square
// and the amount text at the bottom. The overlay starts hidden and Display decides whether it
// shows.
GameObject* BuildLimitedReward(engine::Transform* parent) {
    GameObject* root = GameObject::Create("LimitedRewardDisplay", parent);
    storeparts::Fixed(*root, kLimited);
    auto* display = root->AddComponent<LimitedRewardDisplay>();
    panelparts::Sprite(engine::RectTransform::On(*root), "bgStoreCard");
    // The width is used for both sides, giving a square of 2.0 by 2.0 on the 2.2 by 2.9 card and
    // leaving the strip below it for the amount.
    engine::RectTransform& inner = Element("Inner", *root, {kLimited.x - 0.2f, kLimited.x - 0.2f}, 0, 0.3f);
    display->innerBgSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(inner, "6pxRoundedSquare-9slice"));
    // If the template can't be instantiated, rewardItem stays unset and Display still updates the
    // overlay, colour and text.
    if (GameObject* tile = engine::Templates::Instantiate(MainQuestRewardPanelScript::kTileTemplate, &inner.transform()))
        display->rewardItem = engine::Handle<RewardItemScript>(tile->GetComponent<RewardItemScript>());
    GameObject& cover = Element("Overlay", *root, {kLimited.x - 0.2f, kLimited.x - 0.2f}, 0, 0.3f).gameObject();
    // SetLocalPosition replaces all three coordinates, so x and y repeat the values given to
    // Element while z changes the depth. Keep them in step with the line that creates the cover.
    cover.transform().SetLocalPosition({0, 0.3f, 3 * panelparts::kFrontZ});
    panelparts::Sprite(engine::RectTransform::On(cover), "rewardTileOverlay");
    cover.SetActive(false);
    display->overlay = cover.handle();
    ZVText* amount = storeparts::Text(*root, "Amount", {kLimited.x - 0.2f, 0.5f}, 0, -kLimited.y / 2 + 0.35f, 3.2f, false).Get();
    amount->SetColour(storeparts::kInk);
    display->amountText = engine::Handle<ZVText>(amount);
    return root;
}

// Builds the item display, the day label beneath it and the glow, then hands their handles to the
// script so that Init can fill them.
GameObject* BuildDayItem(engine::Transform* parent) {
    GameObject* root = GameObject::Create("ProgressiveBundleRewardItem", parent);
    storeparts::Fixed(*root, kDayItem);
    auto* item = root->AddComponent<ProgressiveBundleRewardItemScript>();
    ItemDisplayScript* display = ItemDisplayScript::Build(*root, "Item", {1.4f, 1.5f}, 0, 0.15f);
    // The day's label names the day: the icon and its amount, in ink on the card, say the rest.
    display->itemNameText->gameObject().SetActive(false);
    // Emptied only after the text is hidden, because the line above reaches the text through this
    // same handle. From here on the display no longer refers to it.
    display->itemNameText = {};
    display->InkAmount();
    item->rewardItem = engine::Handle<ItemDisplayScript>(display);
    // The label sits near the card's lower edge: with a height of 2.0, its centre is at -1.0 +
    // 0.25 = -0.75.
    GameObject& label = Element("Day", *root, {kDayItem.x, 0.45f}, 0, -kDayItem.y / 2 + 0.25f).gameObject();
    auto* day = label.AddComponent<DayIndexDisplay>();
    ZVText* text = storeparts::Text(label, "Text", {kDayItem.x, 0.45f}, 0, 0, 3, false).Get();
    day->dayText = engine::Handle<ZVText>(text);
    day->adjustColors = true;
    day->todayColor = {0.72f, 0.32f, 0.08f, 1};  // warm ink on the card's paper
    day->defaultColor = storeparts::kInk;
    item->dayText = engine::Handle<DayIndexDisplay>(day);
    // Today's item stands on a glow.
    GameObject& glow = Element("TodayGlow", *root, {1.5f, 1.5f}, 0, 0.2f).gameObject();
    // The depth is the negative of kFrontZ, the opposite side from the overlay of the limited
    // reward, so the glow lies behind the item. As there, x and y must repeat the Element values.
    glow.transform().SetLocalPosition({0, 0.2f, -panelparts::kFrontZ});
    panelparts::Sprite(engine::RectTransform::On(glow), "rewardTileGlow");
    // Init switches the glow by day through this list. Further marks for the first day can be
    // added the same way without changing Init.
    item->dayZeroObjects.push_back(glow.handle());
    return root;
}

}  // namespace

// Has to run before either template name is instantiated.
void RegisterRewardTileWidgetTemplates() {
    engine::Templates::Register(LimitedRewardDisplay::kTemplate, BuildLimitedReward);
    engine::Templates::Register(ProgressiveBundleRewardItemScript::kTemplate, BuildDayItem);
}
