// Mid-battle looks, caught as they show rather than at a frame count: a seeded battle of a team
// whose attacks and skills throw effects, played by the autoplay (its shots and its skills), is
// stepped until each named effect is drawn. That frame is saved for a person to look at, and
// the effect is checked where a player would see a fault: drawn at all, on the screen, large
// enough to read, and at the place it belongs to.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/storage/DataFolder.h"
#include "src/devtools/DeveloperBattle.h"
#include "src/devtools/UiProbe.h"
#include "tests/support/GameRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenshotFolder.h"
#include "tests/support/TempFolder.h"

namespace {

/// Far more frames than the battle takes to show each of them. The team's skills: a taunt
/// (Hero01, whose attack is the slash), a healing over time (Hero05, the bolt), a poison
/// (Hero06, the thrown daggers), a chain lightning (Hero09) and a storm totem (Hero11).
constexpr int kFrameCap = 30000;
/// The least a drawn effect spans, in world units (a cell is one): less is a speck.
constexpr float kLeastSpan = 0.3f;

/// An effect by the name of its object; how long it has been drawn when it is looked at (a
/// burst at its fullest, a projectile half way, a mark settled in); and how far from its
/// anchor (the hero for an attack, the enemy for a mark, the totem for its trails) its middle
/// may lie, a negative reach for anywhere on the screen.
struct Look {
    const char* effect;
    int settleFrames;
    float reach;
};
constexpr Look kLooks[] = {
    {"SwordSlash", 8, 1.5f},     {"MagicBolt", 8, 1.5f},          {"DaggerThrow", 8, 1.5f},
    {"AS_PoisonTrail", 30, -1},  {"ChainLightningTrail", 12, -1},  {"AS_HealTrail", 30, -1},
    {"TauntLooping", 30, 1},     {"TotemTrails", 11, -1},
};

/// The union of what `object` and its children drew in the last frame; nothing when nothing.
std::optional<engine::Rect> DrawnBounds(const engine::GameObject& object) {
    std::optional<engine::Rect> all;
    for (const engine::RenderComponent* drawn : object.GetComponentsInChildren<engine::RenderComponent>()) {
        const std::optional<engine::Rect> bounds = drawn->WorldBounds();
        if (!bounds || !drawn->IsVisible()) continue;
        if (!all) {
            all = bounds;
            continue;
        }
        const float x0 = std::min(all->x, bounds->x), y0 = std::min(all->y, bounds->y);
        const float x1 = std::max(all->x + all->width, bounds->x + bounds->width);
        const float y1 = std::max(all->y + all->height, bounds->y + bounds->height);
        all = engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return all;
}

class BattleLooks : public testing::Test {
protected:
    void SetUp() override { engine::DataFolder::SetPath(folder.Path()); }
    void TearDown() override { engine::DataFolder::SetPath({}); }

    /// Plays `request` until each of `looks` has shown (or the battle ends) and looks at each.
    void LookAt(DeveloperBattle::Request request, std::span<const Look> looks) {
        testsupport::GameRun run;
        engine::Renderer::VisibilityWatch watch = run.engine.renderer().WatchVisibility();
        DeveloperBattle::Create(std::move(request));
        struct Waiting {
            const Look* look;
            int shownFrames = 0;
        };
        std::vector<Waiting> waiting;
        for (const Look& look : looks) waiting.push_back({&look});
        for (int frame = 0; frame < kFrameCap && !waiting.empty() && !run.engine.IsQuitRequested(); ++frame) {
            run.engine.Step();
            for (auto it = waiting.begin(); it != waiting.end();) {
                engine::GameObject* shown = UiProbe::FindShown(it->look->effect);
                const std::optional<engine::Rect> bounds = shown ? DrawnBounds(*shown) : std::nullopt;
                it->shownFrames = bounds ? it->shownFrames + 1 : 0;
                if (it->shownFrames < it->look->settleFrames) {
                    ++it;
                    continue;
                }
                const Look& look = *it->look;
                SCOPED_TRACE(look.effect);
                auto saved = run.engine.renderer().SaveScreenshot(
                    testsupport::ScreenshotPath(std::string("look-") + look.effect + ".png"));
                EXPECT_TRUE(saved);
                EXPECT_GE(std::max(bounds->width, bounds->height), kLeastSpan) << "too small to see";
                const engine::Rect view = engine::Camera::Main()->ViewRect();
                const engine::Vec2 middle = bounds->Center();
                EXPECT_TRUE(bounds->x < view.x + view.width && view.x < bounds->x + bounds->width &&
                            bounds->y < view.y + view.height && view.y < bounds->y + bounds->height)
                    << "off the screen about " << middle.x << ", " << middle.y;
                // An attack plays above its hero and a mark over its enemy: the parent they follow.
                if (look.reach >= 0 && shown->transform().Parent()) {
                    const engine::Vec3 anchor = shown->transform().Parent()->Position();
                    EXPECT_LE(std::hypot(middle.x - anchor.x, middle.y - anchor.y), look.reach + 1)
                        << "off its place, at " << middle.x << ", " << middle.y << " from " << anchor.x << ", "
                        << anchor.y;
                }
                it = waiting.erase(it);
            }
        }
        for (const Waiting& left : waiting) ADD_FAILURE() << left.look->effect << " never showed";
    }

    testsupport::TempFolder folder;
    testsupport::LogCapture log;
};

TEST_F(BattleLooks, TheHeroesAttacksTheSkillsTrailsAndATauntShowOnTheScreenAtTheirPlace) {
    LookAt({.stageId = "Area01Stage02",
            .autoplay = true,
            .seed = 5,
            .team = {"Hero01", "Hero11", "Hero05", "Hero06", "Hero09"},
            .mana = 10},
           kLooks);
}

// The archers' arrows fly with their pictures and burst where they land: a team of the first
// heroes without skill mana leaves them time to shoot.
TEST_F(BattleLooks, TheArchersArrowsAndTheirSplintersShowOnTheScreen) {
    constexpr Look kArrows[] = {{"AcidArrow", 10, -1}, {"PoisonArrow", 10, -1}, {"ArrowLand", 4, -1}};
    LookAt({.stageId = "Area01Stage03", .autoplay = true, .seed = 2}, kArrows);
}

}  // namespace
