/*
 * Builds a strip of hero portraits, fills it from a list of heroes and wires what a tap on a
 * portrait does. Build makes the masked, scrollable row, and Display then picks the heroes to
 * show, reuses or adds portraits and marks the primary one. The first Display that shows something
 * also sets the scroll position, guarded by a flag. Taps are wired last, because the action is
 * handed to the portraits that are active at that moment. A tap first re-targets the host panel
 * and then replaces an open potions panel.
 */
#include "src/features/heroes/BottomHeroList.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/PotionsPanel.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

constexpr float kSpacing = 0.2f;
constexpr float kHeaderHeight = 0.6f;

// The first open potions panel closes and one opens for the tapped hero.
void ReopenPotionsPanel(const std::string& heroID) {
    PanelModel* panels = PanelModel::instance();
    HeroModel* heroes = HeroModel::instance();
    const HeroData* hero = heroes ? heroes->GetHeroData(heroID) : nullptr;
    // Checked before anything is closed, so an unknown hero leaves the open potions panel as it
    // is.
    if (!panels || !hero) return;
    for (PanelScript* open : panels->GetAllPanels())
        if (auto* potions = dynamic_cast<PotionsPanel*>(open)) {
            potions->DestroyPanel();
            HeroPanels::CreatePotionsPanel(*hero);
            // Leaves the loop at once, as closing and opening panels may change the list being
            // walked.
            return;
        }
}

}  // namespace

BottomHeroList* BottomHeroList::Build(engine::GameObject& parent, float width, float x, float y, bool withHeader) {
    const float height = kHeight;
    engine::RectTransform& strip = panelparts::Element("BottomHeroList", parent, {width, height}, x, y);
    auto* list = strip.gameObject().AddComponent<BottomHeroList>();
    // The header lies outside the strip's own height: its centre is (1.8 + 0.6) / 2 = 1.2 above
    // the strip's, which puts its lower edge on the strip's upper edge at 0.9.
    if (withHeader)
        list->header = heroparts::Label(strip.gameObject(), "Header", {width, kHeaderHeight}, 0,
                                        (height + kHeaderHeight) / 2, 4);

    engine::RectTransform& view = panelparts::Element("Viewport", strip.gameObject(), {width, height});
    view.gameObject().AddComponent<engine::RectMask>();
    // Drags that begin on a portrait find the scroll view above it; the view's own item
    // raises nothing.
    view.gameObject().AddComponent<engine::Clickable>()->interactable = false;
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    list->scrollRect = engine::Handle<engine::ScrollRect>(scroll);

    engine::RectTransform& content = panelparts::Element("Content", view.gameObject(), {width, height});
    content.SetPivot({0, 0.5f});
    content.SetAnchors({0, 0.5f}, {0, 0.5f});  // hangs from the view's left end and grows rightwards
    auto* row = content.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kSpacing;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = engine::ChildAlignment::MiddleLeft;
    // Keeps the content at least as wide as the view when there are few portraits. Three of width
    // 1.6 with gaps of 0.2 need 5.2, so in a strip of width 9 the content stays 9 and they line up
    // from the left.
    content.gameObject().AddComponent<engine::LayoutElement>()->minWidth = width;
    content.gameObject().AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = engine::Handle<engine::RectTransform>(&content);
    list->contentContainer = content.gameObject().handle();
    return list;
}

// Without a hero model the list stays empty and Display hides the strip.
void BottomHeroList::DisplayHeroesNeedingRune(std::string_view runeId) {
    HeroModel* heroes = HeroModel::instance();
    std::vector<const HeroData*> needing;
    if (heroes)
        for (const HeroData* hero : heroes->GetAllHeroesCurrentlyNeedingRune(runeId, false)) needing.push_back(hero);
    Display(needing, nullptr);
}

