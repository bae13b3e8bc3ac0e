#pragma once
// The list of what a team must meet to fight a stage (an event chapter's stars, tag and special
// hero, for one): one row per requirement, marked met or not, under a label, with an optional
// note after the rows; a stage without requirements says so instead.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/ui/PanelScript.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

/// One requirement's row: its text, a tick or a cross, and the colours of either state.
class StageRequirementsListItem : public engine::Component {
public:
    static constexpr engine::Color requirementMetBackgroundColour{0.93f, 0.89f, 0.82f, 1};
    static constexpr engine::Color requirementNotMetBackgroundColour{0.91f, 0.78f, 0.69f, 1};
    static constexpr engine::Color requirementMetTextColour{0.16f, 0.31f, 0.38f, 1};
    static constexpr engine::Color requirementNotMetTextColour{0.74f, 0.27f, 0.15f, 1};
    static constexpr const char* kMetIcon = "iconCheckBundle";
    static constexpr const char* kNotMetIcon = "iconRedX";

    engine::Handle<engine::SpriteRenderer> backgroundSprite;
    engine::Handle<engine::SpriteRenderer> requirementIcon;
    engine::Handle<ZVText> requirementText;

    void Display(const std::string& requirement, bool isMet);
};

class StageRequirementsPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/StageRequirementsPanel";
    /// A requirement's text and whether the team meets it.
    using Requirement = std::pair<std::string, bool>;

    // ---- set by the template ----
    engine::Handle<engine::GameObject> listItemContainer;
    engine::Handle<engine::GameObject> noRequirementsTextGo;
    engine::Handle<ZVText> requirementsLabelText;
    engine::Handle<engine::GameObject> additionalInfoGo;
    engine::Handle<ZVText> additionalInfoText;

    /// Texts are shown as given (already localized). An empty or blank `additionalText` hides
    /// the note.
    void Init(const std::vector<Requirement>& requirements, const std::string& panelTitle,
              const std::string& requirementsLabel, const std::string& additionalText);

    const std::vector<engine::Handle<StageRequirementsListItem>>& Rows() const { return rows; }

private:
    std::vector<engine::Handle<StageRequirementsListItem>> rows;
};

/// Registers the panel's template. Once at start-up.
void RegisterStageRequirementsPanelTemplate();
