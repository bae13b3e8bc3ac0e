#pragma once
// The stage editor's tools in its Test battle: a Self-test button in the HUD's top bar that
// runs the battle's self-test of its target queries (the test-button operation
// CoreGameTestScript.Start) on the live board and shows its tally. Made by the editor when it
// starts a test; it removes its button and itself when the battle is gone. Only the editor,
// behind the developer entry, makes it.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Clickable;
class GameObject;
}  // namespace engine
class ZVText;

namespace StageEditor {

class EditorBattleTools : public engine::Component {
public:
    static constexpr const char* kButtonName = "SelfTestButton";

    /// A new tools object, kept across the scene change into the battle.
    static EditorBattleTools* Create();

    /// The button's action, also for tests: starts the self-test once; false (the reason on the
    /// button) when it cannot run.
    bool StartSelfTest();
    const std::string& Caption() const { return caption_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void MakeButton();
    void SetCaption(std::string text);

    bool sawBattle_ = false;
    bool started_ = false;
    engine::Handle<engine::GameObject> button_;
    engine::Handle<ZVText> label_;
    std::string caption_;
    engine::Subscription click_;
};

}  // namespace StageEditor
