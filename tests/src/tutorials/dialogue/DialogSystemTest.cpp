// The guide's dialogue box in the running game's menus: how each pause option waits, taps while
// a line types out, the guard after a line, the layouts, the lines' texts in every language the
// game ships, and the name entry's checks.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/core/Value.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/presentation/views/DialogSpeechBubble.h"
#include "src/devtools/UiProbe.h"
#include "engine/routine/RoutineScheduler.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVText.h"
#include "src/tutorials/dialogue/DialogSystemScript.h"
#include "src/tutorials/dialogue/TutorialNameInputScript.h"
#include "src/ui/AlertPanelScript.h"
#include "src/ui/PanelModel.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using Tutorials::DialogSystemScript;
using Tutorials::TutorialDialogPauseOption;
using Tutorials::TutorialDialogueScript;
using Tutorials::TutorialNameInputScript;
using testsupport::GameRun;

// Upper bound in frames for each wait on a condition, so a condition that never comes true ends as
// a false result and not as a hang.
constexpr int kFrameCap = 2000;

// Boots a fresh game run for each test, on its own temporary data folder, steps it to the menu and
// puts one dialogue box there. The tests then drive that box frame by frame.
class GuideDialogue : public testing::Test {
protected:
    void SetUp() override {
        // The data folder has to point at the temporary one before the run is built, so that
        // nothing the run does at start uses another folder.
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();
        // The menu gets at most four frames to appear. If it doesn't, the fatal assertion below
        // ends SetUp and the test body is skipped with box still null.
        for (int frame = 0; frame < 4 && GameController::gameState() != GameState::Menu; ++frame) run->engine.Step();
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
        box = DialogSystemScript::CreateDialogueSystem();
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override {
        // The run goes first, while the data folder path still holds. From here on box must not be
        // used.
        run.reset();
        engine::DataFolder::SetPath({});
    }
    template <typename Condition>
    bool StepUntil(Condition condition) {
        return run->StepUntil(condition, kFrameCap);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) run->engine.Step();
    }
    // Asks for the state in the hierarchy, so an area whose parent is switched off counts as
    // hidden too.
    bool ClickAreaShown() const { return box->clickArea && box->clickArea->gameObject().ActiveInHierarchy(); }
    // Gives the line's text id, not the localized text. With no current line it gives "none", so a
    // comparison fails readably and no null is followed. The result is a view, to be compared at
    // once and not kept across frames.
    std::string_view Current() const { return box->CurrentLine() ? box->CurrentLine()->Text : "none"; }
    // The text the bubble holds at this moment, or an empty string while there is no bubble or no
    // rolling text.
    std::string Shown() const {
        const DialogSpeechBubble* bubble = box->speechBubble.Get();
        return bubble && bubble->rollingText ? bubble->rollingText->text() : std::string();
    }
    void Show(std::vector<TutorialDialogueScript> lines) {
        box->SetDialogueScript(lines);
        box->PlayDefaultEnterAnimationsAndStartRollingText();
    }

    // Declared before run, and members are destroyed in reverse order, so the folder outlives the
    // run even without TearDown.
    testsupport::TempFolder folder;
    std::optional<GameRun> run;
    DialogSystemScript* box = nullptr;
};

