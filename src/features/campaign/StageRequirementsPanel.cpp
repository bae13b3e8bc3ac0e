/*
 * Builds a dialog that lists requirements as met or not met, and fills it from the caller's data.
 * The registered template creates the frame, the labels, an empty column and the note; Init then
 * chooses between the list and the "no requirements" text and adds one row per requirement. Each
 * row is made by BuildRow and coloured by Display. Rows and note share the column, so the note's
 * place among its siblings decides where it appears.
 */
#include "src/features/campaign/StageRequirementsPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

namespace {

constexpr float kTextPoints = 3.2f;
constexpr engine::Vec2 kRowSize{panelparts::kDialogInnerWidth, 1.0f};

bool Blank(const std::string& text) {
    // An empty string is blank too, because all_of is true for an empty range. The unsigned char
    // parameter matters: isspace is undefined for negative values, which bytes outside ASCII can
    // have as plain char.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

StageRequirementsListItem& BuildRow(engine::GameObject& container, int index) {
    using panelparts::Element;
    // No position is given, since the column's layout group places the row. The index only serves
    // the object's name.
    engine::RectTransform& rect = Element(("Requirement" + std::to_string(index)).c_str(), container, kRowSize);
    auto* row = rect.gameObject().AddComponent<StageRequirementsListItem>();
    row->backgroundSprite = engine::Handle<engine::SpriteRenderer>(
        panelparts::Sprite(Element("Background", rect.gameObject(), kRowSize), "bgPaperBeige1"));
    row->requirementIcon = engine::Handle<engine::SpriteRenderer>(
        panelparts::Sprite(Element("Icon", rect.gameObject(), {0.7f, 0.7f}, -kRowSize.x / 2 + 0.55f, 0), "iconCheckBundle"));
    row->requirementText = engine::Handle<ZVText>(panelparts::Label(
        Element("Text", rect.gameObject(), {kRowSize.x - 1.4f, kRowSize.y}, 0.5f, 0), kTextPoints - 1.0f, kTextPoints - 0.4f));
    return *row;
}

engine::GameObject* BuildStageRequirementsPanel(engine::Transform*) {
    using panelparts::Element;
    engine::GameObject* root = engine::GameObject::Create("StageRequirementsPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<StageRequirementsPanel>();
    engine::GameObject& body =
        panelparts::BuildPanelFrame(*root, *panel, {panelparts::kDialogWidth, panelparts::kDialogHeight}).gameObject();
    const float width = panelparts::kDialogInnerWidth;
    panel->requirementsLabelText = engine::Handle<ZVText>(
        panelparts::Label(Element("RequirementsLabel", body, {width, 1.2f}, 0, 2.0f), kTextPoints - 0.8f, kTextPoints));
    engine::RectTransform& none = Element("NoRequirements", body, {width, 1.2f}, 0, 0);
    // This text is set once here; Init only shows or hides its object.
    panelparts::Label(none, kTextPoints - 0.8f, kTextPoints)->SetText("NO_REQUIREMENTS");
    panel->noRequirementsTextGo = none.gameObject().handle();

    engine::RectTransform& rows = Element("Rows", body, {width, 4.2f}, 0, -0.9f);
    auto* column = rows.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 0.15f;
    column->childAlignment = engine::ChildAlignment::UpperCenter;
    // The group positions its children but does not resize them, so each row keeps its own height
    // of 1.0 and, with the spacing of 0.15, starts 1.15 below the one before.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    panel->listItemContainer = rows.gameObject().handle();
    // The note is created in the column before any row exists, so it starts as the first child and
    // Init has to move it down.
    engine::RectTransform& note = Element("AdditionalInfo", rows.gameObject(), {width, 1.2f});
    panel->additionalInfoText = engine::Handle<ZVText>(panelparts::Label(note, kTextPoints - 1.0f, kTextPoints - 0.4f));
    panel->additionalInfoGo = note.gameObject().handle();
    return root;
}

}  // namespace

void RegisterStageRequirementsPanelTemplate() {
    engine::Templates::Register(StageRequirementsPanel::kTemplate, BuildStageRequirementsPanel);
}

void StageRequirementsListItem::Display(const std::string& requirement, bool isMet) {
    // Text colour, background and icon all follow isMet, so calling this again with the other
    // value switches the whole row.
    if (requirementText) {
        requirementText->SetText(requirement);
        requirementText->SetColour(isMet ? requirementMetTextColour : requirementNotMetTextColour);
    }
    if (backgroundSprite) backgroundSprite->color = isMet ? requirementMetBackgroundColour : requirementNotMetBackgroundColour;
    if (requirementIcon) requirementIcon->SetSprite(panelparts::kSpriteCollection, isMet ? kMetIcon : kNotMetIcon);
}

void StageRequirementsPanel::Init(const std::vector<Requirement>& requirements, const std::string& panelTitle,
                                  const std::string& requirementsLabel, const std::string& additionalText) {
    if (title) title->SetText(panelTitle);
    const bool any = !requirements.empty();
    // The label and the "no requirements" text are switched in opposite directions, so only one of
    // them shows.
    if (requirementsLabelText) requirementsLabelText->gameObject().SetActive(any);
    if (engine::GameObject* none = noRequirementsTextGo.Get()) none->SetActive(!any);
    // The title is set above this point because it is wanted even for an empty list.
    if (!any) return;
    if (requirementsLabelText) requirementsLabelText->SetText(requirementsLabel);
    engine::GameObject* container = listItemContainer.Get();
    if (!container) return;
    for (const auto& [text, met] : requirements) {
        StageRequirementsListItem& row = BuildRow(*container, int(rows.size()));
        row.gameObject().SetLayerRecursively(container->Layer());  // drawn through the panel's camera
        row.Display(text, met);
        rows.push_back(engine::Handle<StageRequirementsListItem>(&row));
    }
    engine::GameObject* note = additionalInfoGo.Get();
    if (!note) return;
    // A note made only of spaces is treated like an empty one and hidden.
    if (Blank(additionalText)) {
        note->SetActive(false);
        return;
    }
    note->SetActive(true);
    if (additionalInfoText) additionalInfoText->SetText(additionalText);
    // Moves the note below the rows: with three requirements they take sibling indices 0 to 2 and
    // the note takes 3.
    note->transform().SetSiblingIndex(int(requirements.size()));
}
