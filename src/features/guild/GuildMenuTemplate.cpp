// The guild page of the menus, the chat in it with its rows, and the rune request widgets.

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/features/guild/GuildMenu.h"
#include "src/features/guild/GuildPanels.h"
#include "src/features/guild/GuildTemplateParts.h"
#include "src/features/guild/chat/GuildChat.h"
#include "src/features/guild/runes/GuildRuneWidgets.h"
#include "src/features/heroes/IconModel.h"
#include "src/features/heroes/RuneWidgets.h"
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

// ---- measures of the page -------------------------------------------------------------------

constexpr float kBoxWidth = 9.6f;
// Also decides the chat's height: BuildInGuild gives the chat whatever this header and three gaps
// leave of the page.
constexpr float kHeaderHeight = 2.4f;
constexpr float kStripHeight = 1.2f;
constexpr float kInputHeight = 1.1f;
constexpr float kGap = 0.2f;
constexpr float kChatWidth = 10.4f;
// Narrower than kChatWidth by 0.4, so that rows stay inside the list's frame; all three kinds of
// row are laid out from it.
constexpr float kRowWidth = 10;
constexpr Vec2 kRequestWidget{6, 1.1f};
constexpr Vec2 kDonationRow{kRowWidth, 2.8f};
constexpr Vec2 kSystemRow{kRowWidth, 0.9f};
/// The message list's frame in its texture's pixels: the rounded corner and the light line
/// inside it.
constexpr engine::SpriteBorder kListFrameBorder{20, 20, 20, 20};

/// A pale box of `size` at (x, y) holding an icon above a title and a text.
struct NoticeBox {
    // Plain pointers meant for use during building; a caller that keeps a part stores it as a
    // handle.
    GameObject* root;
    ZVText* title;
    ZVText* text;
};
// Offsets run from the box's centre. In a box 7 high the icon sits at 2.3, the title at 1.0, and
// the text is 3.6 high around -1.3, from 0.5 down to -3.1. The text takes up any change in height,
// while icon and title keep their distance from the top edge.
NoticeBox Notice(GameObject& parent, const char* name, Vec2 size, float y, const char* icon) {
    RectTransform& box = Element(name, parent, size, 0, y);
    panelparts::Sprite(box, "frameWhite");
    panelparts::Sprite(Element("Icon", box.gameObject(), {1.6f, 1.6f}, 0, size.y / 2 - 1.2f), icon);
    ZVText* title = Text(box.gameObject(), "Title", {size.x - 0.8f, 0.9f}, 0, size.y / 2 - 2.5f, 4.2f, kInk);
    ZVText* text = Text(box.gameObject(), "Text", {size.x - 0.8f, size.y - 3.4f}, 0, -1.3f, 3.2f, kInk);
    return {&box.gameObject(), title, text};
}

/// A bar of `size` at (x, y) whose fill scales from its left end; the fill's holder.
GameObject* Bar(GameObject& parent, const char* name, Vec2 size, float x, float y) {
    RectTransform& frame = Element(name, parent, size, x, y);
    panelparts::Sprite(frame, "loadingBarFrame");
    // The holder stands at the left end, its fill to its right: scaling the holder's x fills
    // the bar from the left.
    RectTransform& holder = Element("FillHolder", frame.gameObject(), {0, size.y}, -size.x / 2, 0);
    // The fill is centred half a bar to the right of the holder. For a bar 3 wide it spans 0.05 to
    // 2.95 from the left end at scale 1, and 0.025 to 1.475 at scale 0.5.
    panelparts::Sprite(Element("Fill", holder.gameObject(), {size.x - 0.1f, size.y - 0.1f}, size.x / 2, 0), "barFillGreen");
    // Callers get the holder, not the fill: scaling the fill itself would shrink it towards its
    // own centre. The scale should stay within 0 to 1, or the fill leaves the frame.
    return &holder.gameObject();
}

// ---- the rune request button ----------------------------------------------------------------

