// The templates of the two skill panels and of the upgrade section they share. Both panels
// are a dark screen and a body with the title, a small close button on top and a close button
// at the bottom; the skill information panel stacks its blocks in a column from the top, so a
// block that hides leaves no gap.

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVDisplayConst.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroAssignableSkillSection.h"
#include "src/features/heroes/HeroSkillInfoListItem.h"
#include "src/features/heroes/HeroSkillInfoPanel.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/HeroSkillTemplates.h"
#include "src/features/heroes/HeroSkillUpgradeSection.h"
#include "src/features/heroes/HeroSkillUpgradesInfoPanel.h"

namespace heroskilltemplates {

namespace {

using panelparts::Element;
using panelparts::Label;
using panelparts::MakeButton;
using panelparts::Sprite;

constexpr float kBodyWidth = 9.6f;
constexpr float kInfoBodyHeight = 16.6f;
constexpr float kUpgradesBodyHeight = 16.6f;
constexpr float kTitleHeight = 1.2f;
// Together with kTitleHeight this is taken off the body's height to leave room for the info
// panel's column.
constexpr float kCloseRowHeight = 1.4f;
constexpr float kSpacing = 0.2f;
constexpr float kRowHeight = 0.5f;
constexpr float kTileHeight = 0.7f;
constexpr float kChoiceCell = 1.25f;
// Five plain parameters and one for damage or healing. With fewer tiles the last entries wouldn't
// be shown, since the panel fills only the tiles it has.
constexpr int kParameterTiles = 6;
constexpr int kChoiceColumns = 6;

engine::Handle<ZVText> HandleOf(ZVText* text) { return engine::Handle<ZVText>(text); }

// The frame of both panels: dark screen, body, title, the two close buttons. Returns the body.
engine::RectTransform& BuildFrame(engine::GameObject& root, PanelScript& panel, float height,
                                  engine::Handle<engine::Clickable>& topClose, engine::Handle<engine::Clickable>& bottomClose) {
    // The dark screen doubles as the panel's big close button. The other two buttons are returned
    // through the reference parameters, because the two panels keep them in different fields.
    panel.bigCloseButton = engine::Handle<engine::Clickable>(panelparts::DarkScreen(root, panel.darkScreen));
    engine::RectTransform& body = Element("Panel", root, {kBodyWidth, height});
    Sprite(body, "panelBackground");
    body.gameObject().AddComponent<engine::Clickable>()->interactable = false;  // taps beside buttons stop here
    panel.panelGO = body.gameObject().handle();
    panel.panelSizeCollider = engine::Handle<engine::RectTransform>(&body);
    // Positions are measured from the body's centre. At a height of 16.6 the title sits at 8.3 -
    // 0.3 - 0.6 = 7.4, and its width is cut by 1.2 to make room for the close button.
    panel.title = HandleOf(Text("Title", body.gameObject(), {kInnerWidth - 1.2f, kTitleHeight}, 0,
                                height / 2 - 0.3f - kTitleHeight / 2, 6));
    panelparts::Button close = MakeButton("TopCloseButton", body.gameObject(), {0.9f, 0.9f}, kBodyWidth / 2 - 0.6f,
                                          height / 2 - 0.6f, "buttonClose");
    // Set before the text, so that "X" is taken literally and not as a localization key.
    close.caption->skipLocalization = true;
    close.caption->SetText("X");
    topClose = engine::Handle<engine::Clickable>(close.clickable);
    // Half the button's height plus a margin of 0.3 above the lower edge: -8.3 + 0.3 + 0.55 =
    // -7.45 for a body 16.6 high.
    panelparts::Button bottom = MakeButton("BottomCloseButton", body.gameObject(), {3.4f, 1.1f}, 0,
                                           -height / 2 + 0.3f + 0.55f, "buttonOrange");
    bottom.caption->SetText("CLOSE");
    bottomClose = engine::Handle<engine::Clickable>(bottom.clickable);
    return body;
}

// A block of the info panel's column, kInnerWidth wide.
engine::GameObject& Block(const char* name, engine::GameObject& column, float height) {
    // No position is given, as the column's layout group places the block. The height matters,
    // because that group leaves its children's sizes alone.
    return Element(name, column, {kInnerWidth, height}).gameObject();
}

void BuildIconRow(engine::GameObject& column, HeroSkillInfoPanel& panel) {
    engine::GameObject& row = Block("SkillIconContainer", column, 1.8f);
    panel.skillIconContainer = row.handle();
    // The centre is 0.9 from the row's left edge and half the icon is 0.8, which leaves a margin
    // of 0.1.
    engine::RectTransform& icon = Element("Icon", row, {1.6f, 1.6f}, -kInnerWidth / 2 + 0.9f, 0);
    // Starts with the default sprite; Fill puts the skill's icon in when a skill is shown.
    panel.iconSprite = engine::Handle<engine::SpriteRenderer>(
        icon.gameObject().AddComponent<engine::SpriteRenderer>(HeroSkillInfoListItem::kIconCollection,
                                                               std::string(ZVDisplayConst::DEFAULT_SPRITE_NAME)));
    icon.gameObject().GetComponent<engine::SpriteRenderer>()->size = icon.SizeDelta();
    // The text starts 2.0 from the row's left edge and the icon ends at 1.7, so there is a gap of
    // 0.3 between them, and 0.2 stays free on the right. Changing one of these numbers shifts both
    // edges.
    const float textX = 0.9f, textWidth = kInnerWidth - 2.2f;
    panel.skillNameText = HandleOf(Text("Name", row, {textWidth, 0.9f}, textX, 0.4f, 5, engine::TextAlign::Left));
    panel.skillLevelText = HandleOf(Text("Level", row, {textWidth, 0.7f}, textX, -0.45f, 4, engine::TextAlign::Left));
    // The markers of a choice looked at but not assigned, over the icon.
    engine::RectTransform& inUse = Element("InUse", icon.gameObject(), {1.6f, 0.5f}, 0, -0.55f);
    // The strip is a child of the icon, so it hides along with the icon row. Its lower edge meets
    // the icon's at -0.8.
    Sprite(inUse, "frameOrange");
    Text("Text", inUse.gameObject(), {1.5f, 0.45f}, 0, 0, 2.5f)->SetText("IN_USE");
    panel.inUseContainer = inUse.gameObject().handle();
    engine::RectTransform& locked = Element("Locked", icon.gameObject(), {0.8f, 0.8f});
    Sprite(locked, "iconLock");
    // This marker and the one for a skill in use are built active, and the panel's Awake turns
    // them off.
    panel.lockedContainer = locked.gameObject().handle();
}

void BuildPerTagBonus(engine::GameObject& column, HeroSkillInfoPanel& panel) {
    engine::GameObject& block = Block("PerTagBonus", column, 2.2f);
    panel.perTagBonusGo = block.handle();
    // The background is drawn on the block's own object, so hiding perTagBonusGo removes it
    // together with the text.
    Sprite(engine::RectTransform::On(block), "frameWhite")->color = {0.78f, 0.72f, 0.65f, 1};
    engine::RectTransform& icon = Element("TagIcon", block, {0.6f, 0.6f}, -kInnerWidth / 2 + 0.5f, 0.75f);
    // "Human" only gives the renderer a valid starting icon; FillPerTagBonus replaces it with the
    // tag of the bonus.
    auto* tagIcon = icon.gameObject().AddComponent<engine::SpriteRenderer>(HeroTagListItem::kTagCollection,
                                                                          HeroTagListItem::IconName("Human", true));
    tagIcon->size = icon.SizeDelta();
    panel.tagBonusIconSprite = engine::Handle<engine::SpriteRenderer>(tagIcon);
    panel.tagBonusTagTypeText =
        HandleOf(Text("TagType", block, {kInnerWidth - 1.2f, 0.6f}, 0.4f, 0.75f, 3.5f, engine::TextAlign::Left));
    // The lines reach from -1.0 to 0.4, just below the tag icon, whose lower edge is at 0.45. The
    // block keeps its height however many lines there are.
    panel.perTagBonusText =
        HandleOf(Text("Lines", block, {kInnerWidth - 0.4f, 1.4f}, 0, -0.3f, 3, engine::TextAlign::Left));
}

void BuildParameterTiles(engine::GameObject& column, HeroSkillInfoPanel& panel) {
    // Three rows of two hold all six tiles. FillParameterTiles later shrinks the block to the rows
    // in use.
    engine::GameObject& block = Block("SkillParameters", column, 3 * kTileHeight);
    panel.skillParameterSection = block.handle();
    // Has to equal the grid's cell height, because the panel multiplies it by the number of rows
    // to size the block.
    panel.skillParameterRowHeight = kTileHeight;
    auto* grid = block.AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kInnerWidth / 2, kTileHeight};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    for (int i = 0; i < kParameterTiles; ++i) {
        engine::GameObject& tile = Element("Tile", block, {kInnerWidth / 2, kTileHeight}).gameObject();
        auto* item = tile.AddComponent<HeroSkillParameterItem>();
        // Children are placed from the tile's centre. A tile is half of kInnerWidth wide, so its
        // edges lie a quarter of kInnerWidth to either side.
        engine::RectTransform& icon = Element("Icon", tile, {0.55f, 0.55f}, -kInnerWidth / 4 + 0.4f, 0);
        item->parameterIcon = engine::Handle<engine::SpriteRenderer>(Sprite(icon, HeroSkillParameterItem::kFallbackIcon));
        item->parameterNameText =
            HandleOf(Text("Name", tile, {2.5f, 0.6f}, -0.2f, 0, 3, engine::TextAlign::Left));
        item->parameterValueText =
            HandleOf(Text("Value", tile, {1.0f, 0.6f}, kInnerWidth / 4 - 0.6f, 0, 3.5f, engine::TextAlign::Right));
        // The order of adding is the order of display, as the panel fills the tiles by index.
        panel.skillParameterItems.emplace_back(item);
    }
}

void BuildAssignableSection(engine::GameObject& column, HeroSkillInfoPanel& panel) {
    engine::GameObject& block = Block("AssignableSection", column, 3.6f);
    block.SetActive(false);  // assignable mode shows it
    auto* section = block.AddComponent<HeroAssignableSkillSection>();
    // Only the template's name is handed over here; no entries are built.
    section->assignableSkillTemplate = kChoiceEntry;
    section->sectionHeaderText = HandleOf(Text("Header", block, {kInnerWidth, 0.6f}, 0, 1.5f, 4));
    // Two rows of six fit: they need 2 * 1.25 + 0.15 = 2.65 of the 3.0 available, while a third
    // row would need 4.05. The width of six cells with their gaps is 8.25.
    engine::RectTransform& fixed = Element("FixedItems", block, {kInnerWidth, 3.0f}, 0, -0.3f);
    auto* grid = fixed.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kChoiceCell, kChoiceCell};
    grid->spacing = {0.15f, 0.15f};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kChoiceColumns;
    grid->childAlignment = engine::ChildAlignment::UpperCenter;
    section->assignableSkillFixedItemContainer = fixed.gameObject().handle();
    // More entries than the fixed grid holds scroll in a view of the same size.
    engine::RectTransform& view = Element("ScrollView", block, {kInnerWidth, 3.0f}, 0, -0.3f);
    view.gameObject().AddComponent<engine::RectMask>();
    view.gameObject().AddComponent<engine::Clickable>()->interactable = false;  // drags begin here
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::RectTransform& content = Element("Content", view.gameObject(), {kInnerWidth, 3.0f});
    // With the pivot and anchors at the top centre, the content grows downwards from the view's
    // upper edge, so the first row is where scrolling starts.
    content.SetPivot({0.5f, 1});
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    scroll->content = engine::Handle<engine::RectTransform>(&content);
    auto* scrollGrid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    // Copied from the fixed grid, so entries have the same size and spacing whichever container
    // holds them.
    scrollGrid->cellSize = grid->cellSize;
    scrollGrid->spacing = grid->spacing;
    scrollGrid->constraint = grid->constraint;
    scrollGrid->constraintCount = grid->constraintCount;
    scrollGrid->childAlignment = grid->childAlignment;
    // Makes the content as tall as its entries. Without this it would keep the view's height and
    // there would be nothing to scroll.
    content.gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    // The view covers the same area as the fixed grid, so it starts hidden to leave only one of
    // them showing.
    view.gameObject().SetActive(false);
    section->scrollCanvas = view.gameObject().handle();
    section->assignableSkillScrollItemContainer = content.gameObject().handle();
    panel.heroAssignableSkillSection = engine::Handle<HeroAssignableSkillSection>(section);
}

