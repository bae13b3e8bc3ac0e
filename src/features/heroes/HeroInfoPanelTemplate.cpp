// The hero information panel's layout, a full screen below the top bar from the header down
// to the close button, and the skill row's; and the factory that opens the panel.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/ZVText.h"
#include "src/model/HeroModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/BottomHeroList.h"
#include "src/features/heroes/HeroInfoPanel.h"
#include "src/features/heroes/HeroShardVisuals.h"
#include "src/features/heroes/HeroTagListItem.h"
#include "src/features/heroes/RuneDisplayForHeroInfoPanel.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;
using panelparts::Label;

// Width shared by every section and the bottom strip. Positions are centres relative to the
// parent, so a section reaches from -5.2 to 5.2, and the x offsets further down are tuned to those
// edges; changing this value alone leaves them behind.
constexpr float kWidth = 10.4f;
// At its x of -0.6 a bar runs from -3.4 to 2.2, ending exactly where the action buttons begin. A
// longer bar would slide under them.
constexpr Vec2 kBar{5.6f, 0.45f};
constexpr Vec2 kActionButton{3.0f, 1.0f};
// Both uses add 0.4, giving a centre of 3.7. With a button 3.0 wide that spans 2.2 to 5.2, flush
// with the section's right edge.
constexpr float kActionX = 3.3f;
constexpr float kSkillListWidth = 9.6f;
// Height of a tag chip and also the side of its square icon, so the icon fills the chip from top
// to bottom.
constexpr float kTagChip = 0.55f;

constexpr engine::Color kSectionTint{0.34f, 0.25f, 0.19f, 1};  // dark wood under white texts

// Adds one full-width band to the body. The heights and y values passed in are matched by hand to
// leave 0.1 between neighbours: the header (2.9 high at 6.55) ends at 5.1 and the level section
// (1.4 at 4.3) starts at 5.0. Making one section taller means moving the ones below it.
RectTransform& Section(const char* name, GameObject& body, float height, float y) {
    RectTransform& section = Element(name, body, {kWidth, height}, 0, y);
    panelparts::Sprite(section, "panelBG2")->color = kSectionTint;
    return section;
}

// A button of the sections' column; its caption stays within the button.
panelparts::Button ActionButton(const char* name, GameObject& parent, float y, const char* sprite) {
    panelparts::Button button = panelparts::MakeButton(name, parent, kActionButton, kActionX + 0.4f, y, sprite);
    // The two limits let a long caption shrink from 3.6 down to 2.2.
    button.caption->SetMinFontSize(2.2f);
    button.caption->SetMaxFontSize(3.6f);
    return button;
}

// A price line on a button, under its caption: the coin, then the price's label.
Handle<ZVText> Price(GameObject& button, const char* name, Handle<GameObject>* section = nullptr) {
    // Sits 0.28 below the button's centre, so a caption sharing the button has to be moved up, as
    // both callers do.
    RectTransform& line = Element(name, button, {2.6f, 0.4f}, 0, -0.28f);
    RectTransform& coin = Element("Coin", line.gameObject(), {0.34f, 0.34f}, -0.75f, 0);
    panelparts::Sprite(coin, "iconCoin");
    RectTransform& text = Element("Text", line.gameObject(), {1.4f, 0.4f}, 0.2f, 0);
    if (section) *section = Handle<GameObject>(&line.gameObject());
    return Handle<ZVText>(Label(text, 2, 2.6f));
}

// A bar: its background, its fill (scaled by the setters) and its text.
void Bar(GameObject& parent, float x, float y, Handle<engine::SpriteRenderer>& fill, Handle<ZVText>& text) {
    RectTransform& bar = Element("Bar", parent, kBar, x, y);
    panelparts::Sprite(bar, "bar");
    GameObject* inner = GameObject::Create("Fill", &bar.transform());
    // Depth goes in steps: the background stays at the bar's own depth, the fill lies one kFrontZ
    // in front of it and the text two, so the fill cannot cover the number however far it is
    // scaled.
    inner->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
    auto* sprite = inner->AddComponent<engine::SpriteRenderer>(panelparts::kSpriteCollection, "barFillBlue");
    sprite->size = kBar;
    fill = Handle<engine::SpriteRenderer>(sprite);
    RectTransform& label = Element("Text", bar.gameObject(), kBar);
    label.transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    text = Handle<ZVText>(Label(label, 2, 2.8f));
}

