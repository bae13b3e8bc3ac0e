#include "engine/resources/Templates.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, Templates::Builder>& Registry() {
    static std::map<std::string, Templates::Builder> registry;
    return registry;
}
}  // namespace

void Templates::Register(const std::string& path, Builder builder) { Registry()[path] = std::move(builder); }

bool Templates::Contains(const std::string& path) { return Registry().count(path) > 0; }

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("No template registered at '" + path + "'", "Templates");
        return nullptr;
    }
    auto builder = it->second;  // a copy: a builder may register further templates
    return builder(parent);
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> paths;
    for (auto& [path, builder] : Registry()) paths.push_back(path);
    return paths;
}

void Templates::Clear() { Registry().clear(); }

}  // namespace engine
