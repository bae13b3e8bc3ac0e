// The story dialogs: their group ids, which group a battle's first hero gets, the box that
// plays them and the battle waiting for it, and what is remembered as seen.

#include <gtest/gtest.h>

#include "engine/ui/Clickable.h"
#include "src/battle/presentation/views/DialogSpeechBubble.h"
#include "src/features/events/dialogs/DialogSystem.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/OptionsController.h"
#include "tests/src/features/events/EventsFixture.h"

namespace {

using Dialog::DialogGroupStatus;
using Dialog::DialogModel;
using Dialog::ResultEnum;

// Hero01 carries the "Knight" tag, Hero02 does not.
constexpr const char* kDocument = R"([
  {"StageID": "S1", "LocalizationKey": "DIALOG_A0S0_START_1", "Characters": ["Hero01"]},
  {"StageID": "S1", "LocalizationKey": "DIALOG_A0S0_START_2", "ActiveCharacter": 1, "Characters": ["Hero01", "Skeleton"],
   "PointAtPosition": {"X": 2.5}},
  {"StageID": "S1", "DialogLocation": "StageEnd", "StageResult": "Fail", "HeroID": "H1", "LocalizationKey": "K",
   "Characters": ["Hero01"], "PointAtSkillID": "SkillA"},
  {"StageID": "S2", "HeroID": "Hero02", "LocalizationKey": "K", "Characters": ["Hero02"]},
  {"StageID": "S2", "HeroID": "Hero02", "WrongHero": true, "LocalizationKey": "K", "Characters": ["Hero02"]},
  {"StageID": "S3", "HeroTag": "Knight", "LocalizationKey": "K", "Characters": ["Hero01"]},
  {"StageID": "S3", "HeroTag": "Knight", "WrongTag": true, "LocalizationKey": "K", "Characters": ["Hero02"]},
  {"StageID": "S4", "LocalizationKey": "K", "PointAtPosition": {"X": 1, "Y": 2}},
  {"StageID": "S5", "DialogLocation": 1, "StageResult": 1, "LocalizationKey": "K", "Characters": ["Hero01"]}
])";

// Parses a small document into dialog groups, asks the controller which group fits a stage, a
// place in the battle, a result and a hero, and plays the chosen one through its box. The model
// keeps the groups and whether each was seen, while the controller picks and runs them; starting a
// dialog through the controller therefore shows in the model at once. Each test begins with the
// groups freshly parsed, and SetUp of the base has to come before that.
class DialogTest : public eventstest::EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        Dialogs().ParseDialogGroupsInfoDocs(kDocument);
    }
    void TearDown() override {
        // The kill switches are static and would outlast the test: left on, they would stop the
        // dialogs of the next one. The repeat option is put back for the same reason.
        ServerVarsModel::RestoreDefaults();
        OptionsController::instance()->DialogRepeat = false;
    }
    // The defaults suit a start dialog. Its group id has no result part, so the result passed
    // matters only for StageEnd.
    const Dialog::DialogGroup* Choose(const char* stage, const char* hero, bool completed,
                                      DialogLocation location = DialogLocation::StageStart, ResultEnum result = ResultEnum::Pass) {
        return DialogController().GetDialogGroup(stage, location, result, hero, completed);
    }
    // No group becomes the word "none", so a missing choice compares as plain text and reads well
    // in a failure.
    static std::string Id(const Dialog::DialogGroup* group) { return group ? group->DialogGroupID : "none"; }
};

