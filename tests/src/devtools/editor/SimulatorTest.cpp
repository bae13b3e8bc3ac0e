// The simulators' parameters and the test-button operations they are run through: only an
// operation a marked class registered runs, with its texts read as numbers.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "src/devtools/TestButtons.h"
#include "src/devtools/TestButtonsPanel.h"
#include "src/devtools/editor/Simulator.h"

namespace {

// Checks the parameters the simulators build, by key order and as JSON text, and the registry that
// runs operations by class and function name. A run that succeeds hands its texts to the
// registered function; a refused one returns false and puts the reason in `problem`. One test
// records calls in a registry of its own, another uses the shared registry once the simulators
// have registered there. The last test covers how a typed parameter field is cut into texts.
std::vector<std::string> Keys(const engine::Dictionary& parameters) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : parameters) keys.push_back(key);
    return keys;
}

TEST(Simulator, TheParametersCarryTheKeysTheSimulationBattleReads) {
    const engine::Dictionary sim1 = Simulator::Simulation1Parameters(3, 2, 4, 1, 2.5f, 1.5f, "SimResults-1");
    // Compared as a list, so the order of the keys counts as well as their names.
    EXPECT_EQ(Keys(sim1), (std::vector<std::string>{"SimMode", "SimPositions", "SimAngles", "SimBallCount",
                                                    "SimBallDurability", "SimBallDamage", "SimTimeScale", "SimFileName"}));
    // 2.5 and 1.5 have exact binary forms, so the float arguments print without stray digits.
    EXPECT_EQ(engine::ToJson(engine::Value(sim1)),
              R"({"SimMode":0,"SimPositions":3,"SimAngles":2,"SimBallCount":4,"SimBallDurability":1,"SimBallDamage":2.5,"SimTimeScale":1.5,"SimFileName":"SimResults-1"})");
    // The two simulations differ in SimMode, 0 and 1. Whole floats are written as 1.0 while
    // integers stay bare.
    const engine::Dictionary sim2 = Simulator::Simulation2Parameters(7, 2, 0, 1, 1, "x");
    EXPECT_EQ(engine::ToJson(engine::Value(sim2)),
              R"({"SimMode":1,"SimIterations":7,"SimBallCount":2,"SimBallDurability":0,"SimBallDamage":1.0,"SimTimeScale":1.0,"SimFileName":"x"})");
    // "SimResults-" and the local time as yyyyMMddTHHmmss.
    const std::string name = Simulator::DefaultFileName();
    const std::string shape = "SimResults-########T######";
    // The lengths must agree first, since the loop indexes the name by the shape's positions.
    bool alike = name.size() == shape.size();
    for (size_t i = 0; alike && i < shape.size(); ++i)
        alike = shape[i] == '#' ? std::isdigit(static_cast<unsigned char>(name[i])) != 0 : name[i] == shape[i];
    EXPECT_TRUE(alike) << name;
}

// Registering this type supplies the class name "Marked" that buttons refer to, which is why the
// registration below gives a function name alone.
struct Marked : ITestButton {
    static constexpr std::string_view kTestClassName = "Marked";
};

TEST(TestButtons, OnlyRegisteredOperationsRunAndTheirTextsMustBeNumbers) {
    TestButtonRegistry registry;
    std::vector<std::string> received;
    registry.Register<Marked>({.functionName = "Record",
                               .parameterNames = {"count"},
                               .defaultParams = {"3"},
                               .run = [&](const std::vector<std::string>& texts, std::string&) {
                                   // Keeps a copy, so the texts can be checked after the call has
                                   // returned.
                                   received = texts;
                                   return true;
                               }});
    std::string problem;
    // With no texts passed, the operation gets "3", which the button and the defaults both hold.
    // The second call shows that passed texts are used as they are.
    EXPECT_TRUE(registry.Run({.className = "Marked", .functionName = "Record", .functionParams = {"3"}}, {}, problem));
    EXPECT_EQ(received, (std::vector<std::string>{"3"}));
    EXPECT_TRUE(registry.Run({.className = "Marked", .functionName = "Record"}, {"8"}, problem));
    EXPECT_EQ(received, (std::vector<std::string>{"8"}));

    // Emptied so that a refused case which ran after all would show in the final check.
    received.clear();
    struct Case {
        ScriptableTestButton button;
        std::vector<std::string> params;
        const char* reason;
    };
    const Case refused[] = {
        {{.className = "Marked", .functionName = "DeleteSaves"}, {}, "no test operation Marked.DeleteSaves"},
        {{.className = "SaveModel", .functionName = "Record"}, {"1"}, "no test operation SaveModel.Record"},
        {{.className = "Marked", .functionName = "Record"}, {"1", "2"}, "takes 1 parameters, got 2"},
    };
    for (const Case& c : refused) {
        // Cleared so that the reason found is the one this case produced.
        problem.clear();
        EXPECT_FALSE(registry.Run(c.button, c.params, problem)) << c.reason;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
    EXPECT_TRUE(received.empty());
}

TEST(TestButtons, TheSimulatorsRefuseTextsThatAreNoNumbersOrCouldNeverEnd) {
    // Has to come before the lookups, which expect both simulations in the shared registry.
    RegisterSimulatorTestButtons();
    const TestButtonRegistry& registry = TestButtonRegistry::OfRun();
    ASSERT_NE(registry.Find("Simulator", "Simulation1"), nullptr);
    ASSERT_NE(registry.Find("Simulator", "Simulation2"), nullptr);
    EXPECT_EQ(registry.Find("Simulator", "Simulation2")->parameterNames.size(), 5u);
    struct Case {
        const char* function;
        std::vector<std::string> params;
        const char* reason;
    };
    // A comma is not accepted as a decimal sign, and the message names the parameter. Zero balls
    // or boards are valid numbers but are refused by a lower limit of one.
    const Case refused[] = {
        {"Simulation2", {"10", "1,5", "0", "1", "1"}, "balls: \"1,5\" is not a number"},
        {"Simulation2", {"10", "0", "0", "1", "1"}, "at least one ball"},
        {"Simulation2", {"0", "1", "0", "1", "1"}, "at least one board"},
        {"Simulation1", {"2", "2", "1", "0", "1.000,5", "1"}, "ballDamage"},
    };
    for (const Case& c : refused) {
        std::string problem;
        EXPECT_FALSE(registry.Run({.className = "Simulator", .functionName = c.function}, c.params, problem)) << c.reason;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
}

}  // namespace

namespace {

TEST(TestButtons, AParameterFieldIsSplitAtBlanks) {
    // A run of blanks or a tab separates once, so the two spaces before "0" add no empty text.
    EXPECT_EQ(TestButtonsPanel::SplitParameters("10 1  0\t1.5 1"),
              (std::vector<std::string>{"10", "1", "0", "1.5", "1"}));
    EXPECT_TRUE(TestButtonsPanel::SplitParameters("   ").empty());
}

}  // namespace
