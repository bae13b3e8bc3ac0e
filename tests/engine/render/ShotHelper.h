#pragma once
// Saves the renderer's last frame as a PNG in a test's sprite folder and reads it back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/engine/render/RenderFixture.h"

namespace rendertest {

inline std::unique_ptr<Pixels> ReadBackLastFrame(const engine::Renderer& renderer, const SpriteFolder& folder,
                                                 const std::string& name) {
    auto path = folder.Root() / (name + ".png");
    auto saved = renderer.SaveScreenshot(path);
    EXPECT_TRUE(saved.Ok()) << saved.Error();
    auto pixels = std::make_unique<Pixels>(path);
    EXPECT_TRUE(pixels->Loaded());
    return pixels;
}

}  // namespace rendertest
