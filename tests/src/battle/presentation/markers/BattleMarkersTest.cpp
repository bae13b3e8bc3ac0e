// The battle markers: the crit bolt's jagged flash, the block shield's looks, the placeholder
// that reserves board cells, and the tombstone's sprite.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/World.h"
#include "src/battle/presentation/BattleViewTemplates.h"
#include "src/battle/presentation/CritBoltScript.h"
#include "src/battle/presentation/CritShieldScript.h"
#include "src/battle/presentation/DeathTombstoneScript.h"
#include "src/battle/presentation/DummyGridObjectScript.h"
#include "src/battle/presentation/SkillButtonMarks.h"
#include "tests/src/battle/board/BoardFixture.h"
#include "tests/support/ColourChecks.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Builds the battle's small visual objects one at a time, advances the engine by a set number of
// frames and reads back their scale, colour, line points, sprite or occupied cells. Animated parts
// are checked at the start, partway and after the end, so the waits in the tests are tied to the
// lengths of the animations. Several tests switch an object off and on again, since being enabled
// is what starts a bolt's flash or an icon's reveal. The fixture registers the view templates up
// front for the tests that create objects from them.
void ExpectColour(Color actual, Color expected, const char* what) {
    testsupport::ExpectColour(actual, expected, what, 1e-3f);
}

class Markers : public BoardFixture {
protected:
    Markers() { RegisterBattleViewTemplates(); }
    // Time is counted in frames at 60 per second, so 0.25 gives 15 frames. Adding 0.5 before the
    // cast rounds to the nearest frame; a product just under a whole number would otherwise lose
    // one.
    void RunSeconds(double seconds) { engine.RunFrames(int64_t(seconds * 60 + 0.5)); }
};

// ---- crit bolt -----------------------------------------------------------------------------

TEST_F(Markers, ATwoPointBoltEndsBetweenHalfAndWholeItsSize) {
    GameObject* holder = GameObject::Create("Effect");
    CritBoltScript* bolt = AddCritBolt(holder->transform());
    // Two points leave just the start and the end of the bolt, so the end's range can be checked
    // without any joints between them.
    bolt->bolt->points.resize(2);
    bolt->boltSize = 3;
    bolt->amplitude = {0.5f, 0};
    // The shape is random, so the ranges are checked over 20 flashes. Switching the holder off and
    // on makes the bolt draw itself anew.
    for (int flash = 0; flash < 20; ++flash) {
        holder->SetActive(false);
        holder->SetActive(true);
        const std::vector<Vec2>& points = bolt->bolt->points;
        ASSERT_EQ(points.size(), 2u);
        EXPECT_EQ(points[0], (Vec2{0, 0}));
        // With boltSize 3 the end lies between 3 / 2 = 1.5 and 3 along the bolt, and the amplitude
        // of 0.5 bounds how far it strays to either side.
        EXPECT_GE(points[1].y, 1.5f);
        EXPECT_LE(points[1].y, 3.0f);
        EXPECT_LE(std::abs(points[1].x), 0.5f);
        const float slant = bolt->bolt->transform().LocalRotation();
        EXPECT_EQ(slant, std::round(slant)) << "a whole number of degrees";
        // The lower end is included and the upper one is not, so the whole-degree slants run from
        // -35 to 34.
        EXPECT_GE(slant, -35);
        EXPECT_LT(slant, 35);
    }
}

