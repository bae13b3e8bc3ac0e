// The team upgrade panel's template: the hero blocks in a grid of three columns (one block
// per team position), the empty-team text in their place, the strip of cost tiles with its
// no-cost text, and the upgrade button with its gold (TeamUpgradePanel.h). Also the panel's
// factory.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/TeamUpgradePanel.h"
#include "src/features/heroes/TeamUpgradeRows.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

constexpr engine::Vec2 kSheetSize{10, 16};  // a taller sheet is shrunk to fit, below readable sizes
constexpr int kColumns = 3;
constexpr float kGridTop = 5.9f;
// The strip reaches down to -5.5 - 0.9 = -6.4 and the button up to -7.3 + 0.65 = -6.65, which
// leaves a gap of 0.25.
constexpr float kCostY = -5.5f, kButtonY = -7.3f;
constexpr engine::Vec2 kCostStripSize{9, 1.8f};
// The template holds a block for every team position, at least the five of the data.
constexpr int kMinHeroItems = 5;

void BuildHeroGrid(engine::GameObject& body, TeamUpgradePanel& panel) {
    engine::RectTransform& grid = panelparts::Element("HeroList", body, {9.6f, 10.8f}, 0, 0.6f);
    panel.heroListGo = grid.gameObject().handle();
    // A team limit of 3 still gives 5 blocks, a limit of 7 gives 7. The limit is read when the
    // panel is built.
    const int items = std::max(kMinHeroItems, ServerVarsModel::MaxHerosPerTeam);
    const engine::Vec2 size = TeamUpgradeHeroItem::kSize;
    for (int i = 0; i < items; ++i) {
        engine::GameObject* block = engine::Templates::Instantiate(TeamUpgradeHeroItem::kTemplate, &grid.transform());
        block->SetName("TeamUpgradeHeroItem" + std::to_string(i));
        // Columns are centred on 0 and rows fill from the left: block 4 has column 4 % 3 = 1, so x
        // is 0, and row 4 / 3 = 1, one block height plus 0.1 below the first row.
        const float x = (float(i % kColumns) - (kColumns - 1) / 2.0f) * (size.x + 0.1f);
        const float y = kGridTop - 0.2f - size.y / 2 - float(i / kColumns) * (size.y + 0.1f);
        block->transform().SetLocalPosition({x, y - 0.2f, 0});
        // Appended in grid order, since the panel puts hero i into block i.
        panel.teamUpgradeHeroItems.emplace_back(block->GetComponent<TeamUpgradeHeroItem>());
    }
    // A child of the body and not of the grid, because Init hides the whole grid when it shows
    // this text.
    engine::Handle<ZVText> empty = heroparts::Label(body, "EmptyTeamText", {8, 1.2f}, 0, 1, 5);
    empty->SetText("NO_HEROES_IN_TEAM");
    empty->gameObject().SetActive(false);
    panel.emptyTeamTextGo = empty->gameObject().handle();
}

void BuildCostStrip(engine::GameObject& body, TeamUpgradePanel& panel) {
    engine::RectTransform& strip = panelparts::Element("CostScroll", body, kCostStripSize, 0, kCostY);
    auto* scroll = strip.gameObject().AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    engine::RectTransform& content = panelparts::Element("CostItemsContainer", strip.gameObject(), kCostStripSize);
    auto* layout = content.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 0.15f;
    // The layout places the tiles but leaves their size alone, so they keep the 1.6 width given by
    // AddCostItem. Five tiles take 5 * 1.6 + 4 * 0.15 = 8.6 of the strip's 9; a sixth makes 10.35
    // and needs scrolling.
    layout->childControlHeight = layout->childControlWidth = false;
    layout->childForceExpandHeight = layout->childForceExpandWidth = false;
    layout->childAlignment = engine::ChildAlignment::MiddleCenter;
    scroll->content = engine::Handle<engine::RectTransform>(&content);
    panel.scrollRect = engine::Handle<engine::ScrollRect>(scroll);
    panel.costItemsContainer = content.gameObject().handle();
    // Kept outside CostItemsContainer: inside it the text would be laid out like a tile and
    // destroyed when the panel clears the tiles after a reply.
    panel.noCostText = heroparts::Label(body, "NoCostText", {8, 0.8f}, 0, kCostY, 4);
    panel.noCostText->SetText("NO_ITEMS_USED");
    panel.noCostText->gameObject().SetActive(false);
}

void BuildUpgradeButton(engine::GameObject& body, TeamUpgradePanel& panel) {
    // Starts with the disabled look, matching a panel without a plan; InitializeCostSection then
    // picks the sprite.
    panelparts::Button button = heroparts::CostButton(body, "UpgradeTeamButton", {5, 1.3f}, 0, kButtonY,
                                                      "buttonDisabled", 3, panel.upgradeTeamButtonCostText);
    button.caption->SetText("UPGRADE");
    panel.upgradeTeamButton = engine::Handle<engine::Clickable>(button.clickable);
    panel.upgradeTeamButtonSprite = engine::Handle<engine::SpriteRenderer>(button.sprite);
}

engine::GameObject* BuildTeamUpgradePanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("TeamUpgradePanel");
    root->SetActive(false);  // PanelModel wakes it in place
    // Added while the root is inactive, so Awake, which registers the top bar display, waits until
    // the parts below are in place.
    auto* panel = root->AddComponent<TeamUpgradePanel>();
    engine::GameObject& body = heroparts::BuildSheet(*root, *panel, kSheetSize).gameObject();
    BuildHeroGrid(body, *panel);
    BuildCostStrip(body, *panel);
    BuildUpgradeButton(body, *panel);
    return root;
}

}  // namespace

void RegisterTeamUpgradeTemplates() {
    // The hero block template has to be registered by the time a panel is built, because
    // BuildHeroGrid instantiates it.
    RegisterTeamUpgradeRowTemplates();
    engine::Templates::Register(TeamUpgradePanel::kTemplate, BuildTeamUpgradePanel);
}

TeamUpgradePanel* HeroPanels::CreateTeamUpgradePanel(const std::vector<HeroData*>& heroes) {
    auto* panel = PanelModel::Open<TeamUpgradePanel>(TeamUpgradePanel::kTemplate);
    // Init needs the handles that the template has set, so it follows Open. If no panel opens, the
    // caller gets null.
    if (panel) panel->Init(heroes);
    return panel;
}
