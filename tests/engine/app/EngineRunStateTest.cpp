// What one engine's run leaves behind never reaches the next engine of the process: each
// service's state is made fresh with the engine (engine::RunState).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/RunState.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Links.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/storage/CredentialStore.h"
#include "engine/storage/DataFolder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

// One service, with an action for each side of an engine's end. Both are std::function, so a case
// can capture the folder or a path it needs.
struct Leftover {
    const char* service;
    std::function<void()> leaveInFirstRun;   // runs while the first engine lives
    std::function<void()> expectFreshInNext;  // runs in the engine made after it
};

TEST(EngineRunState, ANewEngineMeetsNothingTheLastOneLeftInItsServices) {
    testsupport::TempFolder folder;
    // Set while no engine lives, so this is the path the next engine has to come back to after a
    // run has chosen another.
    engine::DataFolder::SetPath(folder.Path());
    // Read before the cases run, so the last-but-one case compares with the root as it was and not
    // with one a run has set.
    const std::filesystem::path builtIn = engine::Resources::Root();
    const std::filesystem::path credentials = folder / std::string(engine::CredentialStore::kFileName);
    const Leftover cases[] = {
        {"a safe area emulated by a test",
         [] { engine::Screen::SetSafeArea({10, 20, 30, 40}); },
         [] {
             // Built from the size the new engine reports, so the check holds for whatever size
             // that is.
             const engine::Rect whole{0, 0, float(engine::Screen::Width()), float(engine::Screen::Height())};
             EXPECT_EQ(engine::Screen::SafeArea(), whole);
         }},
        {"the links asked for",
         [] { engine::Links::Open("https://example.org/news"); },
         [] { EXPECT_TRUE(engine::Links::Requested().empty()); }},
        {"the headless clipboard",
         [] { engine::Clipboard::SetText("a code of the last run"); },
         [] { EXPECT_EQ(engine::Clipboard::GetText(), ""); }},
        {"a template registered by the last run",
         [] { engine::Templates::Register("Test/LastRunOnly", [](engine::Transform*) { return nullptr; }); },
         [] { EXPECT_FALSE(engine::Templates::Contains("Test/LastRunOnly")); }},
        {"a data folder set during the last run",
         [&folder] { engine::DataFolder::SetPath(folder / "of the last run"); },
         [&folder] { EXPECT_EQ(engine::DataFolder::Path(), folder.Path()) << "the folder chosen before the runs"; }},
        {"a resource root set during the last run",
         [&folder] { engine::Resources::SetRoot(folder.Path()); },
         [builtIn] { EXPECT_EQ(engine::Resources::Root(), builtIn); }},
        {"credentials held in memory after their file went",
         [credentials] {
             // A failed ASSERT in a lambda leaves only the lambda: the next engine is still made
             // and checked.
             ASSERT_TRUE(engine::CredentialStore::Default().Set("token", "of the last run"));
             // With the file gone, a token found by the next engine could only have come from
             // memory.
             std::filesystem::remove(credentials);
         },
         [] { EXPECT_EQ(engine::CredentialStore::Default().Get("token"), std::nullopt); }},
    };
    for (const Leftover& leftover : cases) {
        SCOPED_TRACE(leftover.service);
        {
            // The inner block ends this engine before the next is constructed, so the two never
            // live at once and the leftovers have to survive a teardown to be seen.
            engine::Engine first;
            leftover.leaveInFirstRun();
        }
        engine::Engine next;
        leftover.expectFreshInNext();
    }
    // The path set above belongs to this test's folder, so it is not left in place for later tests
    // of the process.
    engine::DataFolder::SetPath({});
}

// Get makes a value without arguments, so the callback is attached afterwards through the
// reference it returns.
struct Recorder {
    std::function<void()> onDestroy;
    ~Recorder() {
        // Calling an empty std::function throws, and an exception leaving a destructor ends the
        // program, so a recorder without a callback has to stay quiet.
        if (onDestroy) onDestroy();
    }
};
// The counter belongs to the object and is not static: 1 means that a constructed object was
// handed out, not how many there have been.
struct Asked {
    int made = 0;
    Asked() { ++made; }
};

