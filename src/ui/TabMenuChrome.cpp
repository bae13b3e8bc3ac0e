/*
 * Builds the main menu's chrome in code as a tree of objects and registers it, with several
 * related templates, for later creation. BuildChrome makes an inactive root, then the top bar, the
 * pages and the tab bar, joins their scripts through handles and switches the root on last. Small
 * helpers make positioned objects, sprites, rectangles, labels and buttons, and the builders store
 * the results in the script components that will drive them. The layout rests on shared constants
 * in world units, measured from the screen's centre. Feature pages and tips arrive as function
 * pointers, so nothing here depends on what they contain.
 */
#include "src/ui/TabMenuChrome.h"

// Index: the slot builder, the top bar, the pages, the tab bar, the chrome, MenuChrome.

#include <initializer_list>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVText.h"
#include "src/ui/FlyingItem.h"
#include "src/ui/GauntletStageEffectDescriptionPanelScript.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TabMenuPages.h"
#include "src/ui/SparsePulseScript.h"
#include "src/ui/TabNotificationControllers.h"
#include "src/ui/TopBarScript.h"
#include "src/ui/options/OptionsButton.h"
#include "src/ui/account/AccountAreaPanels.h"
#include "src/ui/options/OptionsPanel.h"
#include "src/ui/TextDropDownMenu.h"
#include "src/ui/TopPlayerBarScript.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kCollection = "HUD";
// The screen the layout is made for, in world units (the cameras keep this width).
constexpr float kScreenWidth = 10.8f, kScreenHeight = 19.2f;
// The offset is local, so it adds up with nesting: the level text, under its badge, under the
// profile icon, under the player slot, lies at 4 * -0.1 = -0.4 from the bar.
constexpr float kFront = -0.1f;  // each layer a little nearer the camera than its parent

// ---- parts --------------------------------------------------------------------------------

GameObject* Part(const char* name, GameObject& parent, Vec3 position) {
    GameObject* part = GameObject::Create(name, &parent.transform());
    part->transform().SetLocalPosition(position);
    return part;
}

// Names are looked up in the HUD collection. A sprite from another collection, such as the star or
// the gear, has to add its renderer directly.
engine::SpriteRenderer* Sprite(GameObject& object, const char* name, Vec2 size) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>(kCollection, name);
    sprite->size = size;
    return sprite;
}

