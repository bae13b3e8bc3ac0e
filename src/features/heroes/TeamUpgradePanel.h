#pragma once
// The team upgrade panel ("TRAIN_TEAM", or "TRAIN_HERO" for one hero): shows, per hero, the
// values before and after every upgrade the player's holdings afford (TeamUpgradePlanner),
// the gold and the items the plan uses, and on one tap sends the whole plan to the server.
// The reply (TeamModel) replaces the hero records; the panel then plays the upgrade effects,
// redraws the blocks and empties its plan, so a second tap only says that nothing is left.
//
// The panel keeps the heroes' ids and looks the live records up when it redraws; the
// planner holds the working copies the blocks show.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "src/model/ItemType.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TopPlayerBarScript.h"
#include "src/model/TeamUpgradePlanner.h"

namespace engine {
class Clickable;
class GameObject;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class HeroData;
class TeamUpgradeHeroItem;
class ZVText;

class TeamUpgradePanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/TeamUpgradePanel";
    static constexpr engine::Vec3 costItemLocalPosition{0, 0, -0.01f};

    // ---- set by the template ----
    engine::Handle<engine::GameObject> heroListGo;
    engine::Handle<engine::GameObject> emptyTeamTextGo;
    std::vector<engine::Handle<TeamUpgradeHeroItem>> teamUpgradeHeroItems;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::GameObject> costItemsContainer;
    engine::Handle<ZVText> noCostText;
    engine::Handle<engine::Clickable> upgradeTeamButton;
    engine::Handle<engine::SpriteRenderer> upgradeTeamButtonSprite;
    engine::Handle<ZVText> upgradeTeamButtonCostText;

    /// Plans for the heroes (null entries skipped) and shows the plan.
    void Init(const std::vector<HeroData*>& heroes);
    /// Sends the plan; an empty team or plan answers with an alert instead.
    void UpgradeAllHeroes();
    /// The budget starts again from the player's gold and the plan empties.
    void ResetUpgrades();
    /// The button's cost and look and the cost tiles.
    void InitializeCostSection();
    /// One cost tile: `amount` of the item under the cost container.
    void AddCostItem(ItemType itemType, int amount, const std::string& itemId);

    const TeamUpgradePlanner& Planner() const { return planner; }
    /// The heroes shown, as live records (null for one that is gone).
    std::vector<HeroData*> CurrentHeroes() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddCostTiles();
    void OnUpgradeReply();

    std::vector<std::string> currentHeroIds;
    TeamUpgradePlanner planner;
    int topBarDisplayOptionsId = TopPlayerBarScript::kNoDisplayOptionId;
    int screenBlockerId = 0;
    engine::Subscription upgradeClick;
};

/// Registers the panel's template and its rows'. Once at start-up.
void RegisterTeamUpgradeTemplates();
