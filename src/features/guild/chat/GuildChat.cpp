/*
 * Shows the guild's chat as rows that follow the message store, and sends what the player types.
 * Awake subscribes to the store and replays the ids it already holds; GuildChatUpdated then makes,
 * refreshes and orders rows, while removals, clearing and run-out rune requests take them away.
 * The map messageItems files each row by message id, and allGuildRuneDonationMessageItems holds
 * the donation rows a second time as raw pointers, so code that destroys a row has to drop it from
 * both. Sending adds no row itself: rows are made when the store reports a message.
 */
#include "src/features/guild/chat/GuildChat.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/LocalizationModel.h"
#include "src/features/guild/runes/GuildRuneWidgets.h"
#include "src/features/heroes/IconModel.h"
#include "src/features/guild/GuildPanels.h"
#include "src/foundation/PlayerText.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVErrorCode.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/model/guild/GuildChatMessageController.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRuneDonationModel.h"
#include "src/model/guild/GuildRuneRequest.h"
#include "src/ui/AlertPanels.h"
#include "src/ui/PanelScript.h"
#include "src/ui/TabMenu.h"

namespace {

/// The content is taller than this, and the view more than kScrollDownDistance above the
/// newest row, before the button back to it shows.
constexpr float kScrollDownMinContent = 17.97f;
constexpr float kScrollDownDistance = 10;

// Moves a part vertically and keeps its other coordinates. A null part is ignored, so callers can
// pass optional labels unchecked.
void SetY(engine::Component* part, float y) {
    if (!part) return;
    // A laid-out part's place is its anchored position: its rectangle writes its local x and y
    // again whenever its parent's changes size, as the bubble does here.
    if (auto* rect = part->gameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
        return;
    }
    const engine::Vec3 at = part->transform().LocalPosition();
    part->transform().SetLocalPosition({at.x, y, at.z});
}

}  // namespace

// ---- the rows ---------------------------------------------------------------------------------

void GuildNormalMessageItem::Init(std::shared_ptr<const NormalGuildMessage> message) {
    normalGuildMessage = std::move(message);
    if (!normalGuildMessage) return;
    const NormalGuildMessage& line = *normalGuildMessage;
    if (playerName) PlayerText::Show(*playerName, line.SenderName);
    // The role as the enumeration spells it, or its number for a role the game does not know.
    static constexpr const char* kRoleNames[] = {"Leader", "CoLeader", "Elder", "Member"};
    const int role = int(line.SenderRole);
    // A role of 2 reads "Elder"; a role of 7 lies outside the table and reads "7".
    if (playerRole) PlayerText::Show(*playerRole, role >= 0 && role < 4 ? kRoleNames[role] : std::to_string(role));
    if (messageText) PlayerText::Show(*messageText, line.MessageValue);
    // The elapsed time is worked out once, here; Update does not refresh it.
    if (timeStamp) timeStamp->SetText(ZVTool::GetTimePassedString(line.TimeStamp.utc, false, ZVTime::CurrentTimeUTC().utc));
    if (playerIcon) playerIcon->SetSprite(IconModel::kPlayerIconCollection, line.SenderAvatar);
    // Comes last because the row's height is measured from the text set above.
    LayOut();
}

void GuildNormalMessageItem::Update() {
    const engine::TextRenderer* line = messageText ? messageText->textComponent() : nullptr;
    // The label's text can change after Init, which changes the height it needs. Comparing with
    // the text last measured keeps the layout from being redone on each frame.
    if (line && line->text != laidOutText) LayOut();
}

