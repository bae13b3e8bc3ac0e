#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

// GCC says it builds with AddressSanitizer by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define LEAKS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEAKS_CHECKED 1
#endif
#endif
#if defined(LEAKS_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// The GL driver that SDL loads for the window keeps a few blocks in its globals and is
// unloaded (dlclose) when SDL video stops: the blocks then look leaked, and no suppression
// can name a module that is gone. So nothing allocated while the window lives is
// leak-checked here; the canvas code it runs is leak-checked by the headless tests.
class GlDriverAllocationsIgnored {
public:
#if defined(LEAKS_CHECKED)
    GlDriverAllocationsIgnored() { __lsan_disable(); }
    ~GlDriverAllocationsIgnored() { __lsan_enable(); }
#endif
};

void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

TEST(SdlWindow, OpensDrawsAFrameTurnsEventsIntoInputAndCloses) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (DISPLAY is not set)";
    testsupport::LogCapture quiet;  // the sprite is a placeholder; a software fallback warns
    Engine engine;
    [[maybe_unused]] GlDriverAllocationsIgnored unchecked;  // does nothing where leaks are not checked
    auto opened = SdlWindowBackend::Open("Brackenfall test", 540, 960);
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    SdlWindowBackend* window = opened.Value().get();
    Renderer renderer(std::move(opened).Value());

    PixelRect vp = window->Viewport();
    EXPECT_GT(vp.width, 0);
    EXPECT_EQ(Screen::Width(), vp.width) << "the game's screen is the letterboxed viewport";
    EXPECT_EQ(Screen::Height(), vp.height);
    EXPECT_NEAR(double(vp.width) / vp.height, 540.0 / 960.0, 0.01);

    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject::Create("Sprite")->AddComponent<SpriteRenderer>("Test", "Missing");

    // A press a quarter of the way down the viewport (window y counts from the top).
    SDL_Event press{};
    press.button = {SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, vp.x + vp.width / 2,
                    vp.y + vp.height / 4};
    Push(press);
    SDL_Event back{};
    back.type = SDL_KEYDOWN;
    back.key.state = SDL_PRESSED;
    back.key.keysym.sym = SDLK_ESCAPE;
    Push(back);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);

    Input input;
    input.BeginFrame();
    window->PollEvents(input);
    engine.Step();
    renderer.Render();

    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_NEAR(input.GetTouch(0).position.x, vp.width / 2, 1);
    EXPECT_NEAR(input.GetTouch(0).position.y, vp.height - vp.height / 4, 1) << "screen y counts from the bottom";
    EXPECT_TRUE(input.BackPressed());
    EXPECT_TRUE(input.QuitRequested());

    const DrawList& frame = renderer.LastFrame();
    EXPECT_EQ(frame.width, vp.width);
    ASSERT_EQ(frame.records.size(), 2u);
    EXPECT_EQ(frame.records[1].kind, DrawKind::Placeholder);
}

}  // namespace
