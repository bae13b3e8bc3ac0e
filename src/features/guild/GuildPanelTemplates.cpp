// The guild's panels: a guild's details with its member rows (each opens the member's profile),
// the settings (create and edit), find by code, the search results with their rows, the
// passcode entry, the region chooser with its rows, the runes to ask for and a request's details.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/features/guild/GuildInfoPanel.h"
#include "src/features/guild/GuildLeaderboardPanel.h"
#include "src/features/guild/GuildMenu.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/guild/GuildSearchPanels.h"
#include "src/features/guild/GuildSettingsPanel.h"
#include "src/features/guild/GuildTemplateParts.h"
#include "src/features/guild/RegionSelectPanel.h"
#include "src/features/guild/runes/GuildRuneWidgets.h"
#include "src/features/guild/runes/RuneListItem.h"
#include "src/features/heroes/IconModel.h"
#include "src/features/heroes/RuneWidgets.h"
#include "src/foundation/PlayerText.h"
#include "src/ui/TextDropDownMenu.h"
#include "src/ui/TimerDisplay.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::RectTransform;
using engine::Vec2;
using guildparts::kBodyInk;
using guildparts::kInk;
using guildparts::Text;
using panelparts::Element;

// Sizes are in the units of the panel layout, with x as width and y as height. The builders place
// children around the panel's centre, so a 10.2 wide panel runs from -5.1 to 5.1. Member and guild
// rows are 9.2 wide, which is the 10.2 panel less a margin of 0.5 on each side; change the two
// together.
constexpr Vec2 kInfoPanel{10.2f, 16.4f};
constexpr Vec2 kMemberRow{9.2f, 1.1f};
constexpr Vec2 kSettingsPanel{10.2f, 15.6f};
constexpr Vec2 kSmallPanel{9, 6.4f};
constexpr Vec2 kSearchPanel{10.2f, 15};
constexpr Vec2 kGuildRow{9.2f, 1.5f};
constexpr Vec2 kRegionPanel{9, 13};
constexpr Vec2 kRegionRow{8, 1};
constexpr Vec2 kRunePanel{10.2f, 12};
constexpr Vec2 kRuneEntry{1.7f, 2.3f};
constexpr Vec2 kRequestInfoPanel{9, 8};
// Centre height of the donation bar in the request details; the donated amount hangs 0.7 below it,
// so both move together.
constexpr float kBarY = -0.7f;

/// The top of a panel's content, under its title.
float ContentTop(Vec2 panel) { return panel.y / 2 - panelparts::kDialogPadding - panelparts::kTitleHeight - 0.2f; }

// Starts a panel of type T and hands back two things: the component as the result and, through
// `body`, the rect that takes the content. Builders pass a null pointer and use it straight after
// the call.
template <class T>
T* Panel(const char* name, Vec2 size, RectTransform*& body) {
    GameObject* root = GameObject::Create(name);
    // The root goes inactive before the component is added, because Awake in these classes hooks
    // up only the buttons whose handles are already set. The panel builders here never switch the
    // root back on, while the row builders do so as their last step.
    root->SetActive(false);
    auto* panel = root->AddComponent<T>();
    body = &panelparts::BuildPanelFrame(*root, *panel, size);
    return panel;
}

// Returns only the clickable. Where a panel also needs the sprite, or hides the caption behind a
// flag or icon, the builder calls MakeButton itself.
Handle<engine::Clickable> Button(GameObject& parent, const char* name, Vec2 size, float x, float y, const char* sprite,
                                 const char* caption) {
    const panelparts::Button button = panelparts::MakeButton(name, parent, size, x, y, sprite);
    button.caption->SetText(caption);
    return Handle<engine::Clickable>(button.clickable);
}

/// A name label on the left and its value on the right, on the panel's body.
Handle<ZVText> Stat(GameObject& body, const char* name, const char* labelId, float x, float y, float width) {
    // For a width of 4.5 the label spans -2.14 to 0.34 around x and the value 0.36 to 2.16, so
    // they stay apart inside the column. The temporary string lives until this whole statement
    // ends, which keeps its c_str valid for the call.
    Text(body, (std::string(name) + "Label").c_str(), {width * 0.55f, 0.55f}, x - width * 0.2f, y, 2.6f, kBodyInk)
        ->SetText(labelId);
    // The value gets no text here; its handle goes to the panel, which fills it.
    return Handle<ZVText>(Text(body, name, {width * 0.4f, 0.55f}, x + width * 0.28f, y, 2.8f, kBodyInk));
}