engine::GameObject* BuildInfoPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("HeroSkillInfoPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    // The panel's Awake subscribes to the close buttons and hides the note and the markers, so
    // those handles have to be filled before the root becomes active.
    auto* panel = root->AddComponent<HeroSkillInfoPanel>();
    engine::RectTransform& body = BuildFrame(*root, *panel, kInfoBodyHeight, panel->topCloseButton, panel->bottomCloseButton);

    // 16.6 - 1.2 - 1.4 - 0.6 = 13.4, where the 0.6 is a margin of 0.3 at the top and another at
    // the bottom.
    const float columnHeight = kInfoBodyHeight - kTitleHeight - kCloseRowHeight - 0.6f;
    // The close row is taller than the title, so the column's centre moves up by (1.4 - 1.2) / 2 =
    // 0.1. It then spans from -6.6 to 6.8, between the title and the bottom button.
    engine::RectTransform& column = Element("Content", body.gameObject(), {kInnerWidth, columnHeight}, 0,
                                            (kCloseRowHeight - kTitleHeight) / 2);
    auto* layout = column.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = kSpacing;
    // The group only positions the blocks. If it also controlled their heights, it would compete
    // with the height FillParameterTiles sets.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = engine::ChildAlignment::UpperCenter;

    // Blocks stack in the order they are created here, so moving a call moves its block on screen.
    // The header comes first and is shown only while the slot is empty.
    panel->assignableHeaderText = HandleOf(Text("AssignableHeader", column.gameObject(), {kInnerWidth, 1.0f}, 0, 0, 4.5f));
    panel->assignableHeaderText->gameObject().SetActive(false);
    BuildIconRow(column.gameObject(), *panel);
    engine::GameObject& description = Block("SkillDescContainer", column.gameObject(), 2.4f);
    panel->skillDescContainer = description.handle();
    panel->skillDescriptionText =
        HandleOf(Text("Description", description, {kInnerWidth, 2.4f}, 0, 0, 3.2f, engine::TextAlign::Left));
    BuildPerTagBonus(column.gameObject(), *panel);
    BuildParameterTiles(column.gameObject(), *panel);
    engine::GameObject& optional = Block("OptionalSection", column.gameObject(), kUpgradeSectionHeight);
    panel->optionalSection = optional.handle();
    // The block and the section have the same height, so an offset of 0 makes the section fill the
    // block.
    panel->heroSkillUpgradeSection = engine::Handle<HeroSkillUpgradeSection>(&BuildUpgradeSection(optional, 0));
    BuildAssignableSection(column.gameObject(), *panel);
    // Last in the column, so the note appears under the choices. With a skill looked at in slot
    // mode, the visible blocks take 1.8 + 2.4 + 3.6 + 0.8 plus three gaps of 0.2, or 9.2 of the
    // 13.4.
    engine::GameObject& note = Block("BottomNote", column.gameObject(), 0.8f);
    panel->BottomNoteContainer = note.handle();
    panel->BottomNoteText = HandleOf(Text("Text", note, {kInnerWidth, 0.8f}, 0, 0, 3.2f));
    return root;
}

