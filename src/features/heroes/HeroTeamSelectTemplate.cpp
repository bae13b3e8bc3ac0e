// The hero team editor's template: the sheet with its title and close button; the three team
// buttons between the arrows; the row of team positions; the team's damage, HP and power; the
// sort, information and remove buttons; and the scrolling hero grids (unlocked, then locked)
// with the placeholders that complete the last row and the selection overlay.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVText.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroItemLayout.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroTeamSelectScript.h"
#include "src/features/heroes/TeamListItem.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

// All positions in this file are offsets from the sheet's centre, so the usable area runs from
// -5.2 to 5.2 across and from -8.6 to 8.6 upwards.
constexpr Vec2 kSheet{10.4f, 17.2f};
constexpr Vec2 kCell{2.2f, 2.9f};
constexpr float kSpacing = 0.15f;
// Has the same value as the default of heroesListItemsPerGridRow in the panel script; change the
// two together, or the script's idea of a row no longer matches the grid.
constexpr int kColumns = 4;
// Four cells and the three gaps between them: 4 * 2.2 + 3 * 0.15 = 9.25, which fits the 10.4 wide
// sheet.
constexpr float kGridWidth = kColumns * kCell.x + (kColumns - 1) * kSpacing;
// The pads behind the positions are 1.9 wide, so this step leaves 0.1 between neighbours. Five
// positions take 4 * 2.0 + 1.9 = 9.9 of the sheet's width; a sixth would need 11.9 and no longer
// fit.
constexpr float kPositionStep = 2.0f;
constexpr engine::Color kSelectorColour{1, 0.82f, 0.25f, 1};

// Returns the button's parts so that the caller can keep handles to the ones the script needs; the
// caption may be empty when the script supplies the text later.
panelparts::Button SmallButton(GameObject& body, const char* name, const char* caption, Vec2 size, float x, float y,
                               const char* sprite) {
    panelparts::Button button = panelparts::MakeButton(name, body, size, x, y, sprite);
    button.caption->SetText(caption);
    return button;
}

// The index i ties button, caption and sprite of one team together across the three arrays. The
// captions list needs one entry per kTeamButtons, so raising that constant means adding a caption
// and finding new x positions as well.
void BuildTeamButtons(GameObject& body, HeroTeamSelectScript& panel, float y) {
    const char* captions[] = {"TEAM_EDITOR_TEAM_1", "TEAM_EDITOR_TEAM_2", "TEAM_EDITOR_TEAM_3"};
    for (int i = 0; i < HeroTeamSelectScript::kTeamButtons; ++i) {
        // Centres fall at -2.8, 0 and 2.8; with a width of 2.5 that leaves 0.3 between buttons and
        // room for the arrows at -4.7 and 4.7.
        const panelparts::Button button =
            SmallButton(body, "TeamSelectButton", captions[i], {2.5f, 0.8f}, -2.8f + 2.8f * float(i), y, "buttonBlue");
        panel.teamSelectButton[size_t(i)] = Handle<engine::Clickable>(button.clickable);
        panel.teamSelectButtonText[size_t(i)] = Handle<ZVText>(button.caption);
        panel.teamSelectButtonSprite[size_t(i)] = Handle<engine::SpriteRenderer>(button.sprite);
    }
    for (const auto& [name, caption, x] : {std::tuple{"LeftArrow", "<", -4.7f}, std::tuple{"RightArrow", ">", 4.7f}}) {
        panelparts::Button arrow = panelparts::MakeButton(name, body, {0.7f, 0.8f}, x, y, "buttonDarkerBlue");
        // The arrow captions are literal characters, unlike the text keys on the team buttons, so
        // localization is switched off before the text is set.
        arrow.caption->skipLocalization = true;
        arrow.caption->SetText(caption);
        (std::string(name) == "LeftArrow" ? panel.leftArrow : panel.rightArrow) =
            Handle<engine::Clickable>(arrow.clickable);
    }
}

