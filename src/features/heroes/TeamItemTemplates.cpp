// The templates of the team selection's pieces and of the team card: a slot and its row, the
// slot's hero figure, the hero list's card, the enemy preview and the team card. Every part
// the code looks for by name (a test's tap, the panel's layout) is named here.

#include "src/features/heroes/TeamItemTemplates.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/RectTransform.h"
#include "src/battle/presentation/EnemyView.h"
#include "src/foundation/ZVText.h"
#include "src/features/heroes/DungeonBonusFrame.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/SingleHeroSelectPanelScript.h"
#include "src/features/heroes/TeamListItem.h"
#include "src/features/heroes/TeamSelectEnemyItem.h"
#include "src/features/heroes/TeamSelectHeroItem.h"
#include "src/features/heroes/TeamSelectSlot.h"
#include "src/features/heroes/TeamSelectSlotItem.h"


namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vec2;

// The slot, its collider and the figure standing in it share this size. Most offsets below are
// taken from its half extents, 0.9 and 1.3.
constexpr Vec2 kSlot{1.8f, 2.6f};
// Used for the hero list's card and for the team card alike, so that a hero card fills the team
// card's area exactly.
constexpr Vec2 kHeroCard{2.0f, 2.4f};
constexpr Vec2 kChip{1.9f, 0.45f};
// A slot's chip keeps clear of the next slot's.
constexpr Vec2 kSlotChip{1.75f, 0.45f};
// The corners keep their size when the plate is stretched to a chip's wide, low shape; only the
// parts between them stretch.
constexpr engine::SpriteBorder kChipPlateBorder{16, 16, 16, 16};

Handle<GameObject> HandleOf(engine::RectTransform& rect) { return Handle<GameObject>(&rect.gameObject()); }

/// The leader's bonus stands over a hero card's picture or a slot's figure: on a plate, so that its
/// name reads on any hero. The plate is a child at the chip's centre, which a slot's chip,
/// pivoted at its foot, is not at.
void AddChipPlate(engine::RectTransform& chip) {
    // The plate copies the chip's size as it is now, so the chip must have its final size before
    // this call.
    engine::RectTransform& under = panelparts::Element("Plate", chip.gameObject(), chip.SizeDelta());
    engine::SpriteRenderer* plate = panelparts::Sprite(under, "frameLevel");
    plate->drawMode = engine::SpriteDrawMode::Sliced;
    plate->border = kChipPlateBorder;
}

/// A root object of `size` with its component, built inactive and woken by the caller.
template <class T>
T* Root(const char* name, engine::Transform* parent, Vec2 size) {
    // Inactive from the start, so that the component added below does not wake before the builder
    // has set its handles. Each builder must end with Wake.
    GameObject* root = GameObject::Create(name, parent);
    root->SetActive(false);
    engine::RectTransform::On(*root).SetSizeDelta(size);
    return root->AddComponent<T>();
}

// Ends a builder: call it last, once all handles are set, since activating the object lets its
// component start. It returns the object, which is what a template's builder has to give.
template <class T>
GameObject* Wake(T* component) {
    component->gameObject().SetActive(true);
    return &component->gameObject();
}

// ---- the slot and its row -----------------------------------------------------------------

GameObject* BuildSlot(engine::Transform* parent) {
    auto* slot = Root<TeamSelectSlot>("TeamSlot", parent, kSlot);
    slot->gameObject().AddComponent<engine::BoxCollider2D>(kSlot);
    // The pad's centre is at -1.3 + 0.45 = -0.85. Being 0.7 high, it reaches from -1.2 to -0.5 and
    // so stays just inside the slot's foot.
    heroparts::Sprite(slot->gameObject(), "Pad", "teamSlotPad", {kSlot.x, 0.7f}, 0, -kSlot.y / 2 + 0.45f);
    return Wake(slot);
}

GameObject* BuildRow(engine::Transform* parent) {
    // Wide enough for five slots side by side without gaps: 5 * 1.8 = 9. The row is built empty.
    return Wake(Root<TeamSelectSlotRow>("TeamSlotRow", parent, {kSlot.x * 5, kSlot.y}));
}