TEST_F(Markers, ABoltFlashesWideForTwoFramesAndFadesOutOnceEachTimeItIsEnabled) {
    GameObject* holder = GameObject::Create("Effect");
    CritBoltScript* bolt = AddCritBolt(holder->transform());
    engine::LineRenderer& line = *bolt->bolt;
    const float wide = bolt->lineWidth * CritBoltScript::FlashWidthMultiplier;
    // This has to be a copy: the second flash rewrites line.points, and a reference would then be
    // compared with itself.
    const std::vector<Vec2> first = line.points;
    EXPECT_FLOAT_EQ(line.width, wide);
    EXPECT_FLOAT_EQ(line.color.a, 1);
    // The wide flash lasts through two frames, and the third switches to the trail width. Changing
    // either frame count moves the check across that boundary.
    engine.RunFrames(2);
    EXPECT_FLOAT_EQ(line.width, wide);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(line.width, bolt->lineWidth * CritBoltScript::TrailWidthMultiplier);
    EXPECT_LT(line.transform().LocalScale().y, 1) << "it thins along the bolt";
    EXPECT_GT(line.transform().LocalScale().x, 1) << "and widens across it";

    RunSeconds(1.5);  // 1.5 per second: gone within a second, flicker included
    // The fade may step past zero, so the alpha is not required to be exactly 0.
    EXPECT_LE(line.color.a, 0);
    const Vec3 scale = line.transform().LocalScale();
    RunSeconds(0.5);
    EXPECT_EQ(line.transform().LocalScale(), scale) << "a finished flash changes nothing more";

    // The first flash left the line faded and stretched, so enabling it again has to restore both
    // the alpha and the unit scale. No frame runs before the checks.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_FLOAT_EQ(line.color.a, 1) << "enabled again, it flashes again";
    EXPECT_NE(line.points, first) << "with a new bolt";
    EXPECT_EQ(line.transform().LocalScale(), (Vec3{1, 1, 1}));
}

// ---- block shield --------------------------------------------------------------------------

TEST_F(Markers, TheShieldAppearsFlashesOnABlockAndFadesOut) {
    GameObject* hero = GameObject::Create("Hero");
    CritShieldScript* shield = AddCritShield(hero->transform());
    engine::SpriteRenderer& sprite = *shield->sprite;
    engine.Step();
    EXPECT_EQ(sprite.transform().LocalScale(), (Vec3{0, 0, 0})) << "down until raised";
    ExpectColour(sprite.addColor, Color::Clear(), "no light at first");

    // Spawn sets the doubled size at once, before any frame runs; the flash is looked at one step
    // later.
    shield->Spawn();
    EXPECT_EQ(sprite.transform().LocalScale(), (Vec3{2, 2, 2}));
    engine.Step();
    EXPECT_GT(sprite.addColor.r, 0.9f) << "a white flash";
    // 0.6 seconds covers the whole appearance, in which the size falls from 2 to 1 and the added
    // light falls to black.
    RunSeconds(0.6);
    EXPECT_NEAR(sprite.transform().LocalScale().x, 1, 1e-4);
    ExpectColour(sprite.addColor, Color::Black(), "the flash has died away");

    shield->Block();
    // 0.2 seconds lands inside the block's animation, while both the punch and the flash can still
    // be seen; the 0.5 seconds after it see them out.
    RunSeconds(0.2);
    EXPECT_NE(sprite.transform().LocalScale().x, 1.0f) << "the punch";
    EXPECT_GT(sprite.addColor.r, 0.2f);
    RunSeconds(0.5);
    EXPECT_NEAR(sprite.transform().LocalScale().x, 1, 1e-4) << "back to its size";
    ExpectColour(sprite.addColor, Color::Black(), "the block's flash is over");

    shield->FadeOut();
    // The first look falls partway through the fade, where the size must be strictly between 0 and
    // 1. After 0.55 seconds in all it has reached 0.
    RunSeconds(0.25);
    EXPECT_GT(sprite.transform().LocalScale().x, 0);
    EXPECT_LT(sprite.transform().LocalScale().x, 1);
    RunSeconds(0.3);
    EXPECT_NEAR(sprite.transform().LocalScale().x, 0, 1e-4);
    ExpectColour(sprite.addColor, shield->clearWhite, "faded to clear white");
}