void BuildTeamRow(GameObject& body, HeroTeamSelectScript& panel, float y) {
    // At least one position is built even if the server value is zero or negative.
    const int positions = std::max(ServerVarsModel::MaxHerosPerTeam, 1);
    for (int i = 0; i < positions; ++i) {
        GameObject* made = engine::Templates::Instantiate(TeamListItem::kTemplate, &body.transform());
        // A position that cannot be instantiated is skipped, so TeamListItems holds entries only
        // for objects that were made.
        if (!made) continue;
        heroitems::Place(*made, {heroitems::CentredX(size_t(i), size_t(positions), kPositionStep), y});
        // What an empty position shows, behind the card.
        heroparts::Sprite(*made, "Pad", "bgRewardTileEmpty", {1.9f, 2.3f}, 0, 0)->color = {1, 1, 1, 0.5f};
        panel.TeamListItems.emplace_back(made->GetComponent<TeamListItem>());
    }
}

void BuildStatsAndButtons(GameObject& body, HeroTeamSelectScript& panel, float y) {
    // Pairs each icon with the address of the panel's handle, so the loop below fills the three
    // fields directly.
    const std::pair<const char*, Handle<ZVText>*> stats[] = {{"iconHeroStatsDamage", &panel.teamDamageText},
                                                             {"iconHeroStatsHp", &panel.teamHPText},
                                                             {"iconPlayerEXP", &panel.teamPowerLevelText}};
    for (int i = 0; i < 3; ++i) {
        // Columns sit at -3.3, 0 and 3.3. Within one, the icon ends at x - 0.625 and the value
        // begins at x - 0.55, so widening either makes them overlap.
        const float x = -3.3f + 3.3f * float(i);
        heroparts::Sprite(body, "StatIcon", stats[i].first, {0.55f, 0.55f}, x - 0.9f, y);
        *stats[i].second = heroparts::Label(body, "StatValue", {1.9f, 0.55f}, x + 0.4f, y, 3.2f);
        (*stats[i].second)->skipLocalization = true;
    }
    // The button row lies 0.85 below the stats. From left to right its parts cover -5.0 to -3.4,
    // -3.3 to -0.3, -0.1 to 2.1 and 2.5 to 4.7, so there is little room to widen one without
    // moving the others.
    const float row = y - 0.85f;
    panel.SortByText = heroparts::Label(body, "SortByText", {1.6f, 0.6f}, -4.2f, row, 3);
    const panelparts::Button sort = SmallButton(body, "SortButton", "", {3.0f, 0.8f}, -1.8f, row, "buttonDarkerBlue");
    panel.SortButton = Handle<engine::Clickable>(sort.clickable);
    panel.SortButtonCategoryText = Handle<ZVText>(sort.caption);
    panel.HeroInfoButton = Handle<engine::Clickable>(
        SmallButton(body, "HeroInfoButton", "TEAM_EDITOR_INFO", {2.2f, 0.8f}, 1.0f, row, "buttonBlue").clickable);
    panel.TeamRemoveButton = Handle<engine::Clickable>(
        SmallButton(body, "TeamRemoveButton", "TEAM_EDITOR_REMOVE", {2.2f, 0.8f}, 3.6f, row, "buttonOrange").clickable);
}

// Makes a grid with a fixed column count and a starting height of 0, since the number of rows
// depends on how many cards are added later.
RectTransform& Grid(const char* name, GameObject& column) {
    RectTransform& rect = Element(name, column, {kGridWidth, 0});
    auto* grid = rect.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = {kSpacing, kSpacing};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    return rect;
}