// ---- the slot's figure --------------------------------------------------------------------

void BuildFigureStats(GameObject& root, TeamSelectSlotItem& item) {
    // The upper left corner, at (-0.5, 1.0). The skill button takes the opposite corner.
    engine::RectTransform& level = panelparts::Element("Level", root, {0.7f, 0.5f}, -kSlot.x / 2 + 0.4f, kSlot.y / 2 - 0.3f);
    panelparts::Sprite(level, "frameLevel");
    item.levelText = heroparts::Label(level.gameObject(), "LevelText", {0.7f, 0.5f}, 0, 0, 3);
    // Centred at -1.75 and 0.8 high, the stats lie wholly below the figure's foot at -1.3, and so
    // outside its collider.
    item.statsText = heroparts::Label(root, "Stats", {kSlot.x, 0.8f}, 0, -kSlot.y / 2 - 0.45f, 2.6f);
    // Init hides the texts; they show again with a hero.
    item.disableWhenEmpty.push_back(HandleOf(level));
    item.disableWhenEmpty.push_back(Handle<GameObject>(&item.levelText->gameObject()));
    item.disableWhenEmpty.push_back(Handle<GameObject>(&item.statsText->gameObject()));
    // Stands above the figure's upper edge: 1.3 + 0.25 = 1.55. The text is a localization id, set
    // once here.
    item.upgradeAvailableText = heroparts::Label(root, "UpgradeHint", {kSlot.x, 0.4f}, 0, kSlot.y / 2 + 0.25f, 2.4f);
    item.upgradeAvailableText->SetText("HERO_CAN_UPGRADE");
    // A gauntlet's stamina stands where the upgrade hint would, which a gauntlet never shows:
    // between the level and the skill button it would lie under the button.
    engine::RectTransform& stamina = panelparts::Element("Stamina", root, {1.2f, 0.45f}, 0, kSlot.y / 2 + 0.25f);
    item.gauntletStaminaContainer = HandleOf(stamina);
    item.staminaText = heroparts::Label(stamina.gameObject(), "StaminaText", {1.2f, 0.45f}, 0, 0, 3);
}

void BuildFigureSkillButton(GameObject& root, TeamSelectSlotItem& item) {
    // The upper right corner, at (0.5, 0.9). With a width of 0.75 the button begins at x 0.125,
    // clear of the level frame, which ends at -0.15.
    const panelparts::Button skill =
        panelparts::MakeButton("SkillButton", root, {0.75f, 0.75f}, kSlot.x / 2 - 0.4f, kSlot.y / 2 - 0.4f, "frameWhite");
    // MakeButton gives a button with a caption; this one shows an icon instead.
    skill.caption->gameObject().SetActive(false);
    item.skillButton = Handle<engine::Clickable>(skill.clickable);
    // A child of the button, so that it moves and hides with it. It is 0.13 smaller than the
    // button, which leaves a rim of 0.065 of the frame on each side.
    engine::RectTransform& icon = panelparts::Element("SkillIcon", skill.clickable->gameObject(), {0.62f, 0.62f});
    auto* sprite = icon.gameObject().AddComponent<engine::SpriteRenderer>("SkillIcons", "iconPassiveSkillDefault");
    sprite->size = {0.62f, 0.62f};
    item.skillIcon = Handle<engine::SpriteRenderer>(sprite);
    item.disableWhenEmpty.push_back(Handle<GameObject>(&skill.clickable->gameObject()));
    item.disableWhenEmpty.push_back(HandleOf(icon));
}