GuildRequestButton* BuildRequestButton(GameObject& parent, float x, float y) {
    // Builds the widget's three states (ask, active request, lockout) on top of each other in the
    // same rectangle, and binds each to the widget, which is then responsible for showing one of
    // them.
    RectTransform& root = Element("GuildRequestButton", parent, kRequestWidget, x, y);
    auto* widget = root.gameObject().AddComponent<GuildRequestButton>();

    const panelparts::Button ask = panelparts::MakeButton("RequestState", root.gameObject(), kRequestWidget, 0, 0, "buttonOrange");
    ask.caption->SetText("GUILD_REQUEST_RUNES");
    widget->requestStateContainer = ask.clickable->gameObject().handle();
    widget->requestButton = Handle<engine::Clickable>(ask.clickable);

    RectTransform& active = Element("ActiveState", root.gameObject(), kRequestWidget);
    panelparts::Sprite(active, "frameWhite");
    widget->activeStateContainer = active.gameObject().handle();
    widget->activeButton = Handle<engine::Clickable>(active.gameObject().AddComponent<engine::Clickable>());
    widget->runeIcon = Handle<RuneBaseUISetter>(RuneBaseUISetter::Build(active.gameObject(), 0.9f, -kRequestWidget.x / 2 + 0.6f, 0));
    Text(active.gameObject(), "Label", {3.6f, 0.45f}, 0.5f, 0.26f, 2.6f, kInk)->SetText("GUILD_YOUR_REQUEST");
    // The bar spans -1.6 to 1.4 and the count 1.6 to 2.8, which just fits the widget's right half,
    // ending at 3.
    widget->barFill = Bar(active.gameObject(), "Bar", {3, 0.32f}, -0.1f, -0.24f)->handle();
    widget->barDisplayText = Handle<ZVText>(Text(active.gameObject(), "Count", {1.2f, 0.5f}, 2.2f, -0.24f, 2.8f, kInk));

    RectTransform& lockout = Element("LockoutState", root.gameObject(), kRequestWidget);
    panelparts::Sprite(lockout, "frameWhite");
    Text(lockout.gameObject(), "Label", {3.4f, 0.9f}, -1.1f, 0, 2.8f, kInk)->SetText("GUILD_NEXT_REQUEST_IN");
    panelparts::TimerClock(lockout.gameObject(), 0.7f, 0.95f, 0);
    auto* timer = lockout.gameObject().AddComponent<TimerDisplay>();
    timer->timeText = Handle<ZVText>(Text(lockout.gameObject(), "Time", {1.5f, 0.8f}, 2.1f, 0, 3, kInk));
    // The timer has a text colour of its own, so it is given the same ink the text was built with.
    timer->timeTextColor = kInk;
    widget->timerDisplay = Handle<TimerDisplay>(timer);
    widget->lockoutStateContainer = lockout.gameObject().handle();

    // No state is visible after building; the widget stays blank until its script activates one.
    for (GameObject* state : {&ask.clickable->gameObject(), &active.gameObject(), &lockout.gameObject()}) state->SetActive(false);
    return widget;
}

// ---- the chat -------------------------------------------------------------------------------

