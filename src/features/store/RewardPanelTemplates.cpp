// The templates of the reward tile, its three effects, the reward screen, the level-up panel
// and the end-of-battle panel, built from the panel parts in world units. The tile is
// kTileSize square; the screens lay out for the narrowest screen the cameras fit.

#include "src/features/store/RewardPanelTemplates.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/battle/presentation/VictoryScreenScript.h"
#include "src/features/store/AdChestPanels.h"
#include "src/features/store/ChestInfoPanelScript.h"
#include "src/features/store/ChestOddsPanels.h"
#include "src/features/store/ChestViewScript.h"
#include "src/features/store/EndGameResultRewardPanel.h"
#include "src/features/store/MainQuestRewardPanelScript.h"
#include "src/features/store/PlayerLevelUpRewardPanelScript.h"
#include "src/features/store/RewardFindPanel.h"
#include "src/features/store/RewardItemBackgroundScript.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/ResourceTags.h"
#include "src/foundation/ZVText.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelParts.h"
#include "src/ui/PulseFadeScript.h"
#include "src/ui/StageRewardTiles.h"
#include "src/ui/UnlockRevealAnimations.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroStatRows.h"
#include "src/features/heroes/ItemDisplayScript.h"

namespace {

using panelparts::Element;
using panelparts::Sprite;

// Builds object trees in code and registers the builders under template names, so that
// instantiating a template runs its builder. A builder creates the objects, adds the scripts and
// stores handles to the parts in the scripts' fields; filling in the item, level or result is left
// to the scripts' Init. The reward tile is built once in code and serves three uses: as it is,
// with an enlarged picture for the level-up panel, and filled for a stage's rewards. Parts that
// depend on the data start hidden. The three panel roots are built inactive and without a parent.
constexpr engine::Vec2 kTileSize{1.8f, 1.8f};
// The gap between tiles, shared by the reward screen's grid and the level-up panel's row.
constexpr float kTileSpacing = 0.25f;
constexpr int kGridColumns = 4;
constexpr engine::Vec2 kScreenSize{10, 15};

// Makes a label and sets its localization flag, which is the reverse of `localized`. Pass false
// for text that is a number or is already formatted, such as the percentage or the level, so that
// it isn't looked up as a key.
engine::Handle<ZVText> Text(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                            float points, bool localized = true) {
    engine::Handle<ZVText> label = heroparts::Label(parent, name, size, x, y, points);
    label->skipLocalization = !localized;
    return label;
}

// Switches off the sprite's whole object, not just its renderer, so children and other scripts on
// that object go with it. The same pointer is returned so that the call can sit inside the
// expression that stores the handle.
engine::SpriteRenderer* Hidden(engine::SpriteRenderer* sprite) {
    sprite->gameObject().SetActive(false);
    return sprite;
}

// ---- the tile ---------------------------------------------------------------------------------

void BuildTileFace(engine::GameObject& root, RewardItemScript& tile, engine::Clickable& click) {
    // The Clickable belongs to the root and is shared: the caller gives the same one to the tile's
    // frame, so both scripts act on a single click area.
    tile.clickItem = engine::Handle(&click);
    tile.layoutElement = engine::Handle(root.AddComponent<engine::LayoutElement>());
    // At 1.15 times the tile the glow is 2.07 wide against 1.8, so about 0.135 shows past each
    // edge of the card.
    engine::RectTransform& glow = Element("BgGlow", root, kTileSize * 1.15f);
    tile.bgGlowSprite = engine::Handle(Hidden(Sprite(glow, "rewardTileGlow")));
    auto* pulse = glow.gameObject().AddComponent<PulseFadeScript>();
    // The pulse works on the same sprite as the glow handle and sits on the hidden object, so
    // showing the glow means activating that object.
    pulse->pulseSprite = tile.bgGlowSprite;
    pulse->fadeSpeed = 3;
    tile.bgGlowPulseFadeScript = engine::Handle(pulse);
    ItemDisplayScript* display = ItemDisplayScript::Build(root, "Item", kTileSize, 0, 0);
    tile.displayScript = engine::Handle(display);
    // The picture, name and amount are the display's own objects, not copies. A change made
    // through the tile's handles, such as fading the picture, is a change to the display as well.
    tile.rewardSprite = display->rewardSprite;
    tile.itemNameText = display->itemNameText;
    tile.amountText = display->amountText;
    // Overrides the colour the display gave its amount, which is why it has to follow the
    // display's Build. The display may have no amount text, hence the test.
    if (ZVText* amount = tile.amountText.Get()) amount->SetColour(tile.amountColour);
    // The block hangs below the card: its centre is at -0.9 - 0.3 = -1.2 and it is 0.45 high, so
    // its top edge at -0.975 just clears the card's bottom at -0.9.
    engine::RectTransform& inventory = Element("Inventory", root, {kTileSize.x, 0.45f}, 0, -kTileSize.y / 2 - 0.3f);
    tile.inventoryDisplayContainerGO = inventory.gameObject().handle();
    tile.inventoryText = Text(inventory.gameObject(), "Count", {kTileSize.x, 0.45f}, 0, 0, 2.6f, false);
    tile.collectedText = Text(inventory.gameObject(), "Collected", {kTileSize.x, 0.4f}, 0, -0.4f, 2.2f);
    // Hiding the container hides both texts while leaving them active themselves, so showing it
    // again brings back the count and the collected line together.
    inventory.gameObject().SetActive(false);
    engine::RectTransform& ring = Element("LimitedRing", root, kTileSize * 1.2f);
    Sprite(ring, "rewardLimitedRing");
    tile.limitedRewardRingPs = ring.gameObject().handle();
    ring.gameObject().SetActive(false);
    // Each kind's sparks are born between its two colours and fade out (the effect's end).
    tile.goldColour = {{1, 0.62f, 0.1f, 1}, {1, 0.9f, 0.35f, 1}};
    // ColourPair declares max before min, so the first colour in these lines is the max end and
    // the second the min end. Swapping them would still compile.
    tile.diamondColour = {{0.2f, 0.6f, 1, 1}, {0.55f, 1, 1, 1}};
    tile.playerXpColour = {{0.2f, 0.8f, 0.3f, 1}, {0.65f, 1, 0.5f, 1}};
    tile.guildPointsColour = {{0.7f, 0.3f, 1, 1}, {1, 0.6f, 0.9f, 1}};
    tile.energyColour = {{1, 0.5f, 0.15f, 1}, {1, 0.95f, 0.4f, 1}};
    tile.potionColour = {{0.4f, 0.3f, 1, 1}, {0.6f, 0.85f, 1, 1}};
    tile.runeColour = {{0.9f, 0.2f, 0.4f, 1}, {1, 0.55f, 0.5f, 1}};
    tile.scrollColour = {{0.9f, 0.7f, 0.3f, 1}, {1, 1, 0.7f, 1}};
    tile.shardColour = {{0.5f, 0.2f, 0.9f, 1}, {0.85f, 0.6f, 1, 1}};
}

/// The level-up panel's tile: its picture scaled four times, so that the panel's look (which
/// quarters it, RewardItemScript::InitPlayerLevelUp) shows it at the usual size.
constexpr float kLevelUpPictureScale = 4;

// Puts two cooperating scripts on one root: the frame script, which owns the background, overlay,
// corner icon and banners, and RewardItemScript, which owns the item's face. They are linked
// through the frame's rewardItemScript handle and share the root's Clickable, so the Clickable has
// to exist before either is wired.
engine::GameObject* BuildRewardTile(engine::Transform* parent) {
    engine::GameObject& root = *engine::GameObject::Create("RewardItem", parent);
    root.transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
    engine::RectTransform& rect = engine::RectTransform::On(root);
    rect.SetSizeDelta(kTileSize);
    auto* frame = root.AddComponent<RewardItemBackgroundScript>();
    auto* click = root.AddComponent<engine::Clickable>();
    click->SetEnabled(false);  // until an action is attached
    frame->clickableArea = engine::Handle(click);
    frame->stageRewardBG = engine::Handle(Sprite(rect, "rewardTileBackground"));
    frame->glowSprite = engine::Handle(Hidden(Sprite(Element("Glow", root, kTileSize * 1.1f), "rewardTileGlow")));
    frame->shardRewardSprite = engine::Handle(Hidden(Sprite(Element("Shard", root, kTileSize * 0.5f), "iconShard")));
    auto* tile = root.AddComponent<RewardItemScript>();
    BuildTileFace(root, *tile, *click);
    frame->rewardItemScript = engine::Handle(tile);
    frame->fadeOverlaySprite = engine::Handle(Hidden(Sprite(Element("FadeOverlay", root, kTileSize), "rewardTileOverlay")));
    frame->topRightIcon = engine::Handle(Hidden(Sprite(Element("TopRightIcon", root, {0.6f, 0.6f}, 0.7f, 0.7f), "iconDefault")));
    // The limited banner and the two first-time ribbons below share the strip along the card's top
    // edge at 0.9: they cover 0.6 to 1.0, 0.7 to 1.2 and 0.8 to 1.2. They would overlap if shown
    // together, so they start hidden and the frame's Init is told the tile's location.
    engine::RectTransform& limited = Element("LimitedBanner", root, {kTileSize.x, 0.4f}, 0, kTileSize.y / 2 - 0.1f);
    Sprite(limited, "bannerLimitedReward");
    frame->limitedBannerGo = limited.gameObject().handle();
    // The stage rows draw their tiles small: the row's badge is larger to stay readable there.
    engine::RectTransform& list = Element("StageListReward", root, {kTileSize.x, 0.5f}, 0, kTileSize.y / 2 + 0.05f);
    frame->stageListRewardContainer = list.gameObject().handle();
    // The first-time corner's ribbon: its white text would not show on the row's pale card.
    Sprite(list, "bannerFirstTime");
    frame->stageListFirstRewardText = Text(list.gameObject(), "Text", {kTileSize.x, 0.5f}, 0, 0, 3.0f);
    engine::RectTransform& popup = Element("StagePopupReward", root, {kTileSize.x, 0.4f}, 0, kTileSize.y / 2 + 0.1f);
    frame->stageInfoPopupRewardContainer = popup.gameObject().handle();
    Sprite(popup, "bannerFirstTime");
    frame->stageInfoPopupFirstRewardText = Text(popup.gameObject(), "Text", {kTileSize.x, 0.4f}, 0, 0, 2.2f);
    for (engine::GameObject* hidden : {&limited.gameObject(), &list.gameObject(), &popup.gameObject()})
        hidden->SetActive(false);
    return &root;
}

/// A stage's reward tile: the tile filled with the item, without effect, range or action; a
/// first-time or limited reward in the stage row's frame, a farmed one in the plain frame.
engine::GameObject* MakeStageRewardTile(engine::Transform& parent, const Item& item, StageRewardKind kind) {
    // The result can be null when the template gives no object, and an object without a
    // RewardItemScript is returned unfilled, so callers can't assume a filled tile.
    engine::GameObject* made = engine::Templates::Instantiate(MainQuestRewardPanelScript::kTileTemplate, &parent);
    RewardItemScript* tile = made ? made->GetComponent<RewardItemScript>() : nullptr;
    if (!tile) return made;
    // The defaults do the work here: the empty action leaves a fresh tile without a click, and the
    // default look has its three flags false, which means no effect, no centre tile and no amount
    // range.
    tile->Init(item);
    auto* background = made->GetComponent<RewardItemBackgroundScript>();
    // Any other kind calls no Init on the frame, which then stays as the template built it, with
    // its banners hidden.
    if (background && kind == StageRewardKind::FirstTime) background->Init(RewardLocation::StageListItem, {});
    if (background && kind == StageRewardKind::Limited)
        background->Init(RewardLocation::LimitedRewardStageListItem, {});
    return made;
}

/// One effect: a steady glow of particles of `sprite` in a child named "RewardPS".
engine::GameObject* BuildRewardEffect(engine::Transform* parent, const char* name, const char* sprite, float size,
                                      int particles) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    // The child's name is taken from the tile script's constant instead of being typed again, so
    // both keep the same name. The plain tier's root happens to carry this name too, while the
    // epic and legendary roots don't.
    engine::GameObject* child = engine::GameObject::Create(RewardItemScript::rewardParticleString, &root->transform());
    auto* system = child->AddComponent<engine::ParticleSystem>();
    system->spriteName = sprite;
    // The rate and the cap both follow `particles`. With 8 a second living 1.2 seconds, about 10
    // are alive at once, below the cap of 16; a longer lifetime would need a higher cap once it
    // passed 2 seconds.
    system->emissionRate = float(particles);
    system->startLifetime = 1.2f;
    system->startSpeed = 1.6f;
    system->startSize = size;
    system->maxParticles = particles * 2;
    system->colorEnd = {1, 1, 1, 0};  // the tile sets the start colours by the item's kind
    return root;
}

