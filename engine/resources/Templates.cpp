#include "engine/resources/Templates.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {

namespace {
// The engine's run registers its own templates (the game's scenes do, a test its own), so a
// builder of an earlier run is never met.
struct TemplateRegistry {
    std::map<std::string, Templates::Builder> builders;
};
std::map<std::string, Templates::Builder>& Registry() { return RunState::CurrentOrProcess().Get<TemplateRegistry>().builders; }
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
