#include "src/ui/TabMenu.h"

#include <optional>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/PlayerModel.h"
#include "src/ui/TabMenuButton.h"
#include "src/ui/TabMenuPages.h"
#include "src/ui/TopPlayerBarDisplayOptions.h"
#include "src/ui/TopPlayerBarScript.h"

namespace {

constexpr engine::Vec3 kIconUnselected{0, 0.06f, -0.1f};
constexpr engine::Vec3 kIconSelected{0, 0.55f, -0.1f};
constexpr engine::Vec3 kIconUnselectedScale{0.75f, 0.75f, 1};
constexpr engine::Vec3 kIconSelectedScale{0.9f, 0.9f, 1};

// One button's look: its background sprite and size, its icon's place and size, its name.
struct TabLook {
    const EventAwareSpriteInformation* background;
    float height;
    engine::Vec3 iconPosition, iconScale;
    bool nameShown;
};

void Style(TabScript& button, const TabLook& look, float width) {
    if (button.bgSprite) {
        const SpriteInformation& sprite = look.background->GetSpriteInformation();
        if (std::optional<std::string> name = sprite.SpriteName()) button.bgSprite->SetSprite(sprite.collection, *name);
        button.bgSprite->size = {width, look.height};
    }
    if (button.iconSprite) {
        button.iconSprite->transform().SetLocalPosition(look.iconPosition);
        button.iconSprite->transform().SetLocalScale(look.iconScale);
    }
    button.SetTabTextActive(look.nameShown);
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
            button->Init(tab, [this](TabScript* pressed) {
                // A tap on a refused tab says why, where the level is the reason.
                if (!SwitchTabHandler(pressed->tabID)) pressed->ShowLockedAlert();
            });
    if (UiSkinModel* skins = UiSkinModel::instance())
        skinChanged = skins->SkinChanged.Subscribe([this](UiSkinModel::UiSkin) { HighlightTab(currentTab); });
}

void TabMenu::Start() { SwitchTabHandler(Tab::Main); }

bool TabMenu::SwitchTabHandler(Tab tabID) {
    if (tabID == currentTab) return true;
    // The store opens at its unlock level; below it the tab stays refused.
    if (tabID == Tab::Store && !IsUnlocked(tabID)) return false;
    // Every page shows the player's currencies: the player-only presets would leave the main
    // page, where the gold is earned and spent, without the gold.
    if (topPlayerBar)
        topPlayerBar->SetBaseTopBarDisplayOption(tabID == Tab::Event ? TopPlayerBarDisplayOptions::EventTabDisplay()
                                                                     : TopPlayerBarDisplayOptions::CurrencyDisplay());
    SwitchTab(tabID);
    if (pages) pages->ScrollTo(tabID);
    return true;
}

bool TabMenu::IsUnlocked(Tab tabID) const {
    const TabScript* button = Button(tabID);
    const PlayerModel* player = InstanceManager::GetInstance<PlayerModel>();
    return button && player && player->Level() >= button->UnlockLevel();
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
    const TabLook unselected{&unselectedTabSprite, kUnselectedHeight, kIconUnselected, kIconUnselectedScale, false};
    const TabLook selected{&selectedTabSprite, kSelectedHeight, kIconSelected, kIconSelectedScale, true};
    for (Tab tab : {Tab::Store, Tab::Hero, Tab::Main, Tab::Guild, Tab::Event})
        if (TabScript* button = Button(tab)) Style(*button, unselected, width);
    // Any value that names no other button selects the main one.
    const bool named = tabID == Tab::Store || tabID == Tab::Hero || tabID == Tab::Guild || tabID == Tab::Event;
    if (TabScript* button = Button(named ? tabID : Tab::Main)) Style(*button, selected, width);
}
