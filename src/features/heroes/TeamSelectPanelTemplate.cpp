// The team selection panel's template (TeamSelectPanel.h), top to bottom: the stage sign with
// its stars and the enemy level, the enemy row, the team row, the heroes and rewards tabs over
// one content area (the first hero's assignable slots over the hero list in sections, or the
// reward grid), and the button row: back, sort, the potions shortcut and the select button with
// its cost.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/AssignableSkillListItem.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroSkillTemplates.h"
#include "src/features/heroes/TeamSelectPanel.h"
#include "src/features/heroes/TeamSelectSlot.h"
#include "src/features/heroes/TeamUpgradeButton.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

// Every row hangs off the body, and positions are offsets from its centre with y pointing up. An
// 18-high body therefore runs from -9 to 9, and a part centred at y with height h covers y - h/2
// to y + h/2.
constexpr Vec2 kBodySize{10.4f, 18};
constexpr float kSignY = 7.8f, kEnemyRowY = 5.6f, kTeamRowY = 2.9f, kTabsY = 0.1f, kButtonRowY = -8.1f;
constexpr Vec2 kContentSize{10, 6.8f};
// With kContentSize this covers -7.35 to -0.55: from just under the tabs, whose lower edge is
// -0.45, down to the top of the 1.5-high select button.
constexpr float kContentY = -3.95f;
// The hero list ends above the team upgrade button, which sits between it and the button row:
// over the list, the list's scroll view would take the button's taps.
constexpr Vec2 kHeroListSize{10, 5.7f};
// The list shares its top edge, -0.55, with the rewards content but stops at -6.25. Size and
// centre must change together: a list 0.4 taller with the same top needs a centre 0.2 lower.
constexpr float kHeroListY = -3.4f;
// The first hero's assignable slots head the heroes tab: the active skill's, then the traits'.
constexpr float kSlotRowHeight = 1.5f;
// Distance between slot centres, not the gap between slot edges.
constexpr float kSlotSpacing = 1.5f;
constexpr Vec2 kTeamUpgradeButtonSize{2.6f, 1.0f};
// The 1.0-high button covers -7.35 to -6.35, which leaves 0.1 below the list and touches the top
// of the select button.
constexpr float kTeamUpgradeButtonY = -6.85f;
constexpr Vec2 kHeroCell{1.85f, 2.4f};
constexpr int kColumns = 5;
constexpr float kSpacing = 0.12f;
constexpr float kBannerHeight = 0.7f;
// Five cells and the four gaps between them: 5 * 1.85 + 4 * 0.12 = 9.73, which fits the 10-wide
// list. Banners take the same width so that they line up with the grids.
constexpr float kGridWidth = kColumns * kHeroCell.x + (kColumns - 1) * kSpacing;

/// A label whose text is composed in code (numbers, formatted texts), never a localization id.
Handle<ZVText> RawLabel(GameObject& parent, const char* name, Vec2 size, float x, float y, float points) {
    Handle<ZVText> label = heroparts::Label(parent, name, size, x, y, points);
    label->skipLocalization = true;
    return label;
}

// Fills the panel's handles for the sign, its stars, the enemy level and the requirement chip. The
// sign's text and stars are children of the sign and are placed relative to it; the level text and
// the chip are children of the body, so hiding signGO leaves those two alone.
void BuildSign(GameObject& body, TeamSelectPanel& panel) {
    RectTransform& sign = Element("Sign", body, {6, 1.6f}, 0, kSignY);
    panelparts::Sprite(sign, "bannerStage");
    panel.signGO = sign.gameObject().handle();
    panel.signText = RawLabel(sign.gameObject(), "SignText", {5, 0.8f}, 0, 0.3f, 5);
    RectTransform& stars = Element("SignStars", sign.gameObject(), {2.4f, 0.7f}, 0, -0.45f);
    panel.signStarsContainer = stars.gameObject().handle();
    // Stars are pushed from left to right, so an index in signStars is also the star's place.
    // Subtracting 1 centres a row of three: x is -0.75, 0 and 0.75. Another star count would need
    // another offset to stay centred.
    for (int i = 0; i < ServerVarsModel::MaxStarsPerStage; ++i)
        panel.signStars.push_back(heroparts::Sprite(stars.gameObject(), "Star", "iconStageStarEmpty", {0.6f, 0.6f},
                                                    (float(i) - 1) * 0.75f, 0));
    panel.enemyLevelSignText = RawLabel(body, "EnemyLevelText", {2.4f, 0.7f}, 3.8f, kSignY, 3.5f);
    // The requirement chip, left of the sign; the modes with requirements show it.
    const panelparts::Button chip =
        panelparts::MakeButton(TeamSelectPanel::kRequirementButtonName, body, {2.3f, 0.8f}, -3.95f, kSignY + 0.2f, "buttonBeige");
    chip.caption->SetMinFontSize(2.3f);  // one line, still read at a glance
    chip.caption->SetMaxFontSize(3.2f);
    panel.heroRequirementButton = Handle<engine::Clickable>(chip.clickable);
    panel.requirementsLabelText = Handle<ZVText>(chip.caption);
    chip.clickable->gameObject().SetActive(false);
}