TEST(EngineRunState, AValueAskedForWhileAnotherIsDestroyedIsMadeAfreshAndDestroyedInTurn) {
    // Declared outside the block because it is written while the run state is being destroyed.
    bool askedDuringTeardown = false;
    {
        engine::RunState run;
        Recorder& recorder = run.Get<Recorder>();
        // The result is dropped; the call is there to make this value after the recorder, so that
        // it is destroyed before it.
        run.Get<Asked>();
        recorder.onDestroy = [&run, &askedDuringTeardown] { askedDuringTeardown = run.Get<Asked>().made == 1; };
    }  // the value made last goes first; the recorder, destroyed after it, asks for it again
    EXPECT_TRUE(askedDuringTeardown);
}

TEST(EngineRunState, CodeWithNoEngineUsesTheProcesssStateWhichNoEngineSees) {
    // The type is local to this test, so no other code can have stored a value under it.
    struct Mark {
        int value = 0;
    };
    // With an engine still alive, the next line would write into that engine's state instead of
    // the process's.
    ASSERT_FALSE(engine::RunState::HasCurrent());
    engine::RunState::CurrentOrProcess().Get<Mark>().value = 5;
    EXPECT_FALSE(engine::RunState::HasCurrent()) << "the process's state never becomes the current one";
    {
        engine::Engine engine;
        // Compares addresses: while an engine lives, both calls have to give the very same object.
        EXPECT_EQ(&engine::RunState::CurrentOrProcess(), &engine::RunState::Current());
        EXPECT_EQ(engine::RunState::CurrentOrProcess().Get<Mark>().value, 0) << "the engine's value is its own";
    }
    EXPECT_EQ(engine::RunState::CurrentOrProcess().Get<Mark>().value, 5) << "the process's value is back";
    // The process's state outlives the test, so the mark is put back to its initial value.
    engine::RunState::Process().Get<Mark>().value = 0;
}

// Types asked for in different runs in different orders: each run keeps values of its own,
// made fresh, and destroys them in the reverse of the order in which it made them, whatever
// order the runs before it used.
namespace made {
// A destructor takes no arguments, so the values find their log through this pointer. While it is
// null they record nothing.
std::string* destroyed = nullptr;
// Each letter gives a type of its own with the same code, so a run state has to keep a separate
// value for each.
template <char Name>
struct Named {
    int value = 0;
    ~Named() {
        if (destroyed) *destroyed += Name;
    }
};
using A = Named<'a'>;
using B = Named<'b'>;
using C = Named<'c'>;
}  // namespace made

TEST(EngineRunState, EachRunKeepsItsOwnValuesAndDestroysThemInTheOrderItMadeThem) {
    struct Case {
        const char* asks;  // the order of the first asks
        const char* destroyed;
    };
    // In "cac" the third ask finds the c already made and does not move it: the order made is c,
    // a, so the order destroyed is "ac".
    const Case cases[] = {{"abc", "cba"}, {"c", "c"}, {"cac", "ac"}, {"ba", "ab"}, {"bca", "acb"}};
    std::string destroyed;
    made::destroyed = &destroyed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asks);
        destroyed.clear();
        {
            engine::RunState run;
            std::string askedHere;
            for (const char* at = c.asks; *at; ++at) {
                // A reference, so the write below lands in the value the run keeps. Any letter
                // other than a or b asks for C.
                int& value = *at == 'a'   ? run.Get<made::A>().value
                             : *at == 'b' ? run.Get<made::B>().value
                                          : run.Get<made::C>().value;
                // At the last letter of "cac", askedHere is "ca", so the value has to be the 'c'
                // stored by the first ask. A first ask has to find 0, whatever earlier runs
                // stored.
                const bool again = askedHere.find(*at) != std::string::npos;
                EXPECT_EQ(value, again ? int(*at) : 0)
                    << *at << (again ? ": as this run set it" : ": fresh in this run");
                value = *at;
                askedHere += *at;
            }
        }
        EXPECT_EQ(destroyed, c.destroyed);
    }
    // The string is local to this test, so the pointer is cleared before it dangles.
    made::destroyed = nullptr;
}

}  // namespace
