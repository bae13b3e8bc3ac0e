// RegisterGame fills the run's tables: a second engine run in the same process registers
// again, into fresh tables, and sees exactly its own registrations: the templates, the offline
// answers, the skills' description methods, the fonts and the classes the design data names.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ClassRegistry.h"

#include "engine/core/RunState.h"
#include "engine/render/TextStyle.h"
#include "engine/resources/Templates.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/powerups/PowerUpScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/composition/GameRegistrations.h"
#include "src/model/HeroSkillDescriptionLookup.h"
#include "src/net/ModelRules.h"
#include "tests/support/LogCapture.h"

namespace {

/// How often the features' ledgers put the gauntlet's run in the state the rulebook answers on.
size_t LedgerSectionsNamed(std::string_view section) {
    size_t count = 0;
    // An answer without a value counts as an empty list, so the helper returns 0 before
    // registration instead of failing. value_or hands back a vector by value, which the loop keeps
    // alive until it ends.
    for (const std::string& name : ModelRules().AccountSyncSections().value_or(std::vector<std::string>{}))
        count += name == section ? 1 : 0;
    return count;
}

// Two runs follow each other in one process, and the section count tells them apart: 0, then 1
// after RegisterGame, then 0 and 1 again. A table that outlived its run would give 1 at the second
// start, and 2 after the second registration if it also took duplicates.
TEST(GameRegistrations, EachRunRegistersIntoItsOwnTablesAndASecondRunSeesNoDuplicates) {
    {
        // The inner block ends this run before the second is constructed, so the two never
        // overlap.
        engine::RunState run;
        EXPECT_FALSE(engine::Templates::Contains("Prefabs/CoreGame/Enemy")) << "a run has no templates before RegisterGame";
        EXPECT_EQ(LedgerSectionsNamed("gauntlet"), 0u) << "nor the features' offline ledgers";

        RegisterGame();
        EXPECT_TRUE(engine::Templates::Contains("Prefabs/CoreGame/Enemy"));
        EXPECT_EQ(LedgerSectionsNamed("gauntlet"), 1u) << "the gauntlet's";
    }
    // Capture starts after the first registration, so the check for "registered twice" below
    // covers only what the second run logs.
    testsupport::LogCapture log;
    engine::RunState second;
    EXPECT_EQ(LedgerSectionsNamed("gauntlet"), 0u) << "the first run's ledgers went with it";
    RegisterGame();
    EXPECT_FALSE(log.Contains("registered twice"));
    EXPECT_TRUE(engine::Templates::Contains("Prefabs/CoreGame/Enemy"));
    EXPECT_EQ(LedgerSectionsNamed("gauntlet"), 1u) << "each feature's ledger once, not once a run";
}

// Both tables go through the same four checks: absent, present, absent in the next run, present
// again. A new table needs only one more row.
TEST(GameRegistrations, TheSkillTextsAndTheFontsAreEachRunsOwn) {
    struct Known {
        const char* table;
        std::string_view name;
        // A plain function pointer is enough because the lambdas capture nothing. Each call looks
        // the name up afresh, so the same row serves before and after registration and in both
        // runs.
        bool (*registered)(std::string_view);
    };
    const Known known[] = {
        {"skill texts", "LeaderSkillHuman",
         [](std::string_view name) { return HeroSkillDescriptionLookup::Find(name) != nullptr; }},
        {"fonts", "Font/Yuanti", [](std::string_view name) { return engine::FontLibrary::FindFont(name).has_value(); }},
    };
    {
        engine::RunState run;
        for (const Known& k : known) EXPECT_FALSE(k.registered(k.name)) << k.table << ": nothing before RegisterGame";
        RegisterGame();
        for (const Known& k : known) EXPECT_TRUE(k.registered(k.name)) << k.table << ": " << k.name;
    }
    testsupport::LogCapture log;
    engine::RunState second;
    // This must come before the second RegisterGame, since afterwards a leftover entry could not
    // be told from a new one.
    for (const Known& k : known) EXPECT_FALSE(k.registered(k.name)) << k.table << ": the first run's went with it";
    RegisterGame();
    EXPECT_FALSE(log.Contains("registered twice"));
    for (const Known& k : known) EXPECT_TRUE(k.registered(k.name)) << k.table << ": a second run registers them again";
}

TEST(GameRegistrations, ASecondRunStartsWithEmptyClassRegistriesAndGetsEveryClassFromRegisterGame) {
    struct Family {
        const char* table;
        std::string_view name;  // a class the design data names
        // Returns a reference to the registry's own list, so a caller that needs the names after
        // the run must copy them.
        const std::vector<std::string>& (*names)();
    };
    // Each lambda asks for Instance() when it is called, not when the table is built, so one row
    // reads the registry of whichever run is current.
    const Family families[] = {
        {"skills", "PassiveSkillEnchantedFocus", []() -> const std::vector<std::string>& {
             return engine::ClassRegistry<HeroSkillClass>::Instance().Names();
         }},
        {"effects", "EnemyStunEffect", []() -> const std::vector<std::string>& {
             return engine::ClassRegistry<EffectClass>::Instance().Names();
         }},
        {"abilities", "TransformEnemyAbility", []() -> const std::vector<std::string>& {
             return engine::ClassRegistry<EnemyAbilityClass>::Instance().Names();
         }},
        {"enemy kinds", "GenericEnemyScript", []() -> const std::vector<std::string>& {
             return engine::ClassRegistry<EnemyKindClass>::Instance().Names();
         }},
        {"power-ups", "CaskPowerUpScript", []() -> const std::vector<std::string>& {
             return engine::ClassRegistry<PowerUpKindClass>::Instance().Names();
         }},
    };
    auto has = [](const std::vector<std::string>& names, std::string_view name) {
        for (const std::string& known : names)
            if (known == name) return true;
        return false;
    };
    // Holds copies, one per family in the order of the families array; the index in the last loop
    // relies on that order.
    std::vector<std::vector<std::string>> firstRun;
    {
        engine::RunState run;
        // Emptiness is checked first so that the names found below can only have come from
        // RegisterGame.
        for (const Family& f : families) EXPECT_TRUE(f.names().empty()) << f.table << ": nothing before RegisterGame";
        RegisterGame();
        for (const Family& f : families) {
            EXPECT_TRUE(has(f.names(), f.name)) << f.table << ": " << f.name;
            // The copy is taken while the first run is still alive, because its registrations go
            // with it.
            firstRun.push_back(f.names());
        }
    }
    testsupport::LogCapture log;
    engine::RunState second;
    for (const Family& f : families) EXPECT_TRUE(f.names().empty()) << f.table << ": the first run's classes went with it";
    RegisterGame();
    RegisterGameContent();  // the classes' registration calls again in the same run change nothing
    EXPECT_FALSE(log.Contains("registered twice"));
    // Whole vectors are compared, so a missing class, an extra one, a repeated one or a changed
    // order fails. This also shows that the additional RegisterGameContent call appended nothing.
    for (size_t i = 0; i < std::size(families); ++i)
        EXPECT_EQ(families[i].names(), firstRun[i]) << families[i].table << ": every class again, in the same order";
}

}  // namespace