/// A dropdown of `size` at (x, y) whose rows drop below it.
TextDropDownMenu* Dropdown(GameObject& parent, const char* name, Vec2 size, float x, float y) {
    RectTransform& rect = Element(name, parent, size, x, y);
    // In front of what lies below it, which its open rows cover.
    rect.transform().SetLocalPosition({x, y, 6 * panelparts::kFrontZ});
    auto* menu = rect.gameObject().AddComponent<TextDropDownMenu>();
    // The button covers the menu's own rect, hence the position 0, 0. Its caption gets no text
    // because it doubles as the field for the selected entry.
    const panelparts::Button button = panelparts::MakeButton("Open", rect.gameObject(), size, 0, 0, "buttonBlue");
    menu->dropDownButton = Handle<engine::Clickable>(button.clickable);
    menu->selectedText = Handle<ZVText>(button.caption);
    menu->height = size.y;
    return menu;
}

// ---- a guild's details ------------------------------------------------------------------------

GameObject* BuildMemberRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GuildPlayerInfoListItem", parent);
    root->SetActive(false);
    // Gives the row its fixed size, for use in a scroll column that stacks rows.
    guildparts::Fixed(*root, kMemberRow);
    panelparts::Sprite(RectTransform::On(*root), "frameWhite");
    auto* row = root->AddComponent<GuildPlayerInfoListItem>();
    // The clickable sits on the root, so the whole row responds and not just one part of it.
    row->button = Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    // Columns are measured from the left edge. Avatar 0.15 to 1.05, name 1.25 to 5.15, role 5.3 to
    // 7.3 and statistic 7.5 to 9.1 fill the 9.2 width without touching; widening one means
    // shifting those after it.
    const float left = -kMemberRow.x / 2;
    row->avatar = Handle<engine::SpriteRenderer>(
        guildparts::Picture(*root, "Avatar", {0.9f, 0.9f}, left + 0.6f, 0, IconModel::kPlayerIconCollection, ""));
    row->playerName = Handle<ZVText>(Text(*root, "Name", {3.9f, 0.7f}, left + 3.2f, 0, 3, kInk));
    row->roleText = Handle<ZVText>(Text(*root, "Role", {2.0f, 0.6f}, left + 6.3f, 0, 2.6f, guildparts::kHintInk));
    row->statText = Handle<ZVText>(Text(*root, "Stat", {1.6f, 0.6f}, left + 8.3f, 0, 2.8f, kInk));
    // Last on purpose: by now each handle is set, so the row wakes up complete.
    root->SetActive(true);
    return root;
}

