/*
 * Ties a button's tap to a sub-menu. The tap goes through the virtual TryOpenEventMenu to
 * OpenEventMenu, where the `tabMenu` handle decides between making the sub-menu and only sliding
 * it in. Slot options set before it exists wait in the launcher's field until Init hands them
 * over.
 */
#include "src/ui/SubMenuLauncher.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "src/ui/PanelScript.h"
#include "src/ui/SubMenu.h"
#include "src/ui/TabMenu.h"

void SubMenuLauncher::Awake() { OnLauncherCreated(); }

void SubMenuLauncher::OnLauncherCreated() {
    if (button) tapped = button->onClick.Subscribe([this] {
        PanelScript::PlayTapSound();
        TryOpenEventMenu();
    });
}

void SubMenuLauncher::OnDestroy() {
    // The sub-menu hangs under `ParentTransform` or the launcher's parent, so it does not go with
    // the launcher by itself.
    if (tabMenu) engine::Destroy(&tabMenu->gameObject());
}

void SubMenuLauncher::TryOpenEventMenu() { OpenEventMenu(); }

void SubMenuLauncher::OpenEventMenu() {
    if (!tabMenu) {
        if (tabMenuTemplate.empty()) return;
        engine::Transform* parent = ParentTransform ? &ParentTransform->transform() : transform().Parent();
        TabMenu* tabs = TabMenu::instance();
        SubMenu* made = tabs ? tabs->SubMenus().CreateEventTabItem(tabMenuTemplate, parent) : nullptr;
        // The handle stays empty after a failure, so the next tap tries again.
        if (!made) return;
        if (parent) made->gameObject().SetLayerRecursively(parent->gameObject().Layer());  // drawn and tapped with the page
        made->Init(topPlayerBarDisplayOptions, tabs ? tabs->currentTab : Tab::Event, false);
        // Parked first, so that the MoveIn below has a way to slide.
        made->MoveOut(false);
        tabMenu = engine::Handle<SubMenu>(made);
    }
    tabMenu->MoveIn(true);
}

void SubMenuLauncher::SetTopPlayerBarDisplayOptions(std::optional<TopPlayerBarDisplayOptions> options,
                                                    bool forceSetEnergy) {
    topPlayerBarDisplayOptions = options;
    if (!tabMenu) return;
    const TabMenu* tabs = TabMenu::instance();
    tabMenu->Init(std::move(options), tabs ? tabs->currentTab : Tab::Event, forceSetEnergy);
}

engine::GameObject* SubMenuLauncher::GetTabMenu() const { return tabMenu ? &tabMenu->gameObject() : nullptr; }
