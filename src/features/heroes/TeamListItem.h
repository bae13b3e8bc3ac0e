#pragma once
// A team card of the hero team editor: a hero card (HeroListItem) at reduced scale that
// stands for one position of one team. It reports taps to its owner and, while the owner
// asks the player to pick a position, wobbles to invite a tap (a pop, then a drift and a
// sway with a random phase per card, so a row of cards never moves in step).

#include <functional>
#include <set>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/model/HeroData.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class HeroListItem;

class TeamListItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/TeamListItem";
    static constexpr const char* ICON_HERODEFAULT = "iconHeroDefault";
    static constexpr float CARD_SCALE_SIZE = 0.8f;
    static constexpr float kPopScale = 1.1f;
    static constexpr float kPopSeconds = 0.3f;

    // ---- set by the template ----
    engine::Handle<engine::Clickable> button;
    /// The parent of the hero card; the wobble's pop scales it.
    engine::Handle<engine::GameObject> uiComponents;
    float xTimePeriodMultiplier = 9;
    float yTimePeriodMultiplier = 7;
    float zTimePeriodMultiplier = 8;
    float oscillationDivider = 40;
    float zForwardMultiplier = 3;

    /// Raised with the card on every tap, when set.
    std::function<void(TeamListItem&)> OnClick;

    /// Makes the hero card on the first call (later calls reuse it), then UpdateData; the
    /// wobble and the dim request off, a new random phase in [1, 100].
    void Init(const HeroData* heroData, int teamIndex, int teamPositionIndex, HeroSortingType sortingType,
              bool teamSelectMode, const std::set<std::string, std::less<>>& highlightTags);
    /// Stores the hero and its team position, then UpdateView.
    void UpdateData(const HeroData* heroData, int teamIndex, int teamPositionIndex, HeroSortingType sortingType);
    /// Redraws the hero card for the sorting.
    void UpdateView(HeroSortingType sortingType);
    void ResetView(HeroSortingType sortingType) { UpdateView(sortingType); }
    /// Wobble on or off from the next frame.
    void ShouldPulsateTeamListItem(bool shouldPulsate) { pulsateIcons = shouldPulsate; }
    /// A dim request, kept and not shown.
    void ShouldDimoutTeamListItem(bool shouldDimout) { dimOutIcon = shouldDimout; }
    void SetHighlightActive(bool isActive);

    /// The hero's id, or empty.
    const std::string& HeroID() const { return heroID; }
    int TeamIndex() const { return teamIndex; }
    int TeamPositionIndex() const { return teamPositionIndex; }
    /// "iconHero" + the skin id of the last hero set, or empty.
    const std::string& IconName() const { return iconHeroName; }
    HeroListItem* Card() const { return heroListItem.Get(); }
    bool IsPulsating() const { return pulsateIcons; }
    bool IsDimmedOut() const { return dimOutIcon; }
    float Offset() const { return offset; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Wobble();

    engine::Handle<HeroListItem> heroListItem;
    std::string heroID;
    std::string iconHeroName;
    int teamIndex = 0;
    int teamPositionIndex = 0;
    bool isTeamSelectMode = false;
    std::set<std::string, std::less<>> highlightHeroes;
    bool pulsateIcons = false;
    bool dimOutIcon = false;
    bool isFirstInPulsate = false;
    float offset = 1;
    engine::Subscription clicked;
};
