#pragma once
// The stage editor's conditions panel: the stage's win and lose conditions, one tab each, every
// condition with its type button (the next type on each tap), its parameter rows (key and
// value) and a delete button; Add appends a None condition to the shown list. Closing (Done or
// the close button) hands both lists back to the editor, which keeps them in its stage.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "src/devtools/editor/ConditionDraft.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class InputField;
}  // namespace engine
class ZVText;

namespace StageEditor {

class ConditionsPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Prefabs/StageEditor/ConditionsPanel";
    static constexpr size_t kItems = 3;
    static constexpr size_t kRows = 2;
    using Closed = std::function<void(GameConditionInfos win, GameConditionInfos lose)>;

    /// One condition's controls, as the template lays them.
    struct Item {
        engine::Handle<engine::GameObject> root;
        engine::Handle<engine::Clickable> typeButton, deleteButton;
        engine::Handle<ZVText> typeLabel;
        engine::Handle<engine::InputField> keys[kRows], values[kRows];
    };

    // ---- set by the template ----
    Item items[kItems];
    engine::Handle<engine::Clickable> winTab, loseTab, addButton, doneButton;

    void Init(const GameConditionInfos& win, const GameConditionInfos& lose, Closed closed);
    /// The actions of the controls, also for tests.
    void ShowWin(bool win);
    void AddCondition();
    void DeleteCondition(size_t item);
    void SwapCondition(size_t item);
    void SetRow(size_t item, size_t row, std::string key, std::string value);
    std::vector<ConditionDraft>& Shown() { return showingWin_ ? win_ : lose_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Bind(const engine::Handle<engine::Clickable>& button, std::function<void()> action);
    void Refresh();

    std::vector<ConditionDraft> win_, lose_;
    bool showingWin_ = true;
    bool refreshing_ = false;
    Closed closed_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace StageEditor

/// Registers the panel's template; RegisterStageEditorTemplates calls it.
void RegisterConditionsPanelTemplate();
