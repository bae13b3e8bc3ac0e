// The auto-battle panel's template: the rewards heading over a row of reward tiles, the four
// option buttons (each with its selected look and label) and the main button with its label
// and cost line (AutoBattlePanelScript.h). Also the panel's factory.

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/AutoBattlePanelScript.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

// The sizes have to fit each other: four options of width 2 with gaps of 0.15 take 4 * 2 + 3 *
// 0.15 = 8.45, which leaves a small margin inside the sheet's 9.4.
constexpr engine::Vec2 kSheetSize{9.4f, 10};
constexpr engine::Vec2 kOptionSize{2, 0.9f};
constexpr float kOptionsY = -1.4f, kButtonY = -3.4f;

// Leaves the row empty: the panel gets the row's object as the parent for tiles that are made once
// the stage is known.
void BuildRewards(engine::GameObject& body, AutoBattlePanelScript& panel) {
    panel.rewardsLabel = heroparts::Label(body, "RewardsLabel", {8, 0.6f}, 0, 3.2f, 4);
    // The tiles sit in a row that scrolls sideways once more of them come than it shows.
    engine::RectTransform& view = panelparts::Element("RewardsView", body, {8.6f, 2.4f}, 0, 1.4f);
    // Cuts off the part of the row that reaches past the view; without it tiles would be drawn
    // over the sheet's edge.
    view.gameObject().AddComponent<engine::RectMask>();
    view.gameObject().AddComponent<engine::Clickable>()->interactable = false;  // drags find the scroll view
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    engine::RectTransform& row = panelparts::Element("Rewards", view.gameObject(), view.SizeDelta());
    row.SetAnchors({0, 0.5f}, {0, 0.5f});  // grows rightwards from the view's left edge
    row.SetPivot({0, 0.5f});
    row.SetAnchoredPosition({0, 0});
    // The layout places the tiles but leaves their size alone, so each keeps the size it was made
    // with. The fitter below then widens the row to the sum of the tiles and gaps. Three tiles of
    // width 2 would give 6.3 and fit the view's 8.6, while five would give 10.6 and scroll.
    auto* layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 0.15f;
    layout->childControlHeight = layout->childControlWidth = false;
    layout->childForceExpandHeight = layout->childForceExpandWidth = false;
    layout->childAlignment = engine::ChildAlignment::MiddleLeft;
    row.gameObject().AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = engine::Handle<engine::RectTransform>(&row);
    panel.rewardsParentTransform = row.gameObject().handle();
}

// The three lists on the panel are filled in the same pass, so index i means the same option in
// each of them and in the panel's tables of counts. Keep the pushes together and in this order.
void BuildOptions(engine::GameObject& body, AutoBattlePanelScript& panel) {
    for (int i = 0; i < AutoBattlePanelScript::kOptionCount; ++i) {
        // Centres the row on the body: the step is 2.15, so the four centres are -3.225, -1.075,
        // 1.075 and 3.225. The 1.5 is half of the last index and has to follow kOptionCount if
        // that changes.
        const float x = (float(i) - 1.5f) * (kOptionSize.x + 0.15f);
        const std::string name = "AutoBattleOption" + std::to_string(i);
        panelparts::Button button = panelparts::MakeButton(name.c_str(), body, kOptionSize, x, kOptionsY, "buttonBeige");
        // The selected look covers the whole button and starts hidden, so no option appears chosen
        // until the panel switches one on.
        engine::RectTransform& look = panelparts::Element("Selected", button.clickable->gameObject(), kOptionSize);
        panelparts::Sprite(look, "buttonOrange");
        look.gameObject().SetActive(false);
        // The label in front of both looks.
        engine::Handle<ZVText> label = heroparts::Label(button.clickable->gameObject(), "Count", kOptionSize, 0, 0, 4);
        label->transform().SetLocalPosition({0, 0, -0.2f});
        // The button's own caption gives way to the Count label, which is the one the panel
        // receives.
        button.caption->gameObject().SetActive(false);
        panel.autoBattleAttemptsButtons.emplace_back(button.clickable);
        panel.autoBattleAttemptsSelectedSprite.push_back(look.gameObject().handle());
        panel.autoBattleAttemptsTexts.push_back(label);
    }
}

void BuildMainButton(engine::GameObject& body, AutoBattlePanelScript& panel) {
    // The cost line comes back through the last argument, straight into the panel's handle; the
    // other three handles are taken from the returned button.
    panelparts::Button button = heroparts::CostButton(body, "AutoBattleButton", {5, 1.3f}, 0, kButtonY,
                                                      "buttonGreenCurrency", 4, panel.autoBattleButtonCostText);
    panel.autoBattleButtonText = engine::Handle<ZVText>(button.caption);
    panel.autoBattleButton = engine::Handle<engine::Clickable>(button.clickable);
    panel.autoBattleButtonSprite = engine::Handle<engine::SpriteRenderer>(button.sprite);
}

// The root is switched off before the component is added, so the panel is fully wired by the time
// it is woken. The parent argument is not used.
engine::GameObject* BuildAutoBattlePanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("AutoBattlePanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<AutoBattlePanelScript>();
    engine::GameObject& body = heroparts::BuildSheet(*root, *panel, kSheetSize).gameObject();
    BuildRewards(body, *panel);
    BuildOptions(body, *panel);
    BuildMainButton(body, *panel);
    return root;
}

}  // namespace

// Has to run before the first of the factories below, which open the panel by this same key.
void RegisterAutoBattlePanelTemplate() { engine::Templates::Register(AutoBattlePanelScript::kTemplate, BuildAutoBattlePanel); }

// The panel is opened first and learns its stage afterwards. If it can't be opened, Init is
// skipped and the caller gets null, as in the two factories below.
AutoBattlePanelScript* HeroPanels::CreateCampaignAutoBattlePanel(const CampaignStageKey& stageKey) {
    auto* panel = PanelModel::Open<AutoBattlePanelScript>(AutoBattlePanelScript::kTemplate);
    if (panel) panel->Init(stageKey);
    return panel;
}

AutoBattlePanelScript* HeroPanels::CreateDungeonAutoBattlePanel(const DungeonStageInfo& stageInfo) {
    auto* panel = PanelModel::Open<AutoBattlePanelScript>(AutoBattlePanelScript::kTemplate);
    if (panel) panel->Init(stageInfo);
    return panel;
}

// The pointer is moved on, so the panel ends up sharing the caller's record instead of copying it.
// A null stage still opens and returns a panel, since the check here is on the panel alone.
AutoBattlePanelScript* HeroPanels::CreateGeneralizedEventAutoBattlePanel(
    std::shared_ptr<GeneralizedEvents::GeneralizedEventStageInfo> generalizedEventStageInfo) {
    auto* panel = PanelModel::Open<AutoBattlePanelScript>(AutoBattlePanelScript::kTemplate);
    if (panel) panel->Init(std::move(generalizedEventStageInfo));
    return panel;
}
