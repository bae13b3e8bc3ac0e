#include "src/ui/account/UpdateHistory.h"

#include <algorithm>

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

namespace {
constexpr int kBulletIndent = 3;
constexpr int kBulletSpacing = 20;
// The row is the change text's height and the version line above it.
constexpr float kRowExtraHeight = 1;
constexpr float kMaxRowHeight = 9999999;
}  // namespace

void UpdateHistoryModel::Awake() { allUpdates = ParseUpdates(InfoDocs::LoadAsText(kDocument)); }

std::vector<std::pair<std::string, std::string>> UpdateHistoryModel::ParseUpdates(const std::string& csvText) {
    std::vector<std::pair<std::string, std::string>> allUpdates;
    if (csvText.empty()) return allUpdates;
    const InfoDoc doc = InfoDocs::ParseInfoDoc(csvText);
    const auto version = doc.allColumnIDs.find("Version");
    const auto changes = doc.allColumnIDs.find("Changes");
    if (version == doc.allColumnIDs.end() || changes == doc.allColumnIDs.end()) return allUpdates;
    for (const InfoDoc::Row& row : doc.allRowData) {
        if (int(row.size()) <= std::max(version->second, changes->second)) continue;
        const std::string& key = row[size_t(version->second)];
        std::string text = row[size_t(changes->second)];
        if (ServerVarsModel::useBulletList) text = ZVTool::FormatBulletList(text, kBulletIndent, kBulletSpacing, 0);
        auto same = std::find_if(allUpdates.begin(), allUpdates.end(), [&key](const auto& e) { return e.first == key; });
        if (same != allUpdates.end()) same->second = std::move(text);
        else allUpdates.emplace_back(key, std::move(text));
    }
    return allUpdates;
}

void UpdateHistoryItem::Init(const std::string& iVersion, const std::string& iChange) {
    if (ZVText* v = versionText.Get()) v->SetText(iVersion);
    if (ZVText* c = changeText.Get()) c->SetText(iChange);
    StartRoutine([](UpdateHistoryItem* self) -> engine::Routine {
        co_await engine::WaitFrames(1);
        self->SizeToText();
    }(this));
}

void UpdateHistoryItem::SizeToText() {
    engine::LayoutElement* layout = layoutElementScript.Get();
    const ZVText* change = changeText.Get();
    const engine::TextRenderer* text = change ? change->gameObject().GetComponent<engine::TextRenderer>() : nullptr;
    if (!layout || !text) return;
    layout->minHeight = std::clamp(text->RenderedHeight() + kRowExtraHeight, 1.0f, kMaxRowHeight);
    layout->SetDirty();
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({rect->SizeDelta().x, layout->minHeight});
}

void UpdateHistoryPanel::Init() {
    SetTitle("UPDATE_HISTORY");
    const UpdateHistoryModel* model = UpdateHistoryModel::instance();
    engine::RectTransform* content = contentParent.Get();
    if (!model || !content) return;
    for (const auto& [version, change] : model->allUpdates) {
        engine::GameObject* row = engine::Templates::Instantiate(UpdateHistoryItem::kTemplate, &content->transform());
        auto* item = row ? row->GetComponent<UpdateHistoryItem>() : nullptr;
        if (!item) continue;
        item->Init(version, change);
        rows_.emplace_back(item);
    }
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

UpdateHistoryPanel* PanelModel::CreateUpdateHistoryPanel() {
    auto* panel = CreatePanelAs<UpdateHistoryPanel>(UpdateHistoryPanel::kTemplate);
    if (panel) panel->Init();
    return panel;
}
