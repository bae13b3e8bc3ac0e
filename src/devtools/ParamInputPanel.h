#pragma once
// The developer parameter panel: one labelled input per parameter of a test operation, filled
// with its default texts; Submit closes the panel and hands the texts, in order, to the caller.
// Opened from a row of the test buttons panel (its Edit button).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/devtools/TestButtons.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class GameObject;
class InputField;
}  // namespace engine
class ZVText;

/// One labelled input of the parameter panel.
class ParamInputListItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/TestPanel/ParamInputListItem";
    engine::Handle<engine::InputField> textInput;
    engine::Handle<ZVText> label;

    void Init(const std::string& labelText, const std::string& valueText);
    std::string InputText() const;
};

class ParamInputPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/TestPanel/ParamInputPanel";
    using Submitted = std::function<void(const std::vector<std::string>& texts)>;

    engine::Handle<engine::Clickable> submitButton;
    engine::Handle<engine::GameObject> holder;

    /// The title is the operation's function name; a row per parameter with the default of the same
    /// index (empty where the defaults run short).
    void InitPanel(const TestOperation& operation, const std::vector<std::string>& defaultParamStrings,
                   Submitted submissionCallback);
    const std::vector<engine::Handle<ParamInputListItem>>& InputFields() const { return inputFields_; }
    /// Closes the panel and calls the callback with the rows' texts.
    void Submit();

protected:
    void Awake() override;

private:
    std::vector<engine::Handle<ParamInputListItem>> inputFields_;
    Submitted submissionCallback_;
    std::vector<engine::Subscription> subscriptions_;
};

namespace ParamInputPanels {
/// The panel on `operation`, or null without its template.
ParamInputPanel* CreateParamInputPanel(const TestOperation& operation, const std::vector<std::string>& defaultParamStrings,
                                       ParamInputPanel::Submitted submissionCallback);
}  // namespace ParamInputPanels