// The parent is left unnamed and unused, but the parameter has to stay: panel and row builders are
// registered through the same call. The content runs from a fixed header down and from the buttons
// up, and the member list takes the space between.
GameObject* BuildInfoPanel(engine::Transform*) {
    RectTransform* body = nullptr;
    auto* panel = Panel<GuildInfoPanel>("GuildInfoPanel", kInfoPanel, body);
    GameObject& b = body->gameObject();
    const float top = ContentTop(kInfoPanel), left = -kInfoPanel.x / 2 + 0.5f, inner = kInfoPanel.x - 1;
    panel->guildIcon = Handle<engine::SpriteRenderer>(
        guildparts::Picture(b, "Icon", {1.8f, 1.8f}, left + 0.9f, top - 0.9f, IconModel::kGuildIconCollection, ""));
    // The text starts 2.1 from the left, which clears the 1.8 wide icon by 0.3, and is 7 wide. A
    // text is placed by its centre, so half its width is added to the start.
    panel->guildName = Handle<ZVText>(Text(b, "Name", {inner - 2.2f, 0.8f}, left + 2.1f + (inner - 2.2f) / 2, top - 0.4f, 4.2f,
                                           kBodyInk));
    panel->guildDesc = Handle<ZVText>(Text(b, "Description", {inner - 2.2f, 1}, left + 2.1f + (inner - 2.2f) / 2, top - 1.35f,
                                           2.6f, kBodyInk));
    // Two columns with a gap of 0.2: inner is 9.2, so each is 4.5 wide, centred at -2.35 and 2.35.
    const float half = inner / 2 - 0.1f, col1 = left + half / 2, col2 = left + inner - half / 2;
    // y is a running cursor for the row being placed. Each step down moves everything after it,
    // including the top of the member list.
    float y = top - 2.3f;
    panel->guildPoints = Stat(b, "Points", "GUILD_INFO_POINTS", col1, y, half);
    panel->guildTournamentPoints = Stat(b, "TournamentPoints", "GUILD_INFO_TOURNAMENT_POINTS", col2, y, half);
    y -= 0.65f;
    panel->guildMemberCount = Stat(b, "Members", "GUILD_INFO_MEMBERS", col1, y, half);
    panel->guildStarRequirement = Stat(b, "Requirement", "GUILD_INFO_REQUIREMENT", col2, y, half);
    y -= 0.65f;
    panel->guildCode = Stat(b, "Code", "GUILD_INFO_CODE", col1, y, half);
    panel->guildPrivacy = Handle<ZVText>(Text(b, "Privacy", {half, 0.55f}, col2, y, 2.6f, kBodyInk));
    y -= 0.7f;
    panel->regionFlag = Handle<engine::SpriteRenderer>(guildparts::Picture(b, "RegionFlag", {0.8f, 0.55f}, left + 0.4f, y, "UI", ""));
    panel->regionName = Handle<ZVText>(Text(b, "Region", {half - 1, 0.55f}, left + 1 + (half - 1) / 2, y, 2.6f, kBodyInk));
    // Shares the right column with the sorting dropdown: the label spans 0.1 to 1.9, the dropdown
    // 2.0 to 4.6.
    Text(b, "SortLabel", {1.8f, 0.55f}, col2 - half / 2 + 0.9f, y, 2.6f, kBodyInk)->SetText("GUILD_SORT_LABEL");

    // Half the button's height of 1.3 plus a margin of 0.5 above the panel's lower edge: -8.2 +
    // 0.5 + 0.65 = -7.05.
    const float buttonsY = -kInfoPanel.y / 2 + 0.5f + 0.65f;
    // The list gets whatever is left between the region line and the buttons. Its lower end is
    // 0.85 above the buttons' centre, 0.2 clear of their top edge, so an extra stat row shortens
    // the list and moves nothing below it.
    const float listTop = y - 0.5f, listBottom = buttonsY + 0.85f;
    RectTransform& view = Element("Members", b, {inner, listTop - listBottom}, 0, (listTop + listBottom) / 2);
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "Content", 0.1f, 0.1f, 0.1f);
    // Member rows go under the scrolled content, not under the view around it.
    panel->memberListContent = list.content->gameObject().handle();
    panel->sortingDropdown = Handle<TextDropDownMenu>(Dropdown(b, "SortingDropdown", {2.6f, 0.7f}, col2 + half / 2 - 1.3f, y));

    panel->leaveButton = Button(b, "LeaveButton", {3.6f, 1.3f}, -2.4f, buttonsY, "buttonRed", "GUILD_LEAVE");
    panel->settingsButton = Button(b, "SettingsButton", {3.6f, 1.3f}, 2.4f, buttonsY, "buttonBlue", "GUILD_SETTINGS_LABEL");
    // Join spans -1.8 to 1.8 and overlaps both leave (-4.2 to -0.6) and settings (0.6 to 4.2). It
    // can only be shown in place of those two, and all three start active here.
    panel->joinButton = Button(b, "JoinButton", {3.6f, 1.3f}, 0, buttonsY, "buttonGreen", "GUILD_JOIN");
    return &panel->gameObject();
}

// ---- the settings -----------------------------------------------------------------------------

