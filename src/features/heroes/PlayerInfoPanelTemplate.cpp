// The hero screens' factory of the player profile (HeroPanels.h) and its templates: the sheet with
// its title and close button; the account (portrait with its pencil, name, flag), the level and
// xp bar, the statistics, the team row and the guild line; the hero statistics as a scrolling
// list of rows (portrait, name, campaign completions).

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/foundation/ZVText.h"
#include "src/model/ServerVarsModel.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/features/heroes/BottomHeroListItem.h"
#include "src/features/heroes/HeroItemLayout.h"
#include "src/features/heroes/HeroPanelParts.h"
#include "src/features/heroes/HeroStatRows.h"
#include "src/features/heroes/PlayerInfoPanelGuildActions.h"
#include "src/features/heroes/PlayerInfoPanelScript.h"
#include "src/features/heroes/HeroPanels.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using panelparts::Element;

// Positions below are offsets from the centre of the parent. A content width of 9.2 on a sheet
// 10.2 wide leaves a margin of 0.5 at either side, so the content's left edge lies at x -4.6. The
// sections are placed by fixed y values: a section that grows does not push its neighbours, they
// have to be moved by hand.
constexpr Vec2 kSheet{10.2f, 16.6f};
constexpr float kInner = 9.2f;
constexpr Vec2 kStatRow{kInner, 0.6f};
constexpr Vec2 kHeroRow{kInner, 1.0f};
constexpr float kPortrait = 2.2f;
constexpr float kPencil = 0.75f;
constexpr Vec2 kBar{5.6f, 0.55f};

Handle<GameObject> HandleOf(RectTransform& rect) { return Handle<GameObject>(&rect.gameObject()); }

// The alignment is set after heroparts::Label has made the text, so it replaces whatever the
// helper chose. x is the centre of the box: a left-aligned text starts at x minus half the width.
Handle<ZVText> AlignedLabel(GameObject& parent, const char* name, Vec2 size, float x, float y, float points,
                            engine::TextAlign align) {
    Handle<ZVText> label = heroparts::Label(parent, name, size, x, y, points);
    label->SetTextAlignmentOptions(align);
    return label;
}

/// A pencil button of the UI collection.
Handle<engine::Clickable> Pencil(GameObject& parent, const char* name, float x, float y, Handle<GameObject>* icon) {
    RectTransform& button = Element(name, parent, {kPencil, kPencil}, x, y);
    panelparts::Sprite(button, "buttonBlue");
    RectTransform& pencil = Element("Pencil", button.gameObject(), {kPencil * 0.75f, kPencil * 0.75f});
    panelparts::Sprite(pencil, "iconPencil");
    // The name's button passes null here; the portrait's asks for the icon, because the panel
    // keeps that button and its pencil in separate fields.
    if (icon) *icon = HandleOf(pencil);
    return Handle<engine::Clickable>(button.gameObject().AddComponent<engine::Clickable>());
}

// The portrait takes the left end and the name line the upper right. The lower right belongs to
// the level section, a sibling under the body: this container spans y 4.05 to 6.65 and that one
// 4.15 to 5.35, so an item added in the lower right here would collide with the xp bar.
void BuildAccount(GameObject& body, PlayerInfoPanelScript& panel) {
    RectTransform& account = Element("AccountContainer", body, {kInner, 2.6f}, 0, 5.35f);
    panel.accountContainer = HandleOf(account);
    // Centred at -3.4 and 2.4 wide, the frame runs from the content's left edge at -4.6 to -2.2.
    // The portrait inside is 2.2 wide, which leaves a border of 0.1.
    RectTransform& frame = Element("PortraitFrame", account.gameObject(), {kPortrait + 0.2f, kPortrait + 0.2f}, -3.4f, 0);
    panelparts::Sprite(frame, "frameGold");
    RectTransform& portrait = Element("Portrait", frame.gameObject(), {kPortrait, kPortrait});
    auto* sprite = portrait.gameObject().AddComponent<engine::SpriteRenderer>(IconModel::kPlayerIconCollection, "");
    sprite->size = {kPortrait, kPortrait};
    panel.portraitIcon = Handle<engine::SpriteRenderer>(sprite);
    // The pencil lies at the portrait's lower right corner: x is -3.4 + 1.1 = -2.3, y is -1.1 +
    // 0.1 = -1.0. Its parent is the account container and not the frame, so it has to be moved
    // along with the frame.
    panel.editPortraitButton = Pencil(account.gameObject(), "EditPortraitButton", -3.4f + kPortrait / 2,
                                      -kPortrait / 2 + 0.1f, &panel.editPortraitIcon);
    // The name's box runs from x -1.3 to 3.3. The flag ends where it starts, and the name's pencil
    // begins at 3.625, so a wider box would run into one of them.
    panel.playerName = AlignedLabel(account.gameObject(), "PlayerName", {4.6f, 0.9f}, 1.0f, 0.7f, 5,
                                    engine::TextAlign::Left);
    // A player's name is free text and must not be looked up as a localization key.
    panel.playerName->skipLocalization = true;
    panel.editPlayerNameButton = Pencil(account.gameObject(), "EditPlayerNameButton", 4.0f, 0.7f, nullptr);
    RectTransform& flag = Element("CountryFlag", account.gameObject(), {0.8f, 0.55f}, -1.7f, 0.9f);
    panel.countryFlag = Handle<engine::SpriteRenderer>(panelparts::Sprite(flag, ""));
}

