#pragma once
// A panel that lists heroes as cards, lets the player pick one (a marker with the hero's
// portrait sits on the picked card) and confirms the pick with its request button, which
// closes the panel and hands the hero to the opener. Opened by
// HeroPanels::CreateSingleHeroSelectPanel.
//
// Only owned heroes are listed in the grid: the cards of heroes not owned are made but left
// out of it (hidden), as nothing can be asked of a hero the player does not have. The marker
// hides when the list scrolls away from where the pick was made; the pick stays.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/model/HeroData.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class HeroListItem;

class SingleHeroSelectPanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/SingleHeroSelectPanelPrefab";
    /// How far the list may scroll (in content heights) before the marker hides.
    static constexpr float kMarkerScrollTolerance = 0.02f;
    /// The marker's place on the picked card: below its centre, toward the viewer.
    static constexpr engine::Vec3 kMarkerOffset{0, -0.2f, -0.1f};

    // ---- set by the template ----
    engine::Handle<engine::GameObject> heroGridContainer;
    engine::Handle<engine::ScrollRect> scrollList;
    engine::Handle<engine::GameObject> donationSelector;
    engine::Handle<engine::SpriteRenderer> donationHeroIcon;
    engine::Handle<engine::Clickable> requestButton;
    HeroSortingType sortingType = HeroSortingType::Level;

    /// One card per hero in the given order, `desc` as the description (shown as given), no
    /// pick yet; `onHeroSelected` receives the confirmed hero.
    void Init(const std::string& desc, const std::vector<HeroData*>& heroes,
              std::function<void(HeroData&)> onHeroSelected);
    /// The picked hero in the model, or null.
    HeroData* SelectedHero() const;
    const std::vector<engine::Handle<HeroListItem>>& Cards() const { return allHeroListItems; }

protected:
    void Awake() override;
    void Update() override;

private:
    void AddCard(const HeroData& hero);
    void OnCardTapped(HeroListItem& card);
    void OnRequest();
    float ScrollPosition() const;
    float ContentHeight() const;

    std::vector<engine::Handle<HeroListItem>> allHeroListItems;
    std::string selectedHeroID;
    std::function<void(HeroData&)> onHeroSelectAction;
    float selectedScrollListPosition = 0;
    float selectedPositionPercentage = 0;
    engine::Subscription requestClicked;
};