void BuildHeader(GameObject& body, HeroInfoPanel& panel) {
    RectTransform& header = Section("Header", body, 2.9f, 6.55f);
    // The frame is 2.6 wide and the portrait on it 2.35, which leaves a rim of 0.125 on each side
    // where the rarity tint shows.
    RectTransform& frame = Element("Frame", header.gameObject(), {2.6f, 2.6f}, -3.7f, 0);
    panel.raritySpriteTints.emplace_back(panelparts::Sprite(frame, "frameWhite"));
    RectTransform& portrait = Element("Portrait", frame.gameObject(), {2.35f, 2.35f});
    // Added directly, not through panelparts::Sprite, because the picture comes from the hero icon
    // collection. Its size therefore has to be set by hand to match the element.
    auto* icon = portrait.gameObject().AddComponent<engine::SpriteRenderer>(HeroShardVisualsScript::kHeroIconCollection,
                                                                            "iconHeroDefault");
    icon->size = {2.35f, 2.35f};
    panel.heroIconSprite = Handle<engine::SpriteRenderer>(icon);
    RectTransform& name = Element("HeroName", header.gameObject(), {5.4f, 0.9f}, 1.3f, 0.85f);
    panel.heroName = Handle<ZVText>(Label(name, 4, 5.5f));
    RectTransform& rarity = Element("Rarity", header.gameObject(), {3.6f, 0.6f}, 0.4f, 0.1f);
    panel.heroRarityText = Handle<ZVText>(Label(rarity, 2.5f, 3.2f));
    RectTransform& shard = Element("ShardIcon", header.gameObject(), {1.0f, 1.0f}, 3.9f, 0.1f);
    auto* border = panelparts::Sprite(shard, "HeroShardBorderCommon");
    RectTransform& shardPortrait = Element("Portrait", shard.gameObject(), {0.8f, 0.8f});
    auto* shardIcon = shardPortrait.gameObject().AddComponent<engine::SpriteRenderer>(
        HeroShardVisualsScript::kHeroIconCollection, "iconHeroDefault");
    shardIcon->size = {0.8f, 0.8f};
    // The script gets handles to both the border and the small portrait, so the panel needs to
    // keep just this one handle to reach the whole shard icon.
    auto* shardVisuals = shard.gameObject().AddComponent<HeroShardVisualsScript>();
    shardVisuals->shardBorder = Handle<engine::SpriteRenderer>(border);
    shardVisuals->heroImage = Handle<engine::SpriteRenderer>(shardIcon);
    panel.heroShardSprite = Handle<HeroShardVisualsScript>(shardVisuals);
    // Chips are centred at x -0.6, 1.3 and 3.2; each is 1.7 wide, leaving gaps of 0.2. They are
    // appended left to right, so an index in heroTagListUI is also a place on screen.
    for (int i = 0; i < 3; ++i) {
        // The temporary string lives until the end of this statement, so its c_str() is valid
        // during the call but must not be kept beyond it.
        RectTransform& chip = Element(("Tag" + std::to_string(i)).c_str(), header.gameObject(), {1.7f, kTagChip},
                                      -0.6f + 1.9f * float(i), -0.95f);
        RectTransform& tagIcon = Element("Icon", chip.gameObject(), {kTagChip, kTagChip}, -0.55f, 0);
        auto* tag = chip.gameObject().AddComponent<HeroTagListItem>();
        tag->heroTagSprite = Handle<engine::SpriteRenderer>(
            tagIcon.gameObject().AddComponent<engine::SpriteRenderer>(HeroTagListItem::kTagCollection, ""));
        tag->heroTagSprite->size = {kTagChip, kTagChip};
        RectTransform& tagName = Element("Name", chip.gameObject(), {1.1f, kTagChip}, 0.3f, 0);
        tag->heroTagNameText = Handle<ZVText>(Label(tagName, 1.8f, 2.4f));
        panel.heroTagListUI.emplace_back(tag);
    }
}

