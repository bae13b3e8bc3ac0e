/*
 * Runs the hero grid from game load to tap. Start hooks up buttons, tabs and model events; the
 * load then fills allSortedHeros, the list of ids that sorting rewrites and that layout, lookups
 * and opened panels read. Refresh requests pass through RefreshList, which either queues a sort
 * and layout or leaves a flag for the next visit to the tab. Cards are built late by MakeCards, so
 * sorting has to work without them. Records are looked up again from the ids whenever they are
 * needed.
 */
#include "src/features/heroes/HeroMenu.h"

// Index: finding the menu, set-up, refreshing, taps, the template.

#include <algorithm>
#include <optional>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/app/GameController.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/PotionModel.h"
#include "src/model/RuneModel.h"
#include "src/model/ScrollModel.h"
#include "src/model/TeamModel.h"
#include "src/ui/OptionsController.h"
#include "src/ui/PanelModel.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuPages.h"
#include "src/features/heroes/HeroListItem.h"
#include "src/features/heroes/HeroCardAnimationScript.h"
#include "src/features/heroes/SelectedHeroOrigin.h"
#include "src/features/heroes/HeroPanels.h"

// ---- finding the menu ---------------------------------------------------------------------

HeroMenu* HeroMenu::OfTabMenu() {
    TabMenu* menu = TabMenu::instance();
    if (!menu || !menu->pages) return nullptr;
    // The Tab value itself is the index, so the pages must be stored in the order of the enum.
    engine::GameObject* page = menu->pages->pages[size_t(Tab::Hero)].Get();
    return page ? page->GetComponentInChildren<HeroMenu>(true) : nullptr;
}

// ---- set-up -------------------------------------------------------------------------------

void HeroMenu::Start() {
    // Set before anything else, because SubscribeModelEvents and GameLoadedHandler below both read
    // it.
    heroModel = HeroModel::instance();
    if (inventoryButton)
        subscriptions.push_back(inventoryButton->onClick.Subscribe([this] { InventoryButtonClickedHandler(); }));
    if (sortButton) subscriptions.push_back(sortButton->onClick.Subscribe([this] { SortButtonClickedHandler(); }));
    if (TabMenu* tabs = TabMenu::instance())
        subscriptions.push_back(tabs->OnTabChangedDelegate.Subscribe([this](Tab tab) { TabChangedHandler(tab); }));
    SubscribeModelEvents();
    // A load that finished before this menu started would be missed by a subscription alone, so
    // that case runs the handler directly.
    if (GameController::isGameLoaded())
        GameLoadedHandler();
    else if (GameController* spine = GameController::instance())
        subscriptions.push_back(spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); }));
}

void HeroMenu::SubscribeModelEvents() {
    // Takes and ignores whatever arguments an event passes, so one lambda serves events of
    // different signatures. Its requests are unforced and wait while the grid is hidden.
    auto request = [this](auto&&...) { RefreshList(false); };
    if (heroModel) {
        for (HeroModel::HeroEvent* event :
             {&heroModel->HeroShardChangedDelegate, &heroModel->HeroStarsChangedDelegate, &heroModel->HeroRankChangedDelegate,
              &heroModel->HeroRuneChangedDelegate, &heroModel->HeroXPLevelChangedDelegate})
            subscriptions.push_back(event->Subscribe(request));
        // Kept out of the loop because this event passes the changed skill along with the hero, so
        // it does not fit the HeroEvent pointer type.
        subscriptions.push_back(heroModel->HeroSkillChangedDelegate.Subscribe(request));
    }
    if (PlayerModel* player = PlayerModel::instance()) subscriptions.push_back(player->LevelUpDelegate.Subscribe(request));
    if (TeamModel* teams = TeamModel::instance())
        subscriptions.push_back(teams->HeroesUpgradedDelegate.Subscribe([this] { RefreshList(true); }));
    if (RuneModel* runes = RuneModel::instance()) subscriptions.push_back(runes->RuneChangeDelegate.Subscribe(request));
    if (ScrollModel* scrolls = ScrollModel::instance())
        subscriptions.push_back(scrolls->ScrollChangeDelegate.Subscribe(request));
    if (PotionModel* potions = PotionModel::instance())
        subscriptions.push_back(potions->PotionAmountChangedDelegate.Subscribe(request));
}

