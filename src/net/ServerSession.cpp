#include "src/net/ServerSession.h"

#include "src/foundation/GameSave.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/ZVDebug.h"
#include "src/net/AccountModel.h"
#include "src/net/ServerAPI.h"

namespace ServerSession {

void Start(std::function<void()> ready) {
    const Account* account = AccountModel::CurrentUser();
    if (account && !account->PlayerID.empty() && !account->SessionToken.empty()) {
        if (ready) ready();
        return;
    }
    ServerAPI::Player::CreateAccount(0, [ready = std::move(ready)](const ServerResponse& reply) {
        const engine::Dictionary* data = reply.Data();
        const bool complete = data && !ZVTool::GetValueOrDefault<std::string>("player_id", *data, "").empty() &&
                              !ZVTool::GetValueOrDefault<std::string>("session_token", *data, "").empty();
        if (!reply.IsSuccess() || !complete) {
            ZVDebug::LogError("[ServerSession] The server made no account (error " +
                              std::to_string(reply.ErrorCode().errorVal) + "): the game plays without a login");
            return;
        }
        AccountModel::CreateAccount(data);
        GameSave::RequestSave();
        if (ready) ready();
    });
}

}  // namespace ServerSession