void GuildNormalMessageItem::LayOut() {
    // The row is as tall as its line needs: the header on top, the line under it.
    const engine::TextRenderer* line = messageText ? messageText->textComponent() : nullptr;
    // Remembered even when there is no label, so that Update can tell whether this layout is still
    // current.
    laidOutText = line ? line->text : std::string();
    // An empty or missing line still takes the minimum height, so the row does not collapse.
    const float lineHeight = std::max(kMinLineHeight, line ? line->RenderedHeight() : 0.0f);
    // Twice the padding under the line: the bubble's frame is drawn inside its lower edge.
    const float height = kHeaderHeight + lineHeight + 4 * kPadding;
    engine::RectTransform& row = engine::RectTransform::On(gameObject());
    row.SetSizeDelta({row.SizeDelta().x, height});
    if (auto* element = gameObject().GetComponent<engine::LayoutElement>()) element->preferredHeight = height;
    if (background) {
        engine::RectTransform& bubble = engine::RectTransform::On(background->gameObject());
        bubble.SetSizeDelta({bubble.SizeDelta().x, height - 0.1f});
        // The sprite is drawn at its own size, so it has to be given the bubble's new one as well.
        background->size = bubble.SizeDelta();
    }
    // Heights are measured from the row's centre, so its top edge is at height / 2. With a height
    // of 4, a padding of 0.1 and a header of 0.6, the header's centre is at 2 - 0.1 - 0.3 = 1.6.
    const float headerY = height / 2 - kPadding - kHeaderHeight / 2;
    for (ZVText* label : {playerName.Get(), playerRole.Get(), timeStamp.Get()}) SetY(label, headerY);
    // The line is placed from the bottom edge, two paddings up. That leaves one padding between it
    // and the header and one above the header, which accounts for the four in the height.
    SetY(messageText.Get(), -height / 2 + 2 * kPadding + lineHeight / 2);
    if (messageText) engine::RectTransform::On(messageText->gameObject()).SetSizeDelta({kTextWidth, lineHeight});
    SetY(playerIcon.Get(), height / 2 - 0.55f);
}

void GuildSystemMessageItem::Init(std::shared_ptr<const SystemGuildMessage> message) {
    systemGuildMessage = std::move(message);
    if (!systemGuildMessage || !mainText) return;
    const SystemGuildMessage& said = *systemGuildMessage;
    const AffectedPlayerObject* affected = said.AffectedPlayer();
    // Stays empty when the message carries no affected player, so a format that names one gets an
    // empty string.
    const std::string affectedName = affected ? affected->AffectedName : std::string();
    struct Kind {
        GuildMessageType type;
        const char* id;
        // Whether the format takes the affected player's name as a second argument.
        bool namesAffected;
        bool positive;
    };
    static constexpr Kind kKinds[] = {{GuildMessageType::Join, "GUILD_JOIN_MESSAGE", false, true},
                                      {GuildMessageType::Leave, "GUILD_LEAVE_MESSAGE", false, false},
                                      {GuildMessageType::Kick, "GUILD_KICK_MESSAGE", true, false},
                                      {GuildMessageType::Promote, "GUILD_PROMOTE_MESSAGE", true, true},
                                      {GuildMessageType::Demote, "GUILD_DEMOTE_MESSAGE", true, false},
                                      {GuildMessageType::Configure, "GUILD_CONFIGURE_MESSAGE", false, false}};
    // A type that is not in the table matches nothing and leaves the row's text and colours as the
    // template has them.
    for (const Kind& kind : kKinds) {
        if (kind.type != said.MessageType) continue;
        // The names are player text: they fill the format as written and no tag in them is read.
        const std::string format = LocalizationModel::GetLocalizedString(kind.id);
        // A format of "{0} removed {1}" with Ann as sender and Bob as affected player gives "Ann
        // removed Bob".
        PlayerText::Show(*mainText, kind.namesAffected ? ZVTool::Format(format, said.SenderName, affectedName)
                                                   : ZVTool::Format(format, said.SenderName));
        mainText->SetColour(kind.positive ? positiveMessageTextColor : neutralMessageTextColor);
        if (background) background->color = kind.positive ? positiveMessageBackgroundColor : neutralMessageBackgroundColor;
        break;
    }
}

// ---- the chat ---------------------------------------------------------------------------------