void BuildFigureMarks(GameObject& root, TeamSelectSlotItem& item) {
    engine::RectTransform& crown = panelparts::Element("LeaderCrown", root, {0.6f, 0.6f}, -kSlot.x / 2 + 0.4f, 0.3f);
    panelparts::Sprite(crown, "iconLeaderCrown");
    // Only the crown is listed among the leader's objects; the bonus chip has its own handle.
    item.leaderGos.push_back(HandleOf(crown));
    engine::RectTransform& bonus = panelparts::Element("DungeonBonusFrame", root, kSlot + Vec2{0.1f, 0.1f});
    // The marks that must stand in front take positive multiples of kFrontZ, so the minus sign
    // sets this frame behind the figure. It is 0.1 larger than the slot each way and shows as a
    // rim 0.05 wide around it.
    bonus.transform().SetLocalPosition({0, 0, -panelparts::kFrontZ / 2});
    auto* frame = bonus.gameObject().AddComponent<DungeonBonusFrame>();
    frame->tagBackgroundSprite = Handle<engine::SpriteRenderer>(panelparts::Sprite(bonus, "frameBonusCyan"));
    bonus.gameObject().SetActive(false);
    item.dungeonBonusFrame = HandleOf(bonus);
    // Anchored at the figure's foot: the chip's y is its height above it.
    engine::RectTransform& chip = panelparts::Element("LeaderBonus", root, kSlotChip);
    // Made while the chip still has its default pivot; the plate is a child and follows when the
    // chip is moved below.
    AddChipPlate(chip);
    // Anchors and pivot come before the anchored position, which is measured between the two. With
    // both at the foot, the y given is the distance from the figure's foot to the chip's foot.
    chip.SetAnchors({0.5f, 0}, {0.5f, 0});
    chip.SetPivot({0.5f, 0});
    chip.SetAnchoredPosition({0, TeamSelectSlotItem::LEADER_BONUS_Y_POS_BOTTOM});
    // Only the depth changes here. x and y are read back because the anchoring has just set them,
    // so this must stay after SetAnchoredPosition.
    chip.transform().SetLocalPosition({chip.transform().LocalPosition().x, chip.transform().LocalPosition().y,
                                       3 * panelparts::kFrontZ});
    chip.gameObject().SetActive(false);
    item.leaderBonusContainerGo = HandleOf(chip);
    item.leaderBonusContainerRectTransform = Handle<engine::RectTransform>(&chip);
    item.leaderBonusHeroTagListItem = heroparts::TagChip(chip.gameObject(), kSlotChip, 0, 0);
}

GameObject* BuildSlotItem(engine::Transform* parent) {
    auto* item = Root<TeamSelectSlotItem>("TeamSlotItem", parent, kSlot);
    GameObject& root = item->gameObject();
    root.AddComponent<engine::BoxCollider2D>(kSlot);
    engine::RectTransform& base = panelparts::Element("RarityBase", root, {kSlot.x, 0.8f}, 0, -kSlot.y / 2 + 0.45f);
    // The renderer is paired with the stem of its sprite names: the sprite it starts with is that
    // stem followed by "Common". Keep the two strings in step when the art is renamed.
    item->spriteDisplays.push_back({Handle<engine::SpriteRenderer>(panelparts::Sprite(base, "teamSlotBaseCommon")),
                                    "teamSlotBase"});
    item->disableWhenEmpty.push_back(HandleOf(base));
    auto* shadow = panelparts::Element("Shadow", root, {1.4f, 0.5f}, 0, -kSlot.y / 2 + 0.5f)
                       .gameObject()
                       .AddComponent<engine::SpriteRenderer>("Heroes", "heroShadow");
    // The size is set by hand to match the element, as the renderer is added directly and not
    // through panelparts::Sprite.
    shadow->size = {1.4f, 0.5f};
    item->heroShadow = Handle<engine::SpriteRenderer>(shadow);
    item->disableWhenEmpty.push_back(Handle<GameObject>(&shadow->gameObject()));
    // Sits right of the centre at x 0.4 and covers -0.05 to 0.85, inside the slot's edge at 0.9.
    // Unlike the base and the shadow, it is not put in disableWhenEmpty.
    engine::RectTransform& portrait = panelparts::Element("Portrait", root, {0.9f, 0.9f}, kSlot.x / 2 - 0.5f, 0);
    auto* face = portrait.gameObject().AddComponent<engine::SpriteRenderer>(heroparts::kHeroIconCollection,
                                                                            heroparts::kDefaultHeroIcon);
    face->size = portrait.SizeDelta();
    item->heroPortraitIcon = Handle<engine::SpriteRenderer>(face);
    // An empty holder for the figure, at -1.3 + 0.6 = -0.7, slightly above the shadow's centre at
    // -0.8, so that what is put there stands on the shadow.
    item->heroMovraParent = HandleOf(panelparts::Element("HeroMovra", root, {kSlot.x, kSlot.y}, 0, -kSlot.y / 2 + 0.6f));
    // The three helpers add their parts to the same root and fill the item's handles and lists;
    // all must run before Wake.
    BuildFigureStats(root, *item);
    BuildFigureSkillButton(root, *item);
    BuildFigureMarks(root, *item);
    return Wake(item);
}