TEST_F(GuideDialogue, EachPauseOptionWaitsForWhatItNames) {
    struct Case {
        TutorialDialogPauseOption pause;
        bool tapReleases;        // a tap after the guard moves on
        bool clickAreaAfterTap;  // the click area once tapped
    };
    const Case cases[] = {
        {TutorialDialogPauseOption::PauseForClick, true, true},
        {TutorialDialogPauseOption::PauseForUserInput, false, false},
        {TutorialDialogPauseOption::PauseForClickAndUserInput, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ZVTool::GetEnumString(c.pause));
        // One box serves all three cases, and the case before left IsFinished true. Without the
        // reset, the wait at the end of the loop could pass on that old value.
        box->IsFinished = false;
        Show({{.Text = "TUTORIAL_INTRO_1", .TutorialDialogPauseOption = c.pause}, {.Text = "TUTORIAL_INTRO_2"}});
        // Which of the two flags goes up depends on the pause option, so the wait accepts either.
        // The next check then tells them apart: WaitForResume stays false for PauseForClick alone.
        ASSERT_TRUE(StepUntil([&] { return box->WaitForUserInput || box->WaitForResume; }));
        EXPECT_EQ(box->WaitForResume, c.pause != TutorialDialogPauseOption::PauseForClick);
        // A tap inside the guard would not move on at once, and the check three frames later would
        // still see the first line.
        Frames(60);  // past the guard
        box->clickArea->Click();
        Frames(3);
        EXPECT_EQ(ClickAreaShown(), c.clickAreaAfterTap);
        EXPECT_EQ(Current(), c.tapReleases ? "TUTORIAL_INTRO_2" : "TUTORIAL_INTRO_1");
        if (!c.tapReleases) {
            // Resume stands in for the player's move. The click area must be back in the same
            // call, before another frame runs, while the change of line gets three frames.
            box->Resume();
            EXPECT_TRUE(ClickAreaShown());
            Frames(3);
            EXPECT_EQ(Current(), "TUTORIAL_INTRO_2");
        }
        // The second line, a plain tap line, ends the queue.
        ASSERT_TRUE(StepUntil([&] { return !box->IsRolling(); }));
        Frames(60);
        box->clickArea->Click();
        ASSERT_TRUE(StepUntil([&] { return box->IsFinished; }));
        EXPECT_EQ(box->CurrentLine(), nullptr);
    }
}

// A finger on the bubble stays with the guide, also while the click area is hidden for the
// player's own move: it reveals a typing line and reads a finished one on, and never reaches
// what lies behind the bubble.
TEST_F(GuideDialogue, ATapOnTheBubbleIsTheGuidesEvenWhileTheClickAreaIsHidden) {
    Show({{.Text = "TUTORIAL_INTRO_1", .TutorialDialogPauseOption = TutorialDialogPauseOption::PauseForUserInput},
          {.Text = "TUTORIAL_INTRO_2"}});
    ASSERT_TRUE(StepUntil([&] { return box->WaitForResume; }));
    ASSERT_FALSE(ClickAreaShown());
    ASSERT_NE(box->bubbleTap, nullptr);
    engine::GameObject& bubble = box->bubbleTap->gameObject();
    // Unlike Click() on the component, this plays a finger at the bubble's centre as a routine
    // over several frames, so the run is stepped until it ends.
    const auto tap = [&] {
        engine::RoutineScheduler& scheduler = engine::RoutineScheduler::Current();
        const engine::RoutineHandle finger = scheduler.Start(UiProbe::TapCentre(bubble.handle()));
        StepUntil([&] { return !scheduler.IsRunning(finger); });
    };
    EXPECT_EQ(UiProbe::ClickableAtCentre(bubble), box->bubbleTap.Get()) << "a tap on the bubble reaches another object";
    tap();
    EXPECT_EQ(Current(), "TUTORIAL_INTRO_1") << "the line waits for the player's move, not a tap";
    box->Resume();
    // Resume shows the click area again, so it is hidden by hand. Otherwise the tap could count
    // through the area and prove nothing about the bubble.
    box->clickArea->gameObject().SetActive(false);  // the next line types out with the area away
    ASSERT_TRUE(StepUntil([&] { return Current() == "TUTORIAL_INTRO_2" && box->IsRolling(); }));
    tap();
    EXPECT_FALSE(box->IsRolling()) << "a tap on the bubble did not reveal the line";
    Frames(60);  // past the guard
    box->clickArea->gameObject().SetActive(false);
    tap();
    EXPECT_TRUE(StepUntil([&] { return box->IsFinished; })) << "a tap on the bubble did not read the line on";
}

