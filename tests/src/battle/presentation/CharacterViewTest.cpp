// The character views: the player they build, the event forwarding by enumeration, the
// colour operations and the enemy view's placeholder picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/GenericEnemyScript.h"
#include "src/battle/presentation/EnemyView.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/EnemyBaseInfo.h"
#include "tests/support/BattleStateEditor.h"
#include "tests/support/LogCapture.h"

namespace {

using PlayType = MovraSprite::PlayType;

/// ViewFixture holds the flags of base type "Flagged" (Idle 1-3, DEATH 4-5, Special 6-7) and
/// an animation file of 4 frames without flags for "ArtOnly", a file that is no animation for
/// "Broken"; other base types have no files.
class CharacterViewTest : public ::testing::Test {
protected:
    // `builtInRoot` has already stored the old root, since members are initialised before this
    // body. Reading it after SetRoot would store the fixture's folder, and the destructor could
    // not put the old root back.
    CharacterViewTest() { engine::Resources::SetRoot(TEST_FIXTURE_DIR "/ViewFixture"); }
    // The resource root is static and outlives the fixture, so it is restored here for whichever
    // test runs next.
    ~CharacterViewTest() override {
        InstanceManager::Reset();
        engine::Resources::SetRoot(builtInRoot);
    }

    static EnemyBaseInfo Kind(const std::string& id, const std::string& baseType) {
        engine::Dictionary record;
        record.Set("BaseType", baseType);
        record.Set("Skin", id + "Skin");
        return EnemyBaseInfo::FromDocument(id, record);
    }
    // `id` names the kind and its picture, while `baseType` chooses the animation files and with
    // them the way the player is built. The scene owns the view that is returned.
    EnemyView* View(const std::string& id, const std::string& baseType) {
        auto* view = engine::GameObject::Create("View")->AddComponent<EnemyView>();
        view->Init(Kind(id, baseType));
        return view;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }

    // The animations here play 30 frames a second, so one step is one animation frame and the step
    // counts below can be compared with animation lengths.
    engine::Engine engine{engine::EngineConfig{.frameSeconds = 1.0 / 30}};
    const std::filesystem::path builtInRoot = engine::Resources::Root();
};

// Flags win: Idle runs from 1 to 3, so its length is 3. An animation file without flags gives a
// single animation called None and no Idle. A refused file and no file at all end alike, in the
// placeholder set with an Idle of 30 frames.
TEST_F(CharacterViewTest, ThePlayerComesFromTheFlagsOrTheAnimationFileOrElseThePlaceholderSet) {
    struct Case {
        const char* baseType;
        std::optional<int> idleFrames;  // none: no Idle
        bool hasNone;
    } cases[] = {
        {"Flagged", 3, false},
        {"ArtOnly", std::nullopt, true},
        {"Broken", 30, false},
        {"Nowhere", 30, false},
    };
    for (const Case& c : cases) {
        MovraSprite* sprite = View("Grunt", c.baseType)->Sprite();
        ASSERT_NE(sprite, nullptr) << c.baseType;
        const MovraSprite::AnimationFrames* idle = sprite->GetAnimation("Idle");
        EXPECT_EQ(idle ? std::optional<int>(idle->AnimationLength) : std::nullopt, c.idleFrames) << c.baseType;
        EXPECT_EQ(sprite->HasAnimationFlag("None"), c.hasNone) << c.baseType;
    }
}

TEST_F(CharacterViewTest, AnEnemyIsDrawnByItsAnimationFileOrElseByItsPictureWhenTheFileIsRefused) {
    // Must exist before the views are made, because the refusal is logged while the second one is
    // built.
    testsupport::LogCapture capture;
    MovraSprite* animated = View("Grunt", "ArtOnly")->Sprite();
    EXPECT_TRUE(animated->HasMovraData());
    EXPECT_NE(animated->MeshRendererOf(), nullptr);
    // The fixture has no sheet: the file's canvas shows the sheet's labelled placeholder, not the picture.
    const engine::SpriteRenderer* shown = animated->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Collection(), "Animations/Enemy/ArtOnly/Sheets");
    // The mesh renderer exists but is switched off, so the sprite renderer alone shows the enemy.
    EXPECT_FALSE(animated->MeshRendererOf()->Enabled());
    // The file has 4 frames and its last is 3, so they count from 0, whereas the placeholder set
    // below starts at 1.
    EXPECT_EQ(animated->GetAnimation("None")->EndFrame(), 3);

    MovraSprite* refused = View("Grunt", "Broken")->Sprite();
    EXPECT_FALSE(refused->HasMovraData());
    EXPECT_NE(refused->GetComponent<engine::SpriteRenderer>(), nullptr);
    EXPECT_TRUE(capture.Contains("Animation file Animations/Enemy/Broken/Broken is refused: 544501614 sprites a frame"));
}