// A rectangle keeps its object where Part put it: a rectangle places its object by its
// anchored position from then on.
RectTransform& Rect(GameObject& object, Vec2 size) {
    // Read before the rectangle is attached and sized, so that what is written back below is the
    // position Part gave. Only x and y go into the anchored position.
    const Vec2 at = object.transform().LocalPosition().xy();
    RectTransform& rect = RectTransform::On(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

// A label in a box of `size`, sized between the two font sizes (points); `raw` shows its text
// as it is (numbers, names).
ZVText* Label(GameObject& object, Vec2 size, float minPoints, float maxPoints, bool raw,
              engine::TextAlign align = engine::TextAlign::Center) {
    ZVText* label = panelparts::Label(object, size, minPoints, maxPoints);
    label->skipLocalization = raw;
    label->SetTextAlignmentOptions(align);
    return label;
}

// Draws nothing: a visible button needs a Sprite call too, with the same size if the click area is
// to match the picture.
engine::Clickable* Button(GameObject& object, Vec2 size) {
    Rect(object, size);
    return object.AddComponent<engine::Clickable>();
}

// ---- the slot builder ---------------------------------------------------------------------

constexpr Vec2 kSlotSize{2.3f, 0.8f};
// The icon and the get-more button take their widths from the slot's two ends, which leaves 2.3 -
// 0.75 - 0.55 = 1.0 for the value's text box.
constexpr float kSlotIcon = 0.75f, kPlusSize = 0.55f;

// A currency slot: background, icon, value and get-more button; pooled slots get a fill bar.
TopBarScript* BuildSlot(const char* name, engine::Transform* parent, const char* icon, bool pooled) {
    GameObject* root = GameObject::Create(name, parent);
    // Switched off while the parts are attached and on again at the end, so that no component
    // added here is active before its handles are set. The caller gets the slot switched on.
    root->SetActive(false);
    Rect(*root, kSlotSize);
    // The top bar's row does not force its children to expand, so the width asked for here is the
    // one the check that two slots fit is reckoned with.
    auto* element = root->AddComponent<engine::LayoutElement>();
    element->preferredWidth = kSlotSize.x;
    element->preferredHeight = kSlotSize.y;
    Sprite(*root, "slotBackground", kSlotSize);
    auto* slot = root->AddComponent<TopBarScript>();
    slot->collection = kCollection;
    if (pooled) {
        // Half a layer in front of the background, at -0.05, so that the icon, the value and the
        // button at -0.1 still lie over the fill.
        GameObject* fill = Part("Fill", *root, {0, 0, kFront / 2});
        slot->progressBar = engine::Handle<engine::SpriteRenderer>(Sprite(*fill, "slotFill", kSlotSize));
        slot->showProgressBar = true;
    }
    GameObject* iconObject = Part("Icon", *root, {-kSlotSize.x / 2 + kSlotIcon / 2, 0, kFront});
    slot->baseSpriteImage = engine::Handle<engine::SpriteRenderer>(Sprite(*iconObject, icon, {kSlotIcon, kSlotIcon}));
    GameObject* value = Part("Value", *root, {0, 0, kFront});
    slot->barText = engine::Handle<ZVText>(Label(*value, {kSlotSize.x - kSlotIcon - kPlusSize, kSlotSize.y}, 2.5f, 4, true));
    GameObject* plus = Part("GetMore", *root, {kSlotSize.x / 2 - kPlusSize / 2, 0, kFront});
    Sprite(*plus, "buttonPlus", {kPlusSize, kPlusSize});
    slot->getMoreButton = engine::Handle<engine::Clickable>(Button(*plus, {kPlusSize, kPlusSize}));
    root->SetActive(true);
    return slot;
}

GameObject* BuildChestKeySlot(engine::Transform* parent) {
    // Uses the same builder as the bar's own slots, so both keep one size and structure. A
    // template hands out an object, hence the step from the script back to its game object.
    return &BuildSlot("ChestKeySlot", parent, "iconTopChestKey", false)->gameObject();
}

// ---- the top bar --------------------------------------------------------------------------

constexpr float kBarHeight = 1.5f;
// The screen's top edge is at 9.6, so the bar's centre lies at 9.6 - 0.75 = 8.85 and its lower
// edge at 8.1.
constexpr float kBarY = kScreenHeight / 2 - kBarHeight / 2;
// The hero tips' banners: under the bar, behind every panel (the first lies at -30).
constexpr float kTipsY = kBarY - kBarHeight / 2 - 1.6f;
// Nearer the camera than the tab bar at -20 and the pages at -5, but still behind a panel at -30.
constexpr float kTipsZ = -22;
constexpr Vec2 kPlayerSlot{4.4f, 1.3f};
constexpr float kProfileIcon = 1.15f;
constexpr float kOptionsButton = 1.1f;
constexpr float kBarMargin = 0.15f;
// The currency slots fill what the player slot and the options button leave: two slots side
// by side (gold and a chest's key, gold and diamonds) beside the player.
constexpr float kSlotSpacing = 0.1f;
// Gives -5.4 + 0.15 + 4.4 + 0.15 = -0.7. The right end is 5.4 - 0.15 - 1.1 - 0.15 = 4.0, so the
// container is 4.7 wide.
constexpr float kContainerLeft = -kScreenWidth / 2 + kBarMargin + kPlayerSlot.x + kBarMargin;
constexpr float kContainerRight = kScreenWidth / 2 - kBarMargin - kOptionsButton - kBarMargin;
constexpr Vec2 kContainer{kContainerRight - kContainerLeft, 1.3f};
// The fit is exact: 2 * 2.3 + 0.1 = 4.7, the container's full width. The 1e-4 absorbs float
// rounding, which could otherwise fail the check at equality. Enlarging a slot, the player slot,
// the options button or a margin stops the build here unless something else gives up the space.
static_assert(kContainer.x + 1e-4f >= 2 * kSlotSize.x + kSlotSpacing, "two currency slots fit beside the player slot");
constexpr float kOptionsBadge = 0.45f;

// One row describes one slot: the enum value picks the entry in the script's array and the
// object's name, the icon is a sprite of the HUD collection, and `pooled` decides whether a fill
// bar is built.
struct CurrencySlotLook {
    TopBarCurrencySlot slot;
    const char* icon;
    bool pooled;
};

// In the template's order, which is also the order the slots line up in.
constexpr CurrencySlotLook kSlotLooks[] = {
    {TopBarCurrencySlot::TournamentAttemptTokens, "iconTopTournamentAttemptToken", true},
    {TopBarCurrencySlot::TowerAttemptTokens, "iconTopTowerAttemptToken", true},
    {TopBarCurrencySlot::EnergyTokens, "iconTopEnergyToken", true},
    {TopBarCurrencySlot::TimeStones, "iconTopTimeStone", false},
    {TopBarCurrencySlot::LegendaryHeroEventEnergy, "iconTopLegendaryEnergy", true},
    {TopBarCurrencySlot::HolidayEventEnergy, "iconTopGeneralizedEnergy", true},
    {TopBarCurrencySlot::Energy, "iconTopEnergy", true},
    {TopBarCurrencySlot::GuildTokens, "iconTopGuildToken", false},
    {TopBarCurrencySlot::DungeonTokens, "iconTopDungeonToken", false},
    {TopBarCurrencySlot::TournamentTokens, "iconTopTournamentToken", false},
    {TopBarCurrencySlot::GauntletTokens, "iconTopGauntletToken", false},
    {TopBarCurrencySlot::ShardDust, "iconTopShardDust", false},
    {TopBarCurrencySlot::Gold, "iconTopCoin", false},
    {TopBarCurrencySlot::Diamond, "iconTopDiamond", false},
};

// The player's score at the right of the player slot's name row (BuildPlayerScore).
constexpr Vec2 kPlayerScore{1.2f, 0.5f};
constexpr float kPlayerScoreStar = 0.4f;
// Centre of the score box from the player slot's centre: 2.2 - 0.35 - 0.6 = 1.25. The name's width
// is derived from this value, so moving the score also resizes the name.
constexpr float kPlayerScoreX = kPlayerSlot.x / 2 - 0.35f - kPlayerScore.x / 2;

// Fills the player's handles in the bar's script. BuildChrome later reaches the slot through
// playerBarItem to hang the score on it, so that handle must be set here.
void BuildPlayerSlot(GameObject& bar, TopPlayerBarScript& script) {
    GameObject* slot = Part("PlayerSlot", bar, {-kScreenWidth / 2 + kPlayerSlot.x / 2 + kBarMargin, 0, kFront});
    Sprite(*slot, "playerSlot", kPlayerSlot);
    script.playerBarItem = engine::Handle<engine::Clickable>(Button(*slot, kPlayerSlot));

    GameObject* icon = Part("ProfileIcon", *slot, {-kPlayerSlot.x / 2 + kProfileIcon / 2 + 0.1f, 0, kFront});
    Sprite(*icon, "iconPlayerProfile", {kProfileIcon, kProfileIcon});
    script.playerProfileIcon = engine::Handle<GameObject>(icon);
    GameObject* level = Part("Level", *icon, {0.35f, -0.35f, kFront});
    Sprite(*level, "levelBadge", {0.5f, 0.5f});
    GameObject* levelText = Part("LevelText", *level, {0, 0, kFront});
    script.levelText = engine::Handle<ZVText>(Label(*levelText, {0.5f, 0.45f}, 2, 3, true));

    const float textX = kProfileIcon / 2 + 0.15f;
    const float textWidth = kPlayerSlot.x - kProfileIcon - 0.4f;
    // The name shares its row with the player's score and ends short of it.
    const float nameLeft = textX - textWidth / 2;
    // With textX 0.725 and textWidth 2.85 the row starts at -0.7. The score box starts at 1.25 -
    // 0.6 = 0.65, so the name gets 0.65 - 0.05 + 0.7 = 1.3 and ends at 0.6, just short of the
    // score.
    const float nameWidth = kPlayerScoreX - kPlayerScore.x / 2 - 0.05f - nameLeft;
    GameObject* name = Part("Name", *slot, {nameLeft + nameWidth / 2, 0.27f, kFront});
    script.nameText = engine::Handle<ZVText>(Label(*name, {nameWidth, 0.55f}, 2.5f, 4, true));

    GameObject* xp = Part("XP", *slot, {textX, -0.3f, kFront});
    Rect(*xp, {textWidth, 0.4f});
    Sprite(*xp, "xpBarBackground", {textWidth, 0.4f});
    // The XP bar runs on the same script as the currency slots, but only its fill and text are
    // set. It has no icon and no get-more button, so a change to TopBarScript has to allow for
    // those two handles being empty.
    auto* xpBar = xp->AddComponent<TopBarScript>();
    GameObject* fill = Part("Fill", *xp, {0, 0, kFront / 2});
    xpBar->progressBar = engine::Handle<engine::SpriteRenderer>(Sprite(*fill, "xpBarFill", {textWidth, 0.4f}));
    xpBar->showProgressBar = true;
    GameObject* xpText = Part("Value", *xp, {0, 0, kFront});
    xpBar->barText = engine::Handle<ZVText>(Label(*xpText, {textWidth, 0.4f}, 2, 3, true));
    script.playerBarScript = engine::Handle<TopBarScript>(xpBar);
}

// The player's score, the stars won in the campaign, on the player slot's name row: it shows
// and hides with the player and never lies over a currency slot.
ZVText* BuildPlayerScore(GameObject& playerSlot) {
    GameObject* score = Part("PlayerScore", playerSlot, {kPlayerScoreX, 0.27f, kFront});
    GameObject* star = Part("Star", *score, {-kPlayerScore.x / 2 + kPlayerScoreStar / 2, 0, kFront});
    star->AddComponent<engine::SpriteRenderer>("UI", "iconStar")->size = {kPlayerScoreStar, kPlayerScoreStar};
    // The box is 1.2 wide. The star takes the left 0.4, from -0.6 to -0.2, and the value the
    // remaining 0.8, centred at 0.2. Left alignment keeps a short number next to the star.
    GameObject* value = Part("Value", *score, {kPlayerScoreStar / 2, 0, kFront});
    return Label(*value, {kPlayerScore.x - kPlayerScoreStar, kPlayerScore.y}, 2.5f, 3.5f, true, engine::TextAlign::Left);
}

TopPlayerBarScript* BuildTopBar(GameObject& chrome) {
    GameObject* bar = Part("TopPlayerBar", chrome, {0, kBarY, ZVConst::PLAYER_BAR_Z});
    Sprite(*bar, "topBarBackground", {kScreenWidth, kBarHeight});
    auto* script = bar->AddComponent<TopPlayerBarScript>();
    BuildPlayerSlot(*bar, *script);

    // The options button at the bar's right end, the currency slots to its left.
    GameObject* options = Part("OptionsButton", *bar, {kScreenWidth / 2 - kOptionsButton / 2 - kBarMargin, 0, kFront});
    Sprite(*options, "menuButton", {kOptionsButton, kOptionsButton});
    GameObject* gear = Part("Gear", *options, {0, 0, kFront});
    gear->AddComponent<engine::SpriteRenderer>("UI", "iconOptionsGear")->size = {kOptionsButton * 0.7f, kOptionsButton * 0.7f};
    auto* optionsButton = options->AddComponent<OptionsButton>();
    optionsButton->optionsButton = engine::Handle<engine::Clickable>(Button(*options, {kOptionsButton, kOptionsButton}));
    NotificationBadgeScript* badge = panelparts::CountBadge(*options, kOptionsBadge, kOptionsButton / 2 - kOptionsBadge / 3,
                                                            kOptionsButton / 2 - kOptionsBadge / 3);
    badge->useMaxNotificationThreshold = true;
    optionsButton->notificationBadgeScript = engine::Handle<NotificationBadgeScript>(badge);
    GameObject* container = Part("Container", *bar, {(kContainerLeft + kContainerRight) / 2, 0, kFront});
    RectTransform& rect = Rect(*container, kContainer);
    auto* row = container->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kSlotSpacing;
    // Packs the slots against the options button. With forced expansion off, unused width stays as
    // a gap on the player's side instead of stretching the slots.
    row->childAlignment = engine::ChildAlignment::MiddleRight;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    script->container = engine::Handle<RectTransform>(&rect);
    for (const CurrencySlotLook& look : kSlotLooks) {
        // All fourteen slots are created up front, although the container has room for only two
        // side by side.
        TopBarScript* slot = BuildSlot(("Slot" + ZVTool::GetEnumString(look.slot)).c_str(), &container->transform(),
                                       look.icon, look.pooled);
        // Stored by enum value and not by table position, so the table's rows can be reordered to
        // change the line-up without breaking the lookup by currency.
        script->currencySlots[size_t(look.slot)] = {engine::Handle<TopBarScript>(slot),
                                                    engine::Handle<GameObject>(&slot->baseSpriteImage->gameObject())};
    }

    // A click area as large as the bar with no sprite of its own. The script holds the object and
    // not the Clickable, so the whole area can be switched on and off through the handle.
    GameObject* collider = Part("ActivePanelCollider", *bar, {0, 0, 2 * kFront});
    Button(*collider, {kScreenWidth, kBarHeight});
    script->activePanelCollider = engine::Handle<GameObject>(collider);
    return script;
}

// ---- the pages ----------------------------------------------------------------------------

constexpr float kTabBarHeight = 1.2f;
// The edges are 8.1 and -8.4, so a page is 16.5 high. The view's centre lies at -0.15, below the
// screen's centre, because the top bar is taller than the tab bar.
constexpr float kPagesTop = kScreenHeight / 2 - kBarHeight, kPagesBottom = -kScreenHeight / 2 + kTabBarHeight;
constexpr Vec2 kPageSize{kScreenWidth, kPagesTop - kPagesBottom};

TabMenuPages* BuildPages(GameObject& chrome, const FeatureTabPages& features) {
    GameObject* view = Part("MenuPages", chrome, {0, (kPagesTop + kPagesBottom) / 2, -5});
    Rect(*view, kPageSize);
    // The mask belongs on the view, which stays still. On the content it would travel along with
    // the slide and no longer frame the selected page.
    view->AddComponent<engine::RectMask>();
    auto* pages = view->AddComponent<TabMenuPages>();
    // Must equal the spacing of the pages below. Page i lies at 10.8 * i and OffsetOf moves the
    // content by -10.8 * i, so the two cancel: for tab 2, 21.6 - 21.6 = 0, the middle of the view.
    pages->pageWidth = kPageSize.x;
    GameObject* content = Part("Content", *view, {0, 0, 0});
    pages->content = engine::Handle<GameObject>(content);
    for (int i = 0; i < kTabCount; ++i) {
        const Tab tab = Tab(i);
        GameObject* page = Part(("Page" + ZVTool::GetEnumString(tab)).c_str(), *content, {kPageSize.x * float(i), 0, 0});
        Rect(*page, kPageSize);
        pages->pages[size_t(i)] = engine::Handle<GameObject>(page);
        // A feature fills its page only after the page has its size and its handle. When a builder
        // is null the page object still exists, so the positions and indices of the others hold.
        if (tab == Tab::Hero && features.heroMenu) features.heroMenu(*page, kPageSize);
        if (tab == Tab::Main && features.worldMap) features.worldMap(*page, kPageSize);
        if (tab == Tab::Event && features.eventMenu) features.eventMenu(*page, kPageSize);
        if (tab == Tab::Store && features.storeMenu) features.storeMenu(*page, kPageSize);
        if (tab == Tab::Guild && features.guildMenu) features.guildMenu(*page, kPageSize);
    }
    return pages;
}

// ---- the tab bar --------------------------------------------------------------------------

constexpr float kTabWidth = kScreenWidth / kTabCount;
constexpr float kTabIcon = 1;
constexpr float kBadge = 0.45f;

struct TabLook {
    Tab tab;
    const char* icon;
};

// Each tab's icon is named after its tab, in a collection of its own.
constexpr const char* kTabIconCollection = "TabIcons";
constexpr TabLook kTabLooks[] = {
    {Tab::Store, "Store"}, {Tab::Hero, "Hero"}, {Tab::Main, "Main"}, {Tab::Guild, "Guild"}, {Tab::Event, "Event"},
};

// Returns each concrete controller as the common base pointer, so that one switch can hand out all
// of them. A Counter that does not derive from TabNotificationController fails to compile here.
template <class Counter>
TabNotificationController* AddCounter(GameObject& object) {
    return object.AddComponent<Counter>();
}

TabNotificationController* CounterFor(Tab tab, GameObject& object) {
    // There is no default label, so a compiler that warns about unhandled enum values can point at
    // a newly added tab. The null below is reached only by a value outside these cases.
    switch (tab) {
        case Tab::Store: return AddCounter<StoreTabNotificationController>(object);
        case Tab::Hero: return AddCounter<HeroTabNotificationController>(object);
        case Tab::Main: return AddCounter<MainTabNotificationController>(object);
        case Tab::Guild: return AddCounter<GuildTabNotificationController>(object);
        case Tab::Event: return AddCounter<EventTabNotificationController>(object);
    }
    return nullptr;
}

NotificationBadgeScript* BuildBadge(GameObject& button) {
    // With five tabs the centre is at 1.08 - 0.45 = 0.63 and 0.6 - 0.15 = 0.45, so the badge rises
    // 0.075 above the tab's top edge. Three layers put it in front of the icon (one) and the name
    // (two).
    GameObject* badge = Part("Badge", button, {kTabWidth / 2 - kBadge, kTabBarHeight / 2 - kBadge / 3, 3 * kFront});
    // The badge's script, added below, sits on this same object and so starts inactive with it.
    // The tab reaches it through a handle, which works while the object is hidden.
    badge->SetActive(false);
    auto* background = Sprite(*badge, "badgeRed", {kBadge, kBadge});
    GameObject* count = Part("Count", *badge, {0, 0, kFront});
    auto* text = count->AddComponent<engine::TextRenderer>();
    text->fontSize = 0.3f;
    text->alignment = engine::TextAlign::Center;
    auto* script = badge->AddComponent<NotificationBadgeScript>();
    script->countText = engine::Handle<engine::TextRenderer>(text);
    script->sprite = engine::Handle<engine::SpriteRenderer>(background);
    // The background was created with the high-priority sprite. The script gets one sprite id per
    // priority, all from the HUD collection, along with the renderer to put them on.
    script->highPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kCollection, "badgeRed");
    script->medPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kCollection, "badgeOrange");
    script->grayPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kCollection, "badgeGray");
    script->lowPriorityNotificationSprite = engine::SpriteLibrary::SpriteId(kCollection, "badgeBlue");
    script->defaultText.assign(1, '!');
    // The sprite's pulse scales the whole badge, its count with it.
    script->spriteSparsePulseScript = engine::Handle<engine::Component>(badge->AddComponent<SparsePulseScript>());
    return script;
}