GuildChat* BuildChat(GameObject& parent, Vec2 size, float y) {
    // Lays the chat out from both ends: the strip hangs from the top, the input row stands on the
    // bottom, and the message list gets what is left. The GuildChat component is added once the
    // parts exist, and then bound to them.
    RectTransform& root = Element("GuildChat", parent, size, 0, y);
    const float top = size.y / 2;

    const float stripY = top - kStripHeight / 2;
    const panelparts::Button filter =
        panelparts::MakeButton("FilterButton", root.gameObject(), {3.8f, 1}, -size.x / 2 + 1.9f, stripY, "buttonBlue");
    // Aligned to the right edge as the filter is to the left. At a chat width of 10.4 the filter
    // spans -5.2 to -1.4 and this widget -0.8 to 5.2, so 0.6 stays free between them.
    GuildRequestButton* request = BuildRequestButton(root.gameObject(), size.x / 2 - kRequestWidget.x / 2, stripY);

    const float inputY = -size.y / 2 + kInputHeight / 2;
    // For a chat 15 high: top is 7.5 and inputY -6.95, so the list runs from 6.1 down to -6.2,
    // which is 12.3 high and centred at -0.05.
    const float listTop = top - kStripHeight - kGap, listBottom = inputY + kInputHeight / 2 + kGap;
    RectTransform& view = Element("Messages", root.gameObject(), {size.x, listTop - listBottom}, 0, (listTop + listBottom) / 2);
    // Nine-patch, so that its frame keeps a thin line however tall the list is: stretched, the
    // line lay a message's height inside the top, and the first message sat across it.
    engine::SpriteRenderer* back = panelparts::Sprite(view, "backgroundBlueWhite");
    back->drawMode = engine::SpriteDrawMode::Sliced;
    back->border = kListFrameBorder;
    const panelparts::ScrollColumn list = panelparts::BuildScrollColumn(view, "Content", 0.15f, 0.15f, 0.15f);
    // Attached to the list's frame and not to its scrolling content, so the notice takes no place
    // among the rows.
    GameObject& empty = Text(view.gameObject(), "NoMessages", {size.x - 1.4f, 1.6f}, 0, 0, 3.2f, kInk)->gameObject();
    empty.GetComponent<ZVText>()->SetText("GUILD_CHAT_EMPTY");
    const panelparts::Button down = panelparts::MakeButton(
        "ScrollDownButton", view.gameObject(), {1, 1}, size.x / 2 - 0.8f, -(listTop - listBottom) / 2 + 0.8f, "buttonArrow");
    // The button shows its picture alone, so the caption that MakeButton creates is switched off.
    down.caption->gameObject().SetActive(false);

    // Input and send button share the row's width: at 10.4 the input spans -5.2 to 2.6 and the
    // button 2.8 to 5.2. Widening one means narrowing the other and moving both.
    const panelparts::InputBox input = panelparts::MakeInput("MessageInput", root.gameObject(), {size.x - 2.6f, kInputHeight},
                                                             -1.3f, inputY, "GUILD_CHAT_INPUT_HINT", guildparts::kInputLook);
    const panelparts::Button send =
        panelparts::MakeButton("SendButton", root.gameObject(), {2.4f, kInputHeight}, size.x / 2 - 1.2f, inputY, "buttonGreen");
    send.caption->SetText("GUILD_CHAT_SEND");

    auto* chat = root.gameObject().AddComponent<GuildChat>();
    chat->toggleMessagesText = Handle<ZVText>(filter.caption);
    chat->toggleNonRequestMessagesButton = Handle<engine::Clickable>(filter.clickable);
    chat->guildDonationButton = Handle<GuildRequestButton>(request);
    chat->messageInput = Handle<engine::InputField>(input.field);
    chat->sendButton = Handle<engine::Clickable>(send.clickable);
    chat->scrollList = Handle<engine::ScrollRect>(list.scroll);
    chat->content = Handle<RectTransform>(list.content);
    chat->noMessageGO = empty.handle();
    chat->scolldownButton = Handle<engine::Clickable>(down.clickable);
    // The clickable and its object are bound separately: one for taps, the other for showing and
    // hiding the button.
    chat->scrolldownGo = down.clickable->gameObject().handle();
    // Starts hidden, so the chat has to activate it when it is wanted.
    down.clickable->gameObject().SetActive(false);
    return chat;
}

