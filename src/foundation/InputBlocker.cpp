#include "src/foundation/InputBlocker.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ZVConst.h"

namespace {
// Nearer the camera than panels and the screen transition (-95), behind the touch ray's
// start (-100), so a touch meets a layer before anything it covers.
constexpr float kLayerZ = -97;
constexpr float kSpinnerZ = -97.5f;
// Larger than any screen the cameras fit, in world units.
constexpr engine::Vec2 kCoverSize{50, 50};
constexpr engine::Vec2 kSpinnerSize{1.2f, 1.2f};
constexpr engine::Color kDimColour{0, 0, 0, 0.6f};
constexpr float kSpinnerDegreesPerSecond = -360;
constexpr const char* kSpriteCollection = "UI";

// On the HUD camera, which also draws the panels and the menus' chrome: a blocker must lie over
// them, for taps (the nearer camera wins) and to the eye.
engine::GameObject* MakeLayer(const char* name, engine::Transform& parent, float z) {
    engine::GameObject* layer = engine::GameObject::Create(name, &parent);
    layer->SetLayer(ZVConst::LAYER_HUD);
    layer->transform().SetLocalPosition({0, 0, z});
    layer->SetActive(false);
    return layer;
}

/// A layer that takes every touch: the ray of touchable objects and the taps of clickable
/// items (a non-interactable item swallows taps) both stop at its collider.
engine::GameObject* MakeCatchingLayer(const char* name, engine::Transform& parent) {
    engine::GameObject* layer = MakeLayer(name, parent, kLayerZ);
    layer->AddComponent<engine::BoxCollider2D>(kCoverSize);
    layer->AddComponent<engine::Clickable>()->interactable = false;
    return layer;
}
}  // namespace

// ---- the layers ----------------------------------------------------------------------------

void ScreenBlocker::Awake() {
    BuildLayers();
    Refresh();
}

void ScreenBlocker::BuildLayers() {
    if (!clearBlocker) clearBlocker = MakeCatchingLayer("ClearBlocker", transform())->handle();
    if (!dimBlocker) {
        engine::GameObject* dim = MakeCatchingLayer("DimBlocker", transform());
        auto* shade = dim->AddComponent<engine::SpriteRenderer>(kSpriteCollection, "blockerDim");
        shade->size = kCoverSize;
        shade->color = kDimColour;
        dimBlocker = dim->handle();
    }
    if (!spinner) {
        engine::GameObject* busy = MakeLayer("Spinner", transform(), kSpinnerZ);
        busy->AddComponent<engine::SpriteRenderer>(kSpriteCollection, "spinner")->size = kSpinnerSize;
        spinner = busy->handle();
    }
}

void ScreenBlocker::Refresh() {
    if (clearBlocker) clearBlocker->SetActive(!clearBlockers.empty());
    bool dim = !dimBlockers.empty();
    if (dimBlocker) dimBlocker->SetActive(dim);
    const double now = engine::Time::Current().UnscaledTime();
    bool longWait = false;
    for (const auto& [id, since] : requestClaims) longWait = longWait || now - since >= kRequestSpinnerDelay;
    if (spinner) spinner->SetActive(dim || longWait);
}

void ScreenBlocker::Update() {
    if (!requestClaims.empty()) Refresh();
    if (spinner && spinner->ActiveInHierarchy()) {
        engine::Transform& t = spinner->transform();
        t.SetLocalRotation(t.LocalRotation() + kSpinnerDegreesPerSecond * engine::Time::Current().UnscaledDeltaTime());
    }
}

// ---- claims --------------------------------------------------------------------------------

int ScreenBlocker::Add(float duration, bool dimScreen) {
    ScreenBlocker* blocker = GameSpine::isGameLoaded() ? instance() : nullptr;
    if (!blocker) return 0;
    blocker->counter = (blocker->counter + 1) % kIdLimit;
    int id = blocker->counter;
    (dimScreen ? blocker->dimBlockers : blocker->clearBlockers).insert(id);
    blocker->Refresh();
    if (duration > 0) blocker->StartRoutine(blocker->RemoveBlockerHelper(duration, id));
    blocker->ScreenBlockerAddedDelegate.Invoke();
    return id;
}

int ScreenBlocker::AddForRequest() {
    const int id = Add(0, false);
    if (ScreenBlocker* blocker = GameSpine::isGameLoaded() ? instance() : nullptr)
        blocker->requestClaims.emplace(id, engine::Time::Current().UnscaledTime());
    return id;
}

engine::Routine ScreenBlocker::RemoveBlockerHelper(float duration, int id) {
    co_await engine::WaitSeconds(duration);
    Remove(id);
}

void ScreenBlocker::Remove(int id) {
    ScreenBlocker* blocker = GameSpine::isGameLoaded() ? instance() : nullptr;
    if (!blocker) return;
    blocker->requestClaims.erase(id);
    size_t removed = blocker->clearBlockers.erase(id) + blocker->dimBlockers.erase(id);
    if (removed == 0) return;
    blocker->ScreenBlockerRemovedDelegate.Invoke();
    blocker->Refresh();
}

bool ScreenBlocker::IsBlockerActive() {
    if (!GameSpine::isGameLoaded()) return false;
    ScreenBlocker* blocker = instance();
    return blocker && !(blocker->clearBlockers.empty() && blocker->dimBlockers.empty());
}

void ScreenBlocker::Reset() {
    ScreenBlocker* blocker = instance();
    if (!blocker || (blocker->clearBlockers.empty() && blocker->dimBlockers.empty())) return;
    blocker->clearBlockers.clear();
    blocker->dimBlockers.clear();
    blocker->requestClaims.clear();
    blocker->ScreenBlockerRemovedDelegate.Invoke();
    blocker->Refresh();
}
