#pragma once
// The content of the hero tab: a scrolling grid with one card for every hero of the game,
// owned heroes in an upper group, heroes not yet unlocked below a "LOCKED" separator, in the
// order of a sort the player picks (the sort button steps through the sorts) and that is
// remembered between runs. Tapping a card opens the hero information panel or, for a hero
// not owned whose shards suffice, unlocks it; the inventory button opens the inventory.
//
// One menu lives on the hero page of the menu chrome for the whole run; each hero's card is
// made once and only re-parented and redrawn. The cards are made when the hero tab first
// shows or a card is first asked for, not at the start, which shows another tab: the display
// order is kept from the start all the same. Model events request a refresh; a refresh
// while the hero tab is not shown waits until it is (a team upgrade's does not wait), and the
// requests of one frame end in one sort at the end of that frame (DelayedRedraw).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/HeroData.h"
#include "src/features/heroes/DelayedRedraw.h"
#include "src/ui/TipInfo.h"
#include "src/ui/TabMenuTab.h"

namespace engine {
class Clickable;
class GameObject;
class RectTransform;
}  // namespace engine
class HeroListItem;
class HeroModel;
class ZVText;

class HeroMenu : public engine::Component {
public:
    /// The sorts the sort button offers, in its order (every sort but Stamina).
    static constexpr HeroSortingType kSortingTypes[] = {
        HeroSortingType::Level, HeroSortingType::Rarity, HeroSortingType::Star,  HeroSortingType::PowerLevel,
        HeroSortingType::Damage, HeroSortingType::HP,   HeroSortingType::Name, HeroSortingType::Shards};

    // ---- parts (set by the template) ----
    engine::Handle<engine::Clickable> inventoryButton;
    engine::Handle<engine::Clickable> sortButton;
    engine::Handle<ZVText> sortButtonText;
    engine::Handle<ZVText> sortLabel;
    engine::Handle<engine::GameObject> unlockedHeroGroup;
    engine::Handle<engine::GameObject> lockedHeroGroup;
    engine::Handle<engine::GameObject> separatorGO;
    engine::Handle<ZVText> separatorText;
    engine::Handle<engine::RectTransform> scrollContentContainerRectTransform;

    /// The menu on the hero page of the menu chrome, or null.
    static HeroMenu* OfTabMenu();

    /// Requests a re-sort and re-layout: at once (at the end of the frame) when forced or
    /// while the grid shows, else when the hero tab is next chosen.
    void RefreshList(bool forceRefresh = false);
    /// The card at that position of the display order, or null. Makes the cards if not yet made.
    HeroListItem* GetHeroListItem(int index);
    /// The card of the hero, or null. Makes the cards if not yet made.
    HeroListItem* GetHeroListItem(const HeroData* heroData);
    /// The hero's position in the display order as index / max(1, count - 1); 0 when absent.
    float GetHeroIndexPercentage(const HeroData* heroData) const;
    engine::GameObject* GetUnlockedHeroGroup() const { return unlockedHeroGroup.Get(); }
    /// A tap on a card: unlocks a hero whose shards suffice, else opens its information panel
    /// (with the stored tip, which is then forgotten either way).
    virtual void HeroItemPressedHandler(HeroListItem& heroListItem);
    /// Stores the tip for the next panel opened from the grid.
    void SetCurrentTip(std::optional<TipInfo> tip) { tipInfo = std::move(tip); }
    const std::optional<TipInfo>& CurrentTip() const { return tipInfo; }
    /// The sort at position `val` of kSortingTypes becomes the sort in force and is remembered.
    void ValueChangedHandler(int val);
    /// The sort button: the next sort of kSortingTypes, after the last the first.
    void SortButtonClickedHandler();
    void InventoryButtonClickedHandler();

    HeroSortingType CurrentSortingType() const { return currentHeroSortingType; }
    /// The heroes in display order (ids).
    const std::vector<std::string>& SortedHeroIds() const { return allSortedHeros; }
    /// The same order as records, for the panels the grid opens.
    std::vector<HeroData*> SortedHeroes() const;

protected:
    void Start() override;

private:
    void GameLoadedHandler();
    void TabChangedHandler(Tab tab);
    void SubscribeModelEvents();
    void ShowSortingType();
    /// Makes every hero's card and lays them out in the display order, once the game has loaded.
    void MakeCards();
    void CreateAllListItems();
    void SortAndLayOut();
    void SortHeroes();
    /// Redraws the cards and puts them in the display order, each in its group.
    void LayOut();
    bool IsShown() const;
    void UnlockHero(HeroData& hero);

    HeroModel* heroModel = nullptr;
    std::vector<std::pair<std::string, engine::Handle<HeroListItem>>> allListItems;
    std::vector<std::string> allSortedHeros;
    HeroSortingType currentHeroSortingType = HeroSortingType::Rarity;
    std::optional<TipInfo> tipInfo;
    bool shouldRefresh = false;
    bool loaded = false;
    bool cardsMade = false;
    int screenBlockerID = 0;
    DelayedRedraw refresh{"_RefreshList", [this] { SortAndLayOut(); }};
    std::vector<engine::Subscription> subscriptions;
};

/// Builds the hero menu into the hero page of the menu chrome, a page of `size`.
void BuildHeroMenu(engine::GameObject& page, engine::Vec2 size);