// Starts at x -1.9, just right of the portrait frame's edge at -2.2. Caption and number share the
// upper line, the bar lies below them.
void BuildLevel(GameObject& body, PlayerInfoPanelScript& panel) {
    RectTransform& level = Element("LevelContainer", body, {6.4f, 1.2f}, 1.3f, 4.75f);
    panel.levelContainer = HandleOf(level);
    AlignedLabel(level.gameObject(), "LevelLabel", {1.8f, 0.6f}, -2.3f, 0.32f, 3.2f, engine::TextAlign::Left)
        ->SetText("PLAYERINFOPANEL_LEVEL");
    panel.levelText = AlignedLabel(level.gameObject(), "LevelText", {1.2f, 0.6f}, -0.8f, 0.32f, 3.6f,
                                   engine::TextAlign::Left);
    RectTransform& bar = Element("XPBar", level.gameObject(), kBar, -0.2f, -0.3f);
    panelparts::Sprite(bar, "barBackground");
    GameObject* fill = GameObject::Create("XPFill", &bar.transform());
    // Background, fill and text are told apart by depth: the fill is one kFrontZ step from the bar
    // and the text two. At equal depth the fill could cover the figures.
    fill->transform().SetLocalPosition({0, 0, panelparts::kFrontZ});
    auto* fillSprite = fill->AddComponent<engine::SpriteRenderer>(panelparts::kSpriteCollection, "barFillBlue");
    fillSprite->size = kBar;
    panel.xpBarSprite = Handle<engine::SpriteRenderer>(fillSprite);
    RectTransform& text = Element("XPText", bar.gameObject(), kBar);
    text.transform().SetLocalPosition({0, 0, 2 * panelparts::kFrontZ});
    panel.xpText = Handle<ZVText>(panelparts::Label(text, 2, 2.8f));
}

void BuildStats(GameObject& body, PlayerInfoPanelScript& panel) {
    RectTransform& stats = Element("PlayerStatsContainer", body, {kInner, 5 * kStatRow.y}, 0, 2.2f);
    panel.playerStatsContainer = HandleOf(stats);
    panel.playerStatsRectTransform = Handle<RectTransform>(&stats);
    // Ties a caption's key to the address of the panel field that receives the value label, so the
    // order of the entries is the order on screen.
    const std::pair<const char*, Handle<ZVText>*> rows[] = {
        {"PLAYERINFOPANEL_CAMPAIGN_STARS", &panel.campaignStarCount},
        {"PLAYERINFOPANEL_TOWER_STAGES", &panel.maxTowerCount},
        {"PLAYERINFOPANEL_HEROES_UNLOCKED", &panel.heroCount},
        {"PLAYERINFOPANEL_CAMPAIGN_MEDALS", &panel.campaignMedalsValue},
        {"PLAYERINFOPANEL_PLAY_TIME", &panel.playtimeValue}};
    // Centres five rows on the container: y runs 1.2, 0.6, 0, -0.6, -1.2. The 2 here and the 5 in
    // the container's height both depend on the number of entries, so a new row means changing all
    // three.
    float y = 2 * kStatRow.y;
    for (const auto& [name, value] : rows) {
        RectTransform& row = Element("StatRow", stats.gameObject(), kStatRow, 0, y);
        panelparts::Sprite(row, "barBackground");
        // The caption's box covers x -4.4 to 1.6 and the value's 1.6 to 4.4, so they meet without
        // overlapping. The caption is a key to translate; the value is shown as it is set.
        AlignedLabel(row.gameObject(), "StatName", {6.0f, 0.5f}, -1.4f, 0, 3, engine::TextAlign::Left)->SetText(name);
        *value = AlignedLabel(row.gameObject(), "StatValue", {2.8f, 0.5f}, 3.0f, 0, 3, engine::TextAlign::Right);
        (*value)->skipLocalization = true;
        y -= kStatRow.y;
    }
}

