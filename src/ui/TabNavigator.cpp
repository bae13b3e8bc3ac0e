/*
 * Runs a row of tab buttons in which one tab is selected and shows the objects assigned to it.
 * Init stores the active and inactive styles, selects the first tab and subscribes the buttons; a
 * click then goes through TabSwitch, which restyles each tab through SetTabState. The per-tab data
 * lives in buttonInfos, and the other methods check their index against it before use. Objects
 * given to AssignGoToTab are hidden at once and appear when their tab is next switched to.
 */
#include "src/ui/TabNavigator.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextStyle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/TopPlayerBarCalls.h"

namespace {
constexpr const char* kInitBeyondCapacity = "Tried to init tab beyond the current display capacity.";
}  // namespace

void TabNavigator::Init(std::string activeSprite, std::string inactiveSprite, int initialTab,
                        std::optional<engine::Color> activeColour, std::optional<engine::Color> inactiveColour,
                        std::string activePreset, std::string inactivePreset) {
    activeButtonSpriteName = std::move(activeSprite);
    inactiveButtonSpriteName = std::move(inactiveSprite);
    activeTextFontPresetSubstring = std::move(activePreset);
    inactiveTextFontPresetSubstring = std::move(inactivePreset);
    activeTextColour = activeColour.value_or(engine::Color::White());
    inactiveTextColour = inactiveColour.value_or(engine::Color::White());
    currentTab = initialTab;
    // The styles must be stored before this call, which already applies them. OnTabSwitch
    // therefore fires once during Init, ahead of OnInit.
    TabSwitch(initialTab);
    // A navigator styled again (a store rebuild) keeps one click handler per button.
    clicks.clear();
    // Each handler captures its own copy of the index. A tab without a button gets no handler but
    // can still be selected from code.
    for (size_t i = 0; i < buttonInfos.size(); ++i)
        if (engine::Clickable* button = buttonInfos[i].button.Get())
            clicks.push_back(button->onClick.Subscribe([this, i] {
                chromecalls::PlayTapSound();
                TabSwitch(int(i));
            }));
    if (OnInit) OnInit();
}

void TabNavigator::TabSwitch(int index) {
    currentTab = index;
    // The other tabs are switched off before the selected one is switched on, so an object
    // assigned to both tab 0 and tab 1 stays visible when either is selected.
    for (size_t i = 0; i < buttonInfos.size(); ++i)
        if (int(i) != index) SetTabState(buttonInfos[i], false);
    if (IsValid(index)) SetTabState(buttonInfos[size_t(index)], true);
    SetTabActive(index, true);
    if (OnTabSwitch) OnTabSwitch();
}

void TabNavigator::SetTabState(ButtonInfo& info, bool active) {
    if (info.buttonSprite)
        info.buttonSprite->SetSprite(buttonSpriteCollection, active ? activeButtonSpriteName : inactiveButtonSpriteName);
    if (info.buttonIcon) info.buttonIcon->color = active ? engine::Color::White() : defaultInactiveIconColour;
    if (info.text) {
        info.text->SetColour(active ? activeTextColour : inactiveTextColour);
        // The material is looked up by font name and preset. When the library has none under that
        // key, the text keeps its current material and only the colour changes.
        const std::string key = LocalizationModel::GetFontMaterialPresetDictHash(
            info.text->GetFontName(), active ? activeTextFontPresetSubstring : inactiveTextFontPresetSubstring);
        if (std::optional<std::string> material =
                engine::FontLibrary::FindMaterial(std::string(LocalizationModel::FONT_PATH) + key))
            info.text->SetFontMaterial(*material);
    }
    for (const engine::Handle<engine::GameObject>& member : info.GoMembers)
        if (member) member->SetActive(active);
    // The placeholder shows only while the tab is selected and has nothing assigned.
    if (info.emptyListDefault) info.emptyListDefault->SetActive(active && info.GoMembers.empty());
}

void TabNavigator::InitTab(int tabIndex, const std::string& tabTitleText) {
    if (!IsValid(tabIndex)) {
        ZVDebug::LogError(kInitBeyondCapacity);
        return;
    }
    ButtonInfo& info = buttonInfos[size_t(tabIndex)];
    // An empty title leaves the present text alone.
    if (info.text && !tabTitleText.empty()) info.text->SetText(tabTitleText);
}

void TabNavigator::SetTabActive(int tabIndex, bool setActive) {
    if (!IsValid(tabIndex)) {
        ZVDebug::LogError(kInitBeyondCapacity);
        return;
    }
    if (engine::GameObject* tab = buttonInfos[size_t(tabIndex)].tabGO.Get()) tab->SetActive(setActive);
}

void TabNavigator::AssignGoToTab(int tabIndex, engine::GameObject* go) {
    if (!go) return;
    // Hidden before the index check, so an object with a bad index stays hidden. Even for the
    // current tab it appears only at the next TabSwitch.
    go->SetActive(false);
    if (!IsValid(tabIndex)) {
        ZVDebug::LogError(
            "Tried to assign item to tab beyond the current display capacity. Item will be permanently inactive "
            "instead");
        return;
    }
    buttonInfos[size_t(tabIndex)].GoMembers.emplace_back(go);
}

// The whole list is hidden first, and null entries are skipped.
void TabNavigator::AssignGoToTab(int tabIndex, const std::vector<engine::GameObject*>& gos) {
    for (engine::GameObject* go : gos)
        if (go) go->SetActive(false);
    if (!IsValid(tabIndex)) {
        ZVDebug::LogError(
            "Tried to assign item to tab beyond the current display capacity. Items will be permanently inactive "
            "instead");
        return;
    }
    for (engine::GameObject* go : gos)
        if (go) buttonInfos[size_t(tabIndex)].GoMembers.emplace_back(go);
}

// Null means either a bad index, which is logged, or a tab without a badge, which is not.
NotificationBadgeScript* TabNavigator::GetNotificationScript(int tabIndex) const {
    if (!IsValid(tabIndex)) {
        ZVDebug::LogError(
            "Tried to get a notification script item from a tab beyond the current display capacity. Null returned "
            "instead.");
        return nullptr;
    }
    return buttonInfos[size_t(tabIndex)].notificationBadgeScript.Get();
}