// Creates an empty row that keeps only a handle; whatever is parented to it later is lined up by
// the layout group.
void BuildEnemyRow(GameObject& body, TeamSelectPanel& panel) {
    RectTransform& row = Element("EnemyRow", body, {10, 2.5f}, 0, kEnemyRowY);
    auto* layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 0.1f;
    layout->childAlignment = engine::ChildAlignment::MiddleCenter;
    // Children keep their own size and are packed around the middle with 0.1 between them, so two
    // enemies stand next to each other instead of being spread over the 10-wide row.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    panel.enemyRow = row.gameObject().handle();
}

void BuildTeamRow(GameObject& body, TeamSelectPanel& panel) {
    GameObject* row = engine::Templates::Instantiate(TeamSelectSlotRow::kTemplate, &body.transform());
    // Without an instance the rest of the panel is still built and slotRow keeps its initial
    // value, so code using slotRow has to allow for an unset handle.
    if (!row) return;
    row->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
    // The anchored position carries only x and y, so the depth is set on the line before it. An
    // instance without a RectTransform gets all three values through its local position instead.
    if (auto* rect = row->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0, kTeamRowY});
    else row->transform().SetLocalPosition({0, kTeamRowY, panelparts::kFrontZ});
    panel.slotRow = Handle<TeamSelectSlotRow>(row->GetComponent<TeamSelectSlotRow>());
}

// Hands its three parts back through the reference parameters, so one function serves both tabs.
// At x = -2.5 and 2.5 the 4.8-wide buttons end at -0.1 and 0.1, leaving a gap of 0.2 in the
// middle.
void BuildTab(GameObject& body, const char* name, const char* label, float x, Handle<engine::Clickable>& button,
              Handle<ZVText>& text, Handle<engine::SpriteRenderer>& sprite) {
    const panelparts::Button tab = panelparts::MakeButton(name, body, {4.8f, 1.1f}, x, kTabsY, "bgTeamSelectTab");
    tab.caption->SetText(label);
    button = Handle<engine::Clickable>(tab.clickable);
    text = Handle<ZVText>(tab.caption);
    sprite = Handle<engine::SpriteRenderer>(tab.sprite);
}

/// A section of the hero list: its banner (hidden until the panel shows it) and its grid.
GameObject& BuildSection(GameObject& column, const char* name, Handle<GameObject>* banner, Handle<ZVText>* bannerText,
                         bool shown) {
    // A null banner gives a section with a grid only. A null bannerText still creates the label,
    // but the panel gets no handle to change it with, as for the required and unusable heroes.
    if (banner) {
        RectTransform& strip = Element((std::string(name) + "Banner").c_str(), column, {kGridWidth, kBannerHeight});
        // The column stacks its children by layout, so the strip states the height it wants there.
        strip.gameObject().AddComponent<engine::LayoutElement>()->preferredHeight = kBannerHeight;
        panelparts::Sprite(strip, "frameBlack");
        Handle<ZVText> text = heroparts::Label(strip.gameObject(), "Text", {kGridWidth, kBannerHeight}, 0, 0, 3.5f);
        if (bannerText) *bannerText = text;
        *banner = strip.gameObject().handle();
        // The shown argument covers only the grid. The banner starts hidden in either case, so the
        // panel has to switch banner and grid separately.
        strip.gameObject().SetActive(false);
    }
    // Added after the banner, which puts it below the banner in the column. Its height starts at 0
    // and follows from its rows: seven heroes fill two rows, 2 * 2.4 + 0.12 = 4.92.
    RectTransform& rect = Element(name, column, {kGridWidth, 0});
    auto* grid = rect.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kHeroCell;
    grid->spacing = {kSpacing, kSpacing};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    rect.gameObject().SetActive(shown);
    return rect.gameObject();
}

