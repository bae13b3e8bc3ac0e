/*
 * Turns an item into a picture, a name and an amount, on parts that Build lays out once. Init may
 * run again on the same display: it clears what the last item left, records the kind, picks the
 * picture and name by kind, and sets the amount last. The rune, shard and chest visuals are made
 * on first use, then kept and reused. Part handles are checked before use, so a display may lack
 * some of them.
 */
#include "src/features/heroes/ItemDisplayScript.h"

#include <string_view>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/Item.h"
#include "src/model/ChestInfo.h"
#include "src/model/ScrollModel.h"
#include "src/model/StoreChestsModel.h"
#include "src/ui/ItemSprites.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroItemLayout.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "src/features/heroes/ChestBaseUISetter.h"
#include "src/features/heroes/HeroUISetters.h"
#include "src/features/heroes/RuneWidgets.h"

namespace {

// Each label gets its point size and one 0.8 smaller: 1.8 and 2.6 for the name, 2.4 and 3.2 for
// the amount.
constexpr float kNamePoints = 2.6f;
constexpr float kAmountPoints = 3.2f;

// Tests the enum's number against its first and last kinds, both included. A kind added after
// TowerAttemptToken counts as unknown until this bound moves.
bool Known(ItemType type) { return int(type) >= int(ItemType::None) && int(type) <= int(ItemType::TowerAttemptToken); }

}  // namespace

void ItemDisplayScript::Init(const BaseItem& item, bool) {
    // Hides the special visuals of the item shown before. Without this a display going from a rune
    // to a potion would show the badge over the potion's icon.
    if (newRuneGO) newRuneGO->gameObject().SetActive(false);
    if (newShardGO) newShardGO->gameObject().SetActive(false);
    if (ChestBaseUISetter* chest = chestBaseUI.Get(); chest && chest->chestTagIcon)
        chest->chestTagIcon->gameObject().SetActive(false);
    // Recorded before anything is drawn because SetItemAmount, at the end, formats by it.
    itemType = item.itemType;
    // The plain icon is the default; ShowRune and ShowShard switch it off again for their kinds.
    if (rewardSprite) rewardSprite->gameObject().SetActive(true);
    const std::string& id = item.itemId;
    switch (item.itemType) {
        // The kinds that only log keep the previous picture and name, but they still go on to the
        // amount below the switch.
        case ItemType::None: ZVDebug::LogError("Tried to display a none type item!"); break;
        case ItemType::CampaignToken:
            ZVDebug::LogError("Tried to display campaign challenge token item, but it isn't supported yet");
            break;
        case ItemType::Chest: {
            // A chest the reply does not name shows as the reward screen's plain chest.
            const std::string chestId = id.empty() ? std::string(StoreChestsModel::DUMMY_REWARD_SCREEN_CHEST) : id;
            const StoreChestsModel* chests = StoreChestsModel::instance();
            // With no model or no such chest the picture stays as it was, while the name is still
            // set from the id.
            if (auto chest = chests ? chests->GetChestInfo(chestId) : nullptr) ShowChest(std::move(chest));
            SetName(std::string(ChestInfo::NAME_PREFIX) + chestId);
            break;
        }
        case ItemType::ChestKey:
            ShowPlainIcon(chestCollection, id);
            SetName("CHEST_KEY_NAME_" + id);
            break;
        case ItemType::GauntletPotion:
            // An item without an id asks for an empty sprite name instead of going through
            // IconName.
            ShowPlainIcon(gauntletCollection, id.empty() ? std::string() : ItemSprites::IconName(item));
            SetName("POTION_NAME_" + id);
            break;
        case ItemType::HeroXP:
            ShowPlainIcon(hud2Collection, ItemSprites::IconName(item));
            SetName(BaseItem::TypeToLocalizationString(item.itemType));
            break;
        case ItemType::Perk:
            ZVDebug::LogError(ZVTool::Format("Not currently prepared to handle ItemType {0}", int(item.itemType)));
            break;
        case ItemType::Potion:
            ShowPlainIcon(hud3Collection, ItemSprites::IconName(item));
            SetName("POTION_NAME_" + id);
            break;
        case ItemType::Rune:
            ShowRune(id);
            SetName("RUNE_NAME_" + id);
            break;
        case ItemType::Scroll: {
            const ScrollModel* scrolls = ScrollModel::instance();
            // The icon follows the scroll's skin id, the name its own id, so scrolls with the same
            // skin id share a picture under different names.
            ShowPlainIcon(scrollCollection, "icon" + (scrolls ? scrolls->GetScrollSkinID(id) : std::string()));
            SetName("SCROLL_NAME_" + id);
            break;
        }
        case ItemType::Shard: {
            // The hero's data may be missing, with no model or an unknown id. The shard then falls
            // back to a plain icon named after the id.
            HeroModel* heroes = HeroModel::instance();
            const HeroData* hero = heroes ? heroes->GetHeroData(id) : nullptr;
            if (hero)
                ShowShard(*hero);
            else
                ShowPlainIcon(heroIconCollection, "iconShard" + id);
            SetName(hero ? HeroUISetters::GetHeroLocalizedName(*hero) : "SCROLL_NAME_" + id);
            break;
        }
        default:
            // A kind reaches this point either because it needs no special handling or because its
            // number lies outside the enum. Only the second logs and draws nothing.
            if (!Known(item.itemType)) {
                ZVDebug::LogError(ZVTool::Format("Not currently prepared to handle ItemType {0}", int(item.itemType)));
                break;
            }
            ShowPlainIcon(hud3Collection, ItemSprites::IconName(item));
            SetName(BaseItem::TypeToLocalizationString(item.itemType));
            break;
    }
    // A plain BaseItem has no amount, so the label is emptied; otherwise the last item's number
    // would stay under the new picture.
    if (const auto* counted = dynamic_cast<const Item*>(&item))
        SetItemAmount(counted->amount);
    else if (amountText)
        amountText->SetText("");
}