// Starts from the ordinary tile, so a change to BuildRewardTile reaches the level-up panel as
// well.
engine::GameObject* BuildLevelUpRewardTile(engine::Transform* parent) {
    engine::GameObject* root = BuildRewardTile(parent);
    RewardItemScript* tile = root->GetComponent<RewardItemScript>();
    engine::Transform& picture = tile->rewardSprite->transform();
    // Multiplies the scale the display already gave its picture instead of replacing it: a picture
    // at scale s goes to 4s here, and the panel's quartering brings it back to s. The two factors
    // must be changed together.
    picture.SetLocalScale(picture.LocalScale() * kLevelUpPictureScale);
    return root;
}

// ---- the reward screen -------------------------------------------------------------------------

NotificationBadgeScript* BuildCountBadge(engine::GameObject& parent, float x, float y) {
    constexpr float kBadge = 0.7f;
    engine::RectTransform& rect = Element("RewardCount", parent, {kBadge, kBadge}, x, y);
    auto* background = rect.gameObject().AddComponent<engine::SpriteRenderer>("HUD", "badgeRed");
    // The renderer is made directly, not through the Sprite helper, so its size is set by hand
    // from the rectangle.
    background->size = rect.SizeDelta();
    engine::RectTransform& count = Element("Count", rect.gameObject(), {kBadge, kBadge});
    auto* text = count.gameObject().AddComponent<engine::TextRenderer>();
    text->fontSize = 0.4f;
    text->alignment = engine::TextAlign::Center;
    auto* badge = rect.gameObject().AddComponent<NotificationBadgeScript>();
    badge->countText = engine::Handle(text);
    badge->sprite = engine::Handle(background);
    // The high-priority picture is the same red badge as the normal one, so the count looks alike
    // at either priority.
    badge->highPriorityNotificationSprite = engine::SpriteLibrary::SpriteId("HUD", "badgeRed");
    rect.gameObject().SetActive(false);
    return badge;
}

