// The pointing hand and its dark screens in the running game's menus: depths while pointing and
// after, the target a player is asked to tap, the layers and the screens' lifetime.

#include <gtest/gtest.h>

#include <optional>

#include "engine/resources/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/DataFolder.h"
#include "src/app/GameController.h"
#include "src/battle/presentation/TutorialHandView.h"
#include "src/battle/presentation/TutorialTargetScript.h"
#include "src/foundation/ZVConst.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::GameRun;

// Starts a whole game in a temporary data folder, steps it to the menu, then drives the hand and
// the aim marker directly and reads back positions, layers and active flags. The tests pick depths
// that differ from each other, so a position shows which rule produced it. Depth is z, and a
// smaller z is nearer the viewer. The game is stepped by hand, so fades and destruction take
// effect only through the Frames calls.
class TutorialHand : public testing::Test {
protected:
    // The data folder is set before the game is built, so the run starts on the empty temporary
    // folder. The menu may take up to four steps to appear; the loop stops at the first one that
    // reaches it, and the assertion ends the test if none does.
    void SetUp() override {
        engine::DataFolder::SetPath(folder.Path());
        run.emplace();
        for (int frame = 0; frame < 4 && GameController::gameState() != GameState::Menu; ++frame) run->engine.Step();
        ASSERT_EQ(GameController::gameState(), GameState::Menu);
    }
    // The game goes first, while its data folder is still set; only then is the path cleared for
    // the next test.
    void TearDown() override {
        run.reset();
        engine::DataFolder::SetPath({});
    }
    engine::GameObject& Button(const char* name, engine::Vec3 at) {
        engine::GameObject* button = engine::GameObject::Create(name);
        button->transform().SetPosition(at);
        return *button;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) run->engine.Step();
    }

    testsupport::TempFolder folder;
    std::optional<GameRun> run;
};

TEST_F(TutorialHand, PointingBringsTheTargetForwardAndTheHandInFrontAndTheTargetGoesBackAfterwards) {
    TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->transform().Position(), ZVConst::POS_OFF_SCREEN);
    // Sets the depth that ClickHere works from: the target comes to -40 - 1 = -41, and the hand
    // stands 2 in front of it at -43.
    hand->MoveDarkScreen(-40);
    engine::GameObject& button = Button("PlayButton", {1.5f, -2, -10});

    hand->ClickHere(button, true);
    EXPECT_EQ(button.transform().Position(), (engine::Vec3{1.5f, -2, -41}));
    EXPECT_EQ(hand->transform().Position(), (engine::Vec3{1.5f, -2, -43}));
    // Holds where the target stood before it was brought forward, not where it is now.
    EXPECT_EQ(hand->MostRecentTransformPosition(), (engine::Vec3{1.5f, -2, -10}));
    EXPECT_EQ(TutorialHandView::ShownTarget(), &button);

    // The click handler's part: the hand goes, the target returns to where it stood.
    hand->Deactivate();
    EXPECT_EQ(TutorialHandView::ShownTarget(), nullptr);
    Frames(20);  // the fade ends: the hand is parked under the HUD root
    EXPECT_EQ(hand->transform().Position(), ZVConst::POS_OFF_SCREEN);
    // The test moves the button itself, from the remembered position, which must therefore survive
    // the hand's parking.
    button.transform().SetPosition(hand->MostRecentTransformPosition());
    EXPECT_EQ(button.transform().Position(), (engine::Vec3{1.5f, -2, -10}));
}

