#include "engine/render/SdlWindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/SdlCanvas.h"

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr int kMouseFinger = 0;
constexpr const char* kLogContext = "SdlWindowBackend";
// SDL's video drivers that draw into memory: SDL falls back to one when no display answers, and
// a window there opens, is never seen, and has no vsync to pace the frames.
constexpr std::array<std::string_view, 3> kInvisibleDrivers{"offscreen", "dummy", "evdev"};

// A present without vsync waits until this long after the last one, so a frame is not drawn
// faster than a display would show it.
constexpr double kFrameSeconds = 1.0 / 60;

// Whether a GPU can draw: on Linux, a GL driver without a DRM render node draws on the CPU
// (Mesa's llvmpipe), which maps LLVM and compiles every shader (some 60 MB resident) to draw
// what SDL's own software renderer draws. Other systems are taken to have one.
bool HasRenderNode() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
#else
    return true;
#endif
}

bool ShowsWindows(const char* driver) {
    return driver && std::find(kInvisibleDrivers.begin(), kInvisibleDrivers.end(), driver) == kInvisibleDrivers.end();
}

std::optional<Key> ToKey(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_1: return Key::Digit1;
        case SDLK_2: return Key::Digit2;
        case SDLK_3: return Key::Digit3;
        case SDLK_4: return Key::Digit4;
        case SDLK_p: return Key::P;
        case SDLK_w: return Key::W;
        case SDLK_e: return Key::E;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        default: return std::nullopt;
    }
}
}  // namespace

Result<std::unique_ptr<SdlWindowBackend>> SdlWindowBackend::Open(const std::string& title, int width, int height) {
    using R = Result<std::unique_ptr<SdlWindowBackend>>;
    if (SDL_InitSubSystem(kSubsystems) != 0)
        return R::Fail(std::string("Failed to start SDL video: ") + SDL_GetError());
    if (const char* driver = SDL_GetCurrentVideoDriver(); !ShowsWindows(driver)) {
        std::string reason =
            std::string("no display to show a window on (SDL video driver ") + (driver ? driver : "none") + ")";
        SDL_QuitSubSystem(kSubsystems);
        return R::Fail(reason);
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(kSubsystems);
        return R::Fail("Failed to open the window: " + reason);
    }
    SDL_Renderer* renderer = nullptr;
    // SDL_RENDER_DRIVER, when set, chooses for the player.
    if (HasRenderNode() || std::getenv("SDL_RENDER_DRIVER")) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer)
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "): drawing in software",
                         kLogContext);
    } else {
        Log::Info("No GPU render node: drawing in software", kLogContext);
        // Else SDL backs a software renderer's window surface with a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(kSubsystems);
        return R::Fail("Failed to create a renderer for the window: " + reason);
    }
    return std::unique_ptr<SdlWindowBackend>(new SdlWindowBackend(window, renderer, width, height));
}

SdlWindowBackend::SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer, int aspectWidth, int aspectHeight)
    : window_(window),
      renderer_(renderer),
      aspectWidth_(aspectWidth),
      aspectHeight_(aspectHeight) {
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    vsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // Drawing on the CPU, the still records are kept in a layer of the window's own format,
    // copied each frame; a GPU blends them faster than it would copy.
    const bool software = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    canvas_ = std::make_unique<SdlCanvas>(renderer_, software ? SDL_GetWindowPixelFormat(window_) : 0);
    // SDL starts with text input on; ours starts off until an input field asks for it.
    SDL_StopTextInput();
    UpdateViewport();
}

SdlWindowBackend::~SdlWindowBackend() {
    canvas_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSubsystems);
}

void SdlWindowBackend::UpdateViewport() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewport_ = LetterboxViewport(w, h, aspectWidth_, aspectHeight_);
    Screen::SetSize(viewport_.width, viewport_.height);
}

Vec2 SdlWindowBackend::ToScreen(int windowX, int windowY) const {
    // Window coordinates and renderer pixels differ on high-density displays.
    int ww = 1, wh = 1, rw = 1, rh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &rw, &rh);
    float px = float(windowX) * float(rw) / float(std::max(ww, 1));
    float py = float(windowY) * float(rh) / float(std::max(wh, 1));
    return {px - float(viewport_.x), float(viewport_.y + viewport_.height) - py};
}

void SdlWindowBackend::PollEvents(Input& input) {
    if (input.IsTextInputActive() != textInputOn_) {
        textInputOn_ = input.IsTextInputActive();
        textInputOn_ ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: input.FeedQuit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.FeedFocus(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.FeedFocus(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.FeedTouch(kMouseFinger, TouchPhase::Began, ToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.state & SDL_BUTTON_LMASK)
                    input.FeedTouch(kMouseFinger, TouchPhase::Moved, ToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.FeedTouch(kMouseFinger, TouchPhase::Ended, ToScreen(e.button.x, e.button.y));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat) break;
                if (auto key = ToKey(e.key.keysym.sym)) input.FeedKey(*key, e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: input.FeedText(e.text.text); break;
            default: break;
        }
    }
}

void SdlWindowBackend::Submit(DrawList frame) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect viewport{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    SDL_RenderSetViewport(renderer_, &viewport);
    canvas_->Paint(frame, frame_);  // frame_ is the frame shown until now
    SDL_RenderPresent(renderer_);
    if (!vsync_) WaitForFrameTime();
    frame_ = std::move(frame);
}

void SdlWindowBackend::WaitForFrameTime() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const Uint64 due = lastPresent_ + Uint64(kFrameSeconds * frequency);
    Uint64 now = SDL_GetPerformanceCounter();
    if (lastPresent_ != 0 && now < due) {
        SDL_Delay(Uint32(double(due - now) * 1000 / frequency));
        now = SDL_GetPerformanceCounter();
    }
    lastPresent_ = now;
}

}  // namespace engine
