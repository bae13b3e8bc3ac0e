/*
 * Builds the tower entry, the tower sub-menu and the ladder row in code, and registers each
 * builder under the path by which it is requested. The builders create the objects, add the
 * components and store handles to the parts in the components' public fields, through which the
 * menu, tower and row code later works. Rows and towers stay inactive until their handles are set,
 * because their Awake already uses them. Positions are measured from the centre of the parent,
 * with y growing upwards.
 */
#include "src/features/campaign/DungeonMenuTemplates.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/features/campaign/DungeonAttemptResetPanel.h"
#include "src/features/campaign/DungeonMenu.h"
#include "src/features/campaign/DungeonMenuItems.h"
#include "src/model/DungeonModel.h"
#include "src/features/campaign/StageListAnimationScript.h"
#include "src/features/campaign/TowerMenuListItem.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PulseFadeScript.h"
#include "src/ui/SubMenuParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/ItemDisplayScript.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;
using submenuparts::kPage;
using submenuparts::Text;

// These heights fit together: the picture spans 2.8 to 7.0, the 0.9 high divider 1.9 to 2.8, the
// attempts line lies around 1.5 and the ladder starts at 1.0. Changing one means checking its
// neighbours.
constexpr float kPictureY = 4.9f, kPictureHeight = 4.2f;
constexpr Vec2 kTower{1.5f, 2.4f};
constexpr float kDividerY = 2.35f, kAttemptsY = 1.5f;
constexpr float kLadderTop = 1.0f;
// Serves as the row's size, its preferred layout size, and the size of the overlay and the unlock
// animation. The parts are placed by fixed offsets that just fit: the number starts at -5.0 and
// the button ends at 4.85, with the edges at -5.1 and 5.1.
constexpr Vec2 kRow{10.2f, 2.2f};
constexpr int kRewardSlots = 3;
// White with less alpha, so the pulse changes a tower's opacity and not its tint.
constexpr engine::Color kTowerPulseDim{1, 1, 1, 0.55f};

engine::Handle<engine::SpriteRenderer> SpriteAt(GameObject& parent, const char* name, Vec2 size, float x, float y,
                                                std::string_view sprite) {
    return engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(Element(name, parent, size, x, y), sprite));
}

// ---- the entry ----

GameObject* BuildTowerEntry(engine::Transform* parent) {
    return submenuparts::BuildEntry<TowerMenuListItem>(parent, "TowerMenuListItem");
}

// ---- the ladder row ----

void BuildRowButton(GameObject& row, DungeonListItem& item, std::vector<engine::Handle<GameObject>>& playable) {
    const panelparts::Button battle = panelparts::MakeButton("BattleButton", row, {2.5f, 1.05f}, 3.6f, 0.25f, "buttonOrange");
    item.battleButton = engine::Handle<engine::Clickable>(battle.clickable);
    item.battleButtonSprite = engine::Handle<engine::SpriteRenderer>(battle.sprite);
    item.battleButtonText = engine::Handle<ZVText>(battle.caption);
    // The pulse drives the same sprite whose additive colour SetButtonVisuals clears when the
    // pulsing stops.
    auto* pulse = battle.clickable->gameObject().AddComponent<PulseFadeAdditiveScript>();
    pulse->pulseSprite = engine::Handle<engine::SpriteRenderer>(battle.sprite);
    item.pulseFadeAdditiveScript = engine::Handle<PulseFadeAdditiveScript>(pulse);
    // The list passed in is the row's hiddenOnUnplayableObjects, so Display hides the button and
    // the cost together when the stage is no longer playable.
    playable.push_back(battle.clickable->gameObject().handle());

    GameObject& cost = Element("CostSection", row, {1.6f, 0.6f}, 3.6f, -0.65f).gameObject();
    SpriteAt(cost, "Icon", {0.5f, 0.5f}, -0.35f, 0, "iconTowerAttemptToken");
    ZVText* amount = Text(cost, "Amount", {0.7f, 0.55f}, 0.3f, 0, 3).Get();
    // Set ahead of the text, so that the number is shown as it stands and not looked up as a key.
    amount->skipLocalization = true;
    amount->SetText("1");
    item.costSection = cost.handle();
    // Display shows this again with the other playable parts, and SetButtonVisuals, which it calls
    // last, hides it once more for a completed stage.
    playable.push_back(cost.handle());
}