// A typed line's row: the avatar on the writer's side, the bubble with the name, role and time
// above the line.
GameObject* BuildLineRow(engine::Transform* parent, bool sent) {
    GameObject* root = GameObject::Create(sent ? "GuildMessageSent" : "GuildMessageReceived", parent);
    // Kept inactive until every handle is bound, so that the row's component does not wake with
    // empty handles; the other row builders do the same.
    root->SetActive(false);
    guildparts::Fixed(*root, {kRowWidth, 1.6f});
    auto* row = root->AddComponent<GuildNormalMessageItem>();
    // One sign mirrors the row: 1 puts the avatar on the right for a sent line, -1 on the left for
    // a received one.
    const float side = sent ? 1.0f : -1.0f;
    row->playerIcon = Handle<engine::SpriteRenderer>(
        guildparts::Picture(*root, "Avatar", {0.9f, 0.9f}, side * (kRowWidth / 2 - 0.5f), 0, IconModel::kPlayerIconCollection, ""));
    // The bubble shifts away from the avatar. In a sent row it spans -4.95 to 3.75 and the avatar
    // 4.05 to 4.95; a received row is the mirror image.
    const float bubbleWidth = kRowWidth - 1.3f, bubbleX = -side * 0.6f;
    RectTransform& bubble = Element("Bubble", *root, {bubbleWidth, 1.5f}, bubbleX, 0);
    engine::SpriteRenderer* back = panelparts::Sprite(bubble, "frameWhite");
    if (sent) back->color = {0.86f, 0.95f, 0.84f, 1};
    row->background = Handle<engine::SpriteRenderer>(back);
    // Measured in the row's coordinates, hence the "- bubbleX" below, which turns it into the
    // bubble's own. The name's centre comes out at -2.35 for both sides, since only the bubble is
    // mirrored and not its contents.
    const float left = bubbleX - bubbleWidth / 2 + 0.2f;
    row->playerName = Handle<ZVText>(Text(bubble.gameObject(), "Name", {3.6f, 0.45f}, left - bubbleX + 1.8f, 0.45f, 2.6f, kInk));
    row->playerRole = Handle<ZVText>(Text(bubble.gameObject(), "Role", {1.8f, 0.45f}, 1.0f, 0.45f, 2.2f, guildparts::kHintInk));
    row->timeStamp = Handle<ZVText>(Text(bubble.gameObject(), "Time", {2.2f, 0.45f}, bubbleWidth / 2 - 1.3f, 0.45f, 2.2f,
                                         guildparts::kHintInk));
    // The width comes from the row's component and not from bubbleWidth, so resizing the bubble
    // does not change where lines wrap.
    ZVText* line = Text(bubble.gameObject(), "Line", {GuildNormalMessageItem::kTextWidth, 0.6f}, 0, -0.25f, 2.8f, kInk);
    // A line keeps its size and takes the lines it needs: the row grows with it.
    line->SetAutoSizingOption(false);
    line->SetFontSize(2.8f);
    row->messageText = Handle<ZVText>(line);
    // Activated only now that the handles are set; anything bound after this point could come too
    // late for the component's wake-up.
    root->SetActive(true);
    return root;
}

// A template builder receives only the parent, so each direction needs a function of its own to
// fix the flag.
GameObject* BuildSentRow(engine::Transform* parent) { return BuildLineRow(parent, true); }
GameObject* BuildReceivedRow(engine::Transform* parent) { return BuildLineRow(parent, false); }

GameObject* BuildSystemRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GuildMessageSystem", parent);
    root->SetActive(false);
    guildparts::Fixed(*root, kSystemRow);
    auto* row = root->AddComponent<GuildSystemMessageItem>();
    // The band is 8.6 by 0.8 in a row of 10 by 0.9: the 0.7 free at either side sets it apart from
    // chat bubbles, and the 0.05 above and below keeps neighbouring bands from touching.
    RectTransform& band = Element("Band", *root, {kSystemRow.x - 1.4f, kSystemRow.y - 0.1f});
    row->background = Handle<engine::SpriteRenderer>(panelparts::Sprite(band, "frameWhite"));
    row->mainText = Handle<ZVText>(Text(band.gameObject(), "Text", {kSystemRow.x - 1.8f, 0.7f}, 0, 0, 2.6f, kInk));
    root->SetActive(true);
    return root;
}