constexpr engine::Color kRewardScreenDim{0, 0, 0, 0.85f};
// Used both to place the chest's rectangle and to set its position again afterwards, so the two
// can't drift apart.
constexpr float kChestY = 0.4f;

// The parent argument is ignored: the screen is created as a root object of its own.
engine::GameObject* BuildRewardScreen(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("RewardPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<MainQuestRewardPanelScript>();
    // DarkScreen returns the close button and also fills panel->darkScreen through its reference
    // argument, so it has to run before the dimming colour is set on that sprite.
    panel->bigCloseButton = engine::Handle(panelparts::DarkScreen(*root, panel->darkScreen));
    // The screen has no sheet of its own: its rewards stand on the dimming alone, often over a
    // bright panel (the chest panel it opens from), so it dims more than a dialog does.
    panel->darkScreen->color = kRewardScreenDim;
    panel->bigCloseButtonNeedToDestroyPanel = false;  // its own handler decides
    engine::RectTransform& body = Element("Panel", *root, kScreenSize);
    panel->panelGO = body.gameObject().handle();
    engine::GameObject& b = body.gameObject();
    // Taps anywhere on the screen reveal the next reward.
    engine::RectTransform& tapArea = Element("ContinueButton", b, kScreenSize);
    panel->continueButton = engine::Handle(tapArea.gameObject().AddComponent<engine::Clickable>());
    // The texts, chest, tiles and trail become children of the tap area, so hiding or moving the
    // tap area takes them along.
    engine::GameObject& front = tapArea.gameObject();
    panel->rewardText = Text(front, "RewardText", {9, 1.2f}, 0, 6, 6);
    panel->percentageText = Text(front, "Percentage", {4, 0.8f}, 0, 5, 4, false);
    // The centre tile covers 1.3 to 3.1 in height and the chest's top edge is at 0.4 + 1.5 = 1.9,
    // so the two overlap by 0.6. That overlap is why their depth order matters.
    engine::RectTransform& centre = Element("CenterReward", front, kTileSize, 0, 2.2f);
    panel->centerRewardItemParentGO = centre.gameObject().handle();
    // The chest stands under the centre tile and behind it, so that each reward it gives
    // rises out of it in front instead of being hidden behind the open chest.
    engine::RectTransform& chest = Element("Chest", front, {3, 3}, 0, kChestY);
    // SetLocalPosition writes three coordinates, so x and y repeat the placement above and the
    // depth of 0 is what this line is for.
    chest.transform().SetLocalPosition({0, kChestY, 0});
    panel->chestGO = chest.gameObject().handle();
    panel->rewardCountNotificationBadgeScript = engine::Handle(BuildCountBadge(front, 2.2f, 4.2f));
    engine::RectTransform& grid = Element("RewardGrid", front, {9, 5}, 0, -3);
    auto* layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = kTileSize;
    layout->spacing = {kTileSpacing, kTileSpacing};
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns take 4 x 1.8 + 3 x 0.25 = 7.95 of the grid's 9 units; a fifth would need 10.
    // Two rows take 3.85 of the 5 units of height, and a third would need 5.9, past the grid's
    // lower edge.
    layout->constraintCount = kGridColumns;
    layout->childAlignment = engine::ChildAlignment::UpperCenter;
    panel->rewardGrid = grid.gameObject().handle();
    // The trail starts at the centre tile's position, 2.2; move both together if the centre tile
    // moves.
    engine::RectTransform& trail = Element("RewardTrail", front, {0.5f, 0.5f}, 0, 2.2f);
    auto* spark = trail.gameObject().AddComponent<engine::SpriteRenderer>("Particles", "RewardSpark");
    spark->size = trail.SizeDelta();
    spark->additive = true;
    panel->rewardTrail = trail.gameObject().handle();
    panel->tapToContinueText = Text(front, "TapToContinue", {8, 0.8f}, 0, -6.5f, 4);
    return root;
}

// ---- the level-up panel --------------------------------------------------------------------------

engine::Handle<engine::GameObject> UnlockRow(engine::GameObject& body, const char* name, float y,
                                             engine::Handle<ZVText>& text, engine::Handle<engine::SpriteRenderer>& icon) {
    // Builds one icon-and-text line. The text and icon come back through the reference arguments
    // and the row itself as the result, so the panel can fill the parts and show or hide the line
    // as a whole. The icon ends at -2.95 and the text starts at -2.7, which leaves a gap of 0.25.
    engine::RectTransform& row = Element(name, body, {8, 1}, 0, y);
    icon = engine::Handle(Sprite(Element("Icon", row.gameObject(), {0.9f, 0.9f}, -3.4f, 0), "iconDefault"));
    ZVText* label = panelparts::Label(Element("Text", row.gameObject(), {6.6f, 1}, 0.6f, 0), 2.5f, 3.5f);
    label->skipLocalization = false;
    text = engine::Handle(label);
    return row.gameObject().handle();
}

engine::GameObject* BuildLevelUpPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("PlayerLevelUpRewardPanel");
    // Switched off before the first script is added, so the panel isn't live while its handles are
    // still empty.
    root->SetActive(false);
    auto* panel = root->AddComponent<PlayerLevelUpRewardPanelScript>();
    panel->bigCloseButton = engine::Handle(panelparts::DarkScreen(*root, panel->darkScreen));
    panel->bigCloseButtonNeedToDestroyPanel = false;  // only collect leaves
    engine::RectTransform& body = Element("Panel", *root, {9, 11});
    Sprite(body, "panelBackground");
    body.gameObject().AddComponent<engine::Clickable>()->interactable = false;
    panel->panelGO = body.gameObject().handle();
    engine::GameObject& b = body.gameObject();
    // The "level up" banner and the level's badge spring in as the panel first shows; their
    // words sit on them, so they spring in together.
    engine::RectTransform& banner = Element("LevelUpBanner", b, {8, 1.3f}, 0, 4.4f);
    engine::SpriteRenderer* bannerSprite = Sprite(banner, "bannerStage");
    panel->leveledUpText = Text(banner.gameObject(), "LeveledUp", {8, 1}, 0, 0, 6);
    engine::RectTransform& badge = Element("LevelBadge", b, {2.2f, 2.2f}, 0, 2.6f);
    engine::SpriteRenderer* badgeSprite = Sprite(badge, "frameLevel");
    panel->levelText = Text(badge.gameObject(), "Level", {2, 1.4f}, 0, 0, 9, false);
    // Comes after the banner and the badge because it needs the renderers of both, which are kept
    // in local pointers for this purpose.
    auto* popIn = b.AddComponent<PlayerLevelUpInfoContainerScript>();
    popIn->LevelUpBanner = engine::Handle<engine::SpriteRenderer>(bannerSprite);
    popIn->LevelUpNumber = engine::Handle<engine::SpriteRenderer>(badgeSprite);
    panel->unlockedContainerGo = UnlockRow(b, "Unlocked", 0.7f, panel->unlockedContainerText, panel->unlockedContainerIcon);
    panel->nextUnlockedContainerGo =
        UnlockRow(b, "NextUnlock", -0.4f, panel->nextUnlockedContainerText, panel->nextUnlockedContainerIcon);
    // Has to follow UnlockRow, which fills this handle and turns localization on for the label.
    panel->nextUnlockedContainerText->skipLocalization = true;  // formatted already
    // Four tiles with their gaps take 7.95 of the row's 8 units; a fifth would spill over both
    // sides, since the row is centred.
    engine::RectTransform& rewards = Element("Rewards", b, {8, kTileSize.y}, 0, -2.3f);
    auto* layout = rewards.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = kTileSpacing;
    layout->childAlignment = engine::ChildAlignment::MiddleCenter;
    panel->rewardOrigin = rewards.gameObject().handle();
    panelparts::Button collect = panelparts::MakeButton("CollectButton", b, {4, 1.3f}, 0, -4.4f, "buttonGreen");
    panel->collectButton = engine::Handle(collect.clickable);
    panel->collectButtonText = engine::Handle(collect.caption);
    return root;
}

