/*
 * Checks a registry that makes objects of a base type from names, using either a class given as a
 * type or a factory function. Each test fills the fixture's own registry and creates by name,
 * while a log subscription collects the messages this causes. Failed lookups and repeated names
 * are judged by those messages as well as by what the registry returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct Skill {
    virtual ~Skill() = default;
    virtual std::string Describe() const = 0;
};
struct Dash : Skill {
    std::string Describe() const override { return "dash"; }
};
// Without a default constructor it cannot be made from its type alone, so the tests register it
// through a factory that supplies the amount.
struct Heal : Skill {
    explicit Heal(int amount) : amount(amount) {}
    std::string Describe() const override { return "heal " + std::to_string(amount); }
    int amount;
};

// A registry of its own per test, and every log message the test causes.
class ClassRegistryTest : public testing::Test {
protected:
    ClassRegistry<Skill> registry;
    std::vector<LogMessage> messages;
    // Declared after messages, so it is destroyed first and no late message reaches a vector that
    // is gone.
    Subscription logged = Log::OnMessage().Subscribe([this](const LogMessage& m) { messages.push_back(m); });
};

TEST_F(ClassRegistryTest, CreatesRegisteredClassesByName) {
    registry.Register<Dash>("Dash");
    registry.Register("Heal", [] { return std::make_unique<Heal>(25); });

    auto dash = registry.Create("Dash");
    auto heal = registry.Create("Heal");
    ASSERT_NE(dash, nullptr);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(dash->Describe(), "dash");
    EXPECT_EQ(heal->Describe(), "heal 25");
    // The first object is still alive, so the second cannot reuse its address and pass for it.
    EXPECT_NE(registry.Create("Dash"), dash) << "each Create makes a new instance";
    EXPECT_TRUE(messages.empty());
}

TEST_F(ClassRegistryTest, UnknownNameGivesNullAndOneWarningNamingIt) {
    registry.Register<Dash>("Dash");
    EXPECT_EQ(registry.Create("DashX"), nullptr);
    EXPECT_EQ(registry.Create(""), nullptr);

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].level, LogLevel::Warning);
    EXPECT_NE(messages[0].text.find("'DashX'"), std::string::npos) << messages[0].text;
    EXPECT_FALSE(registry.Contains("DashX"));
    EXPECT_FALSE(registry.Contains("dash")) << "names are case-sensitive";
}

TEST_F(ClassRegistryTest, NamesListEveryClassInRegistrationOrder) {
    registry.Register<Dash>("Zeta");
    registry.Register("Alpha", [] { return std::make_unique<Heal>(1); });
    registry.Register<Dash>("Mid");
    // The names are registered out of alphabetical order, so a sorted list would fail here.
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Zeta", "Alpha", "Mid"}));
    for (const auto& name : registry.Names()) EXPECT_NE(registry.Create(name), nullptr) << name;
}

TEST_F(ClassRegistryTest, RegisteringANameTwiceKeepsTheFirst) {
    registry.Register<Dash>("Move");
#ifdef NDEBUG
    registry.Register("Move", [] { return std::make_unique<Heal>(1); });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].level, LogLevel::Error);
#else
    // The death test runs its statement in a child process, so the registry checked below has not
    // seen the second registration.
    EXPECT_DEATH(registry.Register("Move", [] { return std::make_unique<Heal>(1); }), "registered twice");
#endif
    EXPECT_EQ(registry.Create("Move")->Describe(), "dash");
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Move"}));
}

}  // namespace