GameObject* BuildSettingsPanel(engine::Transform*) {
    // One layout serves both founding a guild and editing one. It therefore holds the widgets of
    // both modes, some of them in the same spot, and the panel gets handles to show or hide them.
    RectTransform* body = nullptr;
    auto* panel = Panel<GuildSettingsPanel>("GuildSettingsPanel", kSettingsPanel, body);
    GameObject& b = body->gameObject();
    const float inner = kSettingsPanel.x - 1, left = -inner / 2;
    float y = ContentTop(kSettingsPanel) - 0.3f;
    // Places a caption across the full width. The height is passed in, so the lambda does not
    // depend on the cursor y.
    auto label = [&](const char* name, const char* id, float at) {
        Text(b, name, {inner, 0.5f}, 0, at, 2.6f, kBodyInk)->SetText(id);
    };

    label("NameLabel", "GUILD_NAME_LABEL", y);
    y -= 0.75f;
    const panelparts::InputBox name =
        panelparts::MakeInput("NameInput", b, {inner, 1}, 0, y, "GUILD_NAME_HINT", guildparts::kInputLook);
    panel->nameInput = Handle<engine::InputField>(name.field);
    panel->nameInputContainer = name.rect->gameObject().handle();
    // Lies exactly over the name input, as the fixed name for when it can't be edited. The two
    // containers are handed over separately because showing both would print one on top of the
    // other.
    RectTransform& nameBox = Element("NameText", b, {inner, 1}, 0, y);
    panel->guildNameText = Handle<ZVText>(Text(nameBox.gameObject(), "Name", {inner, 0.9f}, 0, 0, 3.6f, kBodyInk));
    panel->nameTextContainer = nameBox.gameObject().handle();
    y -= 0.95f;

    label("DescriptionLabel", "GUILD_DESCRIPTION_LABEL", y);
    y -= 0.75f;
    const panelparts::InputBox description =
        panelparts::MakeInput("DescriptionInput", b, {inner, 1}, 0, y, "GUILD_DESCRIPTION_HINT", guildparts::kInputLook);
    panel->descriptionInput = Handle<engine::InputField>(description.field);
    y -= 1.15f;

    label("PrivacyLabel", "GUILD_PRIVACY_LABEL", y);
    y -= 0.8f;
    // Built without the Button helper because the panel needs the sprite too, to show which choice
    // is on. The starting colours, green here and grey for private, match a public guild.
    const panelparts::Button open = panelparts::MakeButton("PublicButton", b, {3, 1}, left + 1.5f, y, "buttonGreen");
    open.caption->SetText("PUBLIC");
    panel->publicButton = Handle<engine::Clickable>(open.clickable);
    panel->publicSprite = Handle<engine::SpriteRenderer>(open.sprite);
    const panelparts::Button closed = panelparts::MakeButton("PrivateButton", b, {3, 1}, left + 4.7f, y, "buttonGrey");
    closed.caption->SetText("PRIVATE");
    panel->privateButton = Handle<engine::Clickable>(closed.clickable);
    panel->privateSprite = Handle<engine::SpriteRenderer>(closed.sprite);
    // Aligned to the right edge: 2.9 wide and centred 1.45 in from it. From the left, public takes
    // 0 to 3, private 3.2 to 6.2 and the passcode 6.3 to 9.2, which uses up the row.
    RectTransform& passcode = Element("Passcode", b, {2.9f, 1}, left + inner - 1.45f, y);
    panelparts::Sprite(passcode, "frameWhite");
    // The generator gets its own text and redraw button, and the panel reaches it through one
    // handle. The container handle is kept besides, so the whole box can be switched on and off.
    auto* generator = passcode.gameObject().AddComponent<GuildPasscodeGenerator>();
    generator->passcodeText = Handle<ZVText>(Text(passcode.gameObject(), "Code", {1.2f, 0.8f}, -0.75f, 0, 3.6f, kInk));
    const panelparts::Button redraw = panelparts::MakeButton("RedrawButton", passcode.gameObject(), {1.5f, 0.8f}, 0.6f, 0, "buttonBlue");
    redraw.caption->SetText("GUILD_PASSCODE_NEW");
    generator->refreshButton = Handle<engine::Clickable>(redraw.clickable);
    panel->passcodeGenerator = Handle<GuildPasscodeGenerator>(generator);
    panel->passcodeContainer = passcode.gameObject().handle();
    // Shown once the panel knows the guild and the viewer's role.
    passcode.gameObject().SetActive(false);
    y -= 1.15f;

    label("RegionLabel", "GUILD_REGION_LABEL", y);
    y -= 0.8f;
    const panelparts::Button region = panelparts::MakeButton("RegionButton", b, {inner, 1}, 0, y, "buttonBeige");
    // MakeButton comes with a caption; it is switched off because the flag and the region's name
    // take its place.
    region.caption->gameObject().SetActive(false);
    panel->regionButton = Handle<engine::Clickable>(region.clickable);
    // Flag and name are children of the button. The panel's `left` works as the button's left edge
    // only because this button is centred and as wide as the content.
    panel->regionIcon = Handle<engine::SpriteRenderer>(
        guildparts::Picture(region.clickable->gameObject(), "Flag", {0.9f, 0.6f}, left + 0.8f, 0, "UI", ""));
    panel->regionName = Handle<ZVText>(Text(region.clickable->gameObject(), "Name", {inner - 2.4f, 0.7f}, 0.5f, 0, 3, kInk));
    y -= 1.2f;

    Text(b, "IconLabel", {inner / 2, 0.5f}, left + inner / 4, y, 2.6f, kBodyInk)->SetText("GUILD_ICON_LABEL");
    Text(b, "ScoreLabel", {inner / 2, 0.5f}, inner / 4, y, 2.6f, kBodyInk)->SetText("GUILD_REQUIREMENT_LABEL");
    y -= 1.1f;
    const panelparts::Button icon = panelparts::MakeButton("IconButton", b, {1.5f, 1.5f}, left + 0.75f, y, "bgIconCell");
    icon.caption->gameObject().SetActive(false);
    panel->iconButton = Handle<engine::Clickable>(icon.clickable);
    panel->iconSprite = Handle<engine::SpriteRenderer>(
        guildparts::Picture(icon.clickable->gameObject(), "Icon", {1.2f, 1.2f}, 0, 0, IconModel::kGuildIconCollection, ""));
    // Lined up with the icon cell and the label above: both boxes end 0.75 above y at the top (0.3
    // + 0.45 here, half of 1.5 there), and the left edge is at 2.3 - 0.8 - 1.5 = 0, where the
    // score label begins.
    panel->minimumScoreDropdown = Handle<TextDropDownMenu>(Dropdown(b, "ScoreDropdown", {3, 0.9f}, inner / 4 - 0.8f, y + 0.3f));

    const float buttonsY = -kSettingsPanel.y / 2 + 0.5f + 0.7f;
    // Cost and the founding button form one pair, spanning -4.3 to -1.7 and -0.4 to 3.6.
    panel->costText = Handle<ZVText>(Text(b, "Cost", {2.6f, 0.7f}, -3, buttonsY, 3.2f, kBodyInk));
    panel->createButton = Button(b, "FoundButton", {4, 1.4f}, 1.6f, buttonsY, "buttonGreen", "GUILD_CREATE_BUTTON");
    // Centred, from -2 to 2, so it overlaps the cost and the founding button; the panel has to
    // show either that pair or this one.
    panel->saveButton = Button(b, "SaveButton", {4, 1.4f}, 0, buttonsY, "buttonGreen", "SAVE");
    return &panel->gameObject();
}

