// The account's start read from the documents: the server variables' starting heroes, each with
// the skills of its "Heroes" entry that "Skills" defines, a rank's rune slots and the first
// level's energy.

#include <algorithm>
#include <optional>
#include <string>

#include "src/foundation/SyncTags.h"
#include "src/rules/DocumentDesign.h"

namespace {

/// The variable's heroes when it is a list of texts that is not empty; "Hero01" otherwise.
std::vector<std::string> StartingHeroIDs(const engine::Value* variable) {
    const engine::List* list = variable ? variable->TryGet<engine::List>() : nullptr;
    std::vector<std::string> ids;
    if (list)
        for (const engine::Value& id : *list) {
            if (!id.IsString()) return {"Hero01"};
            ids.push_back(id.AsString());
        }
    return ids.empty() ? std::vector<std::string>{"Hero01"} : ids;
}

const engine::Dictionary* ObjectAt(const engine::Dictionary& object, std::string_view key) {
    const engine::Value* value = object.Find(key);
    return value ? value->TryGet<engine::Dictionary>() : nullptr;
}

}  // namespace

RuleDesign::StartingHoldings DocumentDesign::Starting() const {
    StartingHoldings start;
    start.runeSlots = int(std::max<int64_t>(IntVariable("HeroNumRuneSlots", 0), 0));
    if (const std::optional<EnergyPoolDesign> energy = EnergyPoolOf(ItemTypeServerTags::Energy, 1))
        start.energy = energy->maximum;
    for (const std::string& id : StartingHeroIDs(Variable("DefaultStartingHeroes")))
        if (std::optional<StartingHero> hero = NewHero(id)) start.heroes.push_back(std::move(*hero));
    return start;
}

std::optional<RuleDesign::StartingHero> DocumentDesign::NewHero(std::string_view heroID) const {
    const engine::Dictionary* entry = ObjectAt(Object("Heroes"), heroID);
    if (!entry) return std::nullopt;
    const engine::Dictionary& skills = Object("Skills");
    StartingHero hero{std::string(heroID), {}, 1};
    const engine::Value* listed = entry->Find("Skills");
    if (const engine::List* list = listed ? listed->TryGet<engine::List>() : nullptr)
        for (const engine::Value& skill : *list)
            if (skill.IsString() && skills.Contains(skill.AsString())) hero.skills.push_back(skill.AsString());
    // A hero record lists its skills by server id.
    std::sort(hero.skills.begin(), hero.skills.end());
    hero.skills.erase(std::unique(hero.skills.begin(), hero.skills.end()), hero.skills.end());
    if (const engine::Value* star = entry->Find("UnlockStar"); star && star->IsInt()) hero.unlockStar = int(star->AsInt());
    return hero;
}