void ItemDisplayScript::ShowRune(const std::string& runeId) {
    if (rewardSprite) rewardSprite->gameObject().SetActive(false);
    // Built once at the size runeBadgeSize has at that moment; a later change of that field does
    // not resize the badge. Later runes only run Init on it again.
    if (!newRuneGO && itemParent) {
        newRuneGO = engine::Handle<RuneBaseUISetter>(RuneBaseUISetter::Build(*itemParent, runeBadgeSize, 0, 0));
        heroitems::Place(newRuneGO->gameObject(), {0, 0});
    }
    if (!newRuneGO) return;
    newRuneGO->gameObject().SetActive(true);
    newRuneGO->Init(runeId, true);
}

void ItemDisplayScript::ShowShard(const HeroData& hero) {
    if (rewardSprite) rewardSprite->gameObject().SetActive(false);
    if (!newShardGO && itemParent) {
        engine::RectTransform& rect = panelparts::Element("Shard", *itemParent, {runeBadgeSize, runeBadgeSize});
        auto* shard = rect.gameObject().AddComponent<HeroShardVisualsScript>();
        // The rarity's border is the hero's backing, so the portrait comes after it and draws on top.
        engine::RectTransform& border = panelparts::Element("Border", rect.gameObject(), rect.SizeDelta());
        shard->shardBorder = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(border, "iconShard"));
        // The portrait is 0.8 of the border, leaving a rim visible around it: on a 1.2 wide shard
        // it is 0.96 wide.
        engine::RectTransform& image = panelparts::Element("HeroImage", rect.gameObject(), rect.SizeDelta() * 0.8f);
        shard->heroImage = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(image, "iconShard"));
        newShardGO = engine::Handle<HeroShardVisualsScript>(shard);
        heroitems::Place(rect.gameObject(), {0, 0});
    }
    if (!newShardGO) return;
    newShardGO->gameObject().SetActive(true);
    newShardGO->Init(hero);
}

void ItemDisplayScript::ShowChest(std::shared_ptr<const ChestInfo> chest) {
    // Done on the first chest only. The setter lives on the icon's own object and draws into the
    // same sprite, so a later plain item simply replaces the chest's picture.
    if (!chestBaseUI && rewardSprite) {
        // The plain icon is the chest's picture; its tag icon sits on its lower left corner.
        engine::GameObject& icon = rewardSprite->gameObject();
        auto* setter = icon.AddComponent<ChestBaseUISetter>();
        setter->chestCollection = chestCollection;
        setter->chestImage = rewardSprite;
        const engine::Vec2 size = rewardSprite->size;
        // The tag scales with the picture: for a sprite of 1.2 by 1.2 it is 0.48 wide and sits at
        // (-0.384, -0.36).
        engine::RectTransform& tag = panelparts::Element("ChestTag", icon, size * 0.4f, -size.x * 0.32f, -size.y * 0.3f);
        // Repeats the same x and y to add a depth, which puts the tag in front of the chest.
        tag.transform().SetLocalPosition({-size.x * 0.32f, -size.y * 0.3f, panelparts::kFrontZ});
        setter->chestTagIcon = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(tag, ""));
        tag.gameObject().SetActive(false);
        chestBaseUI = engine::Handle<ChestBaseUISetter>(setter);
    }
    ChestBaseUISetter* setter = chestBaseUI.Get();
    if (!setter) return ShowPlainIcon(chestCollection, chest->Image);
    // The 1 only completes the wrapper item; the amount on the label comes from SetItemAmount
    // after the switch in Init.
    setter->Init(ChestItem(1, std::move(chest), false));
}