TEST_F(GuideDialogue, ATapWhileALineTypesOnlyRevealsItAndAnEarlyTapStillWaitsOutTheGuard) {
    Show({{.Text = "TUTORIAL_INTRO_2"}, {.Text = "TUTORIAL_INTRO_3"}});
    Frames(2);
    ASSERT_TRUE(box->IsRolling());
    box->clickArea->Click();
    // No frame runs between the click and these checks: the reveal happens inside the click
    // itself, and the line stays the current one.
    EXPECT_FALSE(box->IsRolling());
    EXPECT_EQ(Current(), "TUTORIAL_INTRO_2");
    EXPECT_EQ(Shown(), LocalizationModel::GetLocalizedString("TUTORIAL_INTRO_2"));

    // Tapped again at once, inside the guard: the line stays for the guard's whole time.
    Frames(1);
    // Measured one frame after the reveal, so the wait seen here is a little shorter than the
    // guard itself. No further tap follows the one below, so the line can only move on if that
    // early tap was kept.
    const double rolled = engine::Time::Current().UnscaledTime();
    box->clickArea->Click();
    ASSERT_TRUE(StepUntil([&] { return Current() == "TUTORIAL_INTRO_3"; }));
    EXPECT_GE(engine::Time::Current().UnscaledTime() - rolled, 0.45);
    EXPECT_LE(engine::Time::Current().UnscaledTime() - rolled, 0.7);
}

TEST_F(GuideDialogue, TheLinesShowTheirTextsInEveryShippedLanguageAndHighlightTheirMarkers) {
    for (Language language : LocalizationModel::AvailableLanguages()) {
        SCOPED_TRACE(ZVTool::GetEnumString(language));
        const std::string name = "LocalizationInfo_" + ZVTool::GetEnumString(language) + ".json";
        // Each table is read straight from its file, so the check covers every language without
        // switching the running game to it.
        auto table = engine::Value::FromJson(InfoDocs::LoadAsText(name));
        ASSERT_TRUE(table && table.Value().IsDictionary());
        for (const char* id : {"TUTORIAL_INTRO_1", "TUTORIAL_INTRO_2", "TUTORIAL_INTRO_3", "TUTORIAL_NAME_PANEL_TITLE",
                               "TUTORIAL_ASSIGNABLE_SKILL_1", "TUTORIAL_ASSIGNABLE_TRAIT_4", "ENTER"}) {
            const engine::Value* text = table.Value().AsDictionary().Find(id);
            ASSERT_TRUE(text && text->IsString()) << id;
            EXPECT_FALSE(text->AsString().empty()) << id;
        }
    }
    Show({{.Text = "TUTORIAL_INTRO_3"}});
    Frames(2);
    // Reveals the whole line first, since a half-typed text could lack the marker's place. The
    // colour tag must then be there and the raw {0} gone.
    box->FinishRollEarly();
    EXPECT_NE(Shown().find("<color="), std::string::npos);
    EXPECT_EQ(Shown().find("{0}"), std::string::npos);
}

TEST_F(GuideDialogue, TheCentreLayoutsAreOneAndTheBottomAndTopOnesPlaceTheBubbleLowerAndHigher) {
    auto bubbleY = [&] { return box->speechBubble->transform().LocalPosition().y; };
    box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaCenterLeft);
    const float left = bubbleY();
    box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaCenterRight);
    // Exact equality of floats is fine here, because both requests end at the same composition, as
    // the address check below shows.
    EXPECT_EQ(bubbleY(), left);
    EXPECT_EQ(&box->ChosenComposition(), &box->grandpaCenterLeft);
    box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaBottomRight);
    EXPECT_EQ(&box->ChosenComposition(), &box->grandpaBottomLeft);
    EXPECT_LT(bubbleY(), left);
    box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaTopLeft);
    EXPECT_GT(bubbleY(), left);
    // The bubble stays inside the safe area whatever the layout asks.
    const engine::Rect safe = box->HUDBounds();
    // The changed value takes effect only when the layout is loaded again. The check then adds
    // half the bubble's height to its position to get the top edge, with 0.001 for rounding.
    box->grandpaTopLeft.sBPosY = 3;
    box->LoadDialogComposition(Tutorials::TutorialDialogComposition::GrandpaTopLeft);
    EXPECT_LE(bubbleY() + box->speechBubble->GetSize().height / 2, safe.y + safe.height + 0.001f);
}

