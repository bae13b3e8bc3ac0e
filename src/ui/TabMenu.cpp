#include "src/ui/TabMenu.h"

#include <array>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TabMenuPages.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/ui/TopPlayerBarScript.h"

namespace {

constexpr engine::Vec3 kIconUnselected{0, 0.06f, -0.1f};
constexpr engine::Vec3 kIconSelected{0, 0.55f, -0.1f};
constexpr engine::Vec3 kIconUnselectedScale{0.75f, 0.75f, 1};
constexpr engine::Vec3 kIconSelectedScale{0.9f, 0.9f, 1};

void SetBackground(engine::SpriteRenderer& background, const SpriteInformation& sprite, engine::Vec2 size) {
    if (std::optional<std::string> name = sprite.SpriteName()) background.SetSprite(sprite.collection, *name);
    background.size = size;
}

}  // namespace

TabScript* TabMenu::Button(Tab tab) const {
    switch (tab) {
        case Tab::Store: return storeTab.Get();
        case Tab::Hero: return heroTab.Get();
        case Tab::Main: return mainTab.Get();
        case Tab::Guild: return guildTab.Get();
        case Tab::Event: return eventTab.Get();
    }
    return nullptr;
}

void TabMenu::Awake() {
    for (Tab tab : {Tab::Store, Tab::Hero, Tab::Main, Tab::Guild, Tab::Event})
        if (TabScript* button = Button(tab))
            button->Init(tab, [this](TabScript* pressed) { SwitchTabHandler(pressed->tabID); });
    // The seasonal skins come later (CurrentUiSkin): no skin change restyles the buttons yet.
}

void TabMenu::Start() { SwitchTabHandler(Tab::Main); }

bool TabMenu::SwitchTabHandler(Tab tabID) {
    if (tabID == Tab::Store || tabID == Tab::Guild) return false;
    if (tabID == currentTab) return true;
    if (topPlayerBar)
        topPlayerBar->SetBaseTopBarDisplayOption(tabID == Tab::Event ? TopPlayerBarDisplayOptions::EventTabDisplay()
                                                                     : TopPlayerBarDisplayOptions::DefaultDisplay());
    SwitchTab(tabID);
    if (pages) pages->ScrollTo(tabID);
    return true;
}

void TabMenu::SwitchTab(Tab tabID) {
    PreviousTab = currentTab;
    currentTab = tabID;
    HighlightTab(tabID);
    OnTabChangedDelegate.Invoke(tabID);
}

void TabMenu::HighlightTab(Tab tabID) {
    TabScript* reference = eventTab.Get();
    const float width = reference && reference->bgSprite ? reference->bgSprite->size.x : 0;
    const std::array<TabScript*, kTabCount> buttons = {storeTab.Get(), heroTab.Get(), mainTab.Get(), guildTab.Get(),
                                                       eventTab.Get()};
    for (TabScript* button : buttons) {
        if (!button) continue;
        if (button->bgSprite)
            SetBackground(*button->bgSprite, unselectedTabSprite.GetSpriteInformation(), {width, kUnselectedHeight});
        if (button->iconSprite) {
            button->iconSprite->transform().SetLocalPosition(kIconUnselected);
            button->iconSprite->transform().SetLocalScale(kIconUnselectedScale);
        }
        button->SetTabTextActive(false);
    }
    TabScript* selected = Button(tabID == Tab::Store || tabID == Tab::Hero || tabID == Tab::Guild || tabID == Tab::Event
                                     ? tabID
                                     : Tab::Main);
    if (!selected) return;
    if (selected->bgSprite)
        SetBackground(*selected->bgSprite, selectedTabSprite.GetSpriteInformation(), {width, kSelectedHeight});
    if (selected->iconSprite) {
        selected->iconSprite->transform().SetLocalScale(kIconSelectedScale);
        selected->iconSprite->transform().SetLocalPosition(kIconSelected);
    }
    selected->SetTabTextActive(true);
}
