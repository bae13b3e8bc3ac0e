/*
 * Turns the release notes table into a scrolling list of rows, each as tall as its text. Opening
 * the panel builds a temporary model, which loads and parses the table, and then makes one row per
 * version from the row template. Every row gets its texts at once but its final height a frame
 * later, when the text can be measured. The panel keeps handles to the rows it made.
 */
#include "src/ui/account/UpdateHistory.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/ZVText.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/account/AccountPanels.h"

namespace {
constexpr int kBulletIndent = 3;
constexpr int kBulletSpacing = 20;
// The row is the change text's height and the version line above it.
constexpr float kRowExtraHeight = 1;
constexpr float kRowPadding = 0.1f;
// In effect no upper limit; it only fills the clamp's third argument.
constexpr float kMaxRowHeight = 9999999;
}  // namespace

// Nothing is cached: each model made loads and parses the document again.
UpdateHistoryModel::UpdateHistoryModel() { allUpdates = ParseUpdates(InfoDocs::LoadAsText(kDocument)); }

// Returns an empty list when the text is empty or either column is missing, so callers need no
// separate error path.
std::vector<std::pair<std::string, std::string>> UpdateHistoryModel::ParseUpdates(const std::string& csvText) {
    std::vector<std::pair<std::string, std::string>> allUpdates;
    if (csvText.empty()) return allUpdates;
    const InfoDoc doc = InfoDocs::ParseInfoDoc(csvText);
    const auto version = doc.allColumnIDs.find("Version");
    const auto changes = doc.allColumnIDs.find("Changes");
    if (version == doc.allColumnIDs.end() || changes == doc.allColumnIDs.end()) return allUpdates;
    for (const InfoDoc::Row& row : doc.allRowData) {
        // Skips rows too short to hold both cells: with the columns at 0 and 2, a row needs at
        // least three cells.
        if (int(row.size()) <= std::max(version->second, changes->second)) continue;
        const std::string& key = row[size_t(version->second)];
        std::string text = row[size_t(changes->second)];
        if (ServerVarsModel::useBulletList) text = ZVTool::FormatBulletList(text, kBulletIndent, kBulletSpacing, 0);
        // A linear search over a vector, as a sorted map would lose the document's order. Rows
        // 1.2/A, 1.1/B, 1.2/C give 1.2/C, then 1.1/B.
        auto same = std::find_if(allUpdates.begin(), allUpdates.end(), [&key](const auto& e) { return e.first == key; });
        if (same != allUpdates.end()) same->second = std::move(text);
        else allUpdates.emplace_back(key, std::move(text));
    }
    return allUpdates;
}

void UpdateHistoryItem::Init(const std::string& iVersion, const std::string& iChange) {
    if (ZVText* v = versionText.Get()) v->SetText(iVersion);
    if (ZVText* c = changeText.Get()) c->SetText(iChange);
    // The lambda captures nothing and takes the item as a parameter. The closure is gone after
    // this statement, while the coroutine's frame keeps its own copy of the parameter.
    StartRoutine([](UpdateHistoryItem* self) -> engine::Routine {
        co_await engine::WaitFrames(1);
        self->SizeToText();
    }(this));
}

void UpdateHistoryItem::SizeToText() {
    engine::LayoutElement* layout = layoutElementScript.Get();
    ZVText* change = changeText.Get();
    engine::TextRenderer* text = change ? change->gameObject().GetComponent<engine::TextRenderer>() : nullptr;
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    // A non-null `text` implies a non-null `change`, which is why `change` is used unchecked
    // below.
    if (!layout || !text || !rect) return;
    const float textHeight = text->RenderedHeight();
    text->maxHeight = textHeight;  // its box, which the drawing culls by, holds all of it
    // A text 3.5 high gives a row of 4.5. The version then sits at 2.25 - 0.5 = 1.75 and the text
    // at 2.25 - 1 - 1.75 + 0.1 = -0.4, which leaves 0.1 free at the bottom.
    const float height = std::clamp(textHeight + kRowExtraHeight, 1.0f, kMaxRowHeight);
    layout->minHeight = height;
    layout->preferredHeight = height;
    layout->SetDirty();
    const float width = rect->SizeDelta().x;
    // The rect and the background hold sizes of their own, so both are set along with the
    // layout's.
    rect->SetSizeDelta({width, height});
    if (auto* background = gameObject().GetComponent<engine::SpriteRenderer>()) background->size = {width, height};
    // The version on the row's first line, the change text filling the rest below it.
    if (ZVText* version = versionText.Get())
        if (auto* versionRect = version->gameObject().GetComponent<engine::RectTransform>())
            versionRect->SetAnchoredPosition({0, height / 2 - kRowExtraHeight / 2});
    if (auto* changeRect = change->gameObject().GetComponent<engine::RectTransform>()) {
        changeRect->SetSizeDelta({changeRect->SizeDelta().x, textHeight});
        changeRect->SetAnchoredPosition({0, height / 2 - kRowExtraHeight - textHeight / 2 + kRowPadding});
    }
}

// Meant to run once per panel: it appends rows without clearing earlier ones.
void UpdateHistoryPanel::Init() {
    SetTitle("UPDATE_HISTORY");
    engine::RectTransform* content = contentParent.Get();
    if (!content) return;
    // The loop's reference to a member of the temporary model keeps the whole model alive until
    // the loop ends.
    for (const auto& [version, change] : UpdateHistoryModel().allUpdates) {
        engine::GameObject* row = engine::Templates::Instantiate(UpdateHistoryItem::kTemplate, &content->transform());
        auto* item = row ? row->GetComponent<UpdateHistoryItem>() : nullptr;
        if (!item) continue;
        row->SetLayerRecursively(content->gameObject().Layer());  // drawn and tapped through the HUD camera
        item->Init(version, change);
        rows_.emplace_back(item);
    }
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

UpdateHistoryPanel* AccountPanels::CreateUpdateHistoryPanel() {
    auto* panel = PanelModel::Open<UpdateHistoryPanel>(UpdateHistoryPanel::kTemplate);
    if (panel) panel->Init();
    return panel;
}