// ---- the hero list's card -----------------------------------------------------------------

void BuildHeroCardMarks(GameObject& root, TeamSelectHeroItem& card) {
    // The marks stand in front of the portrait: a check for a hero in the team, a warning for
    // a second leader.
    const auto mark = [&root](const char* name, const char* sprite, float size, float x, float y) {
        engine::RectTransform& rect = panelparts::Element(name, root, {size, size}, x, y);
        // SetLocalPosition replaces all three coordinates, so x and y are given again along with
        // the depth.
        rect.transform().SetLocalPosition({x, y, 3 * panelparts::kFrontZ});
        panelparts::Sprite(rect, sprite);
        // Every mark starts hidden, and the card shows it through the returned handle.
        rect.gameObject().SetActive(false);
        return HandleOf(rect);
    };
    card.selectedSpriteGo = mark("InTeamMark", "iconCheck", 0.9f, 0, 0.3f);
    // Same size and place as the check mark, so the two would cover each other if both were shown.
    card.preventDuplicateSpriteGo = mark("DuplicateLeaderMark", "iconCaution", 0.9f, 0, 0.3f);
    // In the upper right corner at (0.65, 0.85). With a size of 0.55 its edges reach 0.925 and
    // 1.125, inside the card's 1.0 and 1.2.
    card.stageCompletionIconContainer =
        mark("StageCompletion", "iconStageCompleted", 0.55f, kHeroCard.x / 2 - 0.35f, kHeroCard.y / 2 - 0.35f);
    // Along the card's upper edge, centred at 0.9. The chip is 1.9 wide on a card of 2.0, so it
    // nearly fills the width.
    engine::RectTransform& chip = panelparts::Element("LeaderBonus", root, kChip, 0, kHeroCard.y / 2 - 0.3f);
    AddChipPlate(chip);
    chip.gameObject().SetActive(false);
    card.leaderBonusContainerGo = HandleOf(chip);
    card.leaderBonusHeroTagListItem = heroparts::TagChip(chip.gameObject(), kChip, 0, 0);
}

void BuildHeroCardTexts(GameObject& root, TeamSelectHeroItem& card) {
    // The foot line's centre, -1.2 + 0.3 = -0.9. The level stands 0.5 higher, above the left end
    // of the line.
    const float footY = -kHeroCard.y / 2 + 0.3f;
    card.levelText = heroparts::Label(root, "Level", {0.7f, 0.45f}, -kHeroCard.x / 2 + 0.4f, footY + 0.5f, 3);
    engine::RectTransform& stats = panelparts::Element("Stats", root, {kHeroCard.x, 0.5f}, 0, footY);
    card.statsContainer = HandleOf(stats);
    card.statsText = heroparts::Label(stats.gameObject(), "StatsText", {kHeroCard.x, 0.5f}, 0, 0, 2.6f);
    // The name line has the same place and size as the stats, so only one of them can be read at a
    // time. Each has its own parent object, which lets them be switched separately.
    engine::RectTransform& name = panelparts::Element("NameLine", root, {kHeroCard.x, 0.5f}, 0, footY);
    card.nameText = heroparts::Label(name.gameObject(), "NameText", {kHeroCard.x, 0.5f}, 0, 0, 2.6f);
    for (int i = 0; i < TeamSelectHeroItem::kStarCount; ++i) {
        // Centres the row on x 0 whatever the count, with a step of 0.3. Five stars, for example,
        // would stand at -0.6, -0.3, 0, 0.3 and 0.6; four at -0.45, -0.15, 0.15 and 0.45.
        const float x = (float(i) - (TeamSelectHeroItem::kStarCount - 1) / 2.0f) * 0.3f;
        // The stars are children of the stats element, so hiding that container hides them
        // together with the stats text.
        card.stars[size_t(i)] =
            heroparts::Sprite(stats.gameObject(), "Star", "iconStar", {0.3f, 0.3f}, x, 0);
    }
}

