/*
 * Handles touches on the test panel's buttons and tabs along two separate paths. A click arrives
 * through the Clickable that Awake finds or adds, and reaches OnClicked only if the item is
 * complete. The press feedback comes from Update, which reads the raw touches and remembers the
 * finger that holds the item.
 */
#include "src/devtools/TestPanelItems.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"

namespace UI {

namespace {
constexpr const char* kNotInitialized = " was not initialized properly!";
}  // namespace

void TestPanelItem::Awake() {
    engine::Clickable* clickable = gameObject().GetComponent<engine::Clickable>();
    if (!clickable) clickable = gameObject().AddComponent<engine::Clickable>();
    clickable_ = engine::Handle<engine::Clickable>(clickable);
    click_ = clickable->onClick.Subscribe([this] {
        if (!IsComplete()) {
            engine::Log::Info(gameObject().Name() + kNotInitialized);
            return;
        }
        OnClicked();
    });
}

void TestPanelItem::Update() {
    engine::Clickable* clickable = clickable_.Get();
    if (!clickable) return;
    for (const engine::Touch& touch : engine::Input::Current().Touches()) {
        bool began = touch.phase == engine::TouchPhase::Began;
        bool over = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
        // A press counts only if Pick yields this item's own Clickable, and a second finger is
        // ignored while one holds the item.
        if (began && pressedFinger_ < 0 && engine::UISystem::Current().Pick(touch.position) == clickable) {
            pressedFinger_ = touch.fingerId;
            transform().SetLocalScale({kPressedScale, kPressedScale, kPressedScale});
        } else if (over && touch.fingerId == pressedFinger_) {
            // Only the finger matters, not where it lifts, so sliding off before the release still
            // restores the scale to 1.
            pressedFinger_ = -1;
            transform().SetLocalScale({1, 1, 1});
        }
    }
}

void TestPanelButton::ChangeSprite(engine::SpriteRenderer* target, const std::string& collectionData,
                                   const std::string& spriteName) {
    if (target) target->SetSprite(collectionData, spriteName);
}

void TestPanelButton::OnClicked() {
    std::string problem;
    // testButtonInfo is set here because the click handler checked IsComplete first; the empty
    // list makes Run use the button's own functionParams.
    if (!TestButtonRegistry::OfRun().Run(*testButtonInfo, {}, problem)) engine::Log::Error(problem, "TestPanelButton");
}

void TestPanelTab::OnClicked() {
    if (PageSwitcher* switcher = pageSwitcher.Get()) switcher->SetActiveObject(pageGO.Get());
}

}  // namespace UI
