/*
 * Fills the panel with a row for each registered operation and runs an operation when its row's
 * button is clicked. The row's text field is split at blanks into parameters, which go through
 * RunOperation to the registry, and the outcome comes back to the status line. Editing takes a
 * detour through the parameter panel, whose submitted texts return to the field and then to the
 * same RunOperation.
 */
#include "src/devtools/TestButtonsPanel.h"

#include <sstream>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/devtools/ParamInputPanel.h"
#include "src/foundation/ZVText.h"

std::vector<std::string> TestButtonsPanel::SplitParameters(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    // A run of whitespace counts as one separator, so "  1  2 " gives "1" and "2", and a blank
    // field gives no texts at all.
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool TestButtonsPanel::RunOperation(const TestOperation& operation, const std::string& text) {
    return RunOperation(operation, SplitParameters(text));
}

bool TestButtonsPanel::RunOperation(const TestOperation& operation, const std::vector<std::string>& texts) {
    std::string problem;
    // This button carries no functionParams, so empty texts stay empty: an operation with three
    // parameters is then refused with "takes 3 parameters, got 0".
    const ScriptableTestButton button{.className = operation.className, .functionName = operation.functionName};
    const bool ran = TestButtonRegistry::OfRun().Run(button, texts, problem);
    status_ = ran ? "Ran " + operation.className + "." + operation.functionName : "Not run: " + problem;
    if (statusLabel) statusLabel->SetText(status_);
    return ran;
}

void TestButtonsPanel::Awake() {
    PanelScript::Awake();
    for (const TestOperation* operation : TestButtonRegistry::OfRun().All()) {
        engine::GameObject* made =
            engine::Templates::Instantiate(TestButtonRow::kTemplate, list ? &list->transform() : &transform());
        if (!made) return;
        made->SetLayerRecursively(gameObject().Layer());
        made->transform().SetLocalPosition({0, 0, 0});
        const std::string name = operation->className + "." + operation->functionName;
        made->SetName(name);
        TestButtonRow* row = made->GetComponent<TestButtonRow>();
        if (row->caption) row->caption->SetText(name);
        std::string defaults;
        for (const std::string& text : operation->defaultParams) defaults += (defaults.empty() ? "" : " ") + text;
        if (row->parameters) row->parameters->SetText(defaults);
        if (row->button)
            subscriptions_.push_back(row->button->onClick.Subscribe(
                [this, operation, fields = engine::Handle<engine::InputField>(row->parameters)] {
                    RunOperation(*operation, fields ? fields->Text() : std::string());
                }));
        if (engine::Clickable* edit = row->editButton.Get()) {
            // An operation without parameters has nothing to edit.
            edit->gameObject().SetActive(!operation->parameterNames.empty());
            subscriptions_.push_back(edit->onClick.Subscribe(
                [this, operation, fields = engine::Handle<engine::InputField>(row->parameters)] {
                    std::vector<std::string> texts = SplitParameters(fields ? fields->Text() : std::string());
                    // An emptied field opens the editor on the registered defaults.
                    if (texts.empty()) texts = operation->defaultParams;
                    ParamInputPanels::CreateParamInputPanel(
                        *operation, texts,
                        [this, operation, fields, panel = engine::Handle<TestButtonsPanel>(this)](
                            const std::vector<std::string>& submitted) {
                            // Guards against a submit that comes after this panel is gone; the
                            // handle can tell, the raw this cannot.
                            if (!panel) return;
                            std::string joined;
                            for (const std::string& text : submitted) joined += (joined.empty() ? "" : " ") + text;
                            if (fields) fields->SetText(joined);
                            // Passes the list and not the joined field text, so a submitted text
                            // with a blank inside still counts as one parameter.
                            RunOperation(*operation, submitted);
                        });
                }));
        }
    }
}