TEST_F(TutorialHand, OnlyTheLastTargetBroughtForwardCanBePutBackAndOneLeftInPlaceKeepsIt) {
    TutorialHandView* hand = TutorialHandView::CreateTutorialHand();
    ASSERT_NE(hand, nullptr);
    hand->MoveDarkScreen(-30);
    engine::GameObject& first = Button("First", {0, 1, -5});
    engine::GameObject& second = Button("Second", {0, 3, -7});
    hand->ClickHere(first, true);
    // There is one remembered position, so this call replaces First's {0, 1, -5} with Second's {0,
    // 3, -7}.
    hand->ClickHere(second, true);
    EXPECT_EQ(hand->MostRecentTransformPosition(), (engine::Vec3{0, 3, -7}));
    engine::GameObject& third = Button("Third", {2, 2, -8});
    // With false the target keeps its depth and the memory is not touched; the hand still stands 2
    // in front, at -8 - 2 = -10.
    hand->ClickHere(third, false);
    EXPECT_EQ(third.transform().Position(), (engine::Vec3{2, 2, -8}));
    EXPECT_EQ(hand->transform().Position(), (engine::Vec3{2, 2, -10}));
    EXPECT_EQ(hand->MostRecentTransformPosition(), (engine::Vec3{0, 3, -7}));
}

TEST_F(TutorialHand, DarkScreensTakeTheirLayersAndDepthAndGoWithTheHand) {
    TutorialHandView* hand = TutorialHandView::CreateCoreGameHand();
    ASSERT_NE(hand, nullptr);
    engine::GameObject* menu = hand->MenuDarkScreen();
    engine::GameObject* battle = hand->CoreGameDarkScreen();
    engine::GameObject* band = hand->SkillButtonDarkScreen();
    ASSERT_TRUE(menu && battle && band);
    for (engine::GameObject* screen : {menu, battle, band}) EXPECT_EQ(screen->transform().Position(), ZVConst::POS_OFF_SCREEN);
    // Read before SetLayer, so the later comparison shows that the band keeps its own layer.
    const int bandLayer = band->Layer();
    hand->SetLayer(ZVConst::LAYER_HUD);
    EXPECT_EQ(hand->gameObject().Layer(), ZVConst::LAYER_HUD);
    EXPECT_EQ(menu->Layer(), ZVConst::LAYER_HUD);
    EXPECT_EQ(battle->Layer(), ZVConst::LAYER_ENEMY);
    EXPECT_EQ(band->Layer(), bandLayer);

    hand->MoveDarkScreen(-25);
    EXPECT_FLOAT_EQ(menu->transform().Position().z, -25);
    EXPECT_FLOAT_EQ(battle->transform().Position().z, -25);
    hand->RemoveDarkScreen();
    EXPECT_EQ(menu->transform().Position(), ZVConst::POS_OFF_SCREEN);

    // Handles are taken while the screens still exist, because the raw pointers must not be used
    // after the hand is destroyed.
    const engine::Handle<engine::GameObject> screens[] = {menu->handle(), battle->handle(), band->handle()};
    engine::Destroy(&hand->gameObject());
    Frames(1);
    for (const auto& screen : screens) EXPECT_FALSE(screen) << "a dark screen outlived its hand";
}

TEST_F(TutorialHand, TheAimMarkerTurnsGreenWhenSnappedAndRedWhenLeft) {
    engine::GameObject* marker = engine::Templates::Instantiate(TutorialTargetScript::TemplatePath);
    ASSERT_NE(marker, nullptr);
    auto* look = marker->GetComponent<TutorialTargetScript>();
    ASSERT_NE(look, nullptr);
    // A part counts as shown only if its handle is set and the object is active, so an empty
    // handle reads as not shown.
    auto shown = [](const engine::Handle<engine::GameObject>& part) { return part && part->ActiveSelf(); };
    EXPECT_TRUE(shown(look->smokeContainer));
    EXPECT_TRUE(shown(look->redContainer));
    EXPECT_FALSE(shown(look->greenContainer));
    look->AimerSnapped();
    EXPECT_FALSE(shown(look->smokeContainer));
    EXPECT_FALSE(shown(look->redContainer));
    EXPECT_TRUE(shown(look->greenContainer));
    look->AimerNotSnapped();
    // The smoke belongs to the starting look only: leaving the snap brings red back but not the
    // smoke.
    EXPECT_FALSE(shown(look->smokeContainer));
    EXPECT_TRUE(shown(look->redContainer));
    EXPECT_FALSE(shown(look->greenContainer));
}

}  // namespace