// Builds a rune request's row: what is asked for and how far it has come on the left, the buttons
// or a state text on the right.
GameObject* BuildDonationRow(engine::Transform* parent) {
    GameObject* root = GameObject::Create("GuildMessageDonation", parent);
    root->SetActive(false);
    guildparts::Fixed(*root, kDonationRow);
    auto* row = root->AddComponent<GuildRuneDonationMessageItem>();
    RectTransform& card = Element("Card", *root, {kDonationRow.x - 0.2f, kDonationRow.y - 0.1f});
    engine::SpriteRenderer* back = panelparts::Sprite(card, "frameWhite");
    back->color = {0.98f, 0.92f, 0.78f, 1};
    GameObject& body = card.gameObject();
    // The row's left edge, -5, and not the card's at -4.9; the x positions below are counted from
    // it.
    const float left = -kDonationRow.x / 2;
    row->runeBaseUISetter = Handle<RuneBaseUISetter>(RuneBaseUISetter::Build(body, 1.5f, left + 1.0f, 0.3f));
    row->donatedGuildMemberText = Handle<ZVText>(Text(body, "Asks", {5.4f, 0.6f}, left + 4.8f, 0.9f, 2.8f, kInk));
    // The bar ends at 0.6 and the donated count starts at 0.65, so neither can grow without moving
    // the other.
    row->currentProgressFill = Bar(body, "Bar", {3.4f, 0.36f}, left + 3.9f, 0.25f)->handle();
    row->runesDonatedText = Handle<ZVText>(Text(body, "Donated", {1.9f, 0.5f}, left + 6.6f, 0.25f, 2.4f, kInk));
    row->runesOwnedText = Handle<ZVText>(Text(body, "Owned", {3.6f, 0.45f}, left + 4.0f, -0.35f, 2.2f, guildparts::kHintInk));
    // The limit line has a holder of its own, so it can be hidden without affecting the rest of
    // the card.
    RectTransform& limit = Element("LimitInfo", body, {5.6f, 0.45f}, left + 4.9f, -0.95f);
    row->limitText = Handle<ZVText>(Text(limit.gameObject(), "Limit", {5.6f, 0.45f}, 0, 0, 2.2f, guildparts::kHintInk));
    row->limitInfo = limit.gameObject().handle();

    const float rightX = kDonationRow.x / 2 - 1.5f;
    RectTransform& buttons = Element("DonationButtons", body, {2.6f, 2.4f}, rightX, 0);
    // Donate and Find lie on the same spot within the holder, so the row must leave only one of
    // them active at a time.
    const panelparts::Button donate = panelparts::MakeButton("DonateButton", buttons.gameObject(), {2.5f, 1}, 0, 0, "buttonDarkerBlue");
    donate.caption->SetText("GUILD_DONATE");
    // The script sits on the button's own object and gets its clickable, sprite and caption, so it
    // can change the look as well as take the tap.
    auto* donateScript = donate.clickable->gameObject().AddComponent<GuildRuneDonateButton>();
    donateScript->button = Handle<engine::Clickable>(donate.clickable);
    donateScript->buttonSprite = Handle<engine::SpriteRenderer>(donate.sprite);
    donateScript->buttonText = Handle<ZVText>(donate.caption);
    row->donateButton = Handle<GuildRuneDonateButton>(donateScript);
    const panelparts::Button find = panelparts::MakeButton("FindButton", buttons.gameObject(), {2.5f, 1}, 0, 0, "buttonOrange");
    find.caption->SetText("FIND");
    row->findButton = Handle<engine::Clickable>(find.clickable);
    row->donationButtonContainer = buttons.gameObject().handle();
    // Shares the right side with the button holder, as its alternative: the two are not meant to
    // show together.
    RectTransform& disabled = Element("DonationDisabled", body, {2.8f, 2.4f}, rightX, 0);
    row->runesDonatedMessageText = Handle<ZVText>(Text(disabled.gameObject(), "State", {2.8f, 1.6f}, 0, 0, 2.6f, kInk));
    row->donationDisabledContainer = disabled.gameObject().handle();
    // A fresh row therefore begins with the button side showing, until the row's script decides
    // otherwise.
    disabled.gameObject().SetActive(false);
    root->SetActive(true);
    return root;
}

