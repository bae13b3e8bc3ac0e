/*
 * Shows one text field per parameter of a test operation and hands the entered texts to a callback
 * on submit. CreateParamInputPanel opens the panel and InitPanel fills it with rows, whose order
 * is the order of the texts that Submit collects.
 */
#include "src/devtools/ParamInputPanel.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelModel.h"

void ParamInputListItem::Init(const std::string& labelText, const std::string& valueText) {
    if (ZVText* text = label.Get()) text->SetText(labelText);
    if (engine::InputField* input = textInput.Get()) input->SetText(valueText);
}

std::string ParamInputListItem::InputText() const { return textInput ? textInput->Text() : std::string(); }

void ParamInputPanel::Awake() {
    PanelScript::Awake();
    if (submitButton) subscriptions_.push_back(submitButton->onClick.Subscribe([this] { Submit(); }));
}

void ParamInputPanel::InitPanel(const TestOperation& operation, const std::vector<std::string>& defaultParamStrings,
                                Submitted submissionCallback) {
    submissionCallback_ = std::move(submissionCallback);
    SetTitle(operation.functionName);
    for (size_t i = 0; i < operation.parameterNames.size(); ++i) {
        engine::GameObject* made =
            engine::Templates::Instantiate(ParamInputListItem::kTemplate, holder ? &holder->transform() : &transform());
        // Without the row template the panel stays open with the rows made so far, and Submit then
        // returns only that many texts.
        if (!made) return;
        made->SetLayerRecursively(gameObject().Layer());
        made->transform().SetLocalPosition({0, 0, 0});
        made->SetName("Param_" + operation.parameterNames[i]);
        made->SetActive(true);
        ParamInputListItem* item = made->GetComponent<ParamInputListItem>();
        // Defaults are matched by position and may be fewer than the parameters: with three names
        // and one default, the last two fields start empty.
        item->Init(operation.parameterNames[i], i < defaultParamStrings.size() ? defaultParamStrings[i] : std::string());
        inputFields_.emplace_back(item);
    }
}

void ParamInputPanel::Submit() {
    std::vector<std::string> texts;
    // A row that no longer exists still adds an empty text, so later texts keep the index of their
    // parameter.
    for (const auto& item : inputFields_) texts.push_back(item ? item->InputText() : std::string());
    // Moved into a local because DestroyPanel may take the member with it. The member is cleared
    // as well, so a second submit calls nothing.
    Submitted callback = std::move(submissionCallback_);
    submissionCallback_ = nullptr;
    DestroyPanel();
    if (callback) callback(texts);
}

ParamInputPanel* ParamInputPanels::CreateParamInputPanel(const TestOperation& operation,
                                                         const std::vector<std::string>& defaultParamStrings,
                                                         ParamInputPanel::Submitted submissionCallback) {
    auto* panel = PanelModel::Open<ParamInputPanel>(ParamInputPanel::kTemplate);
    if (!panel) return nullptr;
    // Set before InitPanel writes the title, which is a function name and not a text to be
    // translated.
    if (ZVText* title = panel->title.Get()) title->skipLocalization = true;
    panel->InitPanel(operation, defaultParamStrings, std::move(submissionCallback));
    return panel;
}