/// A vertical scroll view filling `parent`'s hero list area below its slot row; returns the
/// column inside it.
GameObject& BuildScrollColumn(GameObject& parent, const char* name) {
    // The slot row takes 1.5 off the top of the 5.7-high area. The view is thus 4.2 high, and
    // moving its centre down by half the slot row, 0.75, keeps its lower edge on the area's.
    RectTransform& view =
        Element(name, parent, {kHeroListSize.x, kHeroListSize.y - kSlotRowHeight}, 0, -kSlotRowHeight / 2);
    // Clips cards scrolled past the edge, which would otherwise be drawn over the slots above and
    // the button below.
    view.gameObject().AddComponent<engine::RectMask>();
    view.gameObject().AddComponent<engine::Clickable>()->interactable = false;  // drags reach the view
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    RectTransform& content = Element("Content", view.gameObject(), {kHeroListSize.x, kHeroListSize.y - kSlotRowHeight});
    // Anchors and pivot sit at the top centre, so when the fitter changes the height the column
    // grows downwards and its first section stays at the top of the view.
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    auto* column = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = kSpacing * 2;
    column->padding = {0, 0, kSpacing * 2, kSpacing * 4};
    column->childAlignment = engine::ChildAlignment::UpperCenter;
    column->childForceExpandHeight = column->childControlWidth = column->childForceExpandWidth = false;
    // The column takes the height its sections ask for, and the scroll range follows from that;
    // with the fixed starting height there would be nothing to scroll to.
    content.gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = Handle<RectTransform>(&content);
    return content.gameObject();
}

/// The row of assignable slots at the top of the heroes tab: one for the active skill, then one
/// per trait; the panel shows them by the player's level (InitAssignableSkillSlots).
void BuildAssignableSlots(GameObject& content, TeamSelectPanel& panel) {
    RectTransform& row =
        Element("AssignableSlots", content, {kHeroListSize.x, kSlotRowHeight}, 0, (kHeroListSize.y - kSlotRowHeight) / 2);
    const size_t actives = ServerVarsModel::AssignableActiveSkillUnlockLevels.size();
    const size_t traits = ServerVarsModel::AssignablePassiveSkillUnlockLevels.size();
    // Centres the row on x = 0. With one active slot and three traits, first is -3 * 1.5 / 2 =
    // -2.25 and the slots stand at -2.25, -0.75, 0.75 and 2.25.
    const float first = -float(actives + traits - 1) * kSlotSpacing / 2;
    for (size_t i = 0; i < actives + traits; ++i) {
        GameObject* slot = engine::Templates::Instantiate(heroskilltemplates::kSlot, &row.transform());
        auto* item = slot ? slot->GetComponent<AssignableSkillListItem>() : nullptr;
        // A slot that can't be made is skipped but its position stays free, as x depends on i. Its
        // list is then shorter, and later entries no longer share an index with their unlock
        // level.
        if (!item) continue;
        if (auto* rect = slot->GetComponent<RectTransform>()) rect->SetAnchoredPosition({first + float(i) * kSlotSpacing, 0});
        slot->SetName(i < actives ? "AssignableSkillSlot" : "AssignableTraitSlot");
        (i < actives ? panel.assignableActiveSkillSlots : panel.assignablePassiveSkillSlots)
            .push_back(Handle<AssignableSkillListItem>(item));
    }
}

