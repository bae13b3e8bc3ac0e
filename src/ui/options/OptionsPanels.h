#pragma once
// The options panel and the language picker.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/foundation/GameType.h"
#include "src/net/ServerAPI.h"

class LanguageSelectPanel;
class OptionsPanel;

namespace OptionsPanels {

/// The options of the menus (`isPanelInMetaGame`) or of a battle of `battleGameType`, whose
/// retire and restart entries hand their result to `endBattle`; null when it could not be made.
OptionsPanel* CreateOptionsPanel(bool isPanelInMetaGame,
                                 std::function<void(ServerAPI::CoreGame::ResultEnum)> endBattle = {},
                                 GameType battleGameType = GameType::None);
/// The languages that have texts, each asking before it restarts the game in it.
LanguageSelectPanel* CreateLanguageSelectPanel();

}  // namespace OptionsPanels