// An id is the stage, the location, the binding and, for StageEnd only, the result: "S1" +
// "StageEnd" + "H1" + "Fail". The wrongHero flag replaces the hero's own id, so H1 with it gives
// "S1StageStartWrongHero", and wrongTag wins when useHeroTag is set too.
TEST_F(DialogTest, GroupIdsJoinStageLocationBindingAndResult) {
    struct Case {
        const char* stage;
        DialogLocation location;
        ResultEnum result;
        const char* hero;
        bool wrongHero, wrongTag, tag;
        const char* id;
    };
    const Case cases[] = {
        {"S1", DialogLocation::StageEnd, ResultEnum::Fail, "H1", false, false, false, "S1StageEndH1Fail"},
        {"S1", DialogLocation::StageStart, ResultEnum::Pass, "H1", false, false, false, "S1StageStartH1"},
        {"S1", DialogLocation::StageStart, ResultEnum::Pass, "H1", true, false, false, "S1StageStartWrongHero"},
        {"S1", DialogLocation::StageEnd, ResultEnum::Pass, "", false, false, true, "S1StageEndHeroTagPass"},
        {"S1", DialogLocation::StageEnd, ResultEnum::Pass, "", false, true, true, "S1StageEndWrongTagPass"},
        {"S1", DialogLocation::StageStart, ResultEnum::Fail, "", false, false, false, "S1StageStart"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DialogModel::GetDialogGroupID(c.stage, c.location, c.result, c.hero,
                                                {.wrongHero = c.wrongHero, .wrongTag = c.wrongTag, .useHeroTag = c.tag}), c.id);
}

TEST_F(DialogTest, TheDocumentsLinesFormGroupsInOrder) {
    const Dialog::DialogGroup* start = Dialogs().GetDialogGroup("S1StageStart");
    ASSERT_NE(start, nullptr);
    // Two lines of the document share stage, location and binding, so they become one group of two
    // scripts in the order written.
    ASSERT_EQ(start->DialogScripts().size(), 2u);
    // The index counts from zero into the line's Characters: 1 is the Skeleton, the second
    // portrait.
    EXPECT_EQ(start->DialogScripts()[1].ActiveCharacterIndex, 1);
    EXPECT_EQ(start->DialogScripts()[1].DialogCharacterSprites.size(), 2u);
    EXPECT_FALSE(start->HasPointAtPosition());  // an X without a Y sets nothing
    const Dialog::DialogGroup* end = Dialogs().GetDialogGroup("S1StageEndH1Fail");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->ActiveSkillID, "SkillA");
    // A line without portraits is left out, logged; enumerators read as numbers too.
    EXPECT_EQ(Dialogs().GetDialogGroup("S4StageStart"), nullptr);
    EXPECT_TRUE(log.Contains("has no \"Characters\" list"));
    // The S5 line gives both enumerators as 1, which read as StageEnd and Pass and so form this
    // id.
    EXPECT_NE(Dialogs().GetDialogGroup("S5StageEndPass"), nullptr);
}

TEST_F(DialogTest, TheFirstHeroPicksItsGroupAndTheWrongOnesOnlyBeforeTheStageIsDone) {
    EXPECT_EQ(Id(Choose("S2", "Hero02", false)), "S2StageStartHero02");
    // S2 has a group for Hero02 and one for the wrong hero. Hero01 matches no group by name and
    // falls to the second, but only while the stage is not completed; the line below gets nothing.
    EXPECT_EQ(Id(Choose("S2", "Hero01", false)), "S2StageStartWrongHero");
    EXPECT_EQ(Id(Choose("S2", "Hero01", true)), "none");
    EXPECT_EQ(Id(Choose("S3", "Hero01", false)), "S3StageStartHeroTag");
    // Hero02 lacks the "Knight" tag, so the tag group does not fit and the wrong-tag one steps in.
    EXPECT_EQ(Id(Choose("S3", "Hero02", false)), "S3StageStartWrongTag");
    EXPECT_EQ(Id(Choose("S3", "Hero02", true)), "none");
    // A group without a binding fits whichever hero leads, and a completed stage does not hold it
    // back.
    EXPECT_EQ(Id(Choose("S1", "Hero02", true)), "S1StageStart");
    // An end dialog for a pass does not play after a fail, and the reverse.
    EXPECT_EQ(Id(Choose("S5", "Hero01", false, DialogLocation::StageEnd, ResultEnum::Fail)), "none");
    EXPECT_EQ(Id(Choose("S5", "Hero01", false, DialogLocation::StageEnd, ResultEnum::Pass)), "S5StageEndPass");
}