// The column's layout follows the order of creation, so the order of the calls below is the order
// on screen. Only the OtherHeroes grid starts shown; the other sections wait for the panel.
void BuildHeroList(GameObject& body, TeamSelectPanel& panel) {
    RectTransform& content = Element("HeroesTabContent", body, kHeroListSize, 0, kHeroListY);
    panel.heroesTabContent = content.gameObject().handle();
    BuildAssignableSlots(content.gameObject(), panel);
    GameObject& column = BuildScrollColumn(content.gameObject(), "HeroList");
    // The panel keeps no handle to this banner object, only to its text and sprite, so a local
    // handle carries it from BuildSection to the sprite lookup.
    Handle<GameObject> priorityBanner;
    panel.requiredHeroesContainerGo =
        BuildSection(column, "RequiredHeroes", &panel.requiredHeroesBannerGo, nullptr, false).handle();
    panel.priorityHeroesContainer =
        BuildSection(column, "PriorityHeroes", &priorityBanner, &panel.priorityHeroesBannerText, false).handle();
    panel.priorityHeroesBannerSprite = Handle<engine::SpriteRenderer>(priorityBanner->GetComponent<engine::SpriteRenderer>());
    // A direct child of the column, so it takes its place in the stack right below the priority
    // section when it is shown.
    panel.noPriorityHeroesText = heroparts::Label(column, "NoPriorityHeroesText", {kGridWidth, 0.8f}, 0, 0, 3.5f);
    panel.noPriorityHeroesText->gameObject().SetActive(false);
    // The gauntlet's: the player's heroes that may fight, then the tavern's recruits.
    panel.allowedHeroesContainer =
        BuildSection(column, "AllowedHeroes", &panel.allowedHeroesBanner, &panel.allowedHeroesBannerText, false).handle();
    panel.allowedTavernHeroesContainer = BuildSection(column, "AllowedTavernHeroes", &panel.allowedTavernHeroesBanner,
                                                      &panel.allowedTavernHeroesBannerText, false)
                                             .handle();
    panel.otherHeroesContainer =
        BuildSection(column, "OtherHeroes", &panel.otherHeroesBanner, &panel.otherHeroesBannerText, true).handle();
    panel.unusableHeroesContainerGo =
        BuildSection(column, "UnusableHeroes", &panel.unusableHeroesBannerGo, nullptr, false).handle();
}

// The content stays active here, as the heroes content does; neither tab is chosen while the
// template is built.
void BuildRewards(GameObject& body, TeamSelectPanel& panel) {
    RectTransform& content = Element("RewardsTabContent", body, kContentSize, 0, kContentY);
    panel.rewardsTabContent = content.gameObject().handle();
    panel.rewardsLabelText = heroparts::Label(content.gameObject(), "RewardsLabel", {8, 0.8f}, 0, 2.9f, 4);
    RectTransform& grid = Element("RewardsGrid", content.gameObject(), {9.6f, 5.6f}, 0, -0.5f);
    // Five columns fill the grid's width exactly: 5 * 1.8 + 4 * 0.15 = 9.6.
    auto* layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {1.8f, 1.8f};
    layout->spacing = {0.15f, 0.15f};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 5;
    panel.rewardsGridGo = grid.gameObject().handle();
    // The same object as rewardsGridGo: the grid that is shown or hidden is also the parent for
    // the reward items, so hiding one hides the other.
    panel.rewardsGridParentTransform = grid.gameObject().handle();
    // Covers the same rectangle as the grid and starts hidden, so the two are alternatives and
    // showing both would overlap them.
    RectTransform& list = Element("RewardsList", content.gameObject(), {9.6f, 5.6f}, 0, -0.5f);
    list.gameObject().SetActive(false);
    panel.rewardsListGo = list.gameObject().handle();
}