// ---- finding a guild --------------------------------------------------------------------------

GameObject* BuildFindPanel(engine::Transform*) {
    RectTransform* body = nullptr;
    auto* panel = Panel<GuildFindPanelScript>("GuildFindPanel", kSmallPanel, body);
    GameObject& b = body->gameObject();
    const float top = ContentTop(kSmallPanel);
    Text(b, "Explanation", {kSmallPanel.x - 1, 0.9f}, 0, top - 0.45f, 2.8f, kBodyInk)->SetText("GUILD_FIND_TEXT");
    const panelparts::InputBox input = panelparts::MakeInput("CodeInput", b, {kSmallPanel.x - 1, 1.1f}, 0, top - 1.7f,
                                                             GuildFindPanelScript::DEFAULT_SEARCH_TEXT_LOCALIZATION_KEY,
                                                             guildparts::kInputLook);
    // Upper bound for the code. The panel itself rejects only an empty text and passes anything
    // else on as it is.
    input.field->characterLimit = 64;
    input.field->displayFilter = &PlayerText::Inert;
    panel->textInput = Handle<engine::InputField>(input.field);
    panel->findButton = Button(b, "FindButton", {3.6f, 1.3f}, 0, -kSmallPanel.y / 2 + 1.15f, "buttonGreen", "FIND");
    return &panel->gameObject();
}