engine::GameObject* BuildUpgradesPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("HeroSkillUpgradesInfoPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<HeroSkillUpgradesInfoPanel>();
    // This panel has a field only for the small close button, so the bottom one is caught in a
    // local handle and added to closePanelUiItems.
    engine::Handle<engine::Clickable> bottomClose;
    engine::RectTransform& body = BuildFrame(*root, *panel, kUpgradesBodyHeight, panel->smallCloseButton, bottomClose);
    panel->closePanelUiItems.push_back(bottomClose);
    // The lower edge of the title, 8.3 - 0.3 - 1.2 = 6.8. Everything below is placed from here,
    // because this body has no column layout.
    const float top = kUpgradesBodyHeight / 2 - 0.3f - kTitleHeight;
    panel->skillNameText = HandleOf(Text("SkillName", body.gameObject(), {kInnerWidth, 0.8f}, 0, top - 0.4f, 4.5f));
    panel->heroSkillLevelItemTemplate = kLevelRow;
    const float listHeight = 7.0f;
    // The list begins 1.0 below that edge, 0.2 under the skill's name, and ends at -1.2.
    engine::RectTransform& list = Element("Levels", body.gameObject(), {kInnerWidth, listHeight}, 0, top - 1.0f - listHeight / 2);
    auto* layout = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 0.1f;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = engine::ChildAlignment::UpperCenter;
    panel->upgradeLevelsContainer = list.gameObject().handle();
    // Puts the section's upper edge at 6.8 - 1.2 - 7.0 = -1.4, which is 0.2 under the list. A
    // change to listHeight moves the section with it.
    const float sectionY = top - 1.2f - listHeight - kUpgradeSectionHeight / 2;
    panel->heroSkillUpgradeSection =
        engine::Handle<HeroSkillUpgradeSection>(&BuildUpgradeSection(body.gameObject(), sectionY));
    return root;
}

}  // namespace

