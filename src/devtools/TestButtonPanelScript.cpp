/*
 * Supplies an operation that turns three texts into the hero skill level overrides, and a
 * component that destroys its own object on Start.
 */
#include "src/devtools/TestButtonPanelScript.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/model/DeveloperOverrides.h"

void TestButtonPanelScript::Start() { engine::Destroy(gameObject()); }

void RegisterTestButtonPanelOperations() {
    // The lambda keeps its own copy of these names for its messages, since it outlives this
    // function.
    const std::vector<std::string> names = {"active", "passive", "leader"};
    TestButtonRegistry::OfRun().Register<TestButtonPanelScript>(
        {.functionName = "SetSkillLevelOverrides",
         .parameterNames = names,
         .defaultParams = {"0", "0", "0"},
         .category = TestFunctionCategory::Core,
         .run = [names](const std::vector<std::string>& texts, std::string& problem) {
             int active = 0, passive = 0, leader = 0;
             if (!TestParams::ReadAll(texts, names, problem, active, passive, leader)) return false;
             if (active < 0 || passive < 0 || leader < 0) {
                 problem = "a skill level override is 0 (none) or more";
                 return false;
             }
             // Written only once all three values have passed, so a refused call such as "3", "0",
             // "-1" leaves the overrides as they were.
             DeveloperOverrides& overrides = DeveloperOverrides::OfRun();
             overrides.heroActiveSkillLevelOverride = active;
             overrides.heroPassiveSkillLevelOverride = passive;
             overrides.heroLeaderSkillLevelOverride = leader;
             return true;
         }});
}