GameObject* BuildGuildRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GuildInfoItem", parent);
    root->SetActive(false);
    guildparts::Fixed(*root, kGuildRow);
    panelparts::Sprite(RectTransform::On(*root), "frameWhite");
    auto* row = root->AddComponent<GuildInfoItemScript>();
    // Must be set before the row is switched on: GuildInfoItemScript::Awake subscribes to this
    // button and skips a missing one.
    row->button = Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    const float left = -kGuildRow.x / 2;
    row->icon = Handle<engine::SpriteRenderer>(
        guildparts::Picture(*root, "Icon", {1.2f, 1.2f}, left + 0.8f, 0, IconModel::kGuildIconCollection, ""));
    // The row is 1.5 high. The name takes -0.1 to 0.6 and the member count -0.6 to -0.1, so the
    // two lines meet without overlapping.
    row->nameText = Handle<ZVText>(Text(*root, "Name", {4.6f, 0.7f}, left + 4.0f, 0.25f, 3.2f, kInk));
    row->memberText = Handle<ZVText>(Text(*root, "Members", {4.6f, 0.5f}, left + 4.0f, -0.35f, 2.4f, guildparts::kHintInk));
    row->scoreText = Handle<ZVText>(Text(*root, "Score", {2, 0.7f}, left + 7.9f, 0, 3, kInk));
    root->SetActive(true);
    return root;
}

GameObject* BuildSearchPanel(engine::Transform*) {
    RectTransform* body = nullptr;
    auto* panel = Panel<GuildSearchPanel>("GuildSearchPanel", kSearchPanel, body);
    GameObject& b = body->gameObject();
    const float inner = kSearchPanel.x - 1, top = ContentTop(kSearchPanel);
    const float barY = top - 0.55f;
    // The button is 7.2 wide and shifted left by 1, spanning -4.6 to 2.6, which leaves room for
    // the refresh button from 3.0 to 4.6.
    const panelparts::Button region = panelparts::MakeButton("RegionButton", b, {inner - 2, 1}, -1, barY, "buttonBeige");
    region.caption->gameObject().SetActive(false);
    panel->regionButton = Handle<engine::Clickable>(region.clickable);
    // Placed in the button's own coordinates, so the left edge is half the button's width and not
    // the panel's `left`.
    panel->regionFlag = Handle<engine::SpriteRenderer>(
        guildparts::Picture(region.clickable->gameObject(), "Flag", {0.9f, 0.6f}, -(inner - 2) / 2 + 0.8f, 0, "UI", ""));
    panel->regionName = Handle<ZVText>(Text(region.clickable->gameObject(), "Name", {inner - 4.2f, 0.7f}, 0.4f, 0, 3, kInk));
    const panelparts::Button refresh = panelparts::MakeButton("RefreshButton", b, {1.6f, 1}, inner / 2 - 0.8f, barY, "buttonBlue");
    refresh.caption->SetText("GUILD_REFRESH");
    panel->refreshButton = Handle<engine::Clickable>(refresh.clickable);
    // Half the bar's height of 1 plus a gap of 0.25 below its centre; the list then runs down to
    // 0.5 above the panel's edge.
    const float listTop = barY - 0.75f, listBottom = -kSearchPanel.y / 2 + 0.5f;
    RectTransform& view = Element("Guilds", b, {inner, listTop - listBottom}, 0, (listTop + listBottom) / 2);
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "Content", 0.15f, 0.1f, 0.1f);
    // Kept so that GuildSearchPanel::Display can return the list to its start after each search.
    panel->scrollRect = Handle<engine::ScrollRect>(list.scroll);
    panel->content = list.content->gameObject().handle();
    // A child of the view and not of the scrolled content, so it takes no place among the rows.
    // Display switches it by whether the result is empty.
    ZVText* none = Text(view.gameObject(), "NoGuilds", {inner - 1, 2}, 0, 0, 3.2f, kBodyInk);
    none->SetText("GUILD_SEARCH_EMPTY");
    panel->noGuildMessage = none->gameObject().handle();
    return &panel->gameObject();
}

GameObject* BuildPasscodePanel(engine::Transform*) {
    RectTransform* body = nullptr;
    auto* panel = Panel<GuildPasscodePanelScript>("GuildPasscodePanel", kSmallPanel, body);
    GameObject& b = body->gameObject();
    const float top = ContentTop(kSmallPanel);
    Text(b, "Explanation", {kSmallPanel.x - 1, 0.9f}, 0, top - 0.45f, 2.8f, kBodyInk)->SetText("GUILD_PASSCODE_TEXT");
    const panelparts::InputBox input =
        panelparts::MakeInput("PasscodeInput", b, {4, 1.1f}, 0, top - 1.7f, "GUILD_PASSCODE_HINT", guildparts::kInputLook);
    // At most four characters. Enter refuses only an empty field, so a shorter passcode still goes
    // to the action.
    input.field->characterLimit = 4;
    panel->textInput = Handle<engine::InputField>(input.field);
    panel->joinButton = Button(b, "JoinButton", {3.6f, 1.3f}, 0, -kSmallPanel.y / 2 + 1.15f, "buttonGreen", "GUILD_JOIN");
    return &panel->gameObject();
}