void BuildLevelAndShards(GameObject& body, HeroInfoPanel& panel) {
    RectTransform& level = Section("LevelSection", body, 1.4f, 4.3f);
    RectTransform& levelText = Element("Level", level.gameObject(), {1.6f, 1.2f}, -4.3f, 0);
    panel.levelText = Handle<ZVText>(Label(levelText, 2.5f, 3.5f));
    // Shares its place with the level text, so the two are alternatives: showing both would draw
    // the lock over the number.
    RectTransform& lock = Element("Locked", level.gameObject(), {0.8f, 0.8f}, -4.3f, 0);
    panelparts::Sprite(lock, "iconLock");
    panel.levelLockedIcon = Handle<GameObject>(&lock.gameObject());
    Bar(level.gameObject(), -0.6f, 0, panel.XPProgress, panel.XPProgressText);
    const panelparts::Button train = ActionButton("TrainButton", level.gameObject(), 0, "buttonOrange");
    panel.useXpPotionButton = Handle<engine::Clickable>(train.clickable);
    panel.useXpPotionButtonSprite = Handle<engine::SpriteRenderer>(train.sprite);
    panel.useXpPotionButtonText = Handle<ZVText>(train.caption);

    RectTransform& shards = Section("ShardSection", body, 1.4f, 2.8f);
    panel.shardContainer = Handle<GameObject>(&shards.gameObject());
    Bar(shards.gameObject(), -0.6f, 0, panel.shardProgress, panel.shardText);
    // A child of the body, unlike the find button below, so hiding shardContainer leaves it on
    // screen. Its y of 2.8 repeats the shard section's own y, and the two must be changed
    // together.
    const panelparts::Button star = ActionButton("AddStarButton", body, 2.8f, "buttonOrangeCurrency");
    panel.addStarButton = Handle<engine::Clickable>(star.clickable);
    panel.addStarButtonSprite = Handle<engine::SpriteRenderer>(star.sprite);
    panel.addStarText = Handle<ZVText>(star.caption);
    star.caption->transform().SetLocalPosition({0, 0.2f, panelparts::kFrontZ});
    panel.addStarGoldText = Price(star.clickable->gameObject(), "Gold");
    // At y 0 inside the section at 2.8, this button covers the same area as the star button. Just
    // one of them should be active at a time.
    const panelparts::Button find = ActionButton("GetShardsButton", shards.gameObject(), 0, "buttonLighterBlue");
    panel.getShardsButton = Handle<engine::Clickable>(find.clickable);
    panel.getShardsButtonSprite = Handle<engine::SpriteRenderer>(find.sprite);
    panel.findShardsText = Handle<ZVText>(find.caption);
}

void BuildSkills(GameObject& body, HeroInfoPanel& panel) {
    RectTransform& skills = Section("SkillSection", body, 4.3f, -0.15f);
    RectTransform& title = Element("Title", skills.gameObject(), {kWidth - 1, 0.5f}, 0, 1.8f);
    panel.skillTitleText = Handle<ZVText>(Label(title, 3, 4));
    // The list is 3.7 high around -0.3, so it reaches from the title's lower edge at 1.55 down to
    // -2.15, the bottom of the section.
    RectTransform& list = Element("SkillList", skills.gameObject(), {kSkillListWidth, 3.7f}, 0, -0.3f);
    auto* column = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 0.1f;
    // With both height switches off, the rows keep their own heights and stack from the top with
    // the spacing between them, instead of being stretched to fill the list.
    column->childForceExpandHeight = false;
    column->childControlHeight = false;
    column->childAlignment = engine::ChildAlignment::UpperCenter;
    panel.heroSkillListGO = Handle<GameObject>(&list.gameObject());
}

// Room for four rune slots beside the rank; a data set with more shows the first four.
constexpr int kRuneSlots = 4;
// Side of one slot. Centres step by 1.25 from -4.1, leaving 0.3 between slots; the fourth sits at
// -0.35 and ends near 0.13, well short of the rank button at 2.2.
constexpr float kRuneSlot = 0.95f;

void BuildRank(GameObject& body, HeroInfoPanel& panel) {
    RectTransform& rank = Section("RankSection", body, 2.2f, -3.5f);
    RectTransform& text = Element("RankText", rank.gameObject(), {5.0f, 0.6f}, -2.3f, 0.7f);
    panel.rankText = Handle<ZVText>(Label(text, 3, 4));
    for (int slot = 0; slot < kRuneSlots; ++slot)
        panel.runeDisplayItems.emplace_back(RuneDisplayForHeroInfoPanel::Build(
            rank.gameObject(), ("RuneSlot" + std::to_string(slot)).c_str(), kRuneSlot, -4.1f + 1.25f * float(slot), -0.2f));
    const panelparts::Button add = ActionButton("AddRankButton", rank.gameObject(), 0, "buttonOrange");
    panel.addRankButton = Handle<engine::Clickable>(add.clickable);
    panel.addRankButtonSprite = Handle<engine::SpriteRenderer>(add.sprite);
    panel.addRankText = Handle<ZVText>(add.caption);
    panel.addRankButtonGO = Handle<GameObject>(&add.clickable->gameObject());
    add.caption->transform().SetLocalPosition({0, 0.2f, panelparts::kFrontZ});
    // The whole cost line is stored as addRankCostSectionGO, so the price can be hidden while the
    // button and its caption stay.
    panel.addRankGoldText = Price(add.clickable->gameObject(), "Cost", &panel.addRankCostSectionGO);
    // Takes the rank button's place, with the same centre and width, for the text shown instead of
    // the button. The button has its own handle, so the two can be switched separately.
    RectTransform& locked = Element("Locked", rank.gameObject(), {kActionButton.x, 0.8f}, kActionX + 0.4f, 0);
    panel.addRankButtonLockedGO = Handle<GameObject>(&locked.gameObject());
    panel.addRankHeroLockeText = Handle<ZVText>(Label(locked, 2, 2.8f));
}