// Both panels get their upgrade controls from this one function, so a change here shows in both.
// The y places the section's centre within its parent, and everything inside is laid out from the
// section's own upper edge.
HeroSkillUpgradeSection& BuildUpgradeSection(engine::GameObject& parent, float y) {
    engine::RectTransform& rect = Element("HeroSkillUpgradeSection", parent, {kInnerWidth, kUpgradeSectionHeight}, 0, y);
    engine::GameObject& object = rect.gameObject();
    auto* section = object.AddComponent<HeroSkillUpgradeSection>();
    const float top = kUpgradeSectionHeight / 2;
    for (int row = 0; row < HeroSkillUpgradeSection::MAX_UPGRADE_PARAMETERS; ++row) {
        // Gives the row's centre: row 0 lies 0.25 below the upper edge, row 1 lies 0.75 below it,
        // and so on.
        const float rowY = top - kRowHeight / 2 - float(row) * kRowHeight;
        engine::GameObject& line = Element("Parameter", object, {kInnerWidth, kRowHeight}, 0, rowY).gameObject();
        auto* item = line.AddComponent<HeroSkillUpgradeParameterItem>();
        // The cells run from left to right without overlapping: the name ends at 0.2, the current
        // value spans 0.4 to 2.2, the arrow 2.2 to 2.7 and the upgraded value 2.7 to 4.3.
        item->parameterNameText = HandleOf(Text("Name", line, {4.4f, kRowHeight}, -2.0f, 0, 3, engine::TextAlign::Left));
        item->currentValueText = HandleOf(Text("Current", line, {1.8f, kRowHeight}, 1.3f, 0, 3));
        Text("Arrow", line, {0.5f, kRowHeight}, 2.45f, 0, 3)->SetText(">");
        item->upgradedValueText = HandleOf(Text("Upgraded", line, {1.6f, kRowHeight}, 3.5f, 0, 3));
        item->upgradedValueText->SetColour({0.75f, 1, 0.45f, 1});  // the gain, bright over the backdrop
        section->upgradeParameterItems.emplace_back(item);
    }
    // Leaves room for five parameter rows, which end 2.5 below the upper edge, while the scrolls
    // begin at 2.55. The 5 is written out here, so a MAX_UPGRADE_PARAMETERS above it would run the
    // rows into the scrolls.
    const float scrollY = top - 5 * kRowHeight - 0.5f;
    engine::RectTransform& scrolls = Element("ScrollCosts", object, {kInnerWidth, 0.9f}, 0, scrollY);
    // Centres the scroll costs as a group, whatever their number.
    auto* row = scrolls.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 0.2f;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = engine::ChildAlignment::MiddleCenter;
    section->scrollContainerContents = scrolls.gameObject().handle();
    section->scrollItemTemplate = kScrollRow;

    const float requirementY = scrollY - 0.85f;
    engine::RectTransform& requirement = Element("LevelRequirement", object, {4.6f, 0.6f}, -1.6f, requirementY);
    section->levelRequirementBackground = engine::Handle<engine::SpriteRenderer>(Sprite(requirement, "frameWhite"));
    section->levelRequirementText = HandleOf(Text("Text", requirement.gameObject(), {4.4f, 0.55f}, 0, 0, 3));

    // Shares a line with the level requirement, which ends at 0.7 while this button starts at 1.3.
    // Widening either one uses up that gap.
    panelparts::Button all = MakeButton("AllUpgradesButton", object, {2.8f, 0.7f}, 2.7f, requirementY, "buttonBlue");
    all.caption->SetText("ALL_UPGRADES");
    section->allUpgradesButton = engine::Handle<engine::Clickable>(all.clickable);
    panelparts::Button upgrade = MakeButton("UpgradeButton", object, {4.4f, 1.0f}, 0, requirementY - 0.95f,
                                            HeroSkillUpgradeSection::kEnabledButtonSprite);
    section->upgradeButton = engine::Handle<engine::Clickable>(upgrade.clickable);
    section->upgradeButtonSprite = engine::Handle<engine::SpriteRenderer>(upgrade.sprite);
    // The button's own caption serves as the cost text, so the price is written on the button
    // itself.
    section->upgradeCostText = HandleOf(upgrade.caption);
    upgrade.caption->skipLocalization = true;  // the price is composed here
    // The two buttons are handed over as a group; the level requirement and the scroll costs
    // aren't part of it.
    section->optionalSectionGos = {all.clickable->gameObject().handle(), upgrade.clickable->gameObject().handle()};
    return *section;
}

// Has to run before either panel is opened, since the factories ask for them by these template
// names.
void RegisterHeroSkillPanelTemplates() {
    engine::Templates::Register(kInfoPanel, BuildInfoPanel);
    engine::Templates::Register(kUpgradesPanel, BuildUpgradesPanel);
    RegisterHeroSkillWidgetTemplates();
}

}  // namespace heroskilltemplates
