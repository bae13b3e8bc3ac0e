#include "tools/devserver/ServerVariables.h"

#include <fstream>
#include <sstream>

#include "tools/devserver/Records.h"

namespace devserver {

namespace {
bool ReadObject(const std::filesystem::path& path, engine::Dictionary& into, std::string& problem) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    auto parsed = engine::Value::FromJson(text.str());
    const auto* object = parsed ? parsed.Value().TryGet<engine::Dictionary>() : nullptr;
    if (!file || !object) {
        problem = path.string() + (!file ? " cannot be read" : " is not a JSON object");
        return false;
    }
    into = *object;
    return true;
}
}  // namespace

bool ServerVariables::ReadDocuments(const std::filesystem::path& folder, std::string& problem) {
    if (!ReadObject(folder / (std::string(kGameDocument) + ".json"), merged_, problem)) return false;
    if (!ReadObject(folder / (std::string(kServerDocument) + ".json"), served_, problem)) return false;
    for (const auto& [key, value] : served_) merged_.Set(key, value);
    return true;
}

void ServerVariables::Register(Router& router) {
    router.Add("GET", "/server_vars", Router::Access::Anyone, [this](Request&) {
        return Reply::Ok({{"server_vars", served_}, {"sync_data", engine::Dictionary{{"server_vars", served_}}}});
    });
}

int64_t ServerVariables::Int(std::string_view key, int64_t fallback) const { return IntOr(merged_, key, fallback); }

const engine::Dictionary& ServerVariables::Object(std::string_view key) const { return ObjectOr(merged_, key); }

}  // namespace devserver