TabScript* BuildTabButton(const TabLook& look, GameObject& bar, GameObject& counters) {
    // The tab's number decides its place, so the buttons follow the order of the pages whatever
    // the order of kTabLooks. With five tabs, tab 2 lands at -5.4 + 2.16 * 2.5 = 0, the middle of
    // the bar.
    const float x = -kScreenWidth / 2 + kTabWidth * (float(int(look.tab)) + 0.5f);
    GameObject* root = Part(("Tab" + ZVTool::GetEnumString(look.tab)).c_str(), bar, {x, 0, kFront});
    auto* tab = root->AddComponent<TabScript>();
    tab->button = engine::Handle<engine::Clickable>(Button(*root, {kTabWidth, kTabBarHeight}));
    tab->bgSprite = engine::Handle<engine::SpriteRenderer>(Sprite(*root, "tab", {kTabWidth, kTabBarHeight}));
    GameObject* icon = Part("Icon", *root, {0, 0, kFront});
    auto* iconSprite = icon->AddComponent<engine::SpriteRenderer>(kTabIconCollection, look.icon);
    iconSprite->size = {kTabIcon, kTabIcon};
    tab->iconSprite = engine::Handle<engine::SpriteRenderer>(iconSprite);
    GameObject* name = Part("Name", *root, {0, -0.42f, 2 * kFront});
    // The one label here built with `raw` false: a tab's name goes through localization, while the
    // other labels show numbers or a player's name as they are.
    tab->tabNameText = engine::Handle<ZVText>(Label(*name, {kTabWidth - 0.1f, 0.45f}, 2.5f, 3.5f, false));
    tab->tabNameText->SetColour(panelparts::kMenuButtonInk);  // on the pale face of the selected tab
    tab->notificationBadgeScript = engine::Handle<NotificationBadgeScript>(BuildBadge(*root));
    // The counter lives under the bar's shared TabNotifications object and not under the button,
    // so switching a button off does not switch off its counter.
    GameObject* counter = Part(("Notifications" + ZVTool::GetEnumString(look.tab)).c_str(), counters, {});
    TabNotificationController* notifications = CounterFor(look.tab, *counter);
    tab->tabNotificationController = engine::Handle<TabNotificationController>(notifications);
    // The hero counter shares the tab's icon renderer, so iconSprite must be set before this line.
    // The cast yields null for the other tabs' counters, and for a null pointer too.
    if (auto* heroes = dynamic_cast<HeroTabNotificationController*>(notifications)) heroes->heroTabIcon = tab->iconSprite;
    return tab;
}

