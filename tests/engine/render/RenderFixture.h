#pragma once
// Render test helpers: a temporary resource folder with generated sprite PNGs, a headless
// scene (engine, renderer, main camera), and pixel reads of a saved PNG.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

// SDL_Color lives in the global namespace, so its comparisons must too (for gtest to find them).
inline bool operator==(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
inline std::ostream& operator<<(std::ostream& os, SDL_Color c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace rendertest {

namespace fs = std::filesystem;

/// A fresh resource root under the temp folder, set as Resources::Root() while it lives.
class SpriteFolder {
public:
    SpriteFolder() : saved_(engine::Resources::Root()) {
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("brackenfall-render-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root_);
        engine::Resources::SetRoot(root_);
    }
    ~SpriteFolder() {
        engine::Resources::SetRoot(saved_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& Root() const { return root_; }

    /// Writes Sprites/<collection>/<name>.png: `frame` coloured border of `border` pixels
    /// around a `fill` centre (border 0: a solid fill).
    void Add(const std::string& collection, const std::string& name, int size, SDL_Color fill, int border = 0,
             SDL_Color frame = {0, 0, 0, 255}) {
        fs::path dir = root_ / "Sprites" / collection;
        fs::create_directories(dir);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, frame.r, frame.g, frame.b, frame.a));
        SDL_Rect centre{border, border, size - 2 * border, size - 2 * border};
        SDL_FillRect(s, &centre, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
        int rc = IMG_SavePNG(s, (dir / (name + ".png")).c_str());
        SDL_FreeSurface(s);
        ASSERT_EQ(rc, 0) << IMG_GetError();
    }

private:
    fs::path saved_, root_;
};

/// The pixels of a PNG, read back as ARGB.
class Pixels {
public:
    explicit Pixels(const fs::path& png) {
        if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Pixels() { SDL_FreeSurface(surface_); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    /// The colour at screen pixel (x, y) counted from the lower-left corner, as the engine does.
    SDL_Color At(int x, int y) const {
        int row = surface_->h - 1 - y;
        auto* p = static_cast<const Uint32*>(surface_->pixels) + row * (surface_->pitch / 4) + x;
        SDL_Color c;
        SDL_GetRGBA(*p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

/// A headless engine and renderer on a 540 x 960 screen, with a main camera of orthographic
/// size 5 (96 pixels per unit) at the origin.
class HeadlessScene : public testing::Test {
protected:
    HeadlessScene() : renderer(std::make_unique<engine::HeadlessBackend>(540, 960)) {
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag(engine::Camera::kMainCameraTag);
        eye->transform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->backgroundColor = {0, 0, 1, 1};
    }

    /// Runs one frame and draws it.
    const engine::DrawList& Frame() {
        engine.Step();
        renderer.Render();
        return renderer.LastFrame();
    }

    engine::Engine engine;
    engine::Renderer renderer;
    engine::Camera* camera = nullptr;
};

}  // namespace rendertest
