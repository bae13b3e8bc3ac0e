// An entry card of the Event tab's list: a background, the title and description on the left, the status line,
// the currency and countdown boxes on the right, the badge in its corner and the locked
// overlay over all of it.

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/EventMenuListItem.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/SubMenuParts.h"
#include "src/ui/TimerDisplay.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;
using submenuparts::Text;

constexpr Vec2 kCard{10.2f, 2.8f};
// Edges of the left text column, measured from the card's centre: -5.1 + 0.45 = -4.65 to 1.3, so
// titles are 5.95 wide and wrap short of the right column.
constexpr float kTextLeft = -kCard.x / 2 + 0.45f, kTextRight = 1.3f;
constexpr float kBadge = 0.5f;

NotificationBadgeScript* Badge(GameObject& card) {
    // Half the badge's size is taken off each half-extent, giving a centre of (4.85, 1.15) that
    // keeps the badge inside the card's top right corner.
    RectTransform& badge = Element("Badge", card, {kBadge, kBadge}, kCard.x / 2 - kBadge / 2, kCard.y / 2 - kBadge / 2);
    // Hidden from the start, so a new card shows no badge until a notification is set.
    badge.gameObject().SetActive(false);
    auto* background = badge.gameObject().AddComponent<engine::SpriteRenderer>("HUD", "badgeRed");
    background->size = {kBadge, kBadge};
    GameObject& count = Element("Count", badge.gameObject(), {kBadge, kBadge}).gameObject();
    auto* text = count.AddComponent<engine::TextRenderer>();
    text->fontSize = 0.3f;
    text->alignment = engine::TextAlign::Center;
    auto* script = badge.gameObject().AddComponent<NotificationBadgeScript>();
    script->countText = engine::Handle<engine::TextRenderer>(text);
    script->sprite = engine::Handle<engine::SpriteRenderer>(background);
    script->highPriorityNotificationSprite = engine::SpriteLibrary::SpriteId("HUD", "badgeRed");
    return script;
}

}  // namespace

void BuildEventEntryCard(GameObject& root, EventMenuListItem& entry) {
    RectTransform& card = RectTransform::On(root);
    card.SetSizeDelta(kCard);
    auto* element = root.AddComponent<engine::LayoutElement>();
    // The list's layout gets the same size as the card's own rectangle; changing kCard updates
    // both.
    element->preferredWidth = kCard.x;
    element->preferredHeight = kCard.y;
    panelparts::Sprite(card, "backgroundWood");
    // The Clickable sits on the root, so the whole card acts as the launcher's button.
    entry.button = engine::Handle<engine::Clickable>(root.AddComponent<engine::Clickable>());

    // Groups what a locked entry hides. The title and description hang on the root instead and
    // stay active in both states.
    GameObject& shown = Element("UnlockedItems", root, kCard).gameObject();
    entry.unlockedItems = shown.handle();
    // A left-aligned label begins at its own position: the title and the description begin
    // near the card's left edge and wrap before the right column (status, currency, timer, or
    // the lock and its unlock level).
    entry.titleText = Text(root, "Title", {kTextRight - kTextLeft, 0.9f}, kTextLeft, 0.8f, 5, engine::TextAlign::Left);
    entry.descriptionText = Text(root, "Description", {kTextRight - kTextLeft, 1.2f}, kTextLeft, -0.4f, 3.2f, engine::TextAlign::Left);
    // Centred at 3.1 with a width of 3.4, the status begins at 1.4, just right of where the title
    // column ends.
    entry.statusText = Text(shown, "Status", {3.4f, 0.7f}, 3.1f, 0.85f, 3.2f, engine::TextAlign::Center);

    GameObject& currency = Element("Currency", shown, {3, 0.7f}, 3.1f, 0.05f).gameObject();
    entry.currencyContainer = currency.handle();
    panelparts::Sprite(Element("Icon", currency, {0.6f, 0.6f}, -1, 0), "iconTowerAttemptToken");
    entry.currencyText = Text(currency, "Value", {2, 0.7f}, 0.4f, 0, 3.5f, engine::TextAlign::Left);

    GameObject& timer = Element("Timer", shown, {3, 0.7f}, 3.1f, -0.8f).gameObject();
    entry.timerContainer = timer.handle();
    panelparts::Sprite(Element("Icon", timer, {0.6f, 0.6f}, -1, 0), "iconTimer");
    auto* countdown = timer.AddComponent<TimerDisplay>();
    // The display writes into this text, while timerContainer switches the icon and text together.
    countdown->timeText = Text(timer, "Value", {2, 0.7f}, 0.4f, 0, 3.2f, engine::TextAlign::Left);
    entry.timerDisplay = engine::Handle<TimerDisplay>(countdown);

    // Its parts sit under the overlay's own object, so SetLockedOverlay shows or hides the
    // dimming, lock and text at once.
    RectTransform& locked = Element("LockedOverlay", root, kCard);
    panelparts::Sprite(locked, "blockerDim")->color = panelparts::kDarkScreenColour;
    entry.lockedOverlay = locked.gameObject().handle();
    panelparts::Sprite(Element("Lock", locked.gameObject(), {0.9f, 0.9f}, 3.2f, 0.2f), "iconLock");
    entry.lockedText = Text(locked.gameObject(), "LockedText", {3.4f, 0.8f}, 3.2f, -0.8f, 3.2f, engine::TextAlign::Center);
    // Starts in the unlocked state, matching the active UnlockedItems group.
    locked.gameObject().SetActive(false);
    // The badge is a child of the root, not of UnlockedItems, so locking the entry does not switch
    // it off.
    entry.notificationBadgeScript = engine::Handle<NotificationBadgeScript>(Badge(root));
}