GameObject* BuildDungeonRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("DungeonListItem", parent);
    // Inactive while it is put together: DungeonListItem's Awake subscribes to the battle button
    // and reads the number's colour, and would find empty handles if it ran when the component is
    // added.
    root->SetActive(false);
    RectTransform& rect = RectTransform::On(*root);
    rect.SetSizeDelta(kRow);
    // Gives the ladder's layout the same measures as the size delta above; the two have to stay
    // equal.
    auto* element = root->AddComponent<engine::LayoutElement>();
    element->preferredWidth = kRow.x;
    element->preferredHeight = kRow.y;
    panelparts::Sprite(rect, "backgroundDarkBrown");
    auto* item = root->AddComponent<DungeonListItem>();
    item->stageNumberText = Text(*root, "StageNumber", {1.3f, 1.2f}, -4.35f, 0, 7);

    GameObject& requirement = Element("HeroRequirement", *root, {1.6f, 1.8f}, -2.85f, 0).gameObject();
    // As a reward's column shows its kind: the tag's name over its icon, the count under it.
    item->heroTagListItem = heroparts::TagColumn(requirement, 0.9f, 1.6f, 0, 0.25f);
    item->requirementCountText = Text(requirement, "Count", {1.4f, 0.6f}, 0, -0.62f, 3.2f);
    item->heroRequirementSection = requirement.handle();
    item->hiddenOnUnplayableObjects.push_back(requirement.handle());

    GameObject& rewards = Element("Rewards", *root, {4.2f, 2}, 0.2f, 0).gameObject();
    // The centres are -1.4, 0 and 1.4, and slots 1.35 wide leave gaps of 0.05. Start and spacing
    // suit exactly three: a fourth would be centred at 2.8, outside the section's edge at 2.1.
    // ShowRewards fills the slots in this order.
    for (int i = 0; i < kRewardSlots; ++i)
        item->rewardSlots.emplace_back(ItemDisplayScript::Build(rewards, ("Reward" + std::to_string(i)).c_str(),
                                                                {1.35f, 1.9f}, -1.4f + 1.4f * float(i), 0));
    item->hiddenOnUnplayableObjects.push_back(rewards.handle());
    BuildRowButton(*root, *item, item->hiddenOnUnplayableObjects);

    RectTransform& completed = Element("CompletedOverlay", *root, kRow);
    panelparts::Sprite(completed, "blockerDim");
    item->completedText = Text(completed.gameObject(), "CompletedText", {4, 1}, 1.5f, 0, 5);
    item->completedText->SetText("COMPLETED");
    item->completedOverlay = completed.gameObject().handle();
    // Off until Display finds the stage unplayable, so a fresh row does not come up covered.
    completed.gameObject().SetActive(false);
    item->stageListAnimationScript = engine::Handle<StageListAnimationScript>(StageListAnimationScript::Build(*root, kRow));
    root->SetActive(true);
    return root;
}

// ---- the sub-menu ----

DungeonTowerObject* BuildTower(GameObject& picture, const std::string& dungeonId, float x) {
    // The extra 0.8 of height makes room for the counter: in a root reaching from -1.6 to 1.6 the
    // sprite takes -0.8 to 1.6, and the counter is centred at -1.3 below it.
    GameObject& root = Element(("Tower" + dungeonId).c_str(), picture, {kTower.x, kTower.y + 0.8f}, x, 0.2f).gameObject();
    root.SetActive(false);  // initialised with its id set
    auto* tower = root.AddComponent<DungeonTowerObject>();
    tower->dungeonId = dungeonId;
    // The whole tower takes the tap, also while its picture is hidden (closed today).
    tower->clickableItem = engine::Handle<engine::Clickable>(root.AddComponent<engine::Clickable>());
    RectTransform& body = Element("TowerSprite", root, kTower, 0, 0.4f);
    // The sprite's name is composed from the dungeon's colour name, so a new colour needs an
    // "iconTower" sprite of that name.
    tower->towerSprite = engine::Handle<engine::SpriteRenderer>(
        panelparts::Sprite(body, "iconTower" + DungeonModel::GetDungeonColourNameFromId(dungeonId)));
    auto* pulse = body.gameObject().AddComponent<PulseFadeScript>();
    pulse->pulseSprite = tower->towerSprite;
    // The same white that SetActiveState puts back when the pulse stops.
    pulse->fadeColor1 = engine::Color::White();
    pulse->fadeColor2 = kTowerPulseDim;
    tower->pulseFadeScript = engine::Handle<PulseFadeScript>(pulse);

    RectTransform& counter = Element("AttemptCounter", root, {1.4f, 0.7f}, 0, -kTower.y / 2 - 0.1f);
    tower->attemptCounterGo = counter.gameObject().handle();
    // Separate from the root's clickable, because Init gives the two different handlers: the root
    // selects the tower, the counter deals with spent attempts.
    tower->attemptCounterButton = engine::Handle<engine::Clickable>(counter.gameObject().AddComponent<engine::Clickable>());
    tower->attemptCounterGlowBg = SpriteAt(counter.gameObject(), "Glow", {1.4f, 0.7f}, 0, 0, "frameWhite");
    tower->attemptIconSprite = SpriteAt(counter.gameObject(), "Icon", {0.5f, 0.5f}, -0.35f, 0, "iconTowerAttemptToken");
    tower->attemptCounterText = Text(counter.gameObject(), "Count", {0.7f, 0.6f}, 0.3f, 0, 3.5f);
    root.SetActive(true);
    return tower;
}