TabMenu* BuildTabBar(GameObject& chrome) {
    GameObject* bar = Part("TabMenu", chrome, {0, -kScreenHeight / 2 + kTabBarHeight / 2, -20});
    Sprite(*bar, "tabBarBackground", {kScreenWidth, kTabBarHeight});
    auto* menu = bar->AddComponent<TabMenu>();
    // By skin number: the default, then the seasonal skins that dress the bar (an empty entry
    // wears the default).
    auto bySkin = [](std::initializer_list<std::string_view> names) {
        // The position in the list is the skin number, so no entry may be dropped from the middle.
        // Skin 3 takes the fourth name; a number past the end, such as 7, falls back to the first
        // entry, which therefore has to be a real sprite.
        std::vector<SpriteInformation> list;
        for (std::string_view name : names)
            list.push_back(name.empty() ? SpriteInformation() : SpriteInformation(kCollection, name));
        return list;
    };
    menu->unselectedTabSprite.spriteList = bySkin({"tab", "tabHalloweenOrange", "", "tabWinterIce"});
    menu->selectedTabSprite.spriteList = bySkin({"tabOn", "tabOnHalloweenOrange", "", "tabOnWinterIce"});
    GameObject* counters = Part("TabNotifications", *bar, {});
    // Indexed by tab number, so this order must follow the Tab enumeration, unlike kTabLooks,
    // whose rows name their tab. A mismatch would still compile, but would put buttons into the
    // wrong handles.
    engine::Handle<TabScript>* buttons[] = {&menu->storeTab, &menu->heroTab, &menu->mainTab, &menu->guildTab,
                                            &menu->eventTab};
    for (const TabLook& look : kTabLooks)
        *buttons[int(look.tab)] = engine::Handle<TabScript>(BuildTabButton(look, *bar, *counters));
    return menu;
}