void BuildStats(GameObject& body, HeroInfoPanel& panel) {
    RectTransform& stats = Section("StatSection", body, 2.6f, -6.0f);
    for (int i = 0; i < HeroInfoPanel::kMainStatRows; ++i) {
        // Five rows run from 0.95 down to -0.89, inside the section's half height of 1.3. A higher
        // kMainStatRows needs a smaller step: a sixth row would be centred at -1.35, below the
        // edge.
        const float y = 0.95f - 0.46f * float(i);
        RectTransform& row = Element(("Stat" + std::to_string(i)).c_str(), stats.gameObject(), {6.6f, 0.5f}, -1.6f, y);
        RectTransform& header = Element("Header", row.gameObject(), {3.4f, 0.5f}, -1.6f, 0);
        // Header and value are appended in the same pass, so statsHeader[i] and
        // statsDescription[i] belong to the same row.
        panel.statsHeader.emplace_back(Label(header, 2.2f, 2.8f));
        RectTransform& value = Element("Value", row.gameObject(), {3.0f, 0.5f}, 1.8f, 0);
        panel.statsDescription.emplace_back(Label(value, 2.2f, 2.8f));
    }
    const panelparts::Button more = ActionButton("StatsButton", stats.gameObject(), 0.55f, "buttonInfo");
    more.caption->SetText("STATS");
    panel.statsDisplayButton = Handle<engine::Clickable>(more.clickable);
    const panelparts::Button close = ActionButton("CloseButton", stats.gameObject(), -0.6f, "buttonRed");
    close.caption->SetText("CLOSE");
    panel.bigCloseButton = Handle<engine::Clickable>(close.clickable);  // the back key closes the panel too
}

// Builds the whole tree and returns its root still inactive. The section builders append to the
// panel's vectors, so each must run once per panel; a second run would leave duplicate tags, rune
// slots or stat rows.
GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("HeroInfoPanel", parent);
    // Switched off before any component is added, so the panel's handles are filled in while it is
    // inactive.
    root->SetActive(false);
    auto* panel = root->AddComponent<HeroInfoPanel>();
    panel->isFullscreen = true;
    panel->playAwakeAnimation = false;
    RectTransform& body = Element("Body", *root, panelparts::kCoverSize);
    panelparts::Sprite(body, "backgroundWood");
    // Taps on the panel's background end there, never on the menus behind it.
    body.gameObject().AddComponent<engine::Clickable>()->interactable = false;
    panel->panelGO = Handle<GameObject>(&body.gameObject());
    BuildHeader(body.gameObject(), *panel);
    BuildLevelAndShards(body.gameObject(), *panel);
    BuildSkills(body.gameObject(), *panel);
    BuildRank(body.gameObject(), *panel);
    BuildStats(body.gameObject(), *panel);
    panel->bottomHeroList = Handle<BottomHeroList>(BottomHeroList::Build(body.gameObject(), kWidth, 0, -8.45f, false));
    return root;
}

}  // namespace

// Only hands over the builder under kTemplate; no panel is built here. It has to run before
// CreateHeroInfoPanel, which opens the panel by that same key.
void RegisterHeroInfoPanelTemplates() {
    engine::Templates::Register(HeroInfoPanel::kTemplate, BuildPanel);
}

// Returns null if there is no hero model, the id is unknown or the panel does not open, so callers
// must check the result.
HeroInfoPanel* HeroPanels::CreateHeroInfoPanel(const std::string& heroID, const std::vector<HeroData*>& allHeroes,
                                               SelectedHeroOrigin heroOrigin, const std::optional<TipInfo>& tipInfo) {
    const HeroModel* heroes = HeroModel::instance();
    // Checked before opening, so an unknown id never leaves an empty panel on screen. The record
    // itself is not kept; the panel is given the id.
    if (!heroes || !heroes->GetHeroData(heroID)) return nullptr;
    auto* panel = PanelModel::Open<HeroInfoPanel>(HeroInfoPanel::kTemplate);
    if (!panel) return nullptr;
    panel->InitPanel(heroID, allHeroes, heroOrigin);
    // Comes after InitPanel, so the pointer is placed on a panel that already has its hero.
    panel->HandleTipDisplay(tipInfo);
    return panel;
}