void BuildLadder(GameObject& root, DungeonMenu& menu) {
    // The view fills the page from kLadderTop down to the lower edge. On a page 18 high the bottom
    // is -9, which makes the view 10 high and centres it at -4.
    const float bottom = -kPage.y / 2;
    const Vec2 viewSize{kPage.x, kLadderTop - bottom};
    RectTransform& view = Element("StageListView", root, viewSize, 0, (kLadderTop + bottom) / 2);
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "StageList", 0.2f, 0.1f, 0.6f);
    menu.stageListContainer = engine::Handle<RectTransform>(list.content);
    // The space that opens above the rows while a newly opened stage pops in.
    RectTransform& placeholder = Element("AnimationPlaceholder", list.content->gameObject(), {kPage.x, 0});
    auto* space = placeholder.gameObject().AddComponent<engine::LayoutElement>();
    // Zero keeps the space closed until the unlock animation needs it. The placeholder joins the
    // list before any row is made, which puts it first.
    space->minHeight = 0;
    menu.animationPlaceholder = engine::Handle<engine::LayoutElement>(space);
    menu.stageListsScrollRect = engine::Handle<engine::ScrollRect>(list.scroll);
    // A child of the page and not of the scrolled content, so it stays put while the ladder moves.
    // Half its height of 0.3 is added to the bottom, which sets it flush with the page's edge.
    menu.bottomGlow = SpriteAt(root, "BottomGlow", {kPage.x, 0.3f}, 0, bottom + 0.15f, "frameWhite");
}

GameObject* BuildTowerSubMenu(engine::Transform* parent) {
    const float headerY = kPage.y / 2 - 0.65f;
    GameObject* root = &submenuparts::BuildPage(parent, "TowerSubMenu", headerY);
    auto* menu = root->AddComponent<DungeonMenu>();
    Text(*root, "Title", {5, 0.9f}, 0.6f, headerY, 5)->SetText("TOWER_BUTTON_TITLE");

    GameObject& picture = Element("Picture", *root, {kPage.x - 0.4f, kPictureHeight}, 0, kPictureY).gameObject();
    // Read once, while the page is built: without a model there are no towers, and a dungeon added
    // to the model later gets none here.
    panelparts::Sprite(RectTransform::On(picture), "backgroundCheckerBlue");
    const std::vector<std::string> ids = DungeonModel::instance() ? DungeonModel::instance()->DungeonIds()
                                                                  : std::vector<std::string>();
    // The test avoids a division by zero. The page width less 1 is cut into equal columns with a
    // tower in the middle of each: a width of 11 and 4 dungeons give a step of 2.5 and centres at
    // -3.75, -1.25, 1.25 and 3.75.
    const float step = ids.empty() ? 0 : (kPage.x - 1) / float(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        menu->dungeonTowerObjects.emplace_back(BuildTower(picture, ids[i], -(kPage.x - 1) / 2 + step * (float(i) + 0.5f)));

    RectTransform& divider = Element("Divider", *root, {kPage.x - 0.4f, 0.9f}, 0, kDividerY);
    menu->dividerBackground = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(divider, "bgTowerBarBlue"));
    menu->dungeonName = Text(divider.gameObject(), "DungeonName", {8, 0.8f}, 0, 0, 5);
    menu->dungeonAttemptsRemainingCountIcon =
        SpriteAt(*root, "AttemptsIcon", {0.55f, 0.55f}, -kPage.x / 2 + 0.7f, kAttemptsY, "iconTowerAttemptToken");
    // Left-aligned in a box 4 wide, so the text begins 1.1 from the page's left edge, just right
    // of the icon, which ends at 0.975.
    menu->dungeonAttemptsRemainingCountText =
        Text(*root, "AttemptsLeft", {4, 0.7f}, -kPage.x / 2 + 3.1f, kAttemptsY, 3.8f, engine::TextAlign::Left);
    menu->dungeonResetTimer = submenuparts::ClockCountdown(
        *root, {.size = {3.4f, 0.7f}, .x = kPage.x / 2 - 2, .y = kAttemptsY, .clockX = -1.4f, .value = {2.6f, 0.7f},
                .points = 3.5f});
    BuildLadder(*root, *menu);
    // Comes after the towers, texts and ladder are linked, as DungeonMenu works through those
    // handles once it starts.
    root->SetActive(true);
    return root;
}

}  // namespace

// Only ties builders to paths here. The sub-menu's builder reads the dungeon ids when it runs, so
// they need not be known at registration.
void RegisterDungeonMenuTemplates() {
    engine::Templates::Register(TowerMenuListItem::kTemplate, BuildTowerEntry);
    engine::Templates::Register(TowerMenuListItem::kSubMenuTemplate, BuildTowerSubMenu);
    engine::Templates::Register(DungeonMenu::kRowTemplate, BuildDungeonRow);
    RegisterDungeonAttemptResetPanelTemplate();
}