// Each animation starts on the frame after the previous one ends, in the enumeration's order: one
// of 30 frames starting at 1 is followed by one starting at 31.
TEST_F(CharacterViewTest, ThePlaceholderSetLaysEveryEnumerationNameButNoneEndToEnd) {
    MovraSprite* sprite = View("Grunt", "Nowhere")->Sprite();
    int expectedStart = 1;
    for (const EnumTable::Member& member : EnumTableOf<EnemyAnimation>().Members()) {
        if (member.name == "None") continue;
        const MovraSprite::AnimationFrames* frames = sprite->GetAnimation(member.name);
        ASSERT_NE(frames, nullptr) << member.name;
        EXPECT_EQ(frames->StartFrame, expectedStart) << member.name;
        EXPECT_EQ(frames->AnimationLength, BaseCharacterView::PlaceholderFrames(member.name)) << member.name;
        expectedStart += frames->AnimationLength;
    }
    struct Case {
        const char* name;
        float seconds;
    } lengths[] = {{"Idle", 1.0f}, {"Death", 0.5f}, {"WalkStart", 0.1f}, {"WalkMid", 0.2f},
                   {"WalkEnd", 0.1f}, {"Damage2", 0.3f}, {"Exit", 0.3f}, {"AttackStart", 0.3f}};
    // The loop above compares lengths with PlaceholderFrames itself and would follow any change to
    // it. These written-out times pin the real lengths: at 30 frames a second, Idle's 30 frames
    // take 1 s and Death's 0.5 s means 15.
    for (const Case& c : lengths) EXPECT_NEAR(sprite->GetAnimationTime(c.name, 1), c.seconds, 1e-5f) << c.name;
}

TEST_F(CharacterViewTest, TheEnemyPictureIsTheKindsSpriteOnThePlayerSizedToACell) {
    EnemyView* view = View("Grunt", "Nowhere");
    engine::GameObject& child = view->Sprite()->gameObject();
    EXPECT_EQ(child.Name(), "MovraSprite");
    EXPECT_EQ(child.transform().Parent(), &view->transform());
    const engine::Vec3 scale = child.transform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, EnemyView::SPRITE_SCALE);
    EXPECT_FLOAT_EQ(scale.z, EnemyView::SPRITE_SCALE);

    auto* picture = child.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Collection(), "Enemies");
    // The name is the kind's id, not its skin, which would be GruntSkin, and not its base type.
    EXPECT_EQ(picture->SpriteName(), "Grunt");
    // The picture is a child under SPRITE_SCALE, so its own size must make up for that scale to
    // come out at 0.9 on the board.
    EXPECT_NEAR(picture->size.x * scale.x, 0.9f, 1e-5f);
    EXPECT_NEAR(picture->size.y * scale.y, 0.9f, 1e-5f);
    EXPECT_EQ(picture->sortingOrder, 2);
}

TEST_F(CharacterViewTest, PlayerEventsReachTheViewAsEnumerationValuesInAnyLetterCase) {
    EnemyView* view = View("Grunt", "Flagged");
    std::vector<std::string> events;
    // Dereferences the lookup unchecked, so it relies on the view sending nothing but values of
    // the enumeration.
    auto name = [](int64_t value) { return *EnumTableOf<EnemyAnimation>().NameOf(value); };
    auto s1 = view->AnimationStartDelegate.Subscribe([&](int64_t e) { events.push_back("start:" + name(e)); });
    auto s2 = view->AnimationCompleteDelegate.Subscribe([&](int64_t e) { events.push_back("complete:" + name(e)); });

    view->PlayAnimation("DEATH", PlayType::PlayOnce);
    // DEATH is two frames long in the fixture, so five steps carry it past its end.
    Step(5);
    EXPECT_EQ(view->CurrentAnimEnum(), int64_t(EnemyAnimation::Death));
    view->PlayAnimation("Special", PlayType::PlayOnce);  // not a value of the enumeration
    Step(5);
    // The file does have Special, so the player can play it, but with no value to send for it the
    // view stays silent: the list still holds just Death's two events.
    EXPECT_EQ(events, (std::vector<std::string>{"start:Death", "complete:Death"}));
    EXPECT_EQ(view->CurrentAnimEnum(), int64_t(EnemyAnimation::Death)) << "an unnamed start changes nothing";

    view->PlayAnimation(EnemyAnimation::Idle, PlayType::Loop);
    Step(1);
    EXPECT_EQ(view->CurrentAnimEnum(), int64_t(EnemyAnimation::Idle));
}