TEST_F(Markers, ABlockDuringTheAppearanceReplacesItsFlashAndScale) {
    GameObject* hero = GameObject::Create("Hero");
    CritShieldScript* shield = AddCritShield(hero->transform());
    engine.Step();
    shield->Spawn();
    // The appearance is given 0.6 seconds in the test above, so after 0.1 its scale and flash are
    // still running when the block begins.
    RunSeconds(0.1);
    shield->Block();
    EXPECT_EQ(shield->sprite->transform().LocalScale(), (Vec3{1, 1, 1})) << "the block starts from the normal size";
    // 0.7 seconds is as long as the block was given in the test above and longer than the
    // appearance was, so both have had time to end.
    RunSeconds(0.7);
    EXPECT_NEAR(shield->sprite->transform().LocalScale().x, 1, 1e-4) << "no appearance left running";
    ExpectColour(shield->sprite->addColor, Color::Black(), "one flash, ended");
}

// ---- placeholder ---------------------------------------------------------------------------

TEST_F(Markers, APlaceholderHoldsItsCellsUntilItIsKilledOrDestroyed) {
    MakeBoard(6, 5);
    CoreGameController* controller = CoreGameController::instance();
    // Two cells wide and one high from (1, 2), so it takes (1, 2) and (2, 2).
    DummyGridObjectScript* placeholder = controller->CreateDummyGridObject(BoardPosition(stage, 1, 2), 2, 1, GridLayer::Block);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->BoardPosition(), BoardPosition(stage, 1, 2));
    EXPECT_FALSE(stage->IsBoardEmpty({GridLayer::Block}, 1, 2, 1, 1));
    EXPECT_FALSE(stage->IsBoardEmpty({GridLayer::Block}, 2, 2, 1, 1));
    EXPECT_TRUE(stage->IsBoardEmpty({GridLayer::Ground}, 1, 2, 2, 1)) << "only its own layer";

    // (2, 2) is the placeholder's second cell, not its anchor, so a refusal here shows that the
    // whole footprint is held.
    EXPECT_EQ(controller->CreateDummyGridObject(BoardPosition(stage, 2, 2), 1, 1, GridLayer::Block), nullptr)
        << "a taken footprint is refused";
    EXPECT_NE(controller->CreateDummyGridObject(BoardPosition(stage, 2, 2), 1, 1, GridLayer::Ground), nullptr)
        << "another layer of the same cell is free";
    // Width 2 from column 4 also needs column 5, and a footprint that is only partly off the board
    // is refused as a whole.
    EXPECT_EQ(controller->CreateDummyGridObject(BoardPosition(stage, 4, 2), 2, 1, GridLayer::Block), nullptr)
        << "a footprint past the board is refused";

    // The turn hooks change nothing and hold nothing up.
    placeholder->OnTurnStart();
    placeholder->OnAction();
    placeholder->OnMove();
    placeholder->OnTurnEnd();
    EXPECT_EQ(placeholder->BoardPosition(), BoardPosition(stage, 1, 2));
    EXPECT_EQ(placeholder->HeldWaitCount(), 0u);

    // The cells are checked before Flush, so the kill itself must release them, without waiting
    // for later clean-up.
    EXPECT_TRUE(placeholder->KillOrDestroy(nullptr, false));
    EXPECT_TRUE(stage->IsBoardEmpty({GridLayer::Block}, 1, 2, 2, 1)) << "free at once";
    Flush();
    // A template that was not registered would have left this message in the log.
    EXPECT_FALSE(log.Contains("Missing template"));
}

// ---- tombstone -----------------------------------------------------------------------------

TEST_F(Markers, ATombstoneKeepsTheSpriteItPickedWhenFirstShown) {
    std::set<std::string> seen;
    // Each tombstone picks one of five sprites. If the pick is even, a given sprite is absent from
    // all 40 with a chance of 0.8^40, about 0.013%, so the set below is complete in practically
    // every run.
    for (int grave = 0; grave < 40; ++grave) {
        GameObject* object = engine::Templates::Instantiate(DeathTombstoneScript::TemplatePath);
        auto* sprite = object->GetComponent<engine::SpriteRenderer>();
        const std::string picked = sprite->SpriteName();
        seen.insert(picked);
        // Hiding and showing it again must not trigger a second pick.
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_EQ(sprite->SpriteName(), picked) << "shown again after a resurrection";
        engine::Destroy(object);
    }
    // Comparing whole sets fails both when one of the five never turns up and when a name outside
    // them does.
    EXPECT_EQ(seen, (std::set<std::string>{"Tombstone01", "Tombstone02", "Tombstone03", "Tombstone04", "Tombstone05"}));
}

