#pragma once
// Where the objectives' Go buttons lead: the screens a Go opens through the menus' own
// navigation (the tab bar, the world map, the tower menu, the store's scrollers, the gauntlet's
// entry, the account flows). Each answers whether it navigated, and the objectives panel
// closes when it did; a refusal (a locked mode, a stage without a row) leaves it open.

#include "src/features/events/objectives/ObjectiveKinds.h"
#include "src/model/Currency.h"

class HeroData;

namespace Objectives {

/// The world map shows the area of the last unlocked stage and opens the stage to play next.
bool OpenLatestCampaignStage();
/// The stage that still lacks stars: the first unlocked Normal stage below full stars, or the
/// first such Heroic stage while the Heroic ladder lags in an area of its own. O(stages).
bool OpenStarsStage();
/// A stage to auto-battle: the last full-star Normal stage, else the least progressed open
/// tower's, else the last full-star Heroic stage, else the first stage without auto-battle.
bool OpenAutoBattleStage();
/// The last unlocked Heroic stage, else the last unlocked Normal stage.
bool OpenHeroicStage();
/// The tower menu on the least progressed open tower, with its next stage's panel; the
/// locked alert (false) below the towers' level.
bool OpenDungeonNextStage();
/// The Store tab scrolled to the daily deal sold for `currency`.
bool OpenStoreDailyDeal(Currency currency);
/// The Store tab scrolled to its chests.
bool OpenStoreChests();
/// The hero tab with the hero's information panel open; false without a hero or its card.
bool OpenHeroPanel(HeroData* hero);
/// The table kinds' actions by destination; false for one the menus lack.
bool RunGo(ObjectiveGo go);

}  // namespace Objectives
