#pragma once
// The bottom hero strip: a horizontal, scrollable row of hero portraits along the bottom of
// the hero information panel (the heroes it flips through, the shown one glowing) and of the
// rune panels (the heroes that need the rune). Portraits are made on demand and never
// removed: a shorter list hides the ones past its end. The first Display scrolls the
// primary hero into view; later ones leave the scroll where the player put it.
//
// The hosting panels build the strip into their templates with Build; it is drawn by their
// camera, the HUD camera.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/features/heroes/BottomHeroListItem.h"
#include "src/features/heroes/SelectedHeroOrigin.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine
class HeroData;
class HeroInfoPanel;

class BottomHeroList : public engine::Component {
public:
    static constexpr float kPortraitSize = 1.6f;
    /// The strip's height, the header's line aside.
    static constexpr float kHeight = kPortraitSize + 0.2f;

    // ---- set by the template ----
    engine::Handle<ZVText> header;  ///< may be empty
    std::string bottomHeroListItemTemplate = BottomHeroListItem::kTemplate;
    engine::Handle<engine::GameObject> contentContainer;
    engine::Handle<engine::ScrollRect> scrollRect;

    /// A strip of `width` at (x, y) under `parent`, with a header line above it when asked.
    static BottomHeroList* Build(engine::GameObject& parent, float width, float x, float y, bool withHeader);

    /// Shows the owned heroes of the list in order (all of them when none is owned); the
    /// portrait of `primaryHero` (by id, may be none) glows. An empty list hides the strip.
    void Display(const std::vector<const HeroData*>& heroDataList, const HeroData* primaryHero);
    /// Display of the heroes, locked ones included, with an empty slot that needs the rune
    /// (or a rune crafted from it), with no primary hero.
    void DisplayHeroesNeedingRune(std::string_view runeId);
    /// Every shown portrait re-targets `heroInfoPanel` when tapped: the panel shows the
    /// tapped hero (InitPanel with `allHeroes` and `heroOrigin`) and an open potions panel is
    /// re-opened for it.
    void SetupFromHeroInfoPanel(HeroInfoPanel& heroInfoPanel, const std::vector<HeroData*>& allHeroes,
                                SelectedHeroOrigin heroOrigin);
    /// Runs once per strip: scrolls to primary / (portraits - 1), or the start for one.
    void SetInitialScrollPosition();

    /// The portraits made so far, in order.
    const std::vector<engine::Handle<BottomHeroListItem>>& Items() const { return bottomHeroListItems; }
    int PrimaryHeroIndex() const { return primaryHeroIndex; }

private:
    /// Hands the re-targeting to every shown portrait, which also re-opens an open potions
    /// panel for the tapped hero.
    void SetRetarget(BottomHeroListItem::Retarget retargetPanel);
    int ActiveCount() const;

    std::vector<engine::Handle<BottomHeroListItem>> bottomHeroListItems;
    int primaryHeroIndex = 0;
    bool initialSetup = false;
};