// Takes the upper and lower edge of the scroll area and derives its height and centre: 1.85 and
// -8.2 give a height of 10.05 centred at -3.175. The unlocked grid, the separator and the locked
// grid are added to the column in the order they should appear.
void BuildGrids(GameObject& body, HeroTeamSelectScript& panel, float top, float bottom) {
    RectTransform& view = Element("HeroGridView", body, {kGridWidth + 0.4f, top - bottom}, 0, (top + bottom) / 2);
    const panelparts::ScrollColumn column = panelparts::BuildScrollColumn(view, "Content", 0.3f, 0.15f, 0.3f);
    panel.HeroScrollRect = Handle<engine::ScrollRect>(column.scroll);
    panel.contentRectTransform = Handle<RectTransform>(column.content);
    RectTransform& unlocked = Grid("HeroGrid", column.content->gameObject());
    panel.heroGrid = Handle<GameObject>(&unlocked.gameObject());
    // A last row that holds at least one card lacks at most kColumns - 1 others: five heroes leave
    // three gaps in the second row, eight leave none. The placeholders start hidden until the
    // script knows how many are needed.
    for (int i = 0; i < kColumns - 1; ++i) {
        RectTransform& placeholder = Element("EmptyHeroListItem", unlocked.gameObject(), kCell);
        panelparts::Sprite(placeholder, "bgRewardTileEmpty")->color = {1, 1, 1, 0.35f};
        placeholder.gameObject().SetActive(false);
        panel.emptyHeroListItems.emplace_back(&placeholder.gameObject());
    }
    RectTransform& separator = Element("LockedSeparator", column.content->gameObject(), {kGridWidth, 0.8f});
    // Gives the column layout an explicit height for the separator, equal to the height of its
    // rectangle.
    separator.gameObject().AddComponent<engine::LayoutElement>()->preferredHeight = 0.8f;
    panelparts::Sprite(separator, "barDivider");
    panel.LockedText = heroparts::Label(separator.gameObject(), "LockedText", {kGridWidth, 0.7f}, 0, 0, 3.4f);
    RectTransform& locked = Grid("HeroGridLocked", column.content->gameObject());
    panel.heroGridLocked = Handle<GameObject>(&locked.gameObject());
}

void BuildSelector(GameObject& body, HeroTeamSelectScript& panel) {
    RectTransform& selector = Element("HeroSelector", body, kCell + Vec2{0.2f, 0.2f});
    panelparts::Sprite(selector, "frameIconSelected")->color = kSelectorColour;
    // The name plate's centre is at 1.45 + 0.3 = 1.75, so it covers 1.5 to 2.0 and just overlaps
    // the frame's top edge at 1.55.
    RectTransform& name = Element("HeroSelectorName", selector.gameObject(), {kCell.x + 0.6f, 0.5f}, 0,
                                  kCell.y / 2 + 0.3f);
    panelparts::Sprite(name, "barBackground");
    panel.heroSelectorName = Handle<ZVText>(panelparts::Label(name, 2.4f, 3.0f));
    // The label shows a hero's name set by the script, not a text key.
    panel.heroSelectorName->skipLocalization = true;
    panel.heroSelector = Handle<GameObject>(&selector.gameObject());
}

GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("HeroTeamSelectPanel", parent);
    // Keeps the panel switched off while its parts are built and its handles filled; nothing later
    // in this function switches it on.
    root->SetActive(false);
    auto* panel = root->AddComponent<HeroTeamSelectScript>();
    RectTransform& body = heroparts::BuildSheet(*root, *panel, kSheet);
    GameObject& sheet = body.gameObject();
    // Half the sheet's height, 8.6. The sections are placed downwards from it: team buttons at
    // 6.7, positions at 4.95, stats at 3.3, and the grids from 1.85 down to 0.4 above the bottom
    // edge. Making one section taller means shifting those below it.
    const float top = kSheet.y / 2;
    BuildTeamButtons(sheet, *panel, top - 1.9f);
    BuildTeamRow(sheet, *panel, top - 3.65f);
    BuildStatsAndButtons(sheet, *panel, top - 5.3f);
    BuildGrids(sheet, *panel, top - 6.75f, -top + 0.4f);
    // Comes after the grids, which makes the selector the last of these sections added to the
    // sheet.
    BuildSelector(sheet, *panel);
    return root;
}

}  // namespace

// Has to run before the editor is first opened, because the panel is created from the template
// stored under this key.
void RegisterHeroTeamSelectTemplate() { engine::Templates::Register(HeroTeamSelectScript::kTemplate, BuildPanel); }
