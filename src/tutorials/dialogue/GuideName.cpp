#include "src/tutorials/dialogue/GuideName.h"

#include "src/app/ABTestingModel.h"
#include "src/app/LocalizationModel.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ServerResponse.h"
#include "src/model/PlayerModel.h"
#include "src/net/ServerAPI.h"
#include "src/tutorials/dialogue/TutorialNameInputScript.h"
#include "src/ui/account/AccountPanelScript.h"

namespace GuideName {

std::string DefaultName() { return LocalizationModel::GetLocalizedString("DEFAULT_PLAYER_NAME", true); }

bool IsUnchosen(std::string_view name) { return name.empty() || name == DefaultName(); }

bool ShouldAsk(const ABTestingModel* groups, const PlayerModel* player) {
    return groups && player &&
           groups->OpeningSequenceAbTestGroup == ABTestingModel::OpeningSequenceAbTestGroups::NoOpeningSequence &&
           IsUnchosen(player->PlayerName());
}

bool Keep(PlayerModel& player, std::string_view typed) {
    if (!IsUnchosen(player.PlayerName())) {
        ZVDebug::Log("[GuideName] the player has chosen a name already: it is kept");
        return false;
    }
    const std::string name = AccountPanelScript::Trimmed(std::string(typed));
    if (!Tutorials::TutorialNameInputScript::IsValidName(name)) return false;
    // Taken at once, so the dialogue goes on with it, and kept for the player by the server
    // (whose accepted name the reply then gives the model again).
    player.UpdatePlayerNameUI(name);
    ServerAPI::Player::EditPlayerName(name, [](const ServerResponse& reply) {
        if (!reply.IsSuccess()) ZVDebug::LogWarning("The server refused the player's name: " + reply.ErrorCode().LocalizationId());
    });
    return true;
}

}  // namespace GuideName