// ---- regions ------------------------------------------------------------------------------------

GameObject* BuildRegionRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("RegionItem", parent);
    root->SetActive(false);
    guildparts::Fixed(*root, kRegionRow);
    auto* row = root->AddComponent<RegionItem>();
    // The background is kept in a handle, unlike in the member and guild rows, so the row's owner
    // can change its look.
    row->background = Handle<engine::SpriteRenderer>(panelparts::Sprite(RectTransform::On(*root), "frameWhite"));
    row->button = Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    row->flag = Handle<engine::SpriteRenderer>(guildparts::Picture(*root, "Flag", {0.9f, 0.6f}, -kRegionRow.x / 2 + 0.7f, 0, "UI", ""));
    row->nameText = Handle<ZVText>(Text(*root, "Name", {kRegionRow.x - 2, 0.7f}, 0.4f, 0, 3, kInk));
    root->SetActive(true);
    return root;
}

GameObject* BuildRegionPanel(engine::Transform*) {
    RectTransform* body = nullptr;
    auto* panel = Panel<RegionSelectPanelScript>("RegionSelectPanel", kRegionPanel, body);
    // No buttons at the bottom here, so the list reaches down to the margin of 0.5.
    const float top = ContentTop(kRegionPanel), bottom = -kRegionPanel.y / 2 + 0.5f;
    // The view is 8.4 wide for rows of 8, leaving 0.2 on each side.
    RectTransform& view = Element("Regions", body->gameObject(), {kRegionPanel.x - 0.6f, top - bottom}, 0, (top + bottom) / 2);
    panel->content = panelparts::BuildScrollColumn(view, "Content", 0.1f, 0.05f, 0.05f).content->gameObject().handle();
    return &panel->gameObject();
}

// ---- runes ----------------------------------------------------------------------------------------

GameObject* BuildRuneEntry(engine::Transform* parent) {
    GameObject* root = GameObject::Create("RuneListItem", parent);
    root->SetActive(false);
    guildparts::Fixed(*root, kRuneEntry);
    auto* entry = root->AddComponent<RuneListItem>();
    entry->runeButton = Handle<engine::Clickable>(root->AddComponent<engine::Clickable>());
    // The badge, and the count under it.
    const float badge = kRuneEntry.x - 0.1f, countHeight = kRuneEntry.y - badge;
    entry->runeBaseUISetter =
        Handle<RuneBaseUISetter>(RuneBaseUISetter::Build(*root, badge, 0, kRuneEntry.y / 2 - badge / 2));
    ZVText* count = Text(*root, "Count", {badge, countHeight}, 0, -kRuneEntry.y / 2 + countHeight / 2, 3, kBodyInk);
    // The text is a plain number, not a localization id, so it must not be looked up.
    count->skipLocalization = true;
    entry->countText = Handle<ZVText>(count);
    root->SetActive(true);
    return root;
}

GameObject* BuildRuneRequestPanel(engine::Transform*) {
    RectTransform* body = nullptr;
    auto* panel = Panel<GuildRuneRequestPanel>("GuildRuneRequestPanel", kRunePanel, body);
    GameObject& b = body->gameObject();
    const float inner = kRunePanel.x - 1, top = ContentTop(kRunePanel);
    Text(b, "Explanation", {inner, 0.9f}, 0, top - 0.45f, 2.8f, kBodyInk)->SetText("GUILD_RUNE_REQUEST_TEXT");
    // The grid fills the space under the explanation. It has no scroll view, so the entries have
    // to fit this area.
    const float gridTop = top - 1.1f, bottom = -kRunePanel.y / 2 + 0.5f;
    RectTransform& grid = Element("Runes", b, {inner, gridTop - bottom}, 0, (gridTop + bottom) / 2);
    auto* layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
    // Cells match the entry's size. With a spacing of 0.2, four fit in the 9.2 width (7.4), while
    // five would need 9.3.
    layout->cellSize = kRuneEntry;
    layout->spacing = {0.2f, 0.2f};
    layout->childAlignment = engine::ChildAlignment::UpperCenter;
    panel->allRuneContainer = grid.gameObject().handle();
    return &panel->gameObject();
}