// Does its work once: the loaded flag turns a second call away. The flag is set early because
// MakeCards and RefreshList both return at once while it is false.
void HeroMenu::GameLoadedHandler() {
    if (loaded || !heroModel) return;
    loaded = true;
    OptionsController* options = OptionsController::instance();
    currentHeroSortingType = options ? options->GetLastHeroSortingType(HeroSortingLocation::HeroMenu)
                                     : HeroSortingType::Rarity;
    // Stamina is not in kSortingTypes, so a remembered Stamina sort is replaced by Rarity and the
    // replacement is stored, which keeps the button's cycle and the sort in force in step.
    if (currentHeroSortingType == HeroSortingType::Stamina) {
        currentHeroSortingType = HeroSortingType::Rarity;
        if (options) options->SetLastHeroSortingType(HeroSortingLocation::HeroMenu, currentHeroSortingType);
    }
    if (sortLabel) sortLabel->SetText("SORT_BY");
    if (separatorText) separatorText->SetText("LOCKED");
    ShowSortingType();
    // Filled in the model's order before any card is made, since LayOut walks this list. The
    // forced refresh below then queues the first real sort, even when another tab is showing.
    for (HeroData* hero : heroModel->GetAllHeroes()) allSortedHeros.push_back(hero->id());
    if (IsShown()) MakeCards();
    RefreshList(true);
}

// The flag must be set before LayOut runs: LayOut calls GetHeroListItem, which calls MakeCards
// again, and without the flag that would recurse without end. Calls before the load do nothing and
// leave the flag clear, so a later call can still build the cards.
void HeroMenu::MakeCards() {
    if (cardsMade || !loaded || !heroModel) return;
    cardsMade = true;
    CreateAllListItems();
    LayOut();
}

void HeroMenu::ShowSortingType() {
    if (sortButtonText) sortButtonText->SetText("SORTING_TYPE_" + ZVTool::GetEnumString(currentHeroSortingType));
}

// Every card starts in the unlocked group, whatever its hero's state; the LayOut that follows in
// MakeCards moves it to the right one. Needs heroModel and unlockedHeroGroup to be set.
void HeroMenu::CreateAllListItems() {
    for (HeroData* hero : heroModel->GetAllHeroes()) {
        engine::GameObject* object = engine::Templates::Instantiate(HeroListItem::kTemplate, &unlockedHeroGroup->transform());
        HeroListItem* card = object ? object->GetComponent<HeroListItem>() : nullptr;
        // A hero without a card gets no entry in allListItems, so GetHeroListItem returns null for
        // it and LayOut passes over it.
        if (!card) continue;
        object->SetName("Hero" + hero->id());
        object->SetLayerRecursively(gameObject().Layer());  // drawn and tapped through the HUD camera
        card->Init(hero, currentHeroSortingType);
        card->AddListener([this](HeroListItem& pressed) { HeroItemPressedHandler(pressed); });
        allListItems.emplace_back(hero->id(), engine::Handle<HeroListItem>(card));
    }
}

// ---- refreshing ---------------------------------------------------------------------------

bool HeroMenu::IsShown() const {
    // Both tests must hold: the hero tab is the current one, and the menu's object is active along
    // with its parents.
    const TabMenu* tabs = TabMenu::instance();
    return tabs && tabs->currentTab == Tab::Hero && gameObject().ActiveInHierarchy();
}

void HeroMenu::RefreshList(bool forceRefresh) {
    // A request before the load can be dropped, because GameLoadedHandler ends with a forced
    // refresh of its own.
    if (!loaded) return;
    if (!forceRefresh && !IsShown()) {
        shouldRefresh = true;
        return;
    }
    refresh.Request(*this);
}

void HeroMenu::TabChangedHandler(Tab tab) {
    if (tab != Tab::Hero) return;
    MakeCards();
    if (!shouldRefresh) return;
    // Cleared before the call, since RefreshList sets the flag again if the grid does not yet
    // count as shown. Clearing it afterwards would lose that request.
    shouldRefresh = false;
    RefreshList(false);
}

