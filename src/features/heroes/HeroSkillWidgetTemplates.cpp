// The templates of the skill panels' rows and widgets: a scroll cost of the upgrade section,
// a level row of the upgrades panel, an entry of the choice list and an assignable slot.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/AssignableSkillListItem.h"
#include "src/features/heroes/HeroAssignableSkillSection.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroSkillTemplates.h"
#include "src/features/heroes/HeroSkillUpgradeSection.h"
#include "src/features/heroes/HeroSkillUpgradesInfoPanel.h"

namespace heroskilltemplates {

namespace {

using panelparts::Element;
using panelparts::Label;
using panelparts::Sprite;

// The choice entry and the slot are both squares of this side, and their frames, icons and marker
// widths are computed from it. The markers' heights and the offsets of the small parts are fixed
// numbers, so they need another look when this changes.
constexpr float kEntrySize = 1.25f;
constexpr float kBadgeSize = 0.4f;
constexpr float kLevelRowHeight = 1.0f;
constexpr engine::Color kInkColour{0.3f, 0.2f, 0.15f, 1};  // text on the light rows

// Adds a skill icon that fills `rect`. The size is copied once here, so `rect` must already have
// its final size when this is called. The default sprite stands in until a skill's own icon is
// set.
engine::SpriteRenderer* SkillIcon(engine::RectTransform& rect) {
    auto* icon = rect.gameObject().AddComponent<engine::SpriteRenderer>(HeroSkillInfoListItem::kIconCollection,
                                                                        std::string(ZVDisplayConst::DEFAULT_SPRITE_NAME));
    icon->size = rect.SizeDelta();
    return icon;
}


// A marker over an entry: a frame with a short text.
engine::GameObject& Marker(const char* name, engine::GameObject& entry, const char* frame, engine::Handle<ZVText>* text) {
    // The strip lies along the entry's lower edge: -0.625 + 0.22 puts its centre at -0.405, and
    // with a height of 0.45 it reaches from -0.63 to -0.18.
    engine::RectTransform& rect = Element(name, entry, {kEntrySize, 0.45f}, 0, -kEntrySize / 2 + 0.22f);
    Sprite(rect, frame);
    ZVText* label = Text("Text", rect.gameObject(), {kEntrySize, 0.4f}, 0, 0, 2.5f);
    // The label is handed back through `text`, so the caller can wire a field of its item in the
    // same call; null means the caller does not need it.
    if (text) *text = engine::Handle<ZVText>(label);
    // A new marker starts hidden, so an entry shows neither state until code switches the fitting
    // one on.
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

// The item component sits on the row's root, and the handles to its parts are wired here, so code
// that gets the row from the template can fill it without searching its children.
engine::GameObject* BuildScrollRow(engine::Transform* parent) {
    engine::GameObject* row = engine::GameObject::Create("HeroSkillScrollReqItem", parent);
    engine::RectTransform::On(*row).SetSizeDelta({1.9f, 0.8f});
    auto* item = row->AddComponent<HeroSkillScrollReqItem>();
    engine::RectTransform& icon = Element("Icon", *row, {0.7f, 0.7f}, -0.55f, 0);
    item->scrollIcon = engine::Handle<engine::SpriteRenderer>(Sprite(icon, "iconSkillScrollCommon"));
    item->amountText = engine::Handle<ZVText>(Text("Amount", *row, {1.1f, 0.6f}, 0.4f, 0, 3.5f));
    // The amount is finished text and must not be looked up as a localization id.
    item->amountText->skipLocalization = true;
    return row;
}

engine::GameObject* BuildLevelRow(engine::Transform* parent) {
    engine::GameObject* row = engine::GameObject::Create("HeroSkillLevelItem", parent);
    engine::RectTransform& rect = engine::RectTransform::On(*row);
    // The row spans the panel's inner width, and the columns below are placed from its two edges,
    // so they follow when kInnerWidth changes.
    rect.SetSizeDelta({kInnerWidth, kLevelRowHeight});
    auto* item = row->AddComponent<HeroSkillLevelItem>();
    item->backgroundSprite = engine::Handle<engine::SpriteRenderer>(Sprite(rect, "frameWhite"));
    // The click region is on the row's root and not on one of its parts, so the row as a whole is
    // the button.
    item->clickableRegion = engine::Handle<engine::Clickable>(row->AddComponent<engine::Clickable>());
    item->levelNumberText = engine::Handle<ZVText>(Text("Number", *row, {0.8f, 0.8f}, -kInnerWidth / 2 + 0.5f, 0, 5));
    item->levelNumberText->skipLocalization = true;
    // With W for kInnerWidth, this box runs from -W/2 + 1.0 to W/2 - 1.2. The number box ends at
    // -W/2 + 0.9 and the status icon starts at W/2 - 0.8, so a wider description would run into
    // one of them.
    item->descriptionText = engine::Handle<ZVText>(
        Text("Description", *row, {kInnerWidth - 2.2f, 0.9f}, -0.1f, 0, 3, engine::TextAlign::Left));
    for (ZVText* text : {item->levelNumberText.Get(), item->descriptionText.Get()}) text->SetColour(kInkColour);
    engine::RectTransform& status = Element("Status", *row, {0.6f, 0.6f}, kInnerWidth / 2 - 0.5f, 0);
    // The row starts with the lock; Init receives the level's real state.
    item->statusSprite = engine::Handle<engine::SpriteRenderer>(Sprite(status, HeroSkillLevelItem::kLockedIcon));
    return row;
}

engine::GameObject* BuildChoiceEntry(engine::Transform* parent) {
    engine::GameObject* entry = engine::GameObject::Create("AssignableSkillChoiceListItem", parent);
    entry->SetActive(false);  // the section shows it once it is placed
    engine::RectTransform& rect = engine::RectTransform::On(*entry);
    rect.SetSizeDelta({kEntrySize, kEntrySize});
    auto* item = entry->AddComponent<AssignableSkillChoiceListItem>();
    Sprite(rect, "frameLevel");
    item->skillButton = engine::Handle<engine::Clickable>(entry->AddComponent<engine::Clickable>());
    // The selection frame first: drawn behind the icon.
    engine::RectTransform& selected = Element("Selected", *entry, {kEntrySize + 0.1f, kEntrySize + 0.1f});
    Sprite(selected, "frameGreen");
    selected.gameObject().SetActive(false);
    item->selectedContainer = selected.gameObject().handle();
    engine::RectTransform& icon = Element("Icon", *entry, {kEntrySize - 0.2f, kEntrySize - 0.2f});
    item->activeSprite = engine::Handle<engine::SpriteRenderer>(SkillIcon(icon));
    // Marker writes the label into the item's own field through the pointer, so the item must
    // exist before its markers are built.
    item->inUseContainer = Marker("InUse", *entry, "frameOrange", &item->inUseText).handle();
    engine::GameObject& locked = Marker("Locked", *entry, "frameBlack", &item->lockedText);
    // The lock is a child of the marker, so it appears and disappears with it. Its offset counts
    // from the marker's centre: -0.405 + 0.6 puts it at about 0.2 above the middle of the entry.
    Sprite(Element("Lock", locked, {0.45f, 0.45f}, 0, 0.6f), "iconLock");
    item->lockedContainer = locked.handle();
    // This text hangs on the entry and not on the locked marker, so hiding that marker does not
    // hide it.
    item->playerLevelText = engine::Handle<ZVText>(Text("PlayerLevel", *entry, {kEntrySize, 0.4f}, 0, 0.5f, 2.5f));
    // The badge is added last, so by child order it is drawn over the icon and the markers.
    item->notificationBadge = engine::Handle<NotificationBadgeScript>(Badge(*entry, rect.SizeDelta()));
    return entry;
}

// A slot has three looks stacked at the same place under one button: locked, open for a skill, and
// filled. All three start hidden, so the code that fills the slot has to switch one on, and should
// leave the other two off because they cover the same area.
engine::GameObject* BuildSlot(engine::Transform* parent) {
    engine::GameObject* slot = engine::GameObject::Create("AssignableSkillListItem", parent);
    engine::RectTransform& rect = engine::RectTransform::On(*slot);
    rect.SetSizeDelta({kEntrySize, kEntrySize});
    auto* item = slot->AddComponent<AssignableSkillListItem>();
    engine::RectTransform& button = Element("SkillButton", *slot, {kEntrySize, kEntrySize});
    item->skillButton = engine::Handle<engine::Clickable>(button.gameObject().AddComponent<engine::Clickable>());
    // Makes one look, a hidden part as large as the button with a frame behind whatever is added
    // to it. It captures `button` by reference and is used only while this function runs.
    auto look = [&](const char* name, const char* sprite) -> engine::RectTransform& {
        engine::RectTransform& part = Element(name, button.gameObject(), {kEntrySize, kEntrySize});
        part.gameObject().SetActive(false);
        Sprite(part, sprite);
        return part;
    };
    engine::RectTransform& locked = look("Locked", "frameBlack");
    item->lockedGO = locked.gameObject().handle();
    item->lockedSprite = engine::Handle<engine::SpriteRenderer>(
        Sprite(Element("Lock", locked.gameObject(), {0.5f, 0.5f}, 0, 0.2f), "iconLock"));
    // The level text belongs to the locked look and needs no switching of its own.
    item->levelText = engine::Handle<ZVText>(Text("Level", locked.gameObject(), {kEntrySize, 0.4f}, 0, -0.35f, 2.8f));
    engine::RectTransform& open = look("CanUnlock", "frameLevel");
    item->canUnlockGO = open.gameObject().handle();
    item->canUnlockSprite = engine::Handle<engine::SpriteRenderer>(
        Sprite(Element("Plus", open.gameObject(), {0.6f, 0.6f}), "iconBrownPlus"));
    engine::RectTransform& filled = look("Active", "frameLevel");
    item->activeGO = filled.gameObject().handle();
    item->activeSprite = engine::Handle<engine::SpriteRenderer>(
        SkillIcon(Element("Icon", filled.gameObject(), {kEntrySize - 0.2f, kEntrySize - 0.2f})));
    // The badge hangs on the button beside the looks, so it can show whichever of them is active.
    item->notificationBadge = engine::Handle<NotificationBadgeScript>(Badge(button.gameObject(), rect.SizeDelta()));
    return slot;
}

}  // namespace

// Puts the badge on the upper right corner, a little over the edge. For a 1.25 wide item the
// centre is at 0.625 - 0.133 = 0.492, so the 0.4 wide badge ends at 0.692, about 0.07 outside.
NotificationBadgeScript* Badge(engine::GameObject& item, engine::Vec2 size) {
    NotificationBadgeScript* badge =
        panelparts::CountBadge(item, kBadgeSize, size.x / 2 - kBadgeSize / 3, size.y / 2 - kBadgeSize / 3);
    badge->defaultText = "!";
    return badge;
}

// Callers give the centre of the box in `x` whatever the alignment, and the shift to the edge
// happens here. A left-aligned box 4 wide at x = 1 gets its object at -1.
ZVText* Text(const char* name, engine::GameObject& parent, engine::Vec2 size, float x, float y, float maxPoints,
             engine::TextAlign align) {
    // Left-aligned text starts at its object and right-aligned text ends there: the object
    // sits on the box's edge.
    const float edge = align == engine::TextAlign::Left    ? -size.x / 2
                       : align == engine::TextAlign::Right ? size.x / 2
                                                           : 0;
    engine::RectTransform& rect = Element(name, parent, size, x + edge, y);
    // The smaller size bound is 60 percent of the larger, so a `maxPoints` of 5 gives 3 to 5.
    ZVText* label = Label(rect, maxPoints * 0.6f, maxPoints);
    label->SetTextAlignmentOptions(align);
    return label;
}

// Ties each key to its builder. It must run before the first row or widget is instantiated by one
// of these keys.
void RegisterHeroSkillWidgetTemplates() {
    engine::Templates::Register(kScrollRow, BuildScrollRow);
    engine::Templates::Register(kLevelRow, BuildLevelRow);
    engine::Templates::Register(kChoiceEntry, BuildChoiceEntry);
    engine::Templates::Register(kSlot, BuildSlot);
}

}  // namespace heroskilltemplates
