#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class Marker : public Component {};
class Other : public Component {};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Hierarchy, WorldPositionFollowsParentRotationScaleAndDepth) {
    Engine engine;
    GameObject* parent = GameObject::Create("P");
    parent->transform().SetLocalPosition({10, 0, -5});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->transform().SetLocalPosition({1, 0, -1});

    ExpectNear(child->transform().Position(), {10, 2, -6});
    ExpectNear(child->transform().InverseTransformPoint({10, 2, -6}), {0, 0, 0});
    EXPECT_FLOAT_EQ(child->transform().Rotation(), 90);
    ExpectNear(child->transform().LossyScale(), {2, 2, 1});

    child->transform().SetPosition({0, 0, 0});
    ExpectNear(child->transform().Position(), {0, 0, 0});
}

TEST(Hierarchy, ReparentingKeepsWorldPlacementWhenAsked) {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    a->transform().SetLocalPosition({3, 4, 0});
    a->transform().SetLocalScale({2, 2, 2});
    GameObject* b = GameObject::Create("B");
    b->transform().SetLocalPosition({5, 5, 0});

    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().Position(), {5, 5, 0});
    ExpectNear(b->transform().LossyScale(), {1, 1, 1});

    GameObject* c = GameObject::Create("C");
    c->transform().SetLocalPosition({1, 0, 0});
    c->transform().SetParent(&a->transform(), false);
    ExpectNear(c->transform().Position(), {5, 4, 0});
}

TEST(Hierarchy, ComponentsAreFoundOnSelfParentAndChildren) {
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    auto* rootMarker = root->AddComponent<Marker>();
    GameObject* mid = GameObject::Create("Mid", &root->transform());
    GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
    auto* leafOther = leaf->AddComponent<Other>();
    auto* leafMarker = leaf->AddComponent<Marker>();

    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leafMarker);
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), leafOther);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(leafOther->GetComponent<Marker>(), leafMarker);

    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), leafOther);
    EXPECT_EQ(engine.world().FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(engine.world().FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(GameObject::Find("Root"), root);
}

TEST(Hierarchy, SceneLoadKeepsOnlyPersistentRoots) {
    Engine engine;
    std::vector<std::string> loaded;
    auto sub = engine.scenes().OnSceneLoaded.Subscribe([&](const std::string& n) { loaded.push_back(n); });
    engine.scenes().Register("First", [] { GameObject::Create("FromFirst"); });
    engine.scenes().Register("Second", [] { GameObject::Create("FromSecond"); });

    ASSERT_TRUE(engine.scenes().LoadScene("First"));
    engine.Step();
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::Create("KeeperChild", &keeper->transform());
    keeper->DontDestroyOnLoad();

    engine.scenes().LoadScene("Second");
    EXPECT_NE(GameObject::Find("FromFirst"), nullptr) << "a load waits for the frame's end";
    engine.Step();
    EXPECT_EQ(GameObject::Find("FromFirst"), nullptr);
    EXPECT_NE(GameObject::Find("FromSecond"), nullptr);
    EXPECT_NE(GameObject::Find("KeeperChild"), nullptr);
    EXPECT_EQ(engine.scenes().ActiveScene(), "Second");
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));

    testsupport::LogCapture capture;
    EXPECT_FALSE(engine.scenes().LoadScene("Missing"));
    EXPECT_TRUE(capture.Contains("Missing"));
}

}  // namespace