TEST_F(CharacterViewTest, StoppingClearsTheQueueAndHoldsTheFrame) {
    EnemyView* view = View("Grunt", "Nowhere");
    int interrupted = 0;
    view->PlayAnimation("Idle", PlayType::Loop, 0, -1, true, 1, [&interrupted] { ++interrupted; });
    view->QueueAnimation("Death", PlayType::PlayOnce);
    // Three of Idle's 30 frames: the loop has not come round, so Death is still waiting in the
    // queue when the stop comes.
    Step(3);
    view->StopAnimation();
    // Read right after the stop; the five steps that follow would move it on if the player were
    // still running.
    const int frame = view->Sprite()->CurrentFrame();
    Step(5);
    EXPECT_EQ(interrupted, 1);
    EXPECT_FALSE(view->Sprite()->IsPlaying());
    EXPECT_FALSE(view->Sprite()->QueuedAnimationsAvailable());
    EXPECT_EQ(view->Sprite()->CurrentFrame(), frame);
}

TEST_F(CharacterViewTest, FlashesFadeBackToNoTintAndFadeToStartsFromIt) {
    struct Case {
        const char* what;
        bool flash;  // FlashColour, else FadeTo
        bool additive;
        // An additive fill is the colour itself and shows nothing at {0, 0, 0, 1}. A tint is
        // stored as its distance from white: red {1, 0, 0, 1} minus {1, 1, 1, 1} gives {0, -1, -1,
        // 0}, and all zeros means no tint. A flash runs from the colour to none, FadeTo the other
        // way.
        engine::Color atStart, atEnd;  // fill in the offset convention
    } cases[] = {
        {"additive flash", true, true, {1, 0, 0, 1}, {0, 0, 0, 1}},
        {"tint flash", true, false, {0, -1, -1, 0}, {0, 0, 0, 0}},
        {"additive fade to", false, true, {0, 0, 0, 1}, {1, 0, 0, 1}},
        {"tint fade to", false, false, {0, 0, 0, 0}, {0, -1, -1, 0}},
    };
    EnemyView* view = View("Grunt", "Nowhere");
    for (const Case& c : cases) {
        int done = 0;
        if (c.flash)
            view->FlashColour({1, 0, 0, 1}, 0.2f, 0, c.additive, [&done] { ++done; });
        else
            view->FadeTo({1, 0, 0, 1}, 0.2f, 0, c.additive, [&done] { ++done; });
        // Checked before any step, because the call itself must set the starting fill.
        EXPECT_EQ(view->Sprite()->AnimationFillColour(), c.atStart) << c.what;
        // 0.2 s is six frames, so ten steps go well past the end, and the callback must still have
        // run just once.
        Step(10);
        EXPECT_EQ(view->Sprite()->AnimationFillColour(), c.atEnd) << c.what;
        EXPECT_EQ(done, 1) << c.what;
    }
}

// Code that waits for a fade's callback would wait forever on a hidden view. The fill also has to
// stay as it was, with neither the starting nor the final colour applied.
TEST_F(CharacterViewTest, FadesOnAHiddenViewDoNothingAndNeverCallBack) {
    EnemyView* view = View("Grunt", "Nowhere");
    view->gameObject().SetActive(false);
    int calls = 0;
    view->FadeTo({1, 0, 0, 1}, 0.1f, 0, true, [&calls] { ++calls; });
    view->Fade({1, 0, 0, 1}, {0, 1, 0, 1}, 0.1f, 0, true, [&calls] { ++calls; });
    view->FadeSprite("Shield", {1, 0, 0, 1}, {0, 1, 0, 1}, 0.1f, 0, true);
    Step(10);
    EXPECT_EQ(view->Sprite()->AnimationFillColour(), (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(calls, 0);
}

TEST_F(CharacterViewTest, AnEnemyInASimulationHasNoPlayerAndItsAnimationsCompleteAtOnce) {
    CoreGameController* battle = CoreGameController::instance();
    battle->BeginSession();
    // Set before the view is made and initialised below, so that Init already finds a simulation.
    BattleStateEditor::Of(*battle).GameType = GameType::Simulation;
    engine::GameObject* enemy = engine::GameObject::Create("Enemy", &battle->State().CoreGameGO->transform());
    auto* view = engine::GameObject::Create("View", &enemy->transform())->AddComponent<EnemyView>();
    auto* script = enemy->AddComponent<GenericEnemyScript>();
    view->Init(*script, EnumTableOf<GenericEnemyAnim>(), "", "");

    EXPECT_EQ(view->Sprite(), nullptr);
    EXPECT_EQ(view->enemyScript(), nullptr);
    int completed = 0;
    view->PlayAnimation("Death", PlayType::PlayOnce, 0, -1, true, 1, [&completed] { ++completed; });
    view->QueueAnimation("Idle", PlayType::Loop, 0, -1, false, 1, [&completed] { ++completed; });
    view->FlashColour({1, 0, 0, 1}, 0.1f, 0, true, [&completed] { ++completed; });
    // No frame has been stepped, so all three callbacks ran inside their calls, even for a looping
    // animation that was merely queued. This is the opposite of a hidden view, whose fades never
    // call back.
    EXPECT_EQ(completed, 3);
}

}  // namespace
