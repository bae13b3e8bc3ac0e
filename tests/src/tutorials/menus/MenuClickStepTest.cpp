// The menu tutorials' click step returns to the walk that awaits it whether its tap came: a tap,
// or the lesson reached another way, ends it tapped with the hand gone and the button back at
// its depth; a button that goes, or never shows, ends it untapped.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/foundation/MenuTabs.h"
#include "src/foundation/ZVConst.h"
#include "src/tutorials/TutorialRoutineHost.h"
#include "src/tutorials/menus/MenuClickStep.h"
#include "tests/src/tutorials/menus/MenuTutorialFixture.h"

namespace menututorials {
namespace {

constexpr float kDarkScreenZ = -30;

enum class StepEnding { Tapped, Passed, ButtonGone, NeverShown };

struct StepCase {
    std::string name;
    StepEnding ending;
    bool darkScreenInPlace;  ///< a hand made before the step, its dark screen shown: the button comes forward
    bool tapped;             ///< what the step returns
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class MenuClickStep : public MenuTutorialTest, public testing::WithParamInterface<StepCase> {
protected:
    /// The walk: awaits the step on the hero tab's button and keeps what it returned.
    engine::Routine Walk(bool findsNothing) {
        auto step = MenuTutorials::ClickStepOn(
            hand,
            [findsNothing]() -> engine::Clickable* { return findsNothing ? nullptr : MenuTutorials::TabButton(Tab::Hero); },
            0, [this] { return passed; });
        result = co_await step;
    }

    engine::Handle<TutorialHandView> hand;
    bool passed = false;
    std::optional<bool> result;
};

TEST_P(MenuClickStep, ReturnsWhetherTheTapCameAndPutsTheButtonBack) {
    const StepCase& c = GetParam();
    engine::Clickable* button = MenuTutorials::TabButton(Tab::Hero);
    ASSERT_NE(button, nullptr);
    engine::GameObject& target = button->gameObject();
    const float depth = target.transform().Position().z;
    if (c.darkScreenInPlace) {
        TutorialHandView* made = TutorialHandView::CreateTutorialHand();
        ASSERT_NE(made, nullptr);
        made->SetLayer(ZVConst::LAYER_HUD);
        made->MoveDarkScreen(kDarkScreenZ);
        hand = engine::Handle<TutorialHandView>(made);
    }
    TutorialRoutineHost* host = TutorialRoutineHost::Create("MenuClickStepWalk");
    host->StartRoutine(Walk(c.ending == StepEnding::NeverShown));
    run->engine.RunFrames(3);

    if (c.ending != StepEnding::NeverShown) {
        ASSERT_EQ(TutorialHandView::ShownTarget(), &target);
        if (c.darkScreenInPlace) {
            EXPECT_EQ(target.transform().Position().z, kDarkScreenZ - 1) << "brought in front of the dark screen";
        }
        EXPECT_FALSE(result.has_value()) << "the step waits for its tap";
    }
    switch (c.ending) {
        case StepEnding::Tapped: ASSERT_TRUE(button->Click()); break;
        case StepEnding::Passed: passed = true; break;
        case StepEnding::ButtonGone: target.SetActive(false); break;
        case StepEnding::NeverShown: break;
    }
    ASSERT_TRUE(StepUntil([this] { return result.has_value(); })) << "the walk never got the step's answer";
    EXPECT_EQ(*result, c.tapped);
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    if (c.tapped) {
        EXPECT_EQ(target.transform().Position().z, depth) << "back at its own depth";
    }
    engine::Destroy(host->gameObject());
}

INSTANTIATE_TEST_SUITE_P(
    Endings, MenuClickStep,
    testing::Values(StepCase{"Tapped", StepEnding::Tapped, false, true},
                    StepCase{"TappedInFrontOfTheDarkScreen", StepEnding::Tapped, true, true},
                    StepCase{"PassedInFrontOfTheDarkScreen", StepEnding::Passed, true, true},
                    StepCase{"Passed", StepEnding::Passed, false, true},
                    StepCase{"ButtonGone", StepEnding::ButtonGone, false, false},
                    StepCase{"NeverShown", StepEnding::NeverShown, false, false}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

}  // namespace
}  // namespace menututorials