void BuildTeamAndGuild(GameObject& body, PlayerInfoPanelScript& panel) {
    RectTransform& team = Element("TeamContainer", body, {kInner, 2.0f}, 0, -0.85f);
    panel.teamContainer = HandleOf(team);
    panel.heroesTitle = heroparts::Label(team.gameObject(), "HeroesTitle", {kInner, 0.5f}, 0, 0.7f, 3);
    // At least one slot, since the step below divides by this number. The limit is read when the
    // panel is built, so a later change does not reach a panel that already exists.
    const int slots = std::max(ServerVarsModel::MaxHerosPerTeam, 1);
    const float step = kInner / float(slots);
    for (int i = 0; i < slots; ++i) {
        GameObject* made = engine::Templates::Instantiate(BottomHeroListItem::kTemplate, &team.transform());
        // A slot whose item could not be made stays empty and adds no entry, so heroListItems can
        // be shorter than the number of slots and its index need not match the position.
        if (!made) continue;
        // Centres the item in its share of the width: with 5 slots the step is 1.84 and the
        // centres are -3.68, -1.84, 0, 1.84 and 3.68.
        heroitems::Place(*made, {-kInner / 2 + step * (float(i) + 0.5f), -0.25f});
        panel.heroListItems.emplace_back(made->GetComponent<BottomHeroListItem>());
    }
    RectTransform& guild = Element("GuildContainer", body, {kInner, 0.7f}, 0, -2.2f);
    panel.guildContainer = HandleOf(guild);
    panel.guildName = heroparts::Label(guild.gameObject(), "GuildName", {kInner, 0.6f}, 0, 0, 3);
    panel.guildName->skipLocalization = true;
    RectTransform& buttons = Element("GuildButtonsContainer", body, {kInner, 1.0f}, 0, -3.1f);
    panel.guildButtonsContainer = HandleOf(buttons);
    // The component lives on the buttons' own container, so switching that container off also
    // takes the actions with it. Panel and actions hold handles to one another.
    auto* actions = buttons.gameObject().AddComponent<PlayerInfoPanelGuildActions>();
    actions->playerInfoPanelScript = Handle<PlayerInfoPanelScript>(&panel);
    const struct {
        const char* name;
        const char* sprite;
        Handle<engine::Clickable>* button;
        Handle<ZVText>* caption;
    } kinds[] = {{"PromoteButton", "buttonGreen", &actions->promoteButton, &actions->promoteText},
                 {"DemoteButton", "buttonOrange", &actions->demoteButton, &actions->demoteText},
                 {"KickButton", "buttonRed", &actions->kickButton, &actions->kickText}};
    // The 3 must match the number of entries in the table. The pitch is about 3.07, which puts the
    // centres at -3.07, 0 and 3.07 with a gap of 0.3 between buttons.
    const float pitch = kInner / 3;
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const panelparts::Button made = panelparts::MakeButton(kinds[i].name, buttons.gameObject(), {pitch - 0.3f, 0.9f},
                                                               -kInner / 2 + pitch * (float(i) + 0.5f), 0, kinds[i].sprite);
        *kinds[i].button = Handle<engine::Clickable>(made.clickable);
        *kinds[i].caption = Handle<ZVText>(made.caption);
    }
    panel.playerinfoGuildActions = Handle<PlayerInfoPanelGuildActions>(actions);
}

void BuildHeroStats(GameObject& body, PlayerInfoPanelScript& panel) {
    // Below the statistics: the team and guild lines share this space, hidden on the own profile.
    RectTransform& section = Element("HeroStatsContainer", body, {kInner, 6.6f}, 0, -3.4f);
    panel.heroStatsContainer = HandleOf(section);
    heroparts::Label(section.gameObject(), "HeroStatsTitle", {kInner, 0.6f}, 0, 2.95f, 3.4f)
        ->SetText("PLAYERINFOPANEL_HERO_STATS");
    RectTransform& view = Element("HeroStatsView", section.gameObject(), {kInner, 5.7f}, 0, -0.35f);
    panelparts::ScrollColumn column = panelparts::BuildScrollColumn(view, "HeroStatsGrid", 0.12f, 0.1f, 0.1f);
    panel.heroStatsGrid = Handle<GameObject>(&column.content->gameObject());
    // Refers to the scrolled content, whereas playerStatsRectTransform refers to its whole
    // section. The same object is the grid that becomes the hero rows' parent.
    panel.heroStatsRectTransform = Handle<RectTransform>(column.content);
}

