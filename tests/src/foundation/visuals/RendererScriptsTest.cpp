/*
 * Runs the small scripts that act on renderers and particle systems inside a real engine, and
 * judges them by the draw records, particle positions, seeds and log messages that come out. The
 * tests build their objects in the fixture's engine. Where a script reads its fields on waking,
 * the object stays inactive until they are filled, and SetActive(true) then sets the script going.
 * What is drawn or simulated can be read after a step, while seeds and reports can be read
 * straight after waking.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/InstanceManager.h"
#include "src/foundation/ParticleScripts.h"
#include "src/foundation/VisualRenderers.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class RendererScripts : public ::testing::Test {
protected:
    // The body runs after the members below are built, so the engine already exists when this
    // object is created. The visibility test depends on this camera for what counts as in view.
    RendererScripts() { GameObject::Create("Camera")->AddComponent<Camera>(); }
    // TearDown comes before the fixture's members are destroyed, so the shared instances are
    // dropped while the engine is still there.
    void TearDown() override { InstanceManager::Reset(); }
    // Gives the first record of the kind in the last frame, or null if none was drawn. The pointer
    // leads into that frame's records, so read it before stepping again.
    const DrawRecord* Drawn(DrawKind kind) {
        for (const DrawRecord& r : engine.renderer().LastFrame().records)
            if (r.kind == kind) return &r;
        return nullptr;
    }
    ParticleSystem* System(const std::string& name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    }

    // Declared before the engine, so it is built first and destroyed last and can catch messages
    // from the engine's start and end.
    testsupport::LogCapture log;  // particles draw placeholders
    Engine engine;
};

TEST_F(RendererScripts, ToonMeshFlashesThroughTheRenderersOwnProperties) {
    GameObject* go = GameObject::Create("Boss");
    // Kept inactive until the material is in place, because the script takes its default colour
    // from the material when it is created.
    go->SetActive(false);
    auto* mesh = go->AddComponent<MeshRenderer>();
    mesh->mesh = Mesh::Quad({1, 1});
    auto material = std::make_shared<Material>();
    material->properties.SetColor(ToonMesh::SHADER_PROPERTY_ADDITIVE_COLOUR_NAME, {0.2f, 0.2f, 0.2f, 1});
    mesh->sharedMaterial = material;
    auto* toon = go->AddComponent<ToonMesh>();
    go->SetActive(true);
    EXPECT_EQ(toon->DefaultColor, (Color{0.2f, 0.2f, 0.2f, 1})) << "read from the material when created";

    // The flag picks the channel: true lands in the record's addColor and false in its
    // subtractColor, and setting one leaves the other as it was.
    toon->SetColor(Color::White(), true);
    toon->SetColor({0, 0, 1, 1}, false);
    engine.Step();
    const DrawRecord* r = Drawn(DrawKind::Mesh);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->addColor, Color::White());
    EXPECT_EQ(r->subtractColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(material->properties.GetColor(ToonMesh::SHADER_PROPERTY_ADDITIVE_COLOUR_NAME),
              (Color{0.2f, 0.2f, 0.2f, 1}))
        << "the shared material is left alone";
}

TEST_F(RendererScripts, VisibilityListenerRunsItsActionsAsTheRendererComesAndGoes) {
    GameObject* go = GameObject::Create("Watched");
    go->AddComponent<SpriteRenderer>("Test", "Any");
    auto* listener = go->AddComponent<RendererVisibilityListener>();
    std::vector<std::string> calls;
    listener->onBecomeVisible = [&] { calls.push_back("in"); };
    listener->onBecomeInvisible = [&] { calls.push_back("out"); };
    engine.Step();
    EXPECT_TRUE(listener->IsVisible());
    // A hundred units to the side takes the sprite out of the camera's view. The listener is asked
    // again only after another step, when a frame has been drawn with the new position.
    go->transform().SetPosition({100, 0, 0});
    engine.Step();
    EXPECT_FALSE(listener->IsVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"in", "out"}));
    EXPECT_EQ(listener->Renderer(), go->GetComponent<SpriteRenderer>());
}

TEST_F(RendererScripts, CloudAndCopiedSeedsMakeTheMainAndItsPartnersAlike) {
    struct Case {
        const char* what;
        bool copySeed;  // CopyRandomSeed with two children, else CloudScript with a bloom
    };
    for (const Case c : {Case{"cloud", false}, Case{"copy", true}}) {
        SCOPED_TRACE(c.what);
        GameObject* root = GameObject::Create("Effect");
        // The handles are filled while the root is inactive, so the seed script finds its systems
        // when SetActive(true) wakes it.
        root->SetActive(false);
        ParticleSystem* main = System("Main", &root->transform());
        std::vector<ParticleSystem*> partners{System("Partner", &main->transform())};
        if (c.copySeed) {
            partners.push_back(System("Apart", &root->transform()));  // not under the main system
            auto* copy = root->AddComponent<CopyRandomSeed>();
            copy->mainPS = Handle<ParticleSystem>(main);
            for (ParticleSystem* p : partners) copy->childPS.push_back(Handle<ParticleSystem>(p));
        } else {
            auto* cloud = root->AddComponent<CloudScript>();
            cloud->cloudMain = Handle<ParticleSystem>(main);
            cloud->cloudBloom = Handle<ParticleSystem>(partners[0]);
        }
        root->SetActive(true);
        EXPECT_FALSE(main->useAutoRandomSeed);
        EXPECT_TRUE(main->IsPlaying());
        for (ParticleSystem* p : partners) {
            EXPECT_EQ(p->randomSeed, main->randomSeed);
            EXPECT_FALSE(p->useAutoRandomSeed);
            EXPECT_TRUE(p->IsPlaying());
        }
        engine.RunFrames(30);
        ASSERT_GT(main->ParticleCount(), 0);
        // Each started with the first particles of the seed; those from before the reseed differ.
        auto tail = [](std::vector<Vec2> v, size_t n) { return std::vector<Vec2>(v.end() - long(n), v.end()); };
        for (ParticleSystem* p : partners)
            EXPECT_EQ(tail(p->ParticlePositions(), 4), tail(main->ParticlePositions(), 4));

        uint32_t first = main->randomSeed;
        root->SetActive(false);
        root->SetActive(true);
        EXPECT_NE(main->randomSeed, first) << "every enable draws a new seed";
        Destroy(root);
        engine.Step();
    }
}

// Fixed seeds take no draw from the cosmetic generator when the effect wakes, whatever its
// depth, and replay the same particles each time.
TEST_F(RendererScripts, FixedSeedsLeaveTheCosmeticGeneratorAsItWas) {
    // The unfixed case is the control: it shows that waking normally does draw, so an unchanged
    // generator in the fixed case means something.
    struct Case {
        bool fixed;
        bool drawsFromCosmetic;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.fixed);
        GameObject* root = GameObject::Create("Effect");
        root->SetActive(false);
        ParticleSystem* main = System("Main", &root->transform());
        ParticleSystem* deep = System("Deep", &main->transform());
        // Called before waking, since a system draws its seed on waking. The nested system must
        // get 77 as well, which is checked below.
        if (c.fixed) FixParticleSeeds(*root, 77);
        Random probe = engine.cosmeticRandom();  // a copy: the next draw the generator would give
        root->SetActive(true);
        EXPECT_TRUE(main->IsPlaying());
        EXPECT_TRUE(deep->IsPlaying());
        // Both generators give one number here. If waking took a draw, the engine's generator is
        // ahead of the copy and the numbers differ; if it took none, they are equal.
        EXPECT_EQ(engine.cosmeticRandom().NextUInt() != probe.NextUInt(), c.drawsFromCosmetic);
        if (c.fixed) {
            EXPECT_EQ(deep->randomSeed, 77u);
        }
        Destroy(root);
        engine.Step();
    }
}

TEST_F(RendererScripts, SeedScriptsWithoutTheirMainSystemReportIt) {
    struct Case {
        bool cloud;
        const char* message;
    };
    for (const Case c : {Case{true, "cloudMain has not been assigned"}, Case{false, "mainPS or childPS has not been assigned"}}) {
        GameObject* go = GameObject::Create("Effect");
        ParticleSystem* bloom = go->AddComponent<ParticleSystem>();
        // Remembered before the script is added, to show that a script without its main system
        // leaves its partner's seed alone.
        uint32_t seedBefore = bloom->randomSeed;
        if (c.cloud)
            go->AddComponent<CloudScript>()->cloudBloom = Handle<ParticleSystem>(bloom);
        else
            go->AddComponent<CopyRandomSeed>()->childPS.push_back(Handle<ParticleSystem>(bloom));
        // No step is needed before the report appears. The log is not cleared between the cases,
        // but their messages differ, so the second cannot pass on the first one's text.
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        EXPECT_TRUE(bloom->useAutoRandomSeed) << "nothing else changes";
        EXPECT_EQ(bloom->randomSeed, seedBefore);
    }
}

}  // namespace