// The buttons share one centre line and are placed by hand from left to right: back ends at -2.8,
// sort runs from -2.65 to -0.05, the plus button from 0.1 to 1.4, and select starts at 1.6.
// Widening one means moving its neighbours.
void BuildButtonRow(GameObject& body, TeamSelectPanel& panel) {
    const panelparts::Button back =
        panelparts::MakeButton(TeamSelectPanel::kBackButtonName, body, {2.2f, 1.3f}, -3.9f, kButtonRowY, "buttonBlue");
    back.caption->SetText("BACK");
    panel.backButton = Handle<engine::Clickable>(back.clickable);
    const panelparts::Button sort = panelparts::MakeButton(TeamSelectPanel::kSortButtonName, body, {2.6f, 1.3f}, -1.35f,
                                                           kButtonRowY, "buttonDarkerBlue");
    panel.sortButton = Handle<engine::Clickable>(sort.clickable);
    panel.sortButtonText = Handle<ZVText>(sort.caption);
    const panelparts::Button upgrade =
        panelparts::MakeButton("UpgradeButton", body, {1.3f, 1.3f}, 0.75f, kButtonRowY, "buttonWood");
    upgrade.caption->SetText("+");
    // The plus sign is a literal symbol, not an id to look up.
    upgrade.caption->skipLocalization = true;
    panel.upgradeButton = Handle<engine::Clickable>(upgrade.clickable);
    panel.upgradeButtonSprite = Handle<engine::SpriteRenderer>(upgrade.sprite);
    panel.upgradeButtonBadge =
        heroparts::Sprite(upgrade.clickable->gameObject(), "Badge", "iconCaution", {0.45f, 0.45f}, 0.5f, 0.5f)->gameObject().handle();

    // Parented to the body and not to the heroes tab's content, so hiding that content doesn't
    // hide this button.
    panel.teamUpgradeButton =
        Handle<TeamUpgradeButton>(TeamUpgradeButton::Build(body, kTeamUpgradeButtonSize, -3.6f, kTeamUpgradeButtonY));

    const panelparts::Button select = panelparts::MakeButton(TeamSelectPanel::kSelectButtonName, body, {3.4f, 1.5f},
                                                             3.3f, kButtonRowY, "buttonOrange");
    // Raises the caption to make room for the cost line, which is centred 0.4 below the button's
    // middle.
    select.caption->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0.2f});
    panel.selectButton = Handle<engine::Clickable>(select.clickable);
    panel.selectButtonSprite = Handle<engine::SpriteRenderer>(select.sprite);
    panel.selectButtonText = Handle<ZVText>(select.caption);
    panel.selectButtonEnergyText = RawLabel(select.clickable->gameObject(), "EnergyText", {2.6f, 0.5f}, 0, -0.4f, 3);
}

// The Transform argument is ignored and the root is created without a parent here. The component
// comes first because the builders write their handles into it, and the body comes before them
// because it is the parent they build under.
GameObject* BuildTeamSelectPanel(engine::Transform*) {
    GameObject* root = GameObject::Create("TeamSelectPanel");
    // Set before the component is added and not undone in this function, so all the handles are
    // filled in while the root is inactive.
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<TeamSelectPanel>();
    panel->isFullscreen = true;
    // Only the back and select buttons leave the panel: no tap beside it closes it.
    panelparts::DarkScreen(*root, panel->darkScreen);
    RectTransform& bodyRect = Element("Body", *root, kBodySize);
    panelparts::Sprite(bodyRect, "panelBackground");
    panel->panelGO = bodyRect.gameObject().handle();
    // The same rectangle as panelGO, so the panel's size is the body's size, not that of the dark
    // screen around it.
    panel->panelSizeCollider = Handle<RectTransform>(&bodyRect);
    GameObject& body = bodyRect.gameObject();
    BuildSign(body, *panel);
    BuildEnemyRow(body, *panel);
    BuildTeamRow(body, *panel);
    BuildTab(body, "HeroesTabButton", "HEROES", -2.5f, panel->heroesTabButton, panel->heroesTabButtonText,
             panel->heroesTabButtonSprite);
    BuildTab(body, "RewardsTabButton", "REWARDS", 2.5f, panel->rewardsTabButton, panel->rewardsTabButtonText,
             panel->rewardsTabButtonSprite);
    BuildHeroList(body, *panel);
    BuildRewards(body, *panel);
    BuildButtonRow(body, *panel);
    return root;
}

}  // namespace

// Stores only the builder; no object is made until the template is instantiated. The slot row and
// skill slot templates are looked up at that point, so they must be registered by the time the
// panel is built, not before this call.
void RegisterTeamSelectPanelTemplate() { engine::Templates::Register(TeamSelectPanel::kTemplate, BuildTeamSelectPanel); }
