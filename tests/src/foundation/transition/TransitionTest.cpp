#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"

#include "src/foundation/InputBlocker.h"
#include "tests/src/foundation/transition/TransitionFixture.h"

namespace transitiontest {
namespace {

using engine::Vec3;

/// Records the listeners' events and the completions, in order.
class ScreenTransition : public TransitionTest {
protected:
    ScreenTransition() {
        TransitionAnimation* listeners = TransitionAnimation::instance();
        closedSub = listeners->OnScreenClosed.Subscribe([this] { events.push_back("OnScreenClosed"); });
        openSub = listeners->OnScreenOpen.Subscribe([this] { events.push_back("OnScreenOpen"); });
    }
    TransitionAnimation::Callback Note(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    /// The visual object made on first use.
    static TransitionAnimation& Visual() {
        engine::GameObject* go = engine::GameObject::Find("Transition");
        EXPECT_NE(go, nullptr);
        return *go->GetComponent<TransitionAnimation>();
    }
    static Vec3 Left() { return Visual().leftSprite->transform().LocalPosition(); }
    static Vec3 Right() { return Visual().rightSprite->transform().LocalPosition(); }
    static bool Closed() { return TransitionAnimation::IsScreenClosed(); }
    static bool Moving() { return TransitionAnimation::IsScreenMoving(); }
    void Close() {
        ASSERT_TRUE(TransitionAnimation::PlayCloseAnimation(Note("closed")));
        RunUntil([] { return !Moving(); });
    }

    std::vector<std::string> events;
    engine::Subscription closedSub, openSub;
};

TEST_F(ScreenTransition, ClosesAndOpensBehindABlockerOnItsOwnTimings) {
    ASSERT_TRUE(TransitionAnimation::PlayCloseAnimation(Note("closed")));
    EXPECT_TRUE(Moving());
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive());
    EXPECT_EQ(Visual().transform().Position(), (Vec3{0, 0, -95}));

    engine.RunFrames(12);  // half of the 0.4 s slide: a cubic ease-in has covered an eighth
    EXPECT_NEAR(Left().x, -7, 0.3);
    EXPECT_NEAR(Right().x, 7, 0.3);
    EXPECT_FALSE(Closed());

    engine.RunFrames(24);  // 0.6 s: the halves met, the icon still fading in
    EXPECT_EQ(Left(), (Vec3{0, 0, 0}));
    EXPECT_EQ(Right(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(Visual().iconFader->gameObject().ActiveSelf());
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(events.empty());

    engine.RunFrames(9);  // 0.75 s: the 0.25 s fade is over
    EXPECT_TRUE(Closed());
    EXPECT_FALSE(Moving());
    EXPECT_NEAR(Visual().iconFader->color.a, 1, 1e-5);
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "OnScreenClosed"}));
    EXPECT_TRUE(ScreenBlocker::IsBlockerActive());  // held while the screen is closed

    ASSERT_TRUE(TransitionAnimation::PlayOpenAnimation(Note("opened")));
    engine.RunFrames(14);  // a frame's wait, then the icon fades out
    EXPECT_EQ(Left(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(Closed());
    int frames = RunUntil([] { return !Moving(); });
    EXPECT_LE(frames, 30);
    EXPECT_EQ(Left(), (Vec3{-8, 0, 0}));
    EXPECT_EQ(Right(), (Vec3{8, 0, 0}));
    EXPECT_FALSE(Visual().iconFader->gameObject().ActiveSelf());
    EXPECT_FALSE(Closed());
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "OnScreenClosed", "opened", "OnScreenOpen"}));
}

// ---- out of turn ---------------------------------------------------------------------------

enum class Stage { Open, Closing, Closed, Opening };

struct OutOfTurn {
    const char* name;
    Stage stage;
    bool close;  // the refused call: close, else open
    const char* log;
};

class RefusedTransition : public ScreenTransition, public testing::WithParamInterface<OutOfTurn> {};