void ItemDisplayScript::ShowPlainIcon(const std::string& collection, const std::string& spriteName) {
    SetRewardSprite(collection, spriteName);
}

// Changes the sprite but not whether it is visible: while a rune badge or shard visuals are up,
// the new picture stays hidden.
void ItemDisplayScript::SetRewardSprite(const std::string& spriteCollection, const std::string& spriteID) {
    if (rewardSprite) rewardSprite->SetSprite(spriteCollection, spriteID);
}

// The id is kept even when there is no name label, so LocalizedItemName answers for displays
// without one.
void ItemDisplayScript::SetName(std::string name) {
    localizedItemName = std::move(name);
    if (itemNameText) itemNameText->SetText(localizedItemName);
}

// Depends on the kind from the last Init, so set amounts after it. 12500 diamonds read "12500";
// other kinds go through the large-number form.
std::string ItemDisplayScript::FormatAmount(int32_t amount) const {
    return itemType == ItemType::Diamond ? std::to_string(amount) : ZVTool::FormatLargeNumber(amount);
}

void ItemDisplayScript::SetItemAmount(int32_t amount) {
    if (amountText) amountText->SetText(itemType == ItemType::InfinityStone ? std::string() : FormatAmount(amount));
}

// Both ends are formatted separately: 100 to 250 diamonds read "100-250".
void ItemDisplayScript::SetItemAmountRange(int32_t minAmount, int32_t maxAmount) {
    if (amountText)
        amountText->SetText(itemType == ItemType::InfinityStone ? std::string()
                                                                : FormatAmount(minAmount) + "-" + FormatAmount(maxAmount));
}

// Everything is measured from `size`. For a tile of 2 by 2.2 the icon is 1.2 square, the name sits
// at y 0.8 and the amount at y -0.88.
ItemDisplayScript* ItemDisplayScript::Build(engine::GameObject& parent, const char* name, engine::Vec2 size, float x,
                                            float y) {
    engine::RectTransform& rect = panelparts::Element(name, parent, size, x, y);
    auto* display = rect.gameObject().AddComponent<ItemDisplayScript>();
    const float icon = size.x * 0.6f;
    engine::RectTransform& sprite = panelparts::Element("RewardSprite", rect.gameObject(), {icon, icon}, 0, 0.1f);
    display->rewardSprite = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(sprite, "iconDefault"));
    // Same size and place as the plain icon, so a badge or shard made under it later covers
    // exactly the spot the hidden icon leaves.
    display->itemParent = panelparts::Element("ItemParent", rect.gameObject(), {icon, icon}, 0, 0.1f).gameObject().handle();
    display->runeBadgeSize = icon;
    engine::RectTransform& nameRect = panelparts::Element("Name", rect.gameObject(), {size.x, 0.45f}, 0, size.y / 2 - 0.3f);
    display->itemNameText = engine::Handle<ZVText>(panelparts::Label(nameRect, kNamePoints - 0.8f, kNamePoints));
    // Under the icon, in front of it and of the item's own visuals where a small tile makes them meet.
    engine::RectTransform& amount = panelparts::Element("Amount", rect.gameObject(), {size.x, 0.5f}, 0, -size.y / 2 + 0.22f);
    const engine::Vec3 at = amount.transform().LocalPosition();
    amount.transform().SetLocalPosition({at.x, at.y, 4 * panelparts::kFrontZ});
    ZVText* amountLabel = panelparts::Label(amount, kAmountPoints - 0.8f, kAmountPoints);
    // The amount is finished text such as "250", not a localization id to look up.
    amountLabel->skipLocalization = true;
    display->amountText = engine::Handle<ZVText>(amountLabel);
    return display;
}

// Init only changes the label's text, so one call after Build is enough.
void ItemDisplayScript::InkAmount() {
    if (ZVText* amount = amountText.Get()) amount->SetColour(panelparts::kMenuButtonInk);
}