// ---- skill button marks --------------------------------------------------------------------

TEST_F(Markers, TheCancelMarkGrowsOnceWhenActivatedTwiceAndShrinksBack) {
    GameObject* object = GameObject::Create("Cancel");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    auto* mark = object->AddComponent<CancelButtonScript>();
    RunSeconds(0.5);
    // The tolerance of 0.07 leaves room for the pulse, which keeps the scale moving slightly
    // around its resting size.
    EXPECT_NEAR(object->transform().LocalScale().x, 1, 0.07) << "inactive: unit size, pulsing slowly";

    mark->SetActiveState(true);
    ExpectColour(sprite->addColor, Color::White(), "a white flash");
    RunSeconds(0.2);
    // Taken partway through the flash, when the colour has already left white. A restart would set
    // it to white again, and no frame runs between the two reads that could change it otherwise.
    const Color midFlash = sprite->addColor;
    mark->SetActiveState(true);
    EXPECT_EQ(sprite->addColor, midFlash) << "the second call does not restart the animation";
    RunSeconds(0.5);
    EXPECT_TRUE(mark->isActive);
    EXPECT_NEAR(object->transform().LocalScale().x, mark->scaleMaxSize, 0.07) << "grown, pulsing around it";
    ExpectColour(sprite->addColor, Color::Black(), "the flash is over");

    mark->SetActiveState(false);
    RunSeconds(0.6);
    EXPECT_FALSE(mark->isActive);
    EXPECT_NEAR(object->transform().LocalScale().x, 1, 0.07);
}

TEST_F(Markers, AnIconRevealPlaysEachTimeItsObjectIsSwitchedOn) {
    GameObject* root = GameObject::Create("Reveal");
    // The root is off while its parts are attached, so the reveal first starts when all four
    // references are set.
    root->SetActive(false);
    auto* reveal = root->AddComponent<ActiveSkillIconRevealScript>();
    reveal->skillIcon = GameObject::Create("Icon", &root->transform())->AddComponent<engine::SpriteRenderer>();
    reveal->whiteSquare = GameObject::Create("White", &root->transform())->AddComponent<engine::SpriteRenderer>();
    reveal->revealParticles = GameObject::Create("Particles", &root->transform());
    reveal->removeIcon = GameObject::Create("Remove", &root->transform());
    GameObject& icon = reveal->skillIcon->gameObject();
    GameObject& white = reveal->whiteSquare->gameObject();

    root->SetActive(true);
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_TRUE(white.ActiveSelf());
    EXPECT_FALSE(reveal->removeIcon->ActiveSelf());
    // 0.4 seconds is past the first swap, where the white square gives way to the icon and the
    // particles come on.
    RunSeconds(0.4);
    EXPECT_TRUE(icon.ActiveSelf()) << "revealed once the square has grown";
    EXPECT_FALSE(white.ActiveSelf());
    EXPECT_TRUE(reveal->revealParticles->ActiveSelf());

    // The first reveal is cut off with its later steps still to come. The second must start from
    // the beginning and not be disturbed by them.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(icon.ActiveSelf()) << "switched on again, it starts over";
    EXPECT_TRUE(white.ActiveSelf());
    EXPECT_EQ(white.transform().LocalScale(), (Vec3{0.15f, 1.5f, 1}));
    // This is 1.7 seconds after the first switch-on but only 1.3 after the second, so a step left
    // over from the first reveal would show the remove icon too early.
    RunSeconds(1.3);  // past where the first reveal would have swapped in the remove icon
    EXPECT_TRUE(icon.ActiveSelf());
    EXPECT_FALSE(reveal->removeIcon->ActiveSelf());
    // Now 2.0 seconds into the second reveal, by which time its own swap to the remove icon has
    // happened.
    RunSeconds(0.7);
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_TRUE(reveal->removeIcon->ActiveSelf());
}

}  // namespace
