/*
 * Checks which components a camera sees and which events tell of a change, by drawing headless
 * frames and reading IsVisible and a recorded list. Each test puts a component in the scene,
 * changes its place, layer or activity or the cameras, and calls Frame() before it checks, because
 * visibility is worked out while a frame runs. The fixture holds one watch on the engine's
 * renderer and one on its own, so the pass runs until a test drops both.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// The main camera sees x -2.8125..2.8125 and y -5..5.
class Visibility : public rendertest::HeadlessScene {
protected:
    // Headless, the pass runs only while something watches it.
    Renderer::VisibilityWatch engineWatch = engine.renderer().WatchVisibility();
    Renderer::VisibilityWatch fixtureWatch = renderer.WatchVisibility();
    // The callbacks made in Watch keep a reference to this struct, so it must stay at one address,
    // neither copied nor moved, while events can still arrive.
    struct Watched {
        SpriteRenderer* sprite;
        std::vector<std::string> events;
        Subscription shown, hidden;
    };
    void Watch(Watched& w, Vec3 at) {
        w.sprite = GameObject::Create("Watched")->AddComponent<SpriteRenderer>("Test", "Any");
        w.sprite->transform().SetPosition(at);
        w.shown = w.sprite->onBecameVisible.Subscribe([&w] { w.events.push_back("visible"); });
        w.hidden = w.sprite->onBecameInvisible.Subscribe([&w] { w.events.push_back("invisible"); });
    }
};

TEST_F(Visibility, AComponentIsSeenWhenACameraThatDrawsItsLayerOverlapsItsBounds) {
    struct Case {
        const char* what;
        Vec3 position;
        int layer;
        bool enabled, active, seen;
    };
    // The view ends at x 2.8125: the sprite at 3.2 is seen and the one at 3.4 is not, so its
    // half-width must lie between 0.3875 and 0.5875.
    const Case cases[] = {
        {"in the middle", {0, 0, 0}, 0, true, true, true},
        {"its edge reaches into the view", {3.2f, 0, 0}, 0, true, true, true},
        {"wholly right of the view", {3.4f, 0, 0}, 0, true, true, false},
        {"wholly above the view", {0, 5.6f, 0}, 0, true, true, false},
        {"on a layer the camera does not draw", {0, 0, 0}, 5, true, true, false},
        {"disabled", {0, 0, 0}, 0, false, true, false},
        {"on an inactive object", {0, 0, 0}, 0, true, false, false},
    };
    // Clears bit 5 alone, so layer 0 is still drawn and layer 5 is not.
    camera->cullingMask = Camera::kEverything & ~(1u << 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Watched w;
        Watch(w, c.position);
        w.sprite->gameObject().SetLayer(c.layer);
        w.sprite->SetEnabled(c.enabled);
        w.sprite->gameObject().SetActive(c.active);
        Frame();
        EXPECT_EQ(w.sprite->IsVisible(), c.seen);
        // A component that was not seen from the start gets no event at all, not an "invisible"
        // one.
        EXPECT_EQ(w.events, c.seen ? std::vector<std::string>{"visible"} : std::vector<std::string>{});
        // Runs after the checks, and the extra frame comes while w still lives, so an event raised
        // by the removal finds its target.
        Destroy(w.sprite->gameObject());
        Frame();
    }
}

TEST_F(Visibility, EventsComeOncePerChangeEvenWhenTwoRenderersDrawAFrame) {
    Watched w;
    Watch(w, {0, 0, 0});
    Frame();  // the engine's renderer and the fixture's both draw it
    Frame();
    w.sprite->transform().SetPosition({10, 0, 0});
    Frame();
    w.sprite->transform().SetPosition({0, 0, 0});
    Frame();
    w.sprite->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(w.events, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
}

TEST_F(Visibility, HeadlessThePassRunsOnlyWhileAWatchLives) {
    engineWatch = {};
    fixtureWatch = {};
    Watched w;
    Watch(w, {0, 0, 0});
    Frame();
    EXPECT_FALSE(w.sprite->IsVisible()) << "nobody watches";
    {
        Renderer::VisibilityWatch first = renderer.WatchVisibility();
        // Moving hands the one watch over; the emptied first must not end it.
        Renderer::VisibilityWatch moved = std::move(first);
        Frame();
        EXPECT_TRUE(w.sprite->IsVisible());
        // The change comes after the last watched frame, so the frame below the block leaves the
        // component's visible state as it was.
        w.sprite->gameObject().SetActive(false);
    }
    Frame();
    EXPECT_EQ(w.events, (std::vector<std::string>{"visible"})) << "the watch ended with its last holder";
    fixtureWatch = renderer.WatchVisibility();
    Frame();
    EXPECT_EQ(w.events, (std::vector<std::string>{"visible", "invisible"})) << "a new watch catches up";
}

TEST_F(Visibility, ASecondCameraCanSeeWhatTheMainOneDoesNot) {
    Watched w;
    // x 20 is far outside the main view, so only the side camera can see the sprite.
    Watch(w, {20, 0, 0});
    Frame();
    EXPECT_FALSE(w.sprite->IsVisible());
    GameObject* side = GameObject::Create("Side Camera");
    side->transform().SetPosition({20, 0, -10});
    side->AddComponent<Camera>()->clearFlags = CameraClear::Nothing;
    Frame();
    EXPECT_TRUE(w.sprite->IsVisible());
    side->GetComponent<Camera>()->SetEnabled(false);
    Frame();
    EXPECT_FALSE(w.sprite->IsVisible()) << "a disabled camera sees nothing";
}

TEST_F(Visibility, WithoutBoundsAComponentIsSeenByEveryCameraThatDrawsItsLayer) {
    GameObject* go = GameObject::Create("Text");
    go->transform().SetPosition({50, 50, 0});
    auto* text = go->AddComponent<TextRenderer>("far away");
    Frame();
    EXPECT_TRUE(text->IsVisible());
    // With no layer drawn, even a component without bounds is unseen.
    camera->cullingMask = 0;
    Frame();
    EXPECT_FALSE(text->IsVisible());
}

}  // namespace