// ---- the end-of-battle panel -----------------------------------------------------------------------

EndGameStatsListItem* BuildStatsRow(engine::GameObject& parent) {
    // Serves two callers: the panel's builder calls it directly for the total, and the panel keeps
    // it as statsRowTemplate for the rows it makes later. The name ends at 0.7 and the value
    // starts at 0.9, so the two texts don't meet.
    engine::RectTransform& rect = Element("StatsRow", parent, {6, 0.55f});
    auto* row = rect.gameObject().AddComponent<EndGameStatsListItem>();
    row->background = engine::Handle(Sprite(rect, "backgroundDarkBrown"));
    row->statNameText = Text(rect.gameObject(), "Name", {3.6f, 0.5f}, -1.1f, 0, 3);
    row->statValueText = Text(rect.gameObject(), "Value", {2, 0.5f}, 1.9f, 0, 3, false);
    // A row made at a battle's end joins a panel that already stands on the HUD's layer: drawn
    // by the main camera instead, it would sit behind the board, out of the panel.
    rect.gameObject().SetLayerRecursively(parent.Layer());
    return row;
}

engine::GameObject* BuildEndGamePanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("EndGameResultRewardPanel");
    root->SetActive(false);
    auto* panel = root->AddComponent<EndGameResultRewardPanel>();
    panel->bigCloseButton = engine::Handle(panelparts::DarkScreen(*root, panel->darkScreen));
    panel->bigCloseButtonNeedToDestroyPanel = false;  // only continue leads on
    engine::RectTransform& body = Element("Panel", *root, kScreenSize);
    panel->panelGO = body.gameObject().handle();
    engine::GameObject& b = body.gameObject();
    // The victory screen's template is looked up when this panel is built, not when it is
    // registered. If it gives nothing, the panel is still built and its victoryScreenScript handle
    // stays empty.
    engine::GameObject* victory = engine::Templates::Instantiate(VictoryScreenScript::TemplatePath, &b.transform());
    if (victory) {
        victory->transform().SetLocalPosition({0, 3.2f, panelparts::kFrontZ});
        panel->victoryScreenScript = engine::Handle(victory->GetComponent<VictoryScreenScript>());
    }
    engine::RectTransform& spinner = Element("Spinner", b, {1.2f, 1.2f}, 0, 0);
    Sprite(spinner, "spinner");
    panel->spinner = spinner.gameObject().handle();
    spinner.gameObject().SetActive(false);

    engine::RectTransform& stats = Element("Stats", b, {7, 4.4f}, 0, -1.6f);
    panel->statsContainer = stats.gameObject().handle();
    panel->statsBG = engine::Handle(Sprite(stats, "backgroundDarkBrown"));
    EndGameStatsListItem* total = BuildStatsRow(stats.gameObject());
    // At the top of the statistics, above the rows by source: the rectangle places it.
    engine::RectTransform::On(total->gameObject()).SetAnchoredPosition({0, 1.5f});
    panel->totalDamageStatsListItem = engine::Handle(total);
    // The column reaches from -2.1 to 1.1 inside the statistics, just under the total, whose lower
    // edge is at 1.225. Five rows of 0.55 with gaps of 0.05 take 2.95 of its 3.2 units; six would
    // take 3.55.
    engine::RectTransform& rows = Element("IndividualStats", stats.gameObject(), {6, 3.2f}, 0, -0.5f);
    auto* column = rows.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 0.05f;
    column->childAlignment = engine::ChildAlignment::UpperCenter;
    // The rows keep their height and stack from the top: stretched to share the column's
    // height, a single row would stand in its middle, far from the total above it.
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    panel->individualStatsContainer = rows.gameObject().handle();
    // Stored as a function, not as a built row, so the panel can make as many rows as the battle's
    // result needs.
    panel->statsRowTemplate = BuildStatsRow;
    panelparts::Button statsButton = panelparts::MakeButton("StatsButton", b, {2.6f, 1}, 2.6f, -4.3f, "buttonBlue");
    statsButton.caption->SetText("STATS");
    // The panel gets the button twice: the object, for showing and hiding it, and the Clickable,
    // for its action.
    panel->statsButton = statsButton.clickable->gameObject().handle();
    panel->statsButtonUi = engine::Handle(statsButton.clickable);

    panelparts::Button next = panelparts::MakeButton("ContinueButton", b, {4.4f, 1.4f}, 0, -5.8f, "buttonGreen");
    next.caption->SetText("CONTINUE");
    panel->continueButton = engine::Handle(next.clickable);
    // The hint sits just under the continue button: the button ends at -6.5 and the hint covers
    // -6.55 to -7.25, still inside the body's lower edge at -7.5.
    engine::RectTransform& hint = Element("TapToContinue", b, {8, 0.7f}, 0, -6.9f);
    panel->tapToContinue = hint.gameObject().handle();
    panelparts::Label(hint, 2.5f, 3.2f)->SetText("TAP_TO_CONTINUE");
    return root;
}

}  // namespace

