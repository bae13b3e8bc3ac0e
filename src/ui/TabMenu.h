#pragma once
// The bar of five buttons along the bottom of the main menu, and the one way tabs switch:
// every switch, a button's or another feature's, goes through SwitchTabHandler. It keeps the
// current and the previous tab, gives the top bar the tab's base slot set, scrolls the
// menu's horizontal view to the tab's page and announces the switch. The Store tab opens at
// its unlock level (a tap below it opens the alert that names the level); the Guild tab always
// opens, its page saying itself what a player without a game server or below the guild level
// may do.
//
// The bar starts on the Main tab: at Start, after every part of the screen exists, so the
// first switch goes through while the current tab is still Store.

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/foundation/Singleton.h"
#include "src/ui/SubMenu.h"
#include "src/ui/TabMenuSprites.h"
#include "src/ui/TabMenuTab.h"

class TabMenuPages;
class TabScript;
class TipManager;
class TopPlayerBarScript;

class TabMenu : public MonoSingleton<TabMenu> {
public:
    /// Background heights of an unselected and a selected button, in world units.
    static constexpr float kUnselectedHeight = 1.2f;
    static constexpr float kSelectedHeight = 1.4f;

    engine::Event<Tab> OnTabChangedDelegate;

    // ---- parts (set by the template) ----
    engine::Handle<TabScript> storeTab, heroTab, mainTab, guildTab, eventTab;
    EventAwareSpriteInformation unselectedTabSprite;
    EventAwareSpriteInformation selectedTabSprite;
    /// The menu's bar and horizontal view, on the same screen.
    engine::Handle<TopPlayerBarScript> topPlayerBar;
    engine::Handle<TabMenuPages> pages;
    /// The hero tips' banners, shown over the menu's pages.
    engine::Handle<TipManager> tips;

    Tab currentTab = Tab::Store;
    Tab PreviousTab = Tab::Store;

    /// Switches to `tabID`: true when it is (or already was) the current tab, false when
    /// refused (Store below its unlock level), which changes nothing.
    bool SwitchTabHandler(Tab tabID);
    /// The player has reached the tab's unlock level (false without the models).
    bool IsUnlocked(Tab tabID) const;
    /// Records and announces a switch (used by the handler).
    void SwitchTab(Tab tabID);
    /// Styles the five buttons: the selected one taller, its icon raised and its name shown.
    void HighlightTab(Tab tabID);
    /// The button of a tab, or null.
    TabScript* Button(Tab tab) const;
    /// The Event tab's sub-menus made so far.
    SubMenuController& SubMenus() { return subMenus_; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Subscription skinChanged;
    SubMenuController subMenus_;
};
