// The potions panel's template: the hero card's place, the level and its xp bar, the column
// of potion rows, the mode toggle (or the maximum-level note in its place) and the level-up
// button with its cost (PotionsPanel.h).

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/PotionsPanel.h"
#include "src/features/heroes/PotionsPanelItem.h"

namespace {

constexpr engine::Vec2 kSheetSize{10, 16};
constexpr engine::Vec2 kBarSize{8, 0.6f};
constexpr engine::Vec2 kToggleSize{4, 0.9f};
// Measured from their centres, the toggles end at -6.45 and the button starts at -6.55, so moving
// or resizing one row uses up the 0.1 between them.
constexpr float kToggleY = -6, kButtonY = -7.15f;
constexpr engine::Color kDeselectedTextColour{0.35f, 0.22f, 0.12f, 1};

void BuildLevelBar(engine::GameObject& body, PotionsPanel& panel) {
    panel.LevelText = heroparts::Label(body, "LevelText", {6, 0.8f}, 0, 2.3f, 5);
    engine::RectTransform& bar = panelparts::Element("XPBar", body, kBarSize, 0, 1.35f);
    panelparts::Sprite(bar, "bar");
    panel.xpProgressBarSprite = heroparts::Sprite(bar.gameObject(), "XPFill", "barFillBlue", kBarSize, 0, 0);
    // Parented to the fill, so the fill sprite must exist first. Both have the same size and
    // place, which lets one fill value mean the same length on each.
    panel.XPProgressAnimationWhiteout =
        heroparts::Sprite(panel.xpProgressBarSprite->gameObject(), "XPWhiteout", "barFillBlue", kBarSize, 0, 0);
    // Hidden until XPProgressUIHandler starts a step; PlayFinalAnimations hides it again.
    panel.XPProgressAnimationWhiteout->gameObject().SetActive(false);
    // Over both fills, so that the animation never hides it.
    panel.LevelProgressText = heroparts::Label(bar.gameObject(), "LevelProgressText", kBarSize, 0, 0, 3);
    panel.LevelProgressText->transform().SetLocalPosition({0, 0, -0.3f});
}

void BuildRowsColumn(engine::GameObject& body, PotionsPanel& panel) {
    engine::RectTransform& column = panelparts::Element("PotionsContainer", body, {8.6f, 6.2f}, 0, -2.5f);
    auto* layout = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 0.12f;
    // With control and expansion off, the group only places the rows and each keeps its own size.
    // At a row height of 1.1, five rows need 5 * 1.1 + 4 * 0.12 = 5.98 of the column's 6.2, and a
    // sixth would bring it to 7.2.
    layout->childControlHeight = layout->childControlWidth = false;
    layout->childForceExpandHeight = layout->childForceExpandWidth = false;
    layout->childAlignment = engine::ChildAlignment::UpperCenter;
    panel.PotionsContainer = column.gameObject().handle();
    // A child of the body and not of the column, so the layout group doesn't move it. It shares
    // the column's centre and so stands where the rows would.
    panel.NoPotionsText = heroparts::Label(body, "NoPotionsText", {8, 1}, 0, -2.5f, 4.5f);
}

// One mode's toggle: the deselected button with its text and, in front, the selected look.
void BuildToggle(engine::GameObject& container, PotionsPanel& panel, const char* name, float x,
                 engine::Handle<ZVText>& deselected, engine::Handle<ZVText>& selected) {
    panelparts::Button button = panelparts::MakeButton(name, container, kToggleSize, x, 0, "buttonBeige");
    // The button's own caption serves as the deselected text; the selected look has a second label
    // of its own.
    deselected = engine::Handle<ZVText>(button.caption);
    deselected->SetColour(kDeselectedTextColour);  // dark on the light button
    // As large as the button, so it covers the caption while it is active.
    engine::RectTransform& look = panelparts::Element("Selected", button.clickable->gameObject(), kToggleSize);
    panelparts::Sprite(look, "buttonOrange");
    selected = heroparts::Label(look.gameObject(), "Text", kToggleSize, 0, 0, 5);
    // The two lists grow together, so one index means the same mode in both. Here
    // toggleButtonSelected receives the clickable and toggleButtonGO the selected look.
    panel.toggleButtonSelected.emplace_back(button.clickable);
    panel.toggleButtonGO.push_back(look.gameObject().handle());
}

void BuildModes(engine::GameObject& body, PotionsPanel& panel) {
    engine::RectTransform& toggles = panelparts::Element("ToggleButtons", body, {8.6f, kToggleSize.y}, 0, kToggleY);
    // The order of these two calls fixes the indices: 0 is the one-level mode and 1 the max-level
    // mode. Swapping them would swap the modes for code that uses the lists by index.
    BuildToggle(toggles.gameObject(), panel, "OneLevelToggle", -2.2f, panel.oneLevelTextDeselected,
                panel.oneLevelTextSelected);
    BuildToggle(toggles.gameObject(), panel, "MaxLevelToggle", 2.2f, panel.maxLevelTextDeselected,
                panel.maxLevelTextSelected);
    panel.toggleButtonContainer = toggles.gameObject().handle();

    // Same size and place as the toggles, because UpdateUIAtMaxLevel shows either one or the
    // other.
    engine::RectTransform& maxed = panelparts::Element("MaxLevel", body, {8.6f, kToggleSize.y}, 0, kToggleY);
    heroparts::Label(maxed.gameObject(), "Text", {8.6f, kToggleSize.y}, 0, 0, 5)->SetText("MAX_LEVEL_REACHED");
    // Starts hidden, to match the toggles being visible, until the hero is found to be at the cap.
    maxed.gameObject().SetActive(false);
    panel.maxLevelContainer = maxed.gameObject().handle();
}

void BuildLevelUpButton(engine::GameObject& body, PotionsPanel& panel) {
    panelparts::Button button =
        panelparts::MakeButton("LevelUpButton", body, {5, 1.2f}, 0, kButtonY, "buttonOrangeCurrency");
    engine::GameObject& face = button.clickable->gameObject();
    // Raised and made lower to leave room for the cost: the caption now reaches from 0.55 down to
    // -0.05, where the 0.5 high cost text centred on -0.3 begins.
    button.caption->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0.25f});
    button.caption->SetHeight(0.6f);
    panel.levelButtonText = engine::Handle<ZVText>(button.caption);
    panel.costIcon = heroparts::Sprite(face, "CostCoin", "iconCoin", {0.45f, 0.45f}, -0.7f, -0.3f);
    panel.costText = heroparts::Label(face, "CostText", {2, 0.5f}, 0.35f, -0.3f, 3.5f);
    panel.LevelUpButton = engine::Handle<engine::Clickable>(button.clickable);
    panel.LevelUpButtonSprite = engine::Handle<engine::SpriteRenderer>(button.sprite);
}

// The parent argument is ignored, so the panel is created as a root object.
engine::GameObject* BuildPotionsPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("PotionsPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<PotionsPanel>();
    // The sheet has to come first: the title is read from the panel after it, and the other
    // builders put their parts into its body.
    engine::GameObject& body = heroparts::BuildSheet(*root, *panel, kSheetSize).gameObject();
    panel->TitleText = panel->title;
    // An empty holder that only reserves the hero card's place.
    panel->HeroInfo = panelparts::Element("HeroInfo", body, {3, 3}, 0, 4.8f).gameObject().handle();
    BuildLevelBar(body, *panel);
    BuildRowsColumn(body, *panel);
    BuildModes(body, *panel);
    BuildLevelUpButton(body, *panel);
    return root;
}

}  // namespace

// Registers the row's template as well, so one call covers the panel and its rows.
void RegisterPotionsPanelTemplates() {
    engine::Templates::Register(PotionsPanel::kTemplate, BuildPotionsPanel);
    RegisterPotionsPanelItemTemplate();
}
