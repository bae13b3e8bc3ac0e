/*
 * Edits two lists of condition drafts through a fixed set of controls. Init fills the lists, each
 * control's action changes the list of the shown tab, and Refresh copies that list back into the
 * controls. Typed text takes the opposite way, from the fields through SetRow into the draft.
 * Nothing reaches the caller until the panel is destroyed, when the drafts are exported to the
 * callback given to Init.
 */
#include "src/devtools/editor/ConditionsPanel.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/app/GameController.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVText.h"

namespace StageEditor {

// An empty handle is skipped, so a control that the template leaves out has no action. The
// subscription is kept because the action captures the panel, and OnDestroy drops it.
void ConditionsPanel::Bind(const engine::Handle<engine::Clickable>& button, std::function<void()> action) {
    if (engine::Clickable* clickable = button.Get())
        subscriptions_.push_back(clickable->onClick.Subscribe([action = std::move(action)] { action(); }));
}

void ConditionsPanel::Awake() {
    PanelScript::Awake();
    Bind(winTab, [this] { ShowWin(true); });
    Bind(loseTab, [this] { ShowWin(false); });
    Bind(addButton, [this] { AddCondition(); });
    Bind(doneButton, [this] { DestroyPanel(); });
    for (size_t i = 0; i < kItems; ++i) {
        Item& item = items[i];
        Bind(item.typeButton, [this, i] { SwapCondition(i); });
        Bind(item.deleteButton, [this, i] { DeleteCondition(i); });
        for (size_t row = 0; row < kRows; ++row) {
            // Either field of a row reports here, and both texts are read again, because SetRow
            // replaces key and value together. The indices are captured instead of a draft, since
            // the draft at that place changes with the tab and with deletions.
            auto edited = [this, i, row](const std::string&) {
                if (refreshing_) return;
                const Item& at = items[i];
                SetRow(i, row, at.keys[row] ? at.keys[row]->Text() : std::string(),
                       at.values[row] ? at.values[row]->Text() : std::string());
            };
            if (engine::InputField* key = item.keys[row].Get()) subscriptions_.push_back(key->onValueChanged.Subscribe(edited));
            if (engine::InputField* value = item.values[row].Get())
                subscriptions_.push_back(value->onValueChanged.Subscribe(edited));
        }
    }
    Refresh();
}

// The callback is moved out and cleared before the call, so it runs at most once and not again if
// it leads back here. It is skipped when the game is quitting or when Init gave none.
void ConditionsPanel::OnDestroy() {
    subscriptions_.clear();
    if (closed_ && !GameController::isGameQuitting()) {
        Closed closed = std::move(closed_);
        closed_ = nullptr;
        closed(ExportDrafts(win_), ExportDrafts(lose_));
    }
    PanelScript::OnDestroy();
}

void ConditionsPanel::Init(const GameConditionInfos& win, const GameConditionInfos& lose, Closed closed) {
    win_ = DraftsOf(win);
    lose_ = DraftsOf(lose);
    closed_ = std::move(closed);
    ShowWin(true);
}

void ConditionsPanel::ShowWin(bool win) {
    showingWin_ = win;
    Refresh();
}

void ConditionsPanel::AddCondition() {
    // The list stops growing at the number of items the template has controls for.
    if (Shown().size() >= kItems) return;
    Shown().emplace_back();
    Refresh();
}

void ConditionsPanel::DeleteCondition(size_t item) {
    if (item >= Shown().size()) return;
    Shown().erase(Shown().begin() + std::ptrdiff_t(item));
    Refresh();
}

void ConditionsPanel::SwapCondition(size_t item) {
    if (item >= Shown().size()) return;
    Shown()[item].SwapCondition();
    Refresh();
}

// Rows are created on demand: typing in row 1 of a new condition makes an empty row 0 as well.
// There is no Refresh, as the text came from the fields themselves.
void ConditionsPanel::SetRow(size_t item, size_t row, std::string key, std::string value) {
    if (item >= Shown().size()) return;
    std::vector<ConditionDraft::Row>& rows = Shown()[item].Rows();
    if (rows.size() <= row) rows.resize(row + 1);
    rows[row] = {std::move(key), std::move(value)};
}

void ConditionsPanel::Refresh() {
    // Setting a field's text can raise its change event. Without this flag, setting the key would
    // store the new key with the value field's old text, before the draft's own value was shown.
    refreshing_ = true;
    const std::vector<ConditionDraft>& shown = Shown();
    // Conditions past kItems and rows past kRows are not shown but stay in the drafts and are
    // exported. With four conditions, deleting one of the first three brings the fourth into view.
    for (size_t i = 0; i < kItems; ++i) {
        Item& item = items[i];
        const bool used = i < shown.size();
        if (engine::GameObject* root = item.root.Get()) root->SetActive(used);
        if (!used) continue;
        if (ZVText* label = item.typeLabel.Get()) label->SetText(ZVTool::GetEnumString(shown[i].Type()));
        for (size_t row = 0; row < kRows; ++row) {
            const bool has = row < shown[i].Rows().size();
            if (engine::InputField* key = item.keys[row].Get()) key->SetText(has ? shown[i].Rows()[row].key : "");
            if (engine::InputField* value = item.values[row].Get()) value->SetText(has ? shown[i].Rows()[row].value : "");
        }
    }
    if (addButton) addButton->gameObject().SetActive(shown.size() < kItems);
    const engine::Color on{0.6f, 1, 0.6f, 1}, off{1, 1, 1, 1};
    for (const auto& [tab, lit] : {std::pair{winTab, showingWin_}, std::pair{loseTab, !showingWin_}})
        if (engine::Clickable* button = tab.Get())
            if (auto* sprite = button->gameObject().GetComponent<engine::SpriteRenderer>()) sprite->color = lit ? on : off;
    refreshing_ = false;
}

}  // namespace StageEditor