TEST_P(RefusedTransition, IsLoggedAndNeverCompletes) {
    const OutOfTurn& c = GetParam();
    if (c.stage != Stage::Open) {
        ASSERT_TRUE(TransitionAnimation::PlayCloseAnimation(Note("closed")));
    }
    if (c.stage == Stage::Closed || c.stage == Stage::Opening) RunUntil([] { return !Moving(); });
    if (c.stage == Stage::Opening) {
        ASSERT_TRUE(TransitionAnimation::PlayOpenAnimation(Note("opened")));
    }
    engine.RunFrames(5);

    auto refused = Note("refused");
    EXPECT_FALSE(c.close ? TransitionAnimation::PlayCloseAnimation(refused)
                         : TransitionAnimation::PlayOpenAnimation(refused));
    EXPECT_TRUE(log.Contains(c.log));

    // The animation in progress runs to its end as if nothing had been asked.
    RunUntil([] { return !Moving(); });
    engine.RunFrames(60);
    std::vector<std::string> expected;
    if (c.stage != Stage::Open) expected = {"closed", "OnScreenClosed"};
    if (c.stage == Stage::Opening) expected.insert(expected.end(), {"opened", "OnScreenOpen"});
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Closed(), c.stage == Stage::Closing || c.stage == Stage::Closed);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenTransition, RefusedTransition,
    testing::Values(OutOfTurn{"CloseWhileClosing", Stage::Closing, true, "screen is already closed"},
                    OutOfTurn{"OpenWhileClosing", Stage::Closing, false, "screen is not closed"},
                    OutOfTurn{"CloseWhenClosed", Stage::Closed, true, "screen is already closed"},
                    OutOfTurn{"CloseWhileOpening", Stage::Opening, true, "screen is already closed"},
                    OutOfTurn{"OpenWhileOpening", Stage::Opening, false, "screen is not closed"},
                    OutOfTurn{"OpenWhenOpen", Stage::Open, false, "screen is not closed"}),
    [](const testing::TestParamInfo<OutOfTurn>& info) { return std::string(info.param.name); });

// ---- around the game's life ----------------------------------------------------------------

TEST_F(ScreenTransition, BeforeTheGameHasLoadedTheCloseBlocksNothing) {
    GameController::isGameLoaded() = false;
    Close();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(Visual().blockerID, 0);
    GameController::isGameLoaded() = true;
    EXPECT_FALSE(ScreenBlocker::IsBlockerActive());

    int other = ScreenBlocker::Add(0, true);
    ASSERT_TRUE(TransitionAnimation::PlayOpenAnimation());
    RunUntil([] { return !Moving(); });
    EXPECT_TRUE(ScreenBlocker::instance()->dimBlockers.contains(other)) << "the open releases only its own claim";
}

TEST_F(ScreenTransition, TheScreenStateGoesWithTheObjectsThatCarryIt) {
    Close();
    // A restart throws the scene away with both components.
    engine::Destroy(&Visual().gameObject());
    engine::Destroy(&TransitionAnimation::instance()->gameObject());
    engine.Step();

    // The next use makes both again, with an open screen: there is nothing to open.
    EXPECT_FALSE(Closed());
    EXPECT_FALSE(TransitionAnimation::PlayOpenAnimation(Note("opened")));
    events.clear();
    closedSub = TransitionAnimation::instance()->OnScreenClosed.Subscribe([this] { events.push_back("OnScreenClosed"); });
    Close();
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "OnScreenClosed"}));
    EXPECT_EQ(Left(), (Vec3{0, 0, 0}));
}

// The root the installed lookup answers: a plain function cannot capture it.
engine::Handle<engine::GameObject> hudRoot;

/// A HUD root that stands off the origin, answered by the lookup for the test's length.
class TransitionUnderHud : public ScreenTransition {
protected:
    TransitionUnderHud() {
        engine::GameObject* root = engine::GameObject::Create("HudRoot");
        root->transform().SetLocalPosition({2, 3, 0});
        hudRoot = engine::Handle<engine::GameObject>(root);
        TransitionAnimation::SetParentLookup([]() -> engine::Transform* {
            engine::GameObject* go = hudRoot.Get();
            return go ? &go->transform() : nullptr;
        });
    }
    ~TransitionUnderHud() override { TransitionAnimation::SetParentLookup(nullptr); }
};