void GuildChat::Awake() {
    if (GuildChatMessageController* store = GuildChatMessageController::instance()) {
        subscriptions.push_back(store->ChatUpdatedDelegate.Subscribe([this](const std::vector<std::string>& ids) { GuildChatUpdated(ids); }));
        subscriptions.push_back(
            store->ChatMessageRemovedDelegate.Subscribe([this](const std::vector<std::string>& ids) { GuildMessagesRemoved(ids); }));
        subscriptions.push_back(store->ClearChatDelegate.Subscribe([this] { ClearChat(); }));
    }
    if (GuildRuneDonationModel* donations = GuildRuneDonationModel::instance())
        subscriptions.push_back(donations->OnExpire.Subscribe([this] { CleanupDisplayedRuneRequests(); }));
    if (toggleNonRequestMessagesButton)
        subscriptions.push_back(toggleNonRequestMessagesButton->onClick.Subscribe([this] {
            PanelScript::PlayTapSound();
            ToggleMessages();
        }));
    if (scolldownButton) subscriptions.push_back(scolldownButton->onClick.Subscribe([this] { ScrollMessageToBot(); }));
    if (sendButton)
        subscriptions.push_back(sendButton->onClick.Subscribe([this] {
            PanelScript::PlayTapSound();
            Send();
        }));
    if (messageInput) {
        messageInput->characterLimit = int(MAX_CHAT_LENGTH);
        // The line is drawn as typed, as it will be in the chat: no part of it taken for a tag.
        messageInput->displayFilter = &PlayerText::Inert;
        // Typing shows every row again, so that the line is seen where it lands.
        subscriptions.push_back(messageInput->onValueChanged.Subscribe([this](const std::string&) { ToggleMessages(true); }));
    }
    if (TabMenu* menu = TabMenu::instance())
        subscriptions.push_back(menu->OnTabChangedDelegate.Subscribe([this](Tab tab) {
            if (tab == Tab::Guild) ScrollMessageToBot();
        }));
    if (toggleMessagesText) toggleMessagesText->SetText("CLAN_CHAT_HIDE_NORMAL_MESSAGES");
    // The delegates report later changes only, so messages the store already holds are filled in
    // here.
    if (const GuildChatMessageController* store = GuildChatMessageController::instance())
        GuildChatUpdated(store->SortedMessageIDs());
}

void GuildChat::Update() {
    if (!scrolldownGo || !content || !scrollList) return;
    const float height = content->SizeDelta().y;
    // The position is 0 at the bottom and runs as a share, so the distance is divided by the
    // height: content 40 tall shows the button above 10 / 40 = 0.25. The height test comes first
    // and also keeps an empty content from dividing by zero.
    const bool far = height > kScrollDownMinContent && scrollList->VerticalNormalizedPosition() > kScrollDownDistance / height;
    if (scrolldownGo->ActiveSelf() != far) scrolldownGo->SetActive(far);
}

// Expects the ids in display order, because each row's place among its siblings follows from its
// place in the list.
void GuildChat::GuildChatUpdated(const std::vector<std::string>& messages) {
    const GuildChatMessageController* store = GuildChatMessageController::instance();
    if (!store) return;
    bool lastCreationMadeRow = false;
    bool created = false;
    // Counts rows, not ids: if b of a, b and c has no row, a goes to 0 and c to 1.
    int position = 0;
    for (const std::string& id : messages) {
        const GuildMessagePtr message = store->GetGuildMessage(id);
        if (!message) {
            ZVDebug::LogError("Receiving a message id is not valid: " + id);
            continue;
        }
        MessageItem* row = RowOf(message->MessageID);
        if (row) {
            // Only a donation row is brought up to date; normal and system rows keep the content
            // they were made with.
            if (auto* request = dynamic_cast<GuildRuneDonationMessageItem*>(row))
                if (auto donation = std::dynamic_pointer_cast<const DonationGuildMessage>(message))
                    request->UpdateMessage(donation->RuneRequest());
        } else {
            row = CreateMessage(message);
            created = true;
            // Overwritten by each creation, so the list scrolls down only if the last new message
            // got a row. A completed rune request at the end gets none and leaves the view where
            // it is.
            lastCreationMadeRow = row != nullptr;
        }
        if (row) row->transform().SetSiblingIndex(position++);
    }
    if (created && lastCreationMadeRow) ScrollMessageToBot();
    if (noMessageGO) noMessageGO->SetActive(messageItems.empty());
    CleanupDisplayedRuneRequests();
}