void RegisterStageRewardTiles() {
    // This hands over the function without making a tile. The maker instantiates kTileTemplate, so
    // RegisterRewardPanelTemplates must have run before the first stage tile is asked for, though
    // not before this call.
    StageRewardTiles::SetMaker(MakeStageRewardTile);
}

// Has to run before one of these templates is instantiated. The same tile is registered under two
// names, and the closing calls pass on to the registrations of the find, chest, odds and ad chest
// panels.
void RegisterRewardPanelTemplates() {
    engine::Templates::Register(MainQuestRewardPanelScript::kTileTemplate, BuildRewardTile);
    engine::Templates::Register(PlayerLevelUpRewardPanelScript::kTileTemplate, BuildLevelUpRewardTile);
    // A template builder receives just the parent, so these lambdas fix the name, sprite, size and
    // particle count of a tier. Higher tiers get larger and more numerous particles: 0.25 with 8,
    // 0.32 with 12 and 0.4 with 16.
    engine::Templates::Register(std::string(RewardPSStrings::RewardPsStringTier1), [](engine::Transform* parent) {
        return BuildRewardEffect(parent, "RewardPS", "RewardSpark", 0.25f, 8);
    });
    engine::Templates::Register(std::string(RewardPSStrings::RewardPsStringTier2), [](engine::Transform* parent) {
        return BuildRewardEffect(parent, "RewardEpicPS", "Epic", 0.32f, 12);
    });
    engine::Templates::Register(std::string(RewardPSStrings::RewardPsStringTier3), [](engine::Transform* parent) {
        return BuildRewardEffect(parent, "RewardLegendaryPS", "Legendary", 0.4f, 16);
    });
    engine::Templates::Register(MainQuestRewardPanelScript::kTemplate, BuildRewardScreen);
    engine::Templates::Register(PlayerLevelUpRewardPanelScript::kTemplate, BuildLevelUpPanel);
    engine::Templates::Register(EndGameResultRewardPanel::kTemplate, BuildEndGamePanel);
    RegisterRewardFindTemplates();
    RegisterChestViewTemplate();
    RegisterChestOddsTemplates();
    RegisterChestInfoPanelTemplate();
    RegisterAdChestPanelTemplate();
}