// ---- the page's views -------------------------------------------------------------------------

GuildlessMenu* BuildGuildless(GameObject& parent, Vec2 size) {
    // Both boxes of this view are left active here; GuildlessMenu::Init turns one of them off when
    // the page chooses its view.
    RectTransform& root = Element("GuildlessMenu", parent, size);
    auto* menu = root.gameObject().AddComponent<GuildlessMenu>();
    const NoticeBox locked = Notice(root.gameObject(), "Locked", {kBoxWidth, 6}, 2, "iconLock");
    locked.title->SetText("GUILD_LOCKED_TITLE");
    menu->lockedContainer = locked.root->handle();
    menu->lockedText = Handle<ZVText>(locked.text);

    // Overlaps the lock notice: this box spans -4.2 to 6.2 in height and the notice -1 to 5, so
    // the two must not be active together.
    RectTransform& open = Element("Unlocked", root.gameObject(), {kBoxWidth, 10.4f}, 0, 1.0f);
    panelparts::Sprite(open, "frameWhite");
    Text(open.gameObject(), "Title", {kBoxWidth - 0.8f, 1}, 0, 4.3f, 4.4f, kInk)->SetText("GUILD_JOIN_TITLE");
    Text(open.gameObject(), "Text", {kBoxWidth - 0.8f, 1.2f}, 0, 3.2f, 3, kInk)->SetText("GUILD_JOIN_TEXT");
    // One row of the button table; `button` points at the menu's handle that the loop fills, so a
    // new way in needs a table line and a handle.
    struct Way {
        const char* name;
        const char* sprite;
        const char* caption;
        Handle<engine::Clickable>* button;
    };
    // The order here is the order on screen, from top to bottom.
    const Way ways[] = {{"CreateButton", "buttonGreen", "GUILD_CREATE_BUTTON", &menu->guildCreateButton},
                        {"ViewButton", "buttonBlue", "GUILD_BROWSE_BUTTON", &menu->guildViewButton},
                        {"FindButton", "buttonOrange", "GUILD_FIND_BUTTON", &menu->guildFindButton},
                        {"LeaderboardButton", "buttonDarkerBlue", "GUILD_LEADERBOARD_BUTTON", &menu->leaderboardButton}};
    // Centres fall at 1.7, -0.1, -1.9 and -3.7. Buttons 1.5 high at steps of 1.8 leave 0.3 between
    // them, and the last ends at -4.45, above the box's lower edge at -5.2. A fifth at -5.5 would
    // fall outside.
    float y = 1.7f;
    for (const Way& way : ways) {
        const panelparts::Button button = panelparts::MakeButton(way.name, open.gameObject(), {7.2f, 1.5f}, 0, y, way.sprite);
        button.caption->SetText(way.caption);
        *way.button = Handle<engine::Clickable>(button.clickable);
        y -= 1.8f;
    }
    menu->unlockedContainer = open.gameObject().handle();
    return menu;
}

