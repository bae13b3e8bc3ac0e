#pragma once
// The player's dungeon actions on what DungeonModel keeps: a stage row's battle button, the
// closed, locked and no-attempts panels, and the way to the tower menu.

#include <functional>
#include <string_view>

#include "src/model/DungeonModel.h"

class DungeonMenu;

namespace DungeonActions {

/// The battle button of a stage row: the no-attempts panel, or the stage's team selection.
void BattleButtonHandler(const DungeonModel& dungeons, const DungeonStageInfo* stage);
void CreateDungeonClosedPanel(const DungeonModel& dungeons, std::string_view dungeonId);
void CreateDungeonLockedPanel();
/// The attempt reset panel while resets remain; nothing otherwise.
void CreateDungeonNoAttemptsPanel(const DungeonModel& dungeons, std::string_view dungeonId, std::function<void()> onReset);
/// Switches to the Event tab and opens the tower menu; null when either fails.
DungeonMenu* TryGoToDungeonMenu();

}  // namespace DungeonActions
