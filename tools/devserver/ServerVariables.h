#pragma once
// The server variables: the game's "ServerConstantsClient" document with the server's own
// "DevServerVariables" over it, both from the documents folder. The server charges by them
// (the guild's founding fee, a tournament attempt's price) and sends the clients its own
// ones, "DevServerVariables" (among them "TournamentUnlockLevel"), as "server_vars" in the
// reply of GET "/server_vars", also under "sync_data".

#include <filesystem>
#include <string>

#include "engine/core/Value.h"
#include "tools/devserver/Router.h"

namespace devserver {

class ServerVariables : public Service {
public:
    static constexpr std::string_view kGameDocument = "ServerConstantsClient";
    static constexpr std::string_view kServerDocument = "DevServerVariables";

    /// Reads both documents from `folder`; false with the bad one named in `problem`.
    bool ReadDocuments(const std::filesystem::path& folder, std::string& problem);
    void Register(Router& router) override;

    /// A whole number variable, `fallback` when absent or not whole.
    int64_t Int(std::string_view key, int64_t fallback) const;
    /// A variable as it stands; none when absent.
    const engine::Value* Find(std::string_view key) const;
    /// An object variable; empty when absent.
    const engine::Dictionary& Object(std::string_view key) const;
    /// What the clients are sent.
    const engine::Dictionary& Served() const { return served_; }

private:
    engine::Dictionary merged_, served_;
};

}  // namespace devserver