GameObject* BuildHeroCard(engine::Transform* parent) {
    auto* card = Root<TeamSelectHeroItem>("TeamSelectHeroItem", parent, kHeroCard);
    GameObject& root = card->gameObject();
    // The Clickable is on the root itself, so the card is its own button. The team card below
    // keeps its tap area on a child instead.
    card->button = Handle<engine::Clickable>(root.AddComponent<engine::Clickable>());
    engine::RectTransform& frame = panelparts::Element("Frame", root, kHeroCard);
    card->spriteDisplays.push_back(
        {Handle<engine::SpriteRenderer>(panelparts::Sprite(frame, "HeroShardBorderCommon")), "HeroShardBorder"});
    // Inset by 0.1 on every side, 1.8 by 2.2, so that the rarity border around it stays visible.
    engine::RectTransform& portrait = panelparts::Element("Portrait", frame.gameObject(), kHeroCard - Vec2{0.2f, 0.2f});
    auto* sprite = portrait.gameObject().AddComponent<engine::SpriteRenderer>(heroparts::kHeroIconCollection,
                                                                              heroparts::kDefaultHeroIcon);
    sprite->size = portrait.SizeDelta();
    card->heroSprite = Handle<engine::SpriteRenderer>(sprite);
    // Texts and marks are attached to the frame rather than the root, after the portrait, and so
    // move with the frame.
    BuildHeroCardTexts(frame.gameObject(), *card);
    BuildHeroCardMarks(frame.gameObject(), *card);
    return Wake(card);
}

// ---- the enemy preview and the team card --------------------------------------------------

GameObject* BuildEnemyItem(engine::Transform* parent) {
    // The root is a square with sides of VIEW_SCALE_MIN, the item's own lower bound for its view.
    auto* item = Root<TeamSelectEnemyItem>("TeamSelectEnemyItem", parent,
                                           {TeamSelectEnemyItem::VIEW_SCALE_MIN, TeamSelectEnemyItem::VIEW_SCALE_MIN});
    GameObject& root = item->gameObject();
    // The view gets an object of its own below the root, so it can be scaled or moved without
    // taking the HP text along.
    item->enemySprite = Handle<EnemyView>(GameObject::Create("EnemyView", &root.transform())->AddComponent<EnemyView>());
    item->hpText = heroparts::Label(root, "HP", {2.4f, 0.5f}, 0, -0.35f, 3);
    return Wake(item);
}

GameObject* BuildTeamCard(engine::Transform* parent) {
    auto* card = Root<TeamListItem>("TeamListItem", parent, kHeroCard);
    GameObject& root = card->gameObject();
    // The tap area first: the wobble sways the second child, the hero card's parent.
    engine::RectTransform& tap = panelparts::Element("Button", root, kHeroCard);
    card->button = Handle<engine::Clickable>(tap.gameObject().AddComponent<engine::Clickable>());
    // Left empty here: the hero card is put under it later. It must remain the second child, so
    // add no element between it and the tap area.
    card->uiComponents = HandleOf(panelparts::Element("UIComponents", root, kHeroCard));
    return Wake(card);
}

}  // namespace

// Ties each piece's template path to its builder. It must run before the first Instantiate of one
// of these paths. The single hero selection's panel is registered from here too, so start-up needs
// no separate call for it.
void RegisterTeamItemTemplates() {
    engine::Templates::Register(TeamSelectSlot::kTemplate, BuildSlot);
    engine::Templates::Register(TeamSelectSlotRow::kTemplate, BuildRow);
    engine::Templates::Register(TeamSelectSlotItem::kTemplate, BuildSlotItem);
    engine::Templates::Register(TeamSelectHeroItem::kTemplate, BuildHeroCard);
    engine::Templates::Register(TeamSelectEnemyItem::kTemplate, BuildEnemyItem);
    engine::Templates::Register(TeamListItem::kTemplate, BuildTeamCard);
    RegisterSingleHeroSelectPanelTemplate();
}
