/*
 * Stores fonts and material names by exact path in two separate maps, so one path may name both a
 * font and a material. Every call fetches the registry anew from the run state, so a lookup meets
 * only what was registered under the same state.
 */
#include "engine/render/TextStyle.h"

#include <map>

#include "engine/core/RunState.h"

namespace engine {

namespace {
// The run's fonts and materials (the process's while no engine runs), registered at start-up.
struct Registry {
    // The transparent comparison lets find take a string_view without building a std::string.
    std::map<std::string, FontAsset, std::less<>> fonts;
    std::map<std::string, std::string, std::less<>> materials;
};
Registry& TheRegistry() { return RunState::CurrentOrProcess().Get<Registry>(); }
}  // namespace

void FontLibrary::RegisterFont(const std::string& path, FontAsset font) { TheRegistry().fonts[path] = std::move(font); }

void FontLibrary::RegisterMaterial(const std::string& path, std::string material) {
    TheRegistry().materials[path] = std::move(material);
}

std::optional<FontAsset> FontLibrary::FindFont(std::string_view path) {
    auto& fonts = TheRegistry().fonts;
    auto found = fonts.find(path);
    if (found == fonts.end()) return std::nullopt;
    // A copy, so a later replacement or Clear leaves the caller's font unchanged.
    return found->second;
}

std::optional<std::string> FontLibrary::FindMaterial(std::string_view path) {
    auto& materials = TheRegistry().materials;
    auto found = materials.find(path);
    if (found == materials.end()) return std::nullopt;
    return found->second;
}

void FontLibrary::Clear() {
    TheRegistry().fonts.clear();
    TheRegistry().materials.clear();
}

}  // namespace engine
