// The hero screens' factory of the team preset panel (HeroPanels.h) and its template: the frame with
// its title and close button, the preset's name between the two arrows, the shown team's cards
// over the pads an empty slot shows, one column of five number fields per slot under its card,
// and the edit button.

#include "engine/core/RunState.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/TeamPresetPanel.h"
#include "src/features/heroes/TeamPresetStatColumn.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

constexpr Vec2 kPanel{10.4f, 12.6f};
constexpr float kFirstColumnX = -4;
constexpr Vec2 kField{1.7f, 0.6f};
constexpr float kFieldStep = 0.75f;
constexpr Vec2 kArrow{1.0f, 1.0f};
constexpr float kCardsY = 1.75f;
/// A little larger than a card as the panel scales it.
constexpr Vec2 kSlotPad{1.8f, 2.3f};

Handle<engine::Clickable> Arrow(GameObject& body, const char* name, const char* caption, float x, float y) {
    panelparts::Button arrow = panelparts::MakeButton(name, body, kArrow, x, y, "buttonBlue");
    arrow.caption->skipLocalization = true;
    arrow.caption->SetText(caption);
    return Handle<engine::Clickable>(arrow.clickable);
}

void BuildColumns(GameObject& body, TeamPresetPanel& panel) {
    heroparts::Label(body, "FieldsLegend", {kPanel.x - 1, 0.55f}, 0, 0.05f, 2.8f)->SetText("TEAM_PRESET_FIELDS");
    for (int slot = 0; slot < ServerVarsModel::MaxHerosPerTeam; ++slot) {
        const float x = kFirstColumnX + TeamPresetPanel::kHeroCardStep * float(slot);
        RectTransform& columnRect = Element("TeamPresetStatColumn", body, {kField.x, 5 * kFieldStep}, x, -2.3f);
        columnRect.gameObject().SetActive(false);
        auto* column = columnRect.gameObject().AddComponent<TeamPresetStatColumn>();
        for (int field = 0; field < TeamPresetStatColumn::kFieldCount; ++field)
            column->stats[size_t(field)] = Handle<engine::InputField>(BuildNumberField(
                columnRect.gameObject(), "StatField", kField, 0, 2 * kFieldStep - kFieldStep * float(field), 4));
        columnRect.gameObject().SetActive(true);
        panel.teamPresetStatColumns.emplace_back(column);
    }
}

GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("TeamPresetPanel", parent);
    root->SetActive(false);
    auto* panel = root->AddComponent<TeamPresetPanel>();
    RectTransform& body = panelparts::BuildPanelFrame(*root, *panel, kPanel);
    // Its own name: the panel stands over the practice panel, whose close button has the frame's.
    panel->smallCloseButton->gameObject().SetName("TeamPresetCloseButton");
    const float nameY = kPanel.y / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight - 0.7f;
    panel->leftButton = Arrow(body.gameObject(), "LeftButton", "<", -kPanel.x / 2 + 0.9f, nameY);
    panel->rightButton = Arrow(body.gameObject(), "RightButton", ">", kPanel.x / 2 - 0.9f, nameY);
    panel->profileNameText = heroparts::Label(body.gameObject(), "ProfileName", {kPanel.x - 3, 0.8f}, 0, nameY, 3.6f);
    panel->profileNameText->skipLocalization = true;
    // What an empty slot shows, behind its card: the team editor's empty position.
    for (int slot = 0; slot < ServerVarsModel::MaxHerosPerTeam; ++slot)
        heroparts::Sprite(body.gameObject(), "SlotPad", "bgRewardTileEmpty", kSlotPad,
                          kFirstColumnX + TeamPresetPanel::kHeroCardStep * float(slot), kCardsY)
            ->color = {1, 1, 1, 0.5f};
    RectTransform& cards = Element("HeroListItemContainer", body.gameObject(), {0.1f, 0.1f}, kFirstColumnX, kCardsY);
    panel->heroListItemContainer = Handle<GameObject>(&cards.gameObject());
    BuildColumns(body.gameObject(), *panel);
    const panelparts::Button edit =
        panelparts::MakeButton("EditButton", body.gameObject(), {panelparts::kButtonWidth, 1.1f}, 0,
                               -kPanel.y / 2 + panelparts::kDialogPadding + 0.55f, "buttonGreen");
    edit.caption->SetText("TEAM_PRESET_EDIT");
    panel->editButton = Handle<engine::Clickable>(edit.clickable);
    return root;
}

/// The one team preset panel of the run, once made; it is hidden, never destroyed, when closed.
struct TeamPresetPanelSlot {
    engine::Handle<TeamPresetPanel> panel;
};

engine::Handle<TeamPresetPanel>& CurrentPanelSlot() {
    return engine::RunState::CurrentOrProcess().Get<TeamPresetPanelSlot>().panel;
}

}  // namespace

void RegisterTeamPresetPanelTemplate() { engine::Templates::Register(TeamPresetPanel::kTemplate, BuildPanel); }

TeamPresetPanel* HeroPanels::CreateTeamPresetPanel() {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return nullptr;
    TeamPresetPanel* panel = CurrentPanelSlot().Get();
    if (panel) {
        panels->MovePanelToFront(panel);
    } else {
        panel = panels->CreatePanelAs<TeamPresetPanel>(TeamPresetPanel::kTemplate);
        CurrentPanelSlot() = engine::Handle<TeamPresetPanel>(panel);
    }
    if (panel) {
        panel->SetTitle("TEAM_PRESET_TITLE");
        panel->Init();
    }
    return panel;
}

TeamPresetPanel* HeroPanels::CurrentTeamPresetPanel() { return CurrentPanelSlot().Get(); }
