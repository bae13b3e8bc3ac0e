// The hero screens' factory of the single hero selection (HeroPanels.h) and the panel's template:
// the frame with its title and close button, the description, a scrolling grid of hero
// cards, the marker of the picked hero and the request button.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/SingleHeroSelectPanelScript.h"
#include "src/features/heroes/TeamItemTemplates.h"
#include "src/features/heroes/HeroPanels.h"


namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

// The width follows from the grid: four cells of 2.4 and three gaps of 0.15 make 10.05, which just
// fits into 10.2. A wider cell or another column needs a wider panel.
constexpr Vec2 kPanel{10.2f, 15};
constexpr Vec2 kCell{2.4f, 3.1f};
constexpr float kSpacing = 0.15f;
constexpr int kColumns = 4;
constexpr float kDescriptionHeight = 1.2f;
constexpr float kRequestHeight = 1.3f;

// The grid takes the height left between the description and the request button. Heights are
// measured from the body's centre, so the panel reaches from -7.5 to 7.5, and the view is centred
// halfway between `top` and `bottom`.
void BuildGrid(GameObject& body, SingleHeroSelectPanelScript& panel) {
    const float top = kPanel.y / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight - kDescriptionHeight;
    // Mirrors the request button's place in BuildPanel: padding, then the button's height, then a
    // gap so that the cards do not touch it.
    const float bottom = -kPanel.y / 2 + panelparts::kDialogPadding + kRequestHeight + panelparts::kDialogSpacing;
    const Vec2 viewSize{kColumns * kCell.x + (kColumns - 1) * kSpacing, top - bottom};
    RectTransform& view = Element("HeroGridView", body, viewSize, 0, (top + bottom) / 2);
    const panelparts::ScrollColumn grid = panelparts::BuildScrollGrid(view, "Content", kCell, kSpacing, kColumns);
    engine::ScrollRect* scroll = grid.scroll;
    RectTransform& content = *grid.content;
    panel.scrollList = engine::Handle<engine::ScrollRect>(scroll);
    panel.heroGridContainer = engine::Handle<GameObject>(&content.gameObject());
}

// The marker starts at the body's centre. The panel's Awake hides it, and a tap on a card moves it
// onto that card.
void BuildMarker(GameObject& body, SingleHeroSelectPanelScript& panel) {
    RectTransform& marker = Element("HeroSelectMarker", body, {1.1f, 1.1f});
    panelparts::Sprite(marker, "heroSelectMarker");
    panel.donationSelector = engine::Handle<GameObject>(&marker.gameObject());
    panel.donationHeroIcon = heroparts::Portrait(marker.gameObject(), 0.8f, 0, 0);
}

GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("SingleHeroSelectPanel", parent);
    // The root is inactive while it is built, because the panel's Awake hides the marker and
    // subscribes to the request button only if their handles are already set. It is returned still
    // inactive.
    root->SetActive(false);
    auto* panel = root->AddComponent<SingleHeroSelectPanelScript>();
    RectTransform& body = panelparts::BuildPanelFrame(*root, *panel, kPanel);
    // The centre lies half the description's height below the title, so its lower edge meets the
    // `top` that BuildGrid computes. Change both together.
    const float descriptionY = kPanel.y / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight - kDescriptionHeight / 2;
    RectTransform& description =
        Element("Description", body.gameObject(), {kPanel.x - 2 * panelparts::kDialogPadding, kDescriptionHeight}, 0,
                descriptionY);
    panel->description = engine::Handle<ZVText>(panelparts::Label(description, 2.5f, 3.5f));
    BuildGrid(body.gameObject(), *panel);
    BuildMarker(body.gameObject(), *panel);
    // The button's centre is half its height above the bottom padding, which leaves its upper edge
    // one dialog spacing below the grid.
    const panelparts::Button request =
        panelparts::MakeButton("RequestButton", body.gameObject(), {panelparts::kButtonWidth, kRequestHeight}, 0,
                               -kPanel.y / 2 + panelparts::kDialogPadding + kRequestHeight / 2, "buttonGreen");
    request.caption->SetText("SINGLE_HERO_SELECT_REQUEST");
    panel->requestButton = engine::Handle<engine::Clickable>(request.clickable);
    return root;
}

}  // namespace

void RegisterSingleHeroSelectPanelTemplate() {
    engine::Templates::Register(SingleHeroSelectPanelScript::kTemplate, BuildPanel);
}

SingleHeroSelectPanelScript* HeroPanels::CreateSingleHeroSelectPanel(const std::string& desc,
                                                                     const std::vector<HeroData*>& heroes,
                                                                     std::function<void(HeroData&)> onHeroSelected) {
    auto* panel = PanelModel::Open<SingleHeroSelectPanelScript>(SingleHeroSelectPanelScript::kTemplate);
    // When the panel does not open, the callback is dropped without being called and the caller
    // gets null.
    if (panel) panel->Init(desc, heroes, std::move(onHeroSelected));
    return panel;
}