// Picks the template by the message's dynamic type and files the row under its id. Returns null,
// with nothing filed, when the type is unknown, the row cannot be made or a request should not be
// shown; the same id is then tried again at the next update that lists it.
MessageItem* GuildChat::CreateMessage(const GuildMessagePtr& message) {
    if (!content) return nullptr;
    engine::Transform* parent = &content->transform();
    MessageItem* made = nullptr;
    if (auto line = std::dynamic_pointer_cast<const NormalGuildMessage>(message)) {
        engine::GameObject* row = GuildPanels::MakeRow(line->SentByMe() ? kSentTemplate : kReceivedTemplate, *parent);
        if (auto* item = row ? row->GetComponent<GuildNormalMessageItem>() : nullptr) {
            item->Init(line);
            made = item;
        }
    } else if (auto said = std::dynamic_pointer_cast<const SystemGuildMessage>(message)) {
        engine::GameObject* row = GuildPanels::MakeRow(kSystemTemplate, *parent);
        if (auto* item = row ? row->GetComponent<GuildSystemMessageItem>() : nullptr) {
            item->Init(said);
            made = item;
        }
    } else if (auto donation = std::dynamic_pointer_cast<const DonationGuildMessage>(message)) {
        const std::shared_ptr<const GuildRuneRequest>& request = donation->RuneRequest();
        // A missing or already completed request gets no row.
        if (!request || request->IsComplete()) return nullptr;
        const GuildModel* model = GuildModel::instance();
        // The row needs the requester's member entry, so a request from someone no longer in the
        // guild is logged and skipped.
        const GuildMember* member =
            model && model->HasGuild() ? model->MyGuild()->FindMember(request->RequesterCode) : nullptr;
        if (!member) {
            ZVDebug::LogError("Member that sent the request is not in guild list");
            return nullptr;
        }
        engine::GameObject* row = GuildPanels::MakeRow(kDonationTemplate, *parent);
        if (auto* item = row ? row->GetComponent<GuildRuneDonationMessageItem>() : nullptr) {
            item->Init(*member, donation);
            allGuildRuneDonationMessageItems.insert(item);
            made = item;
        }
    }
    if (made) messageItems[message->MessageID] = engine::Handle<MessageItem>(made);
    return made;
}

// Destroys the donation rows whose request has run out or whose requester has left the guild.
// Without a guild there is no member list to compare with, and nothing is touched.
void GuildChat::CleanupDisplayedRuneRequests() {
    const GuildModel* model = GuildModel::instance();
    if (!model || !model->HasGuild()) return;
    const Guild& guild = *model->MyGuild();
    for (auto it = allGuildRuneDonationMessageItems.begin(); it != allGuildRuneDonationMessageItems.end();) {
        GuildRuneDonationMessageItem* row = *it;
        const GuildRuneRequest* request = row ? row->CurrentGuildRequest() : nullptr;
        // A row without a request counts as expired, and so does one with exactly no time left.
        const bool expired = !request || request->RemainingTime().count() <= 0;
        const bool gone = !row || std::find(guild.GuildMembers.begin(), guild.GuildMembers.end(), row->CurrentGuildMember()) ==
                                      guild.GuildMembers.end();
        if (!expired && !gone) {
            ++it;
            continue;
        }
        if (row) {
            // Rows are filed by MessageID, so this relies on a donation message having its
            // request's UUID as its id. The key is read before the row is destroyed.
            if (request) messageItems.erase(request->UUID);
            engine::Destroy(row->gameObject());
        }
        // Erasing gives the next iterator, which is why only the branch that keeps a row advances
        // it.
        it = allGuildRuneDonationMessageItems.erase(it);
    }
}

void GuildChat::GuildMessagesRemoved(const std::vector<std::string>& removedMessages) {
    for (const std::string& id : removedMessages) {
        auto found = messageItems.find(id);
        if (found == messageItems.end()) continue;
        if (MessageItem* row = found->second.Get()) {
            // The cast gives null for other kinds of row, and null is not in the set, so erasing
            // it does nothing. A donation row must leave the set here, or the next cleanup would
            // use a pointer to a destroyed row.
            allGuildRuneDonationMessageItems.erase(dynamic_cast<GuildRuneDonationMessageItem*>(row));
            engine::Destroy(row->gameObject());
        }
        messageItems.erase(found);
    }
    if (noMessageGO) noMessageGO->SetActive(messageItems.empty());
}

