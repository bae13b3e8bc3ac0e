#pragma once
// The panel of a merchant, tavern or vault node: one card per slot of the node, the node's
// text on its kind's background, the reshuffle button (by an advert while the node has advert
// reshuffles left, else for diamonds) and, in a tavern, the hero sorting shared by every
// tavern. Every purchase and reshuffle goes through the gauntlet's actions; the panel redraws
// when the model reports the node changed, and closes (marking the node done) once every slot
// is taken.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class CostContainerScript;
class GauntletMetaGameNodeInfo;
class GauntletMetaNodeDisplayCard;
class ZVText;

class GauntletMetaNodePanelScript : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/Panels/GauntletMetaNodePanel";
    static constexpr const char* kMerchantCardTemplate = "Prefabs/Gauntlet/MerchantCard";
    static constexpr const char* kTavernCardTemplate = "Prefabs/Gauntlet/TavernCard";
    static constexpr const char* kVaultCardTemplate = "Prefabs/Gauntlet/VaultCard";
    static constexpr std::string_view INFO_PANEL_SPRITE = "gauntlet_panel_{0}";

    // ---- parts (set by the template) ----
    engine::Handle<ZVText> infoText;
    engine::Handle<engine::SpriteRenderer> infoBG;
    engine::Handle<engine::GameObject> cardsSection;
    engine::Handle<engine::Clickable> adRefreshButton;
    engine::Handle<engine::Clickable> diamondRefreshButton;
    engine::Handle<CostContainerScript> diamondRefreshButtonCostContainer;
    engine::Handle<engine::Clickable> gauntletTavernHeroSortButton;
    engine::Handle<ZVText> gauntletTavernHeroSortText;

    /// Shows the node's cards and tells the server the node was opened.
    virtual void Init(std::shared_ptr<GauntletMetaGameNodeInfo> node);
    virtual void OnGauntletNodeInfoUpdated(const std::string& nodeID);
    /// Reshuffles the node's offer: by an advert while it has some left, else for diamonds.
    virtual void Shuffle();

    int ReshuffleHCCost() const { return reshuffleHCCost; }
    const std::vector<engine::Handle<GauntletMetaNodeDisplayCard>>& DisplayCards() const { return displayCards; }

private:
    void ShowRefreshButtons();
    void SortTavernHeroes();
    void WriteSortLabel();

    std::shared_ptr<GauntletMetaGameNodeInfo> gauntletMetaGameNodeInfo;
    std::vector<engine::Handle<GauntletMetaNodeDisplayCard>> displayCards;
    int reshuffleHCCost = 0;
    std::vector<engine::Subscription> subscriptions;
};
