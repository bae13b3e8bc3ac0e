#pragma once
// The game's release notes: UpdateHistoryModel reads the built-in "UpdateInfo" table (columns
// "Version" and "Changes") when it is made, keeping one text per version in the order versions
// first appear (a later row of the same version replaces the text, in the first row's place);
// UpdateHistoryPanel reads them as it opens and lists them, one UpdateHistoryItem row each, in a
// scroll view.

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class LayoutElement;
class RectTransform;
class ScrollRect;
}  // namespace engine
class ZVText;

class UpdateHistoryModel {
public:
    static constexpr const char* kDocument = "UpdateInfo";
    /// Reads the document.
    UpdateHistoryModel();

    /// Version text and change text, in the document's order of versions.
    std::vector<std::pair<std::string, std::string>> allUpdates;

    /// The versions and their texts of a CSV text (none for an empty one). O(rows x versions).
    static std::vector<std::pair<std::string, std::string>> ParseUpdates(const std::string& csvText);
};

class UpdateHistoryItem : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/UpdateHistoryItem";
    engine::Handle<ZVText> versionText, changeText;
    engine::Handle<engine::LayoutElement> layoutElementScript;

    /// Shows the two texts (a text that is no id shows as it is) and, a frame later, takes
    /// the height of the change text.
    void Init(const std::string& iVersion, const std::string& iChange);

private:
    void SizeToText();
};

class UpdateHistoryPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/UpdateHistoryPanel";
    engine::Handle<engine::RectTransform> contentParent;
    engine::Handle<engine::ScrollRect> scrollRect;

    void Init();
    const std::vector<engine::Handle<UpdateHistoryItem>>& Rows() const { return rows_; }

private:
    std::vector<engine::Handle<UpdateHistoryItem>> rows_;
};