// Null entries are dropped in both passes. The second pass runs when the first found no unlocked
// hero: of a locked A and unlocked B and C, B and C are shown, while a list of locked heroes is
// shown whole.
void BottomHeroList::Display(const std::vector<const HeroData*>& heroDataList, const HeroData* primaryHero) {
    std::vector<const HeroData*> shown;
    for (const HeroData* hero : heroDataList)
        if (hero && hero->IsUnlocked()) shown.push_back(hero);
    if (shown.empty())
        for (const HeroData* hero : heroDataList)
            if (hero) shown.push_back(hero);
    if (header) header->SetText("NEEDED_BY");
    gameObject().SetActive(!shown.empty());
    // Returning here also leaves the one-time scroll unused, so it is still there for the first
    // list that shows something.
    if (shown.empty()) return;

    // Grows the row to the longest list so far. After five heroes a list of three makes nothing
    // new, and the loop below hides portraits 3 and 4.
    while (bottomHeroListItems.size() < shown.size()) {
        engine::GameObject* made = engine::Templates::Instantiate(bottomHeroListItemTemplate,
                                                                   contentContainer ? &contentContainer->transform() : nullptr);
        auto* item = made ? made->GetComponent<BottomHeroListItem>() : nullptr;
        // Without a portrait the list would not grow and the loop would never end.
        if (!item) return;
        made->SetLayerRecursively(gameObject().Layer());  // drawn and tapped through the host's camera
        bottomHeroListItems.emplace_back(item);
    }
    for (size_t i = 0; i < bottomHeroListItems.size(); ++i) {
        BottomHeroListItem* item = bottomHeroListItems[i].Get();
        if (!item) continue;
        item->gameObject().SetActive(i < shown.size());
        if (i >= shown.size()) continue;
        item->Display(*shown[i]);
        // Compared by id, so the primary hero may be a different object from the one in the list.
        const bool primary = primaryHero && shown[i]->id() == primaryHero->id();
        if (primary) primaryHeroIndex = int(i);
        item->ToggleActiveGlow(primary);
    }
    // Comes last, because it counts the active portraits and uses the index found above.
    SetInitialScrollPosition();
}

// Looks at each portrait's own switch, so the count holds even while the strip or its host is
// inactive.
int BottomHeroList::ActiveCount() const {
    int count = 0;
    for (const auto& item : bottomHeroListItems)
        if (item && item->gameObject().ActiveSelf()) ++count;
    return count;
}

void BottomHeroList::SetInitialScrollPosition() {
    if (initialSetup) return;
    initialSetup = true;
    const int count = ActiveCount();
    if (!scrollRect) return;
    // The portraits just shown are laid out first, so that the position means them.
    if (engine::RectTransform* content = scrollRect->content.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // The position runs from 0 at the left end to 1 at the right. With five portraits and the
    // primary at index 2 it is 2 / 4 = 0.5; a single portrait gets 0, which avoids dividing by
    // zero.
    scrollRect->SetHorizontalNormalizedPosition(count >= 2 ? float(primaryHeroIndex) / float(count - 1) : 0);
}

// Call after Display. The action keeps a handle and the ids, not references, because a tap comes
// long after this call returns: a panel that is gone by then is skipped, and the records are
// looked up afresh from the ids.
void BottomHeroList::SetupFromHeroInfoPanel(HeroInfoPanel& heroInfoPanel, const std::vector<HeroData*>& allHeroes,
                                            SelectedHeroOrigin heroOrigin) {
    engine::Handle<HeroInfoPanel> panel(&heroInfoPanel);
    SetRetarget([panel, heroIDs = heroparts::HeroIDs(allHeroes), heroOrigin](const std::string& heroID) {
        if (HeroInfoPanel* shown = panel.Get()) shown->InitPanel(heroID, heroparts::HeroRecords(heroIDs), heroOrigin);
    });
}

// Hidden portraits are passed over and keep whatever action they had, so this has to be repeated
// when a later Display brings more of them into view.
void BottomHeroList::SetRetarget(BottomHeroListItem::Retarget retargetPanel) {
    // The host panel switches to the tapped hero first, so the new potions panel is created after
    // that change.
    BottomHeroListItem::Retarget tap = [retargetPanel](const std::string& heroID) {
        retargetPanel(heroID);
        ReopenPotionsPanel(heroID);
    };
    for (const auto& item : bottomHeroListItems)
        if (item && item->gameObject().ActiveSelf()) item->UpdateHeroInfoPanelActionParams(tap);
}
