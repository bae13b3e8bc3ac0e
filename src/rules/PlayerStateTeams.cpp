// The teams the player stored, as the account sync carries them.

#include <string>
#include <string_view>
#include <vector>

#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/SyncTags.h"
#include "src/rules/PlayerState.h"

// Three nested lookups lead to the slot list, each skipped once the one before gave null, so a
// missing team yields an empty vector.
std::vector<std::string> PlayerState::Team(std::string_view teamID) const {
    const auto* heroes = ZVTool::GetInPlace<engine::Dictionary>(HeroSyncTags::Hero, syncData_);
    const auto* teams = heroes ? ZVTool::GetInPlace<engine::Dictionary>(HeroSyncTags::HeroTeams, *heroes) : nullptr;
    const auto* slots = teams ? ZVTool::GetInPlace<engine::List>(teamID, *teams) : nullptr;
    std::vector<std::string> heroIDs;
    if (!slots) return heroIDs;
    for (const engine::Value& slot : *slots) {
        const auto* heroID = slot.TryGet<std::string>();
        // A slot without a string still takes a place, keeping positions aligned: "a", null, "b"
        // gives "a", "", "b".
        heroIDs.push_back(heroID ? *heroID : std::string());
    }
    return heroIDs;
}
