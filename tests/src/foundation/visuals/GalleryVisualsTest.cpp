/*
 * Builds the layout gallery from its template in a headless engine, lets it run for thirty frames
 * and then judges the last frame by its draw records, so a component counts only if something of
 * it reached the renderer. The camera comes first because the frame is drawn through it, and the
 * templates must be registered before the gallery can be instantiated by name.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/LayoutGallery.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

TEST(GalleryVisuals, TheGalleryDrawsEveryVisualComponent) {
    testsupport::LogCapture log;  // its sprites are placeholders
    Engine engine;
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag(Camera::kMainCameraTag);
    eye->transform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>()->orthographicSize = 9.6f;
    RegisterLayoutGalleryTemplates();
    ASSERT_NE(Templates::Instantiate("Moulds/LayoutGallery"), nullptr);
    engine.RunFrames(30);

    int meshes = 0;
    bool masked = false, frame = false;
    std::set<std::string> particleOwners;
    for (const DrawRecord& r : engine.renderer().LastFrame().records) {
        if (r.kind == DrawKind::Mesh) ++meshes;
        if (r.sprite == "Gallery/Masked") masked = r.mask.has_value();
        if (r.sprite == "Gallery/SafeFrame") {
            frame = true;
            EXPECT_NEAR(r.rect.width, 540, 1) << "the resizer spans the safe area (the whole screen)";
            EXPECT_NEAR(r.rect.height, 960, 1);
        }
        // Sorts particles into columns 40 pixels wide, so 85 and 119 both fall in column 2 and
        // count once. Three distinct columns show that the particles are spread out, not merely
        // numerous.
        if (r.sprite == "Gallery/Particle") particleOwners.insert(std::to_string(int(r.rect.x / 40)));
    }
    EXPECT_EQ(meshes, 1) << "the toon mesh";
    EXPECT_TRUE(masked) << "the masked sprite carries its mask";
    EXPECT_TRUE(frame);
    EXPECT_GE(particleOwners.size(), 3u) << "cloud and twin particles in three places";
    EXPECT_EQ(GameObject::Find("Seen")->GetComponent<TextRenderer>()->text, "ToonMesh: seen");
    Vec3 badge = GameObject::Find("LocatedBadge")->transform().Position();
    EXPECT_GT(badge.x, 0);
    EXPECT_GT(badge.y, 0) << "held at the top right";
    // Registered templates and instances are global, so they are cleared for whichever test
    // follows.
    Templates::Clear();
    InstanceManager::Reset();
}

}  // namespace