GameObject* BuildRequestInfoPanel(engine::Transform*) {
    RectTransform* body = nullptr;
    auto* panel = Panel<GuildRuneRequestInfoPanelScript>("GuildRuneRequestInfoPanel", kRequestInfoPanel, body);
    GameObject& b = body->gameObject();
    const float top = ContentTop(kRequestInfoPanel);
    panel->runeIcon = Handle<RuneBaseUISetter>(RuneBaseUISetter::Build(b, 1.8f, 0, top - 0.9f));
    panel->runeNameText = Handle<ZVText>(Text(b, "RuneName", {kRequestInfoPanel.x - 1, 0.7f}, 0, top - 2.2f, 3.4f, kBodyInk));
    RectTransform& bar = Element("Bar", b, {5, 0.45f}, 0, kBarY);
    panelparts::Sprite(bar, "loadingBarFrame");
    // Zero wide and placed at the bar's left end, as a pivot. The fill is its child, centred 2.5
    // to the right, so scaling the holder along x shrinks the fill towards the left: at 0.5 its
    // right end goes from 4.95 to 2.475 from the pivot.
    RectTransform& holder = Element("FillHolder", bar.gameObject(), {0, 0.45f}, -2.5f, 0);
    panelparts::Sprite(Element("Fill", holder.gameObject(), {4.9f, 0.35f}, 2.5f, 0), "barFillGreen");
    // The panel gets the holder, not the fill; scaling the fill itself would shrink it around its
    // middle.
    panel->barFill = holder.gameObject().handle();
    panel->donationAmountText = Handle<ZVText>(Text(b, "Donated", {5, 0.6f}, 0, kBarY - 0.7f, 3, kBodyInk));
    RectTransform& timerRow = Element("Next", b, {kRequestInfoPanel.x - 1, 0.7f}, 0, -kRequestInfoPanel.y / 2 + 1);
    Text(timerRow.gameObject(), "Label", {4.6f, 0.6f}, -1.5f, 0, 2.6f, kBodyInk)->SetText("GUILD_NEXT_REQUEST_IN");
    auto* timer = timerRow.gameObject().AddComponent<TimerDisplay>();
    timer->timeText = Handle<ZVText>(Text(timerRow.gameObject(), "Time", {2, 0.6f}, 2.2f, 0, 3, kBodyInk));
    timer->timeTextColor = kBodyInk;
    panel->timerDisplay = Handle<TimerDisplay>(timer);
    // The same text object the timer holds, not a second one, so whatever is written through
    // either handle appears in the same place.
    panel->expiryTime = timer->timeText;
    return &panel->gameObject();
}

}  // namespace

// Binds each template path to its builder. The functions are passed, not called, so no panel is
// built here. This has to run before a factory asks for a template: MakeRow gives null for a
// missing one, and a list then stays without rows.
void RegisterGuildTemplates() {
    RegisterGuildMenuTemplates();
    RegisterGuildLeaderboardTemplates();
    engine::Templates::Register(GuildInfoPanel::kTemplate, BuildInfoPanel);
    engine::Templates::Register(GuildInfoPanel::kRowTemplate, BuildMemberRow);
    engine::Templates::Register(GuildSettingsPanel::kTemplate, BuildSettingsPanel);
    engine::Templates::Register(GuildFindPanelScript::kTemplate, BuildFindPanel);
    engine::Templates::Register(GuildSearchPanel::kTemplate, BuildSearchPanel);
    engine::Templates::Register(GuildSearchPanel::kRowTemplate, BuildGuildRow);
    engine::Templates::Register(GuildPasscodePanelScript::kTemplate, BuildPasscodePanel);
    engine::Templates::Register(RegionSelectPanelScript::kTemplate, BuildRegionPanel);
    engine::Templates::Register(RegionSelectPanelScript::kRowTemplate, BuildRegionRow);
    engine::Templates::Register(GuildRuneRequestPanel::kTemplate, BuildRuneRequestPanel);
    engine::Templates::Register(GuildRuneRequestPanel::kEntryTemplate, BuildRuneEntry);
    engine::Templates::Register(GuildRuneRequestInfoPanelScript::kTemplate, BuildRequestInfoPanel);
}