// The work behind the delayed refresh. The order is sorted even without cards, so that index
// lookups stay right. LayOut is held back until cards exist, because its card lookup would
// otherwise build all of them while another tab is showing.
void HeroMenu::SortAndLayOut() {
    SortHeroes();
    if (cardsMade) LayOut();
}

// Sorts the previous order rather than the model's, and does so stably, so heroes that tie under
// the new sort keep their places from the last one. Ids the model cannot resolve are missing from
// the input and so drop out of allSortedHeros.
void HeroMenu::SortHeroes() {
    std::vector<HeroData*> heroes = SortedHeroes();
    const HeroData::HeroComparer comparer(currentHeroSortingType);
    std::stable_sort(heroes.begin(), heroes.end(), [&](const HeroData* a, const HeroData* b) {
        // Heroes that can be unlocked lead under every sort. The chosen sort decides between two
        // heroes that agree on this, and a negative result puts a first.
        if (a->CanUnlock() != b->CanUnlock()) return a->CanUnlock();
        return comparer.Compare(*a, *b) < 0;
    });
    allSortedHeros.clear();
    for (const HeroData* hero : heroes) allSortedHeros.push_back(hero->id());
}

// Redraws each card and moves it to the end of its group in turn, which leaves both groups in
// display order. If a group holds C, A and the order is A, C, moving A gives C, A and moving C
// then gives A, C.
void HeroMenu::LayOut() {
    const std::vector<HeroData*> heroes = SortedHeroes();
    bool anyLocked = false;
    for (HeroData* hero : heroes) {
        HeroListItem* card = GetHeroListItem(hero);
        if (!card) continue;
        card->UpdateView(hero->id(), currentHeroSortingType, false);
        // Attached in display order: each card goes last in its group.
        engine::GameObject* group = hero->IsUnlocked() ? unlockedHeroGroup.Get() : lockedHeroGroup.Get();
        if (!group) continue;
        card->transform().SetParent(&group->transform(), false);
        card->transform().SetSiblingIndex(group->transform().ChildCount() - 1);
    }
    // Looks at the heroes and not at the cards, so a locked hero whose card is missing still
    // brings up the separator.
    for (const HeroData* hero : heroes) anyLocked = anyLocked || !hero->IsUnlocked();
    if (separatorGO) separatorGO->SetActive(anyLocked);
    // Comes last, once the cards have their groups and the separator is on or off, because both
    // change the height of the content.
    if (scrollContentContainerRectTransform)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*scrollContentContainerRectTransform);
}

// Looks every id up afresh, so the menu stores no record pointers of its own. Unknown ids are
// skipped, and the result can then be shorter than allSortedHeros.
std::vector<HeroData*> HeroMenu::SortedHeroes() const {
    std::vector<HeroData*> heroes;
    if (!heroModel) return heroes;
    for (const std::string& id : allSortedHeros)
        if (HeroData* hero = heroModel->GetHeroData(id)) heroes.push_back(hero);
    return heroes;
}

// ---- lookups ------------------------------------------------------------------------------

HeroListItem* HeroMenu::GetHeroListItem(int index) {
    // The index counts through the whole display order, not within one group. With the order B, A,
    // C and B locked, index 0 gives B's card although it sits in the lower group.
    if (index < 0 || size_t(index) >= allSortedHeros.size()) return nullptr;
    return GetHeroListItem(heroModel ? heroModel->GetHeroData(allSortedHeros[size_t(index)]) : nullptr);
}

HeroListItem* HeroMenu::GetHeroListItem(const HeroData* heroData) {
    if (!heroData) return nullptr;
    // Before the load this builds nothing, so the search below finds no entry and the caller gets
    // null.
    MakeCards();
    for (const auto& [id, card] : allListItems)
        if (id == heroData->id()) return card.Get();
    return nullptr;
}

// With five heroes the third gives 2 / 4 = 0.5 and the last gives 1. A single hero gives 0 / 1 =
// 0, where the lower bound of 1 prevents a division by zero.
float HeroMenu::GetHeroIndexPercentage(const HeroData* heroData) const {
    if (!heroData) return 0;
    const auto at = std::find(allSortedHeros.begin(), allSortedHeros.end(), heroData->id());
    if (at == allSortedHeros.end()) return 0;
    return float(at - allSortedHeros.begin()) / float(std::max<size_t>(1, allSortedHeros.size() - 1));
}

