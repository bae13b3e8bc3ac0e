#pragma once
// The full stat sheet of one hero: an overview of five rows (class, level, rank, stars,
// power), the hero's tags, its rarity, its story and the list of battle stats, filled once by
// Init. The sheet has no behaviour of its own and closes through its base.
//
// The stat list is a fixed set of name and value rows; HeroUISetters fills them from the top
// with the stats this hero has and hides the parents of the rows left over.

#include <vector>

#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

class HeroData;
class HeroTagListItem;

class HeroStatsPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/HeroStatsPanel";
    static constexpr int HERO_STATS_OVERVIEW_COUNT = 5;

    // ---- set by the template ----
    engine::Handle<engine::SpriteRenderer> heroIconSprite;
    engine::Handle<ZVText> rarityText;
    std::vector<engine::Handle<ZVText>> statsOverviewNameText;
    std::vector<engine::Handle<ZVText>> statsOverviewValueText;
    std::vector<engine::Handle<HeroTagListItem>> heroTagListUI;
    std::vector<engine::Handle<engine::SpriteRenderer>> raritySpriteTints;
    engine::Handle<ZVText> storyTitleText;
    engine::Handle<ZVText> storyContentText;
    engine::Handle<ZVText> statsTitleText;
    /// One name and value per stat row, equally long.
    std::vector<engine::Handle<ZVText>> heroStatsListItemNameText;
    std::vector<engine::Handle<ZVText>> heroStatsListItemValueText;

    /// Fills the sheet for the hero, once.
    void Init(const HeroData& heroData);

private:
    void ShowOverview(const HeroData& heroData);
    void ShowRarity(const HeroData& heroData);
    void ShowStats(const HeroData& heroData);
};

/// Registers the sheet's template. Once at start-up.
void RegisterHeroStatsPanelTemplate();