GameObject* BuildHeroStatRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("PlayerInfoHeroStatRow", parent);
    // Switched off before any component is added, so the row is not active while half built; it is
    // returned in that state.
    root->SetActive(false);
    RectTransform::On(*root).SetSizeDelta(kHeroRow);
    // Gives the scrolling column the row's height; it comes from the same constant as the row's
    // size, so the two stay equal.
    root->AddComponent<engine::LayoutElement>()->preferredHeight = kHeroRow.y;
    auto* row = root->AddComponent<HeroCampaignStatsListItem>();
    panelparts::Sprite(Element("Background", *root, kHeroRow), "barBackground");
    row->heroIcon = heroparts::Portrait(*root, 0.8f, -kHeroRow.x / 2 + 0.6f, 0);
    row->statNameText = AlignedLabel(*root, "HeroName", {5.6f, 0.6f}, -0.9f, 0, 3.2f, engine::TextAlign::Left);
    row->statValueText = AlignedLabel(*root, "Completions", {1.6f, 0.6f}, 3.4f, 0, 3.2f, engine::TextAlign::Right);
    return root;
}

// The script component is added before the sections, because the section builders store their
// parts in its handles. No click listeners are attached here: the builder leaves that to the
// components it wires up.
GameObject* BuildPanel(engine::Transform* parent) {
    GameObject* root = GameObject::Create("PlayerInfoPanel", parent);
    root->SetActive(false);
    auto* panel = root->AddComponent<PlayerInfoPanelScript>();
    RectTransform& body = heroparts::BuildSheet(*root, *panel, kSheet);
    panel->canvasRectTransform = Handle<RectTransform>(&body);
    BuildAccount(body.gameObject(), *panel);
    BuildLevel(body.gameObject(), *panel);
    BuildStats(body.gameObject(), *panel);
    BuildTeamAndGuild(body.gameObject(), *panel);
    BuildHeroStats(body.gameObject(), *panel);
    // Both buttons are placed from the sheet's lower edge: y is -8.3 + 0.85 = -7.45, so their tops
    // at -7.0 stay clear of the hero statistics, which end at -6.7.
    const panelparts::Button practice = panelparts::MakeButton(
        "PracticeButton", body.gameObject(), {4.0f, 0.9f}, -2.3f, -kSheet.y / 2 + 0.85f, "buttonGreen");
    practice.caption->SetText("PLAYERINFOPANEL_PRACTICE");
    panel->practiceButton = Handle<engine::Clickable>(practice.clickable);
    const panelparts::Button teams = panelparts::MakeButton(
        "TeamEditorButton", body.gameObject(), {4.0f, 0.9f}, 2.3f, -kSheet.y / 2 + 0.85f, "buttonBlue");
    teams.caption->SetText("PLAYERINFOPANEL_TEAMS");
    panel->teamEditorButton = Handle<engine::Clickable>(teams.clickable);
    return root;
}

}  // namespace

// BuildPanel instantiates the BottomHeroListItem template when it runs, so that one has to be
// registered before the first profile opens.
void RegisterPlayerInfoPanelTemplates() {
    engine::Templates::Register(PlayerInfoPanelScript::kHeroStatRowTemplate, BuildHeroStatRow);
    engine::Templates::Register(PlayerInfoPanelScript::kTemplate, BuildPanel);
}

PlayerInfoPanelScript* HeroPanels::CreatePlayerInfoPanel(const PlayerInfo& playerInfo, bool spawnedFromGuild,
                                                         GameType teamTypeToShow) {
    auto* panel = PanelModel::Open<PlayerInfoPanelScript>(PlayerInfoPanelScript::kTemplate);
    // Opening yields a panel without data, and Init fills it. If it could not be opened, Init is
    // skipped and the caller gets null.
    if (panel) panel->Init(playerInfo, spawnedFromGuild, teamTypeToShow);
    return panel;
}