TEST_F(DialogTest, ADialogPlaysLineByLineWhileTheBattleWaitsAndOnlyOnce) {
    DialogController().CheckToStartCoreGameDialog("S1", DialogLocation::StageStart, ResultEnum::Pass, "Hero01", false);
    EXPECT_TRUE(DialogController().DialogIsRunning());
    // Seen as soon as it starts.
    EXPECT_EQ(Dialogs().GetDialogGroup("S1StageStart")->DialogGroupStatus, DialogGroupStatus::Completed);
    // The box takes some frames to appear and show its first line, so it is looked up only after
    // them.
    Frames(40);
    Dialog::DialogSystem* box = DialogController().CurrentDialogSystem();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->CurrentDialogScript(), nullptr);
    EXPECT_EQ(box->CurrentDialogScript()->LocalizationKey, "DIALOG_A0S0_START_1");
    // The first line has one portrait: the second hides.
    EXPECT_FALSE(box->dialogSystemCharacterPortraits[1]->gameObject().ActiveSelf());

    // A tap while the text types completes it; the next tap, after the pause, moves on.
    box->clickArea->Click();
    Frames(5);
    EXPECT_FALSE(box->IsRolling());
    // Five frames after the first click are about 0.08 s at 60 frames a second. The click is kept,
    // not dropped, and the 30 frames after it, half a second, carry it past the guard.
    box->clickArea->Click();  // within the 0.25 s guard: taken when it is over
    Frames(30);
    ASSERT_NE(box->CurrentDialogScript(), nullptr);
    EXPECT_EQ(box->CurrentDialogScript()->LocalizationKey, "DIALOG_A0S0_START_2");
    Frames(40);
    EXPECT_TRUE(box->dialogSystemCharacterPortraits[1]->gameObject().ActiveSelf());
    // The speaker stands in front, the other smaller behind.
    EXPECT_LT(box->dialogSystemCharacterPortraits[1]->transform().LocalPosition().z,
              box->dialogSystemCharacterPortraits[0]->transform().LocalPosition().z);
    EXPECT_NEAR(box->dialogSystemCharacterPortraits[0]->transform().LocalScale().x, 0.85f, 1e-3f);

    // Skipping ends the whole dialog, not just the line. The frames after it let the box close,
    // after which the controller holds no system any more.
    box->skipButton->Click();
    Frames(60);
    EXPECT_FALSE(DialogController().DialogIsRunning());
    EXPECT_EQ(DialogController().CurrentDialogSystem(), nullptr);

    // With the repeat option off the seen dialog does not play again; with it on, it does.
    DialogController().CheckToStartCoreGameDialog("S1", DialogLocation::StageStart, ResultEnum::Pass, "Hero01", false);
    EXPECT_FALSE(DialogController().DialogIsRunning());
    OptionsController::instance()->DialogRepeat = true;
    DialogController().CheckToStartCoreGameDialog("S1", DialogLocation::StageStart, ResultEnum::Pass, "Hero01", false);
    EXPECT_TRUE(DialogController().DialogIsRunning());
    // Ends the dialog directly, without clicking through its lines; only the running flag matters
    // here.
    DialogController().OnDialogFinished();
    Frames(60);
    EXPECT_FALSE(DialogController().DialogIsRunning());
}

TEST_F(DialogTest, TheKillSwitchStopsEveryDialog) {
    ServerVarsModel::KillSwitches = ServerVarsModel::KillSwitchStatuses(false, true);
    DialogController().CheckToStartCoreGameDialog("S1", DialogLocation::StageStart, ResultEnum::Pass, "Hero01", false);
    EXPECT_FALSE(DialogController().DialogIsRunning());
    // A dialog that was stopped must not count as seen, or it would be lost for good once the
    // switch is off again.
    EXPECT_EQ(Dialogs().GetDialogGroup("S1StageStart")->DialogGroupStatus, DialogGroupStatus::Incomplete);
}

TEST_F(DialogTest, SeenDialogsAreSavedAndAStaleEntryIsIgnored) {
    // Starting the group on the model alone marks it as seen, with no box and no battle involved.
    Dialogs().StartDialog(Dialogs().GetDialogGroup("S2StageStartHero02"));
    SaveDict<ISavableGame> saved;
    Dialogs().Save(saved);
    engine::Dictionary statuses = saved.GetValueOrEmpty<engine::Dictionary>(DialogModel::DIALOG_GROUP_SAVE_DICT_KEY);
    // An id that no group of the document has, as a save would hold after its dialog was removed.
    statuses.Set("GoneStageStart", 1);
    saved.Set(DialogModel::DIALOG_GROUP_SAVE_DICT_KEY, statuses);
    Dialogs().ParseDialogGroupsInfoDocs(kDocument);  // all unseen again
    Dialogs().Load(saved);
    EXPECT_EQ(Dialogs().GetDialogGroup("S2StageStartHero02")->DialogGroupStatus, DialogGroupStatus::Completed);
    EXPECT_EQ(Dialogs().GetDialogGroup("S1StageStart")->DialogGroupStatus, DialogGroupStatus::Incomplete);
    // Loading only sets the status of groups that exist; the stale entry must not create one.
    EXPECT_EQ(Dialogs().GetDialogGroup("GoneStageStart"), nullptr);
    // A null group is logged and otherwise ignored, so a caller whose choice found nothing does no
    // harm.
    Dialogs().StartDialog(nullptr);
    EXPECT_TRUE(log.Contains("Dialog group was null"));
}

}  // namespace
