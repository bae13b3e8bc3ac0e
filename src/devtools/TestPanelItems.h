#pragma once
// The button and the tab of the developer test panel. Both shrink to 0.95 while a finger
// holds them; a click on one that lacks its data (or its panel, or the tab's page switcher)
// is logged as "<name> was not initialized properly!" and does nothing more.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Clickable.h"
#include "src/devtools/TestButtonPanelScript.h"
#include "src/foundation/PageSwitcher.h"

namespace UI {

/// The press feedback and click routing that the button and the tab share. Needs a
/// Clickable on the same object (added when missing).
class TestPanelItem : public engine::Component {
public:
    static constexpr float kPressedScale = 0.95f;

protected:
    void Awake() override;
    void Update() override;
    /// A click on a complete item.
    virtual void OnClicked() = 0;
    /// True when the item has what a click needs.
    virtual bool IsComplete() const = 0;

private:
    engine::Handle<engine::Clickable> clickable_;
    engine::Subscription click_;
    int pressedFinger_ = -1;  // the finger holding the item, -1 for none
};

class TestPanelButton : public TestPanelItem {
public:
    engine::Handle<engine::SpriteRenderer> icon;
    engine::Handle<engine::TextRenderer> text;
    std::shared_ptr<const ScriptableTestButton> testButtonInfo;
    engine::Handle<TestButtonPanelScript> panel;
    std::function<void()> assignedFunction;

    /// Shows the named sprite of `collectionData` in `sprite`; a null sprite is ignored.
    void ChangeSprite(engine::SpriteRenderer* sprite, const std::string& collectionData, const std::string& spriteName);

protected:
    /// Runs the button's registered operation with its default parameter texts; one that no
    /// class registered (TestButtonRegistry) is logged and nothing runs.
    void OnClicked() override;
    bool IsComplete() const override { return testButtonInfo && panel; }
};

class TestPanelTab : public TestPanelItem {
public:
    engine::Handle<engine::TextRenderer> text;
    engine::Handle<engine::SpriteRenderer> sprite;
    engine::Handle<PageSwitcher> pageSwitcher;
    engine::Color inactiveColor, activeColor;
    std::shared_ptr<const ScriptableTestButtonTab> tabInfo;
    engine::Handle<engine::GameObject> pageGO;

protected:
    /// Makes pageGO the switcher's active page.
    void OnClicked() override;
    bool IsComplete() const override { return tabInfo && pageSwitcher; }
};

}  // namespace UI
