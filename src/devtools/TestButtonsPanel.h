#pragma once
// The developer test buttons: one row per registered operation (TestButtonRegistry), its
// parameter texts in a field (the defaults, separated by blanks) and its button, which runs the
// operation with the field's texts; its Edit button opens the parameter panel (ParamInputPanel)
// on those texts, whose Submit runs the operation with them. What was refused shows on the
// status line. Opened from the
// stage editor (the --stage-editor developer entry) by TestButtonsPanels::CreateTestButtonsPanel;
// no player's menu opens it.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/devtools/TestButtons.h"
#include "src/foundation/PanelRegistry.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class InputField;
}  // namespace engine
class ZVText;

class TestButtonRow : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/TestPanel/TestButtonRow";
    engine::Handle<engine::Clickable> button;
    engine::Handle<ZVText> caption;
    engine::Handle<engine::InputField> parameters;
    engine::Handle<engine::Clickable> editButton;
};

class TestButtonsPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/TestPanel/TestButtonsPanel";

    engine::Handle<engine::GameObject> list;
    engine::Handle<ZVText> statusLabel;

    /// The texts of a parameter field: the words between blanks.
    static std::vector<std::string> SplitParameters(const std::string& text);
    /// Runs `operation` with `text`'s parameters; the status line says what came of it.
    bool RunOperation(const TestOperation& operation, const std::string& text);
    bool RunOperation(const TestOperation& operation, const std::vector<std::string>& texts);
    const std::string& Status() const { return status_; }

protected:
    void Awake() override;

private:
    std::string status_;
    std::vector<engine::Subscription> subscriptions_;
};

namespace TestButtonsPanels {
inline constexpr PanelId<NoPanelArgs> kTestButtonsPanel{"TestButtons"};
TestButtonsPanel* CreateTestButtonsPanel();
}  // namespace TestButtonsPanels

/// Registers the panel's templates and the panel by id; the composition calls both.
void RegisterTestButtonsTemplates();
void RegisterTestButtonsPanels();
