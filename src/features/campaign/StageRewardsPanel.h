#pragma once
// The overview of what a stage (or an objective) can give: the first clear's rewards, the
// limited ones and those of every clear, in that order, each framed by its kind. Tapping a tile
// opens the item's information. The panel keeps its own title ("REWARDS").

#include <optional>
#include <vector>

#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"
#include "src/ui/StageRewardTiles.h"

class Item;

class StageRewardsPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/StageRewardsPanel";

    // ---- set by the template ----
    engine::Handle<engine::GameObject> rewardsGridParentTransform;
    engine::Handle<ZVText> rewardsLabelText;

    /// Any list may be absent; with all three absent the panel stays empty.
    void Init(const std::optional<std::vector<Item>>& initialRewardsList,
              const std::optional<std::vector<Item>>& farmedRewardsList,
              const std::optional<std::vector<Item>>& limitedRewardsList);
    /// The panel keeps the template's title.
    void SetTitle(std::string_view) override {}

    /// The tiles made, in order.
    const std::vector<engine::Handle<engine::GameObject>>& Tiles() const { return tiles; }

private:
    void CreateRewardItem(const Item& item, StageRewardKind kind);

    std::vector<engine::Handle<engine::GameObject>> tiles;
};

/// Registers the panel's template. Once at start-up.
void RegisterStageRewardsPanelTemplate();
