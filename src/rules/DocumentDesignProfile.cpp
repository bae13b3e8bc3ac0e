#include <string>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/rules/DocumentDesign.h"

std::vector<std::string> DocumentDesign::PlayerIcons() const { return ShownIcons(Object("IconsPlayer")); }

std::vector<std::string> DocumentDesign::ShownIcons(const engine::Dictionary& document) {
    std::vector<std::string> icons;
    // An icon that does not say it is shown is hidden, as the picker reads it.
    for (const auto& [id, entry] : document)
        if (!ZVTool::GetValueOrDefault<bool>("is_hidden", entry.TryGet<engine::Dictionary>(), true)) icons.push_back(id);
    return icons;
}
