/*
 * Loads two documents, lays the server's over the game's, and answers lookups from the merged set,
 * while the route sends out only the server's own. ReadDocuments has to succeed before the lookups
 * have values to find.
 */
#include "tools/devserver/ServerVariables.h"

#include "tools/devserver/Documents.h"
#include "tools/devserver/Records.h"

namespace devserver {

bool ServerVariables::ReadDocuments(const std::filesystem::path& folder, std::string& problem) {
    auto game = ReadDocument(folder, kGameDocument, DocumentRoot::Object, problem);
    auto server = game ? ReadDocument(folder, kServerDocument, DocumentRoot::Object, problem) : std::nullopt;
    // Both are read before either member changes, so a failure keeps the old variables.
    if (!server) return false;
    merged_ = game->AsDictionary();
    served_ = server->AsDictionary();
    // Set by key, so the server's value replaces the game's whole value, objects included, and the
    // other keys stay.
    for (const auto& [key, value] : served_) merged_.Set(key, value);
    return true;
}

void ServerVariables::Register(Router& router) {
    router.Add("GET", "/server_vars", Router::Access::Anyone, [this](Request&) {
        return Reply::Ok({{"server_vars", served_}, {"sync_data", engine::Dictionary{{"server_vars", served_}}}});
    });
}

int64_t ServerVariables::Int(std::string_view key, int64_t fallback) const { return IntOr(merged_, key, fallback); }

const engine::Value* ServerVariables::Find(std::string_view key) const { return merged_.Find(key); }

const engine::Dictionary& ServerVariables::Object(std::string_view key) const { return ObjectOr(merged_, key); }

}  // namespace devserver