// ---- the chrome ---------------------------------------------------------------------------

GameObject* BuildChrome(engine::Transform* parent, const FeatureTabPages& features) {
    GameObject* root = GameObject::Create("MenuChrome", parent);
    // Inactive until the end of this function, so that no component in the tree is active before
    // the parts are joined.
    root->SetActive(false);
    auto* chrome = root->AddComponent<MenuChrome>();
    // The visible parts hang on this child and MenuChrome on the root, so hiding the child leaves
    // the component itself active and able to show it again.
    GameObject* shown = Part("Chrome", *root, {});
    TopPlayerBarScript* bar = BuildTopBar(*shown);
    TabMenuPages* pages = BuildPages(*shown, features);
    TabMenu* menu = BuildTabBar(*shown);
    // The menu can be joined only now that all three parts exist. MenuChrome takes the same pager
    // handle, so both drive one row of pages.
    menu->topPlayerBar = engine::Handle<TopPlayerBarScript>(bar);
    menu->pages = engine::Handle<TabMenuPages>(pages);
    chrome->shown = shown->handle();
    chrome->pages = menu->pages;
    chrome->playerScoreText = engine::Handle<ZVText>(BuildPlayerScore(bar->playerBarItem->gameObject()));
    // Comes after the menu has its bar and pager, since the builder receives the menu. The row's
    // right end is (5.4, 6.5, -22), with 8.85 - 0.75 - 1.6 = 6.5 as its height.
    if (features.tips) features.tips(*root, *shown, *menu, {kScreenWidth / 2, kTipsY, kTipsZ});
    // Needs the content and page width that BuildPages set. The instant form also skips the swipe
    // sound.
    pages->ScrollTo(Tab::Main, true);  // where the tab bar starts: no slide from the first page
    // Runs after the last child is added, because it reaches only what exists at this moment, the
    // feature pages, score and tips included. An object attached to the chrome later needs its
    // layer set separately.
    root->SetLayerRecursively(ZVConst::LAYER_HUD);
    root->SetActive(true);
    return root;
}

}  // namespace

// The factory lambda below captures the struct of function pointers by value, so the builders
// remain available each time the chrome is created, after this call has returned.
void RegisterMenuChromeTemplates(FeatureTabPages pages) {
    RegisterTextDropDownTemplates();
    engine::Templates::Register(MenuChrome::kTemplate,
                                [pages](engine::Transform* parent) { return BuildChrome(parent, pages); });
    engine::Templates::Register(TopPlayerBarScript::kChestKeySlotTemplate, BuildChestKeySlot);
    RegisterGauntletStageEffectDescriptionPanelTemplate();
    RegisterOptionsTemplates();
    RegisterAccountTemplates();
    RegisterFlyingItemTemplates();
}