void GuildChat::ClearChat() {
    if (noMessageGO) noMessageGO->SetActive(true);
    for (auto& [id, row] : messageItems)
        if (row) engine::Destroy(row->gameObject());
    // These are raw pointers to the rows just destroyed, so the set has to be emptied together
    // with the map.
    allGuildRuneDonationMessageItems.clear();
    messageItems.clear();
}

// Without an argument this flips the state; with one it acts only if the state differs, so the
// flip below lands on the value asked for. While rows are hidden, true shows them; while they are
// shown, true returns at once and does not scroll.
void GuildChat::ToggleMessages(std::optional<bool> showMessages) {
    if (showMessages && *showMessages == showingMessages) return;
    showingMessages = !showingMessages;
    if (toggleMessagesText)
        toggleMessagesText->SetText(showingMessages ? "CLAN_CHAT_SHOW_ONLY_REQUESTS" : "CLAN_CHAT_SHOW_ALL_MESSAGES");
    // Rune requests stay visible in both states; only the other rows are switched.
    for (auto& [id, row] : messageItems)
        if (row && !dynamic_cast<GuildRuneDonationMessageItem*>(row.Get())) row->gameObject().SetActive(showingMessages);
    ScrollMessageToBot();
}

void GuildChat::ScrollMessageToBot() {
    if (!scrollList) return;
    engine::TweenEngine& tweens = engine::Engine::Current().tweens();
    // A scroll still running would go on writing the position against the new one.
    tweens.Kill(scrollTween);
    engine::Handle<engine::ScrollRect> list = scrollList;
    // Runs from the current position to 0, the bottom. The list is held by handle, as it may be
    // gone before the tween ends.
    scrollTween = tweens.ValueTo(scrollList->VerticalNormalizedPosition(), 0, kScrollSeconds, [list](float at) {
        if (list) list->SetVerticalNormalizedPosition(at);
    }, &gameObject());
}

// Returns the longest prefix of whole UTF-8 characters that fits in the given number of UTF-16
// units. For "a", an emoji and "b", a limit of 2 gives just "a", since the emoji costs two more
// units; a limit of 3 gives "a" and the emoji.
std::string GuildChat::CutToUtf16Units(const std::string& text, size_t units) {
    size_t used = 0, at = 0;
    while (at < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        // The lead byte tells how many bytes the character takes. Four-byte characters lie beyond
        // U+FFFF and need a surrogate pair in UTF-16, hence the cost of 2 below.
        const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const size_t cost = bytes == 4 ? 2 : 1;
        if (used + cost > units) break;
        used += cost;
        // A sequence cut short at the end of the text would step past it, so the step is clamped.
        at = std::min(text.size(), at + bytes);
    }
    return text.substr(0, at);
}

void GuildChat::Send() {
    if (!messageInput) return;
    std::string line = messageInput->Text();
    // Cleared before the answer is known, so a refused message does not come back into the field.
    messageInput->SetText("");
    OnMessageEntered(std::move(line));
}

void GuildChat::OnMessageEntered(std::string message) {
    // The limit is applied to the text itself too, so it also holds for text that did not come
    // through the input field. Text left empty is not sent.
    message = CutToUtf16Units(message, MAX_CHAT_LENGTH);
    if (message.empty()) return;
    GuildChatMessageController::instance()->Messages().GuildSendMessage(message, [](const ZVErrorCode& error) {
        if (error.IsError()) AlertPanels::CreateErrorPanel(error, {});
    });
}

// Reads the rows from the content's children, so they come in display order, which the map's order
// does not give.
std::vector<MessageItem*> GuildChat::Rows() const {
    std::vector<MessageItem*> rows;
    if (!content) return rows;
    for (engine::Transform* child : content->transform().Children())
        if (auto* row = child->gameObject().GetComponent<MessageItem>()) rows.push_back(row);
    return rows;
}

// Null means either an unknown id or a row that has since been destroyed; GuildChatUpdated makes a
// new row in both cases, and its entry replaces the old one.
MessageItem* GuildChat::RowOf(const std::string& id) const {
    auto found = messageItems.find(id);
    return found == messageItems.end() ? nullptr : found->second.Get();
}