TEST_F(GuideDialogue, APortraitPastTheLastIsRefusedAndTheGuideKeepsItsSprite) {
    ASSERT_EQ(box->dialogSystemCharacterPortraits.size(), 1u);
    DialogSystemCharacter* guide = box->dialogSystemCharacterPortraits[0].Get();
    ASSERT_NE(guide, nullptr);
    const engine::SpriteRenderer* sprite = guide->characterSprite.Get();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SpriteName(), "dialogueGuide");
    // With one portrait, index 1 is the first past the end. The same name at index 0 works below
    // and gains the "dialogue" prefix, so it is the index that was refused.
    box->SetCharacterSprite(1, "Hero01");
    EXPECT_EQ(sprite->SpriteName(), "dialogueGuide");
    box->SetCharacterSprite(0, "Hero01");
    EXPECT_EQ(sprite->SpriteName(), "dialogueHero01");
}

TEST_F(GuideDialogue, TheNameEntryTakesOnlyAPlainNameOfTwoToTwentyUnits) {
    struct Case {
        const char* typed;
        bool accepted;
        // Spaces are trimmed before the check and stay trimmed after a refusal: five spaces would
        // be long enough but leave an empty field, and "  Al  " becomes "Al" with two units.
        const char* left;  // what the field holds afterwards
    };
    const Case cases[] = {
        {"A", false, "A"},
        {"Abcdefghijklmnopqrstu", false, "Abcdefghijklmnopqrstu"},  // 21
        {"Abcdefghijklmnopqrst", true, "Abcdefghijklmnopqrst"},     // 20
        {"     ", false, ""},
        {"  Al  ", true, "Al"},
        {"<b>Al</b>", false, "<b>Al</b>"},         // never markup
        {"\xE5\x8B\x87\xE8\x80\x85", true, "\xE5\x8B\x87\xE8\x80\x85"},  // two CJK letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TutorialNameInputScript* entry = TutorialNameInputScript::CreateTutorialNameInput(*box);
        ASSERT_NE(entry, nullptr);
        // SetText puts the markup in whole, past the filter that typing goes through, so Submit
        // has to refuse it by itself.
        entry->nameInputField->SetText(c.typed);
        entry->Submit();
        EXPECT_EQ(entry->IsFinished, c.accepted);
        EXPECT_EQ(entry->EnteredName(), c.left);
        // A refused name opens the error alert over the dialogue; the entry stays open.
        AlertPanelScript* alert = nullptr;
        for (PanelScript* panel : PanelModel::instance()->GetAllPanels(true))
            if (auto* found = dynamic_cast<AlertPanelScript*>(panel)) alert = found;
        EXPECT_EQ(alert != nullptr, !c.accepted);
        if (alert) {
            EXPECT_LT(alert->transform().Position().z, box->transform().Position().z);
            // Closed before the next case, whose search through the panels would otherwise find
            // this alert and take an accepted name for a refused one.
            alert->DestroyPanel();
        }
        engine::Destroy(entry->gameObject());
        Frames(2);
    }
    // A typed name runs through the field's filter: tags' brackets never get in.
    TutorialNameInputScript* entry = TutorialNameInputScript::CreateTutorialNameInput(*box);
    entry->nameInputField->Type("<i>Bo");
    EXPECT_EQ(entry->EnteredName(), "iBo");
    // An empty field submits the placeholder.
    entry->nameInputField->SetText("");
    entry->SetPlaceHolderText("Rowan");
    entry->Submit();
    EXPECT_TRUE(entry->IsFinished);
    EXPECT_EQ(entry->EnteredName(), "Rowan");
}

TEST(GuideName, TheLengthIsCountedInUtf16Units) {
    // Ten letters past the basic plane would be twenty units; these are symbols, refused anyway.
    EXPECT_FALSE(TutorialNameInputScript::IsValidName("\xF0\x9F\x98\x80\xF0\x9F\x98\x80"));
    EXPECT_TRUE(TutorialNameInputScript::IsValidName("Zoe 2"));
    // Three units long, but the last is a control character.
    EXPECT_FALSE(TutorialNameInputScript::IsValidName("Zo\x01"));
}

}  // namespace