// ---- taps ---------------------------------------------------------------------------------

void HeroMenu::HeroItemPressedHandler(HeroListItem& heroListItem) {
    PanelScript::PlayTapSound();
    HeroData* hero = heroListItem.GetHeroData();
    // Moved out before the checks below, so a tap that unlocks a hero, or finds no record, also
    // uses the tip up and it cannot turn up on a later, unrelated panel.
    const std::optional<TipInfo> tip = std::exchange(tipInfo, std::nullopt);
    if (!hero || !heroModel) return;
    if (heroModel->CanBeUnlocked(*hero)) {
        UnlockHero(*hero);
        return;
    }
    HeroPanels::CreateHeroInfoPanel(hero->id(), SortedHeroes(), SelectedHeroOrigin::HeroGrid, tip);
}

// The grid holds the input blocker for the change, shows the new hero's card (which opens
// its reveal, whose continue opens its information panel) and redraws through the star event.
void HeroMenu::UnlockHero(HeroData& hero) {
    // Relies on the caller having checked heroModel. Without a player, or with less gold than the
    // star costs, the tap ends here.
    PlayerModel* player = PlayerModel::instance();
    if (!player || player->Gold() < heroModel->GetAddStarGoldRequirements(hero.id())) return;
    // The blocker's id is kept in a member because one callback obtains it and the other needs it.
    // Neither callback refers to a local of this function.
    const bool unlocked = heroModel->AddStarServer(
        hero, 0, [this] { screenBlockerID = ScreenBlocker::Add(0, false); },
        [this] { ScreenBlocker::Remove(screenBlockerID); });
    if (!unlocked) return;
    engine::GameObject* card = engine::Templates::Instantiate(HeroCardAnimationScript::kTemplate, &transform());
    if (!card) return;
    // Drawn by the grid's own camera (the template's objects come on the default layer, whose
    // camera draws before the grid's), so that it shows in front of the cards.
    card->SetLayerRecursively(gameObject().Layer());
    // A unit nearer than the nearest card, whose own parts stand up to half a unit in front.
    std::optional<float> nearest;
    // A smaller z is nearer to the camera. Cards at 5 and 4.5 give 4.5, which puts the reveal at
    // 3.5. With no cards the reveal stays where its template placed it.
    for (const auto& entry : allListItems)
        if (const HeroListItem* item = entry.second.Get())
            nearest = std::min(nearest.value_or(item->transform().Position().z), item->transform().Position().z);
    if (nearest) {
        const engine::Vec3 at = card->transform().Position();
        card->transform().SetPosition({at.x, at.y, *nearest - 1});
    }
    if (auto* animation = card->GetComponent<HeroCardAnimationScript>())
        animation->Init(hero, SortedHeroes(), SelectedHeroOrigin::HeroGrid);
}

// Positions outside kSortingTypes are ignored. The new type is in place before the refresh is
// requested, as SortHeroes reads it when the delayed sort runs. While the grid is hidden the label
// changes at once and the sort waits.
void HeroMenu::ValueChangedHandler(int val) {
    if (val < 0 || val >= int(std::size(kSortingTypes))) return;
    currentHeroSortingType = kSortingTypes[val];
    ShowSortingType();
    RefreshList(false);
    if (OptionsController* options = OptionsController::instance())
        options->SetLastHeroSortingType(HeroSortingLocation::HeroMenu, currentHeroSortingType);
}

void HeroMenu::SortButtonClickedHandler() {
    PanelScript::PlayTapSound();
    // With eight sorts, Shards at 7 leads to 8 % 8 = 0, which is Level. A current sort missing
    // from the table counts as position 0, so the next one is Rarity at 1.
    const auto at = std::find(std::begin(kSortingTypes), std::end(kSortingTypes), currentHeroSortingType);
    const int index = at == std::end(kSortingTypes) ? 0 : int(at - std::begin(kSortingTypes));
    ValueChangedHandler((index + 1) % int(std::size(kSortingTypes)));
}

void HeroMenu::InventoryButtonClickedHandler() {
    PanelScript::PlayTapSound();
    HeroPanels::CreateInventoryPanel();
}