TEST_F(TransitionUnderHud, IsMadeUnderTheHudRootAndAgainUnderTheNextOne) {
    Close();
    EXPECT_EQ(Visual().transform().Parent(), &hudRoot->transform());
    EXPECT_EQ(Visual().transform().LocalPosition(), (Vec3{0, 0, -95}));
    EXPECT_EQ(Visual().transform().Position(), (Vec3{2, 3, -95}));

    // A restart loses the HUD and the transition under it; the next HUD takes the next one.
    engine::Destroy(hudRoot.Get());
    engine.Step();
    EXPECT_EQ(engine::GameObject::Find("Transition"), nullptr);
    engine::GameObject* next = engine::GameObject::Create("NextHudRoot");
    hudRoot = engine::Handle<engine::GameObject>(next);
    Close();
    EXPECT_EQ(Visual().transform().Parent(), &next->transform());
}

TEST_F(TransitionUnderHud, WithNoHudItStandsAtTheSceneRoot) {
    engine::Destroy(hudRoot.Get());
    engine.Step();
    Close();
    EXPECT_EQ(Visual().transform().Parent(), nullptr);
    EXPECT_EQ(Visual().transform().Position(), (Vec3{0, 0, -95}));
}

// One game run of its own, in the order a test program meets them.
struct GameRunWithTransition {
    GameRunWithTransition() {
        RegisterTransitionTemplates();
        GameController::isGameLoaded() = true;
    }
    ~GameRunWithTransition() {
        GameController::isGameQuitting() = true;
        engine.world().Clear();
        InstanceManager::Reset();
        engine::Templates::Clear();
    }
    testsupport::LogCapture log;
    engine::Engine engine;
};

// The closed doors show one picture: each door's art has the shape it is drawn at, and the
// columns that meet at the centre continue each other (two unrelated pictures met at a seam).
TEST_F(ScreenTransition, TheClosedDoorsShowOnePictureWithoutASeam) {
    Close();
    std::vector<engine::Image> doors;
    for (const engine::Handle<engine::GameObject>& half : {Visual().leftSprite, Visual().rightSprite}) {
        const auto* look = half->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(look, nullptr);
        const std::string path = "Sprites/" + look->Collection() + "/" + look->SpriteName() + ".png";
        const auto bytes = engine::Resources::LoadBytes(path);
        ASSERT_TRUE(bytes) << path;
        engine::Result<engine::Image> image = engine::DecodeImage(*bytes);
        ASSERT_TRUE(image) << path << ": " << image.Error();
        const engine::Image& art = image.Value();
        EXPECT_NEAR(float(art.width) / float(art.height), look->size.x / look->size.y, 0.01f)
            << path << " is stretched to its door";
        doors.push_back(std::move(image).Value());
    }
    const engine::Image &left = doors[0], &right = doors[1];
    ASSERT_EQ(left.height, right.height);
    long difference = 0;
    for (int y = 0; y < left.height; ++y)
        for (int channel = 0; channel < 3; ++channel) {
            const size_t l = (size_t(y) * left.width + left.width - 1) * 4 + channel, r = size_t(y) * right.width * 4 + channel;
            difference += std::abs(int(left.rgba[l]) - int(right.rgba[r]));
        }
    EXPECT_LT(double(difference) / (left.height * 3), 4.0) << "the doors' edges at the centre do not meet";
}

// A run that ends with the screen closed or closing leaves the next run an open screen that
// closes on request; a battle started there would otherwise wait for an opening that never
// comes.
TEST(ScreenTransitionAcrossRuns, ARunEndedWhileTheScreenWasClosedOrClosingLeavesTheNextAnOpenScreen) {
    struct Case {
        const char* name;
        int framesBeforeTheEnd;
    } cases[] = {{"closing", 5}, {"closed", 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            GameRunWithTransition ended;
            ASSERT_TRUE(TransitionAnimation::PlayCloseAnimation());
            ended.engine.RunFrames(c.framesBeforeTheEnd);
            EXPECT_TRUE(TransitionAnimation::IsScreenMoving() || TransitionAnimation::IsScreenClosed());
        }
        GameRunWithTransition next;
        EXPECT_FALSE(TransitionAnimation::IsScreenClosed());
        EXPECT_FALSE(TransitionAnimation::IsScreenMoving());
        bool closed = false;
        ASSERT_TRUE(TransitionAnimation::PlayCloseAnimation([&] { closed = true; }));
        next.engine.RunFrames(60);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(TransitionAnimation::IsScreenClosed());
    }
}

}  // namespace
}  // namespace transitiontest