InGuildMenu* BuildInGuild(GameObject& parent, Vec2 size) {
    RectTransform& root = Element("InGuildMenu", parent, size);
    auto* menu = root.gameObject().AddComponent<InGuildMenu>();
    const float top = size.y / 2;
    RectTransform& header = Element("Header", root.gameObject(), {kChatWidth, kHeaderHeight}, 0, top - kGap - kHeaderHeight / 2);
    panelparts::Sprite(header, "frameWhite");
    GameObject& box = header.gameObject();
    const float left = -kChatWidth / 2;
    // Which picture is shown is settled later, when UpdateUI passes the guild's IconID.
    menu->guildIcon = Handle<engine::SpriteRenderer>(
        guildparts::Picture(box, "Icon", {1.8f, 1.8f}, left + 1.2f, 0, IconModel::kGuildIconCollection, ""));
    // The name spans -2.9 to 2.5 and the buttons at the right begin at 2.7, so a wider name box
    // would run under them.
    menu->guildName = Handle<ZVText>(Text(box, "Name", {5.4f, 0.9f}, left + 5.0f, 0.45f, 4.4f, kInk));
    menu->guildMemberCountText =
        Handle<ZVText>(Text(box, "Members", {3.2f, 0.6f}, left + 3.9f, -0.5f, 2.8f, kInk));
    menu->guildScoreText = Handle<ZVText>(Text(box, "Score", {2.2f, 0.6f}, left + 6.8f, -0.5f, 2.8f, kInk));
    // The two buttons are stacked around the header's middle: 0.95 high at 0.53 and -0.53, they
    // leave 0.11 between them and stay within the header's half height of 1.2.
    const panelparts::Button info =
        panelparts::MakeButton("InfoButton", box, {2.2f, 0.95f}, kChatWidth / 2 - 1.4f, 0.53f, "buttonBlue");
    info.caption->SetText("GUILD_DETAILS_BUTTON");
    menu->infoButtonUIItem = Handle<engine::Clickable>(info.clickable);
    const panelparts::Button ranking =
        panelparts::MakeButton("LeaderboardButton", box, {2.2f, 0.95f}, kChatWidth / 2 - 1.4f, -0.53f, "buttonGreen");
    ranking.caption->SetText("GUILD_LEADERBOARD_BUTTON");
    menu->leaderboardButton = Handle<engine::Clickable>(ranking.clickable);

    // On a page 18 high the header covers 8.8 to 6.4 and the chat runs from 6.2 down to -8.8, so
    // it is 15 high and centred at -1.3.
    const float chatTop = top - 2 * kGap - kHeaderHeight, chatBottom = -top + kGap;
    menu->chat = Handle<GuildChat>(BuildChat(root.gameObject(), {kChatWidth, chatTop - chatBottom}, (chatTop + chatBottom) / 2));
    return menu;
}

}  // namespace

// Builds all the views at once under one root, each in the same area; switching views later only
// activates and deactivates them.
void BuildGuildMenu(GameObject& page, Vec2 size) {
    RectTransform& root = Element("GuildMenu", page, size);
    // Held inactive while the views are built, because the components subscribe to their buttons
    // in Awake and skip a handle that is still empty: waking early would leave buttons without an
    // action.
    root.gameObject().SetActive(false);
    auto* menu = root.gameObject().AddComponent<GuildMenu>();
    const NoticeBox noServer = Notice(root.gameObject(), "NoServer", {kBoxWidth, 7}, 2, "iconClanInfo");
    noServer.title->SetText("GUILD_NEEDS_SERVER_TITLE");
    // Only the title is written here; GuildMenu::SetupActiveMenu writes the text below it.
    menu->noServerContainer = noServer.root->handle();
    menu->noServerText = Handle<ZVText>(noServer.text);
    menu->guildlessMenu = Handle<GuildlessMenu>(BuildGuildless(root.gameObject(), size));
    menu->guildMenu = Handle<InGuildMenu>(BuildInGuild(root.gameObject(), size));
    // Activation lets GuildMenu wake with everything bound, and its Awake then picks the first
    // view.
    root.gameObject().SetActive(true);
}

// The names come from GuildChat's own constants, so both sides use the same key. This has to run
// before the first chat row is instantiated.
void RegisterGuildMenuTemplates() {
    engine::Templates::Register(GuildChat::kSentTemplate, BuildSentRow);
    engine::Templates::Register(GuildChat::kReceivedTemplate, BuildReceivedRow);
    engine::Templates::Register(GuildChat::kSystemTemplate, BuildSystemRow);
    engine::Templates::Register(GuildChat::kDonationTemplate, BuildDonationRow);
}
