#pragma once
// The battle pass's panels, opened only while the pass is accessible (a request before is
// logged and opens nothing): the track panel and the offer of the pass product. Each returns
// the panel, or null.

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"

class BattlePassInfoPanel;
class BattlePassStoreProduct;
class SeasonalRewardsPanel;

namespace BattlePassPanels {

SeasonalRewardsPanel* CreateSeasonalRewardsPanel();
BattlePassInfoPanel* CreateBattlePassInfoPanel(std::shared_ptr<BattlePassStoreProduct> product);

}  // namespace BattlePassPanels

/// Registers the pass's panel, row and button templates; once at start-up.
void RegisterBattlePassTemplates();
/// The Main page's pass button, placed on `page` of `size` beside the quests and the inbox.
void BuildBattlePassButton(engine::GameObject& page, engine::Vec2 size);
