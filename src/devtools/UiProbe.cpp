#include "src/devtools/UiProbe.h"

#include <chrono>
#include <optional>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "src/features/heroes/HeroSkillInfoPanel.h"
#include "src/foundation/ScreenTransition.h"
#include "src/net/ServerAPI.h"
#include "src/ui/PanelModel.h"

namespace UiProbe {

namespace {

/// Seen in the last visibility pass and still there to be seen.
bool Seen(const engine::RenderComponent& component) {
    return component.IsVisible() && engine::EnabledOnActiveObject(component);
}

/// Whether `object` shows exactly `text`: its own text component, seen.
bool ShowsText(const engine::GameObject& object, std::string_view text) {
    const auto* label = object.GetComponent<engine::TextRenderer>();
    return label && label->text == text && Seen(*label);
}

/// The world point a finger aims at on `object`.
engine::Vec2 CentreOf(const engine::GameObject& object) {
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) return rect->WorldRect().Center();
    for (const engine::RenderComponent* drawn : object.GetComponentsInChildren<engine::RenderComponent>())
        if (std::optional<engine::Rect> bounds = drawn->WorldBounds(); bounds && Seen(*drawn)) return bounds->Center();
    const engine::Vec3 at = object.transform().Position();
    return {at.x, at.y};
}

/// A finger down at `screen`, up a frame later, then a frame for the click's handlers.
engine::Routine TapScreenPoint(engine::Vec2 screen) {
    engine::Input::Current().InjectTouch(0, engine::TouchPhase::Began, screen);
    co_await engine::WaitFrames(1);
    engine::Input::Current().InjectTouch(0, engine::TouchPhase::Ended, screen);
    co_await engine::WaitFrames(2);
}

/// The screen point of `object`'s centre through the camera that touches reach it by (the
/// main camera may be zoomed to another size than the HUD's, as after a battle); nothing
/// without a camera.
std::optional<engine::Vec2> ScreenCentreOf(const engine::GameObject& object) {
    engine::Camera* camera = engine::UISystem::TouchCameraOf(object);
    if (!camera) return std::nullopt;
    const engine::Vec3 at = camera->WorldToScreenPoint({CentreOf(object), 0});
    return engine::Vec2{at.x, at.y};
}

}  // namespace

engine::Clickable* ButtonNamed(engine::GameObject& root, const std::string& name) {
    if (root.Name() == name && root.ActiveInHierarchy())
        if (auto* button = root.GetComponent<engine::Clickable>()) return button;
    for (engine::Transform* child : root.transform().Children())
        if (engine::Clickable* found = ButtonNamed(child->gameObject(), name)) return found;
    return nullptr;
}

bool ScreenOpen() { return !TransitionAnimation::IsScreenClosed() && !TransitionAnimation::IsScreenMoving(); }

bool IsShown(const engine::GameObject& object) {
    if (!ScreenOpen() || !object.ActiveInHierarchy()) return false;
    for (const engine::RenderComponent* drawn : object.GetComponentsInChildren<engine::RenderComponent>())
        if (Seen(*drawn)) return true;
    return false;
}

engine::GameObject* FindShown(std::string_view name) {
    if (!ScreenOpen()) return nullptr;
    for (const std::unique_ptr<engine::GameObject>& object : engine::World::Current().Objects()) {
        if (object->IsDestroyRequested() || !object->ActiveInHierarchy()) continue;
        if ((object->Name() == name && IsShown(*object)) || ShowsText(*object, name)) return object.get();
    }
    return nullptr;
}

bool TextShown(std::string_view text) {
    if (!ScreenOpen()) return false;
    for (engine::RenderComponent* drawn : engine::World::Current().Registry<engine::RenderComponent>().Find()) {
        const auto* label = dynamic_cast<const engine::TextRenderer*>(drawn);
        if (label && Seen(*label) && label->text.find(text) != std::string::npos) return true;
    }
    return false;
}

engine::Clickable* ClickableAtCentre(const engine::GameObject& object) {
    const std::optional<engine::Vec2> at = ScreenCentreOf(object);
    return at ? engine::UISystem::Current().Pick(*at) : nullptr;
}

engine::Routine Tap(engine::Handle<engine::Clickable> button) {
    if (!button || !button->gameObject().GetComponent<engine::RectTransform>()) co_return;
    co_await TapCentre(engine::Handle<engine::GameObject>(&button->gameObject()));
}

engine::Routine TapCentre(engine::Handle<engine::GameObject> object) {
    const std::optional<engine::Vec2> at = object ? ScreenCentreOf(*object) : std::nullopt;
    if (!at) co_return;
    co_await TapScreenPoint(*at);
}

engine::RoutineOf<bool> WaitUntilOrTimeout(std::function<bool()> ready, double seconds) {
    // A server's reply comes over a socket in real time, which a headless run's frames outpace:
    // game time is not counted while a queued call waits for its reply, up to a real bound.
    constexpr auto kReplyBound = std::chrono::seconds(30);
    const auto start = std::chrono::steady_clock::now();
    for (double waited = 0; waited < seconds;) {
        if (ready()) co_return true;
        co_await engine::WaitFrames(1);
        if (ServerAPI::GetQueueCount() == 0 || std::chrono::steady_clock::now() - start > kReplyBound)
            waited += engine::Time::Current().DeltaTime();
    }
    co_return ready();
}

PanelScript* FrontmostPanel() {
    PanelModel* panels = PanelModel::instance();
    const std::vector<PanelScript*> open = panels ? panels->GetAllPanels(true) : std::vector<PanelScript*>();
    return open.empty() ? nullptr : open.back();
}

engine::Clickable* CloseButtonOf(PanelScript& panel) {
    if (auto* skill = dynamic_cast<HeroSkillInfoPanel*>(&panel)) return skill->bottomCloseButton.Get();
    return panel.smallCloseButton && panel.smallCloseButton->gameObject().ActiveInHierarchy()
               ? panel.smallCloseButton.Get()
               : panel.bigCloseButton.Get();
}

}  // namespace UiProbe
