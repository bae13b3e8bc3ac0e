/*
 * Checks the object tree: world placement through parents, component lookups up and down the tree,
 * and what survives a scene load. Each test builds its own Engine before it creates objects, so no
 * state passes between tests. Placement is checked in two ways: hand-computed values within a
 * tolerance, and bit-for-bit comparison with a plain recomputation of the same transforms. Tests
 * that destroy components or load scenes call engine.Step() before they look at the result,
 * because both take effect at the end of the frame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectMask.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class Marker : public Component {};
class Other : public Component {};
class Sealed final : public Component {};

// The tolerance is absolute, which suits the small coordinates used with it; the bit-exact tests
// further down compare memory instead.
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

    // The local point is scaled, then turned, then moved: (1, 0, -1) becomes (2, 0, -1), the
    // quarter turn gives (0, 2, -1), and adding (10, 0, -5) gives (10, 2, -6). Rotation leaves z
    // alone.
    ExpectNear(child->transform().Position(), {10, 2, -6});
    ExpectNear(child->transform().InverseTransformPoint({10, 2, -6}), {0, 0, 0});
    EXPECT_FLOAT_EQ(child->transform().Rotation(), 90);
    ExpectNear(child->transform().LossyScale(), {2, 2, 1});

    // SetPosition takes a world point and has to undo the parent: (-10, 0, 5) from the parent
    // turns back to (0, 10, 5) and is divided by the scale, so the local position becomes (0, 5,
    // 5).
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

    // Keeping the world placement means rewriting the local one: the position becomes ((5-3)/2,
    // (5-4)/2, 0) = (1, 0.5, 0) and the scale 0.5.
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().Position(), {5, 5, 0});
    ExpectNear(b->transform().LossyScale(), {1, 1, 1});

    GameObject* c = GameObject::Create("C");
    c->transform().SetLocalPosition({1, 0, 0});
    // With false the local values stay and the object moves in the world: 3 + 2*1 = 5 in x, and
    // the parent's own 4 in y.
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

    // The upward search starts at the object itself, so leaf finds its own Marker before root's,
    // while mid has none and climbs to root.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leafMarker);
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), leafOther);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(leafOther->GetComponent<Marker>(), leafMarker);
    // A final type is matched by its type alone, behind components of other types.
    auto* sealed = leaf->AddComponent<Sealed>();
    EXPECT_EQ(leaf->GetComponent<Sealed>(), sealed);
    EXPECT_EQ(leaf->GetComponents<Sealed>(), std::vector<Sealed*>{sealed});
    EXPECT_EQ(root->GetComponent<Sealed>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Sealed>(), sealed);

    // Switching off mid hides leaf as well, although leaf's own flag is untouched. Lookups then
    // skip both unless they are passed true, which leaves root's Marker as the one still found.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), leafOther);
    EXPECT_EQ(engine.world().FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(engine.world().FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(GameObject::Find("Root"), root);
}

// Gameplay reads world points: the cached turns must give the bits of turning level by level.
TEST(Hierarchy, WorldPointsHaveTheBitsOfTheLevelByLevelWalk) {
    struct Level {
        Vec3 position, scale;
        float rotation;
    };
    // The levels mix awkward angles with a mirroring scale, a negative zero angle and an exact
    // quarter turn, where a shortcut in the arithmetic would be likeliest to change a bit.
    Level chain[] = {{{0.3f, -1.7f, 2}, {1.1f, 0.9f, 1}, 33.3f},
                           {{-2.25f, 0.1f, -1}, {-1, 1, 0.5f}, -0.0f},
                           {{1e-3f, 7.77f, 0}, {0.37f, 2.5f, 1}, 271.9f},
                           {{0, 0, 0}, {1, 1, 1}, 90}};
    Engine engine;
    Transform* parent = nullptr;
    std::vector<Transform*> levels;
    for (const Level& level : chain) {
        Transform& t = GameObject::Create("Level", parent)->transform();
        t.SetLocalPosition(level.position);
        t.SetLocalScale(level.scale);
        t.SetLocalRotation(level.rotation);
        // Levels are stored root first, in step with chain, and each new one becomes the parent of
        // the next.
        levels.push_back(parent = &t);
    }
    auto walk = [&](Vec3 p) {
        // Runs from the leaf up to the root; testing i before decrementing it lets the unsigned
        // index stop after 0. The order of operations matters as much as the formula, since
        // regrouping floats can change the last bit.
        for (size_t i = levels.size(); i-- > 0;) {
            Vec2 r = Vec2::Rotate({p.x * chain[i].scale.x, p.y * chain[i].scale.y}, chain[i].rotation);
            p = {r.x + chain[i].position.x, r.y + chain[i].position.y, p.z * chain[i].scale.z + chain[i].position.z};
        }
        return p;
    };
    // Comparing bytes tells 0.0 from -0.0, which == would treat as equal.
    auto same = [](Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (Vec3 point : {Vec3{0, 0, 0}, Vec3{1.5f, -0.25f, 3}, Vec3{-123.4f, 56.7f, 0}})
        EXPECT_TRUE(same(levels.back()->TransformPoint(point), walk(point)));
    EXPECT_TRUE(same(levels.back()->Position(), walk({0, 0, 0})));
    // A turn changed after it was used is taken again.
    levels.front()->SetLocalRotation(-47);
    // walk reads chain by reference, so the expected result changes along with the transform.
    chain[0].rotation = -47;
    EXPECT_TRUE(same(levels.back()->TransformPoint({2, 1, 0}), walk({2, 1, 0})));
}

// World points map back through the kept turns with the bits of turning back by the negated
// angle level by level, root first, at every angle (and -0, and a huge one).
TEST(Hierarchy, WorldPointsMapBackWithTheBitsOfTurningBackLevelByLevel) {
    Engine engine;
    Transform& root = GameObject::Create("Root")->transform();
    Transform& leaf = GameObject::Create("Leaf", &root)->transform();
    root.SetLocalPosition({0.3f, -1.7f, 2});
    root.SetLocalScale({1.1f, -0.9f, 0.5f});
    leaf.SetLocalPosition({-2.25f, 0.1f, -1});
    leaf.SetLocalScale({0.37f, 0, 2});  // a zero scale maps to 0
    // Undoes one level in reverse order: subtract the position, turn back, then divide by the
    // scale. A zero divisor gives 0 and not infinity, so leaf's y is 0 for any input point.
    auto back = [](const Transform& t, Vec3 p) {
        Vec3 lp = t.LocalPosition(), s = t.LocalScale();
        Vec2 r = Vec2::Rotate({p.x - lp.x, p.y - lp.y}, -t.LocalRotation());
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        return Vec3{div(r.x, s.x), div(r.y, s.y), div(p.z - lp.z, s.z)};
    };
    auto same = [](Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    std::vector<float> angles = {0.0f, -0.0f, 90, -90, 180, 270, 1e-30f, 123456.7f, -9.87654e6f};
    // Covers three full turns either way, in steps that mostly miss the round angles listed above.
    for (float a = -1080; a <= 1080; a += 0.73f) angles.push_back(a);
    int checked = 0;
    for (float angle : angles) {
        root.SetLocalRotation(angle);
        // The leaf gets an angle of its own, so that mixing up the two levels' turns would show:
        // with root at 90 the leaf is at -42.
        leaf.SetLocalRotation(-0.5f * angle + 3);
        for (Vec3 world : {Vec3{0, 0, 0}, Vec3{1.5f, -0.25f, 3}, Vec3{-123.4f, 56.7f, -8}}) {
            EXPECT_TRUE(same(leaf.InverseTransformPoint(world), back(leaf, back(root, world)))) << angle;
            ++checked;
        }
    }
    EXPECT_EQ(checked, int(angles.size()) * 3);
}

TEST(Hierarchy, WorldVersionCountsEveryChangeBetweenTwoReads) {
    Engine engine;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    const uint64_t first = child->transform().WorldVersion();
    parent->transform().SetLocalPosition({1, 0, 0});
    const uint64_t second = child->transform().WorldVersion();
    EXPECT_NE(second, first);
    // Two changes with no read of the world values between them: the second counts too.
    child->transform().SetLocalPosition({0, 1, 0});
    (void)child->transform().WorldVersion();
    parent->transform().SetLocalRotation(30);
    child->transform().SetLocalScale({2, 2, 2});
    EXPECT_NE(child->transform().WorldVersion(), second);
    // An unchanged version must mean unchanged world values, so a reader can keep the number and
    // compare it later to learn whether what it derived is stale.
    const uint64_t settled = child->transform().WorldVersion();
    EXPECT_EQ(child->transform().WorldVersion(), settled) << "reading changes nothing";
}

// Lookups of an engine kind skip objects by their record of kinds: it must follow attaches
// and frees, and count a kind's subclasses as the kind.
TEST(Hierarchy, LookupsByEngineKindFollowAttachAndFree) {
    Engine engine;
    GameObject* object = GameObject::Create("O");
    object->AddComponent<Marker>();
    EXPECT_EQ(object->GetComponent<RenderComponent>(), nullptr);
    auto* line = object->AddComponent<LineRenderer>();
    auto* sprite = object->AddComponent<SpriteRenderer>();
    auto* mask = object->AddComponent<RectMask>();
    // Both the line and the sprite count as RenderComponent, and the one attached first is
    // returned. The mask does not count, hence two and not three below.
    EXPECT_EQ(object->GetComponent<RenderComponent>(), line);
    EXPECT_EQ(object->GetComponent<SpriteRenderer>(), sprite);
    EXPECT_EQ(object->GetComponents<RenderComponent>().size(), 2u);
    EXPECT_EQ(object->GetComponentInParent<RectMask>(), mask);

    // Removing one of two render components must not clear the object's record of that kind, or
    // the sprite would no longer be found.
    engine.world().Destroy(line);
    engine.world().Destroy(mask);
    engine.Step();
    EXPECT_EQ(object->GetComponent<RenderComponent>(), sprite) << "another of the kind stays";
    EXPECT_EQ(object->GetComponent<RectMask>(), nullptr);
    object->AddComponent<RectMask>();
    EXPECT_NE(object->GetComponent<RectMask>(), nullptr) << "a kind attached again is found again";
    // With the last render component freed the kind must be gone, while the Marker, a type of the
    // test's own, is still found.
    engine.world().Destroy(sprite);
    engine.Step();
    EXPECT_TRUE(object->GetComponentsInChildren<RenderComponent>().empty());
    EXPECT_NE(object->GetComponent<Marker>(), nullptr);
}

TEST(Hierarchy, SceneLoadKeepsOnlyPersistentRoots) {
    Engine engine;
    std::vector<std::string> loaded;
    auto sub = engine.scenes().OnSceneLoaded.Subscribe([&](const std::string& n) { loaded.push_back(n); });
    engine.scenes().Register("First", [] { GameObject::Create("FromFirst"); });
    engine.scenes().Register("Second", [] { GameObject::Create("FromSecond"); });

    // The return value says that the name is registered and the load accepted; the scene's
    // function runs in the Step that follows.
    ASSERT_TRUE(engine.scenes().LoadScene("First"));
    engine.Step();
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::Create("KeeperChild", &keeper->transform());
    // Marking the root is enough: KeeperChild is never marked and survives as part of its tree.
    keeper->DontDestroyOnLoad();

    engine.scenes().LoadScene("Second");
    EXPECT_NE(GameObject::Find("FromFirst"), nullptr) << "a load waits for the frame's end";
    engine.Step();
    EXPECT_EQ(GameObject::Find("FromFirst"), nullptr);
    EXPECT_NE(GameObject::Find("FromSecond"), nullptr);
    EXPECT_NE(GameObject::Find("KeeperChild"), nullptr);
    EXPECT_EQ(engine.scenes().ActiveScene(), "Second");
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));

    // The capture has to exist before the failing call, whose log message must name the scene that
    // was asked for.
    testsupport::LogCapture capture;
    EXPECT_FALSE(engine.scenes().LoadScene("Missing"));
    EXPECT_TRUE(capture.Contains("Missing"));
}

}  // namespace
