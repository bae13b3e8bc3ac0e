// Every skill class the game registers reaches a player: a Skills document entry of that class
// sits in a hero's slots or in an assignable pool of the Heroes document, so a battle can carry
// it (tools/skillplay.py plays each pool skill and each hero's own).

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/RunState.h"
#include "engine/core/Value.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/composition/GameRegistrations.h"
#include "src/foundation/InfoDocs.h"

namespace {

/// The document `name` of the shipped data set as a dictionary.
engine::Dictionary Document(std::string_view name) {
    auto parsed = engine::Value::FromJson(InfoDocs::LoadAsText(name));
    EXPECT_TRUE(parsed && parsed.Value().IsDictionary()) << name << " does not parse";
    return parsed && parsed.Value().IsDictionary() ? parsed.Value().AsDictionary() : engine::Dictionary();
}

/// The skill classes (Skills "SkillID") of every entry a hero or a pool holds.
std::set<std::string> CarriedSkillClasses() {
    const engine::Dictionary skills = Document("Skills");
    std::set<std::string> carried;
    for (const auto& [holder, record] : Document("Heroes")) {
        const engine::Dictionary* fields = record.IsDictionary() ? &record.AsDictionary() : nullptr;
        const engine::Value* slots = fields ? fields->Find("Skills") : nullptr;
        if (!slots || !slots->IsList()) continue;
        for (const engine::Value& key : slots->AsList()) {
            const engine::Value* entry = key.IsString() ? skills.Find(key.AsString()) : nullptr;
            const engine::Value* skillClass =
                entry && entry->IsDictionary() ? entry->AsDictionary().Find("SkillID") : nullptr;
            if (skillClass && skillClass->IsString()) carried.insert(skillClass->AsString());
        }
    }
    return carried;
}

TEST(SkillCarriers, EveryRegisteredSkillClassIsCarriedByAHeroOrAnAssignablePool) {
    engine::RunState run;
    RegisterGame();
    // The opening lesson gives its own skill to its hero in code, outside the data set.
    const std::set<std::string, std::less<>> givenInCode = {"TutorialActiveSkillAoeDamage"};
    const std::set<std::string> carried = CarriedSkillClasses();
    ASSERT_TRUE(carried.contains("ActiveSkillTaunt")) << "the first hero's skill: the documents were not read";
    const std::vector<std::string>& registered = engine::ClassRegistry<HeroSkillClass>::Instance().Names();
    ASSERT_FALSE(registered.empty());
    for (const std::string& skillClass : registered) {
        if (givenInCode.contains(skillClass)) continue;
        EXPECT_TRUE(carried.contains(skillClass)) << skillClass << ": no hero slot and no pool holds a skill of it";
    }
}

}  // namespace
