#pragma once
// The main menu's chrome as one template: the top player bar, the horizontal view of the
// five tab pages and the bottom tab bar with its badges and notification counters, and the
// player's score beside the player's slot. It sits in the play scene and draws with the HUD
// camera; MenuChrome, on its root, holds the parts the HUD root drives (it shows the chrome
// in the Menu state only, pages it and writes the score).
//
// The Main page holds the world map, the Hero page the hero menu, the Store page the store
// menu, the Guild page the guild menu and the Event page the event menu.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
}  // namespace engine
class TabMenuPages;
class ZVText;

class MenuChrome : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/HUD/MenuChrome";

    // ---- parts (set by the template) ----
    /// Everything the chrome shows: hidden outside the menu.
    engine::Handle<engine::GameObject> shown;
    /// The pager of the tab pages.
    engine::Handle<TabMenuPages> pages;
    /// The player's score.
    engine::Handle<ZVText> playerScoreText;
};

/// Fills a tab page of the chrome; `size` is the page's.
using TabPageBuilder = void (*)(engine::GameObject& page, engine::Vec2 size);
/// The pages the features own, which the chrome fills without including them: the hero menu on
/// the Hero page, the world map on the Main page, the store menu on the Store page, the guild
/// menu on the Guild page and the event menu on the Event page. A missing builder leaves its
/// page empty.
class TabMenu;

struct FeatureTabPages {
    TabPageBuilder heroMenu = nullptr;
    TabPageBuilder worldMap = nullptr;
    TabPageBuilder eventMenu = nullptr;
    TabPageBuilder storeMenu = nullptr;
    TabPageBuilder guildMenu = nullptr;
    /// The hero tips that fly in under the top bar, in front of the pages: what shows them goes
    /// on `chrome` (and to `menu`), their row under `shown`, its right end at `rightEnd` (the
    /// screen's edge, at the row's height and depth).
    void (*tips)(engine::GameObject& chrome, engine::GameObject& shown, TabMenu& menu, engine::Vec3 rightEnd) = nullptr;
};

/// Registers the chrome (whose pages `pages` fill), its chest-key slot and the flying reward
/// icons. Once at start-up, after the features' own templates.
void RegisterMenuChromeTemplates(FeatureTabPages pages);
