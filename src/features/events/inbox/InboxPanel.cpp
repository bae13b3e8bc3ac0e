/*
 * Builds the inbox's views from code and connects them to InboxModel. A tap on the menu button
 * asks the model for its list, opens the panel and passes the list to InboxPanel::Init, which
 * filters and sorts it and makes one display for each message under the tab it belongs to. Each
 * display works on its own copy of the message and reports taps, claims and its own closing to the
 * model through ViewMessage. The model's unread event then comes back to refresh the badges on the
 * tabs and on the button. RegisterInboxTemplates has to run before a panel is opened, since panel
 * and displays are made from the templates it registers.
 */
#include "src/features/events/inbox/InboxPanel.h"

#include <algorithm>

#include "engine/platform/Links.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/app/ImageDownloader.h"
#include "src/app/LocalizationModel.h"
#include "src/features/events/inbox/InboxModel.h"
#include "src/features/store/RewardItemScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InputBlocker.h"
#include "src/features/events/EventPanelParts.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/foundation/ZVTime.h"
#include "src/ui/NotificationBadgeScript.h"
#include "src/ui/PanelModel.h"
#include "src/ui/PanelParts.h"
#include "src/ui/RewardPanelRequest.h"
#include "src/ui/TabNavigator.h"
#include "src/features/events/EventPanels.h"
#include "src/features/store/StorePanels.h"

// The panel comes back without messages; the caller has to check it for null and then call Init
// with the list.
Inbox::InboxPanel* EventPanels::CreateInboxPanel() {
    return PanelModel::Open<Inbox::InboxPanel>(Inbox::InboxPanel::kTemplate);
}

namespace Inbox {

namespace {

using panelparts::Element;

constexpr engine::Vec2 kPanelSize{9.8f, 15.4f};
// Three tabs with gaps of 0.1 take 3 x 2.9 + 2 x 0.1 = 8.9 of the panel's width of 9.8, so a wider
// tab or a fourth one needs a new layout.
constexpr engine::Vec2 kTabSize{2.9f, 1.0f};
constexpr float kListHeight = 11.6f;
// Inside the paper's rim, in the proportions of the notes' pictures.
constexpr engine::Vec2 kPicture = InboxAnnouncementDisplay::kPicture;
constexpr const char* kRewardTileTemplate = "Moulds/RewardItem";
constexpr engine::Color kTextColour{0.36f, 0.2f, 0.1f, 1};

/// A built-in note's texts are localization ids; anything else is shown as it came.
bool IsBuiltIn(const AnnouncementData& message) {
    const std::vector<AnnouncementData> notes = InboxModel::BuiltInNotes();
    return std::any_of(notes.begin(), notes.end(), [&](const AnnouncementData& note) { return note.Id == message.Id; });
}

// Makes the template of one message. Positions are measured from the centre of the paper, so `top`
// is half its height and the elements hang down from there or stand up from `-top`.
engine::GameObject* BuildView(engine::Transform* parent) {
    using Size = InboxAnnouncementDisplay;
    engine::GameObject* root = engine::GameObject::Create("InboxAnnouncementDisplay", parent);
    engine::RectTransform::On(*root).SetSizeDelta(Size::kSize);
    // Minimum and preferred height are the same, so the scrolling column has no room to squeeze a
    // message when there are many.
    auto* layout = root->AddComponent<engine::LayoutElement>();
    layout->preferredHeight = layout->minHeight = Size::kSize.y;
    // Switched off before the display component is added: its Awake subscribes through the button
    // handles set further down, and it would find them empty if it ran now.
    root->SetActive(false);
    auto* view = root->AddComponent<InboxAnnouncementDisplay>();
    engine::RectTransform& paper = Element("Paper", *root, Size::kSize);
    panelparts::Sprite(paper, "bgPaperBeige1");
    // The whole paper is the tap area for reading a message; the claim and link buttons are
    // separate and have their own handlers.
    view->messageButton = engine::Handle<engine::Clickable>(paper.gameObject().AddComponent<engine::Clickable>());
    const float top = Size::kSize.y / 2;

    engine::GameObject& title = Element("Title", paper.gameObject(), {Size::kSize.x - 1.2f, 0.7f}, -0.3f, top - 0.5f).gameObject();
    view->titleGO = title.handle();
    view->titleText = engine::Handle<ZVText>(panelparts::Label(engine::RectTransform::On(title), 2.6f, 3.2f));
    view->titleText->SetColour(kTextColour);
    engine::GameObject& badge = Element("NewBadge", paper.gameObject(), {0.5f, 0.5f}, Size::kSize.x / 2 - 0.45f, top - 0.45f).gameObject();
    panelparts::Sprite(engine::RectTransform::On(badge), "iconCaution");
    view->newBadge = badge.handle();

    engine::RectTransform& picture = Element("Picture", paper.gameObject(), kPicture, 0, top - 1.55f);
    view->picture = engine::Handle<engine::SpriteRenderer>(panelparts::Sprite(picture, "frameWhite"));
    // Hidden until ShowPicture has something to show, so a message without a picture does not
    // display the bare frame.
    view->picture->gameObject().SetActive(false);

    view->messageText = engine::Handle<ZVText>(
        panelparts::Label(Element("Message", paper.gameObject(), {Size::kSize.x - 0.8f, 2.7f}, 0, -0.75f), 1.4f, 2.2f));
    view->messageText->SetColour(kTextColour);

    engine::GameObject& rewards = Element("Rewards", paper.gameObject(), {Size::kSize.x - 3, 1.0f}, -1.2f, -top + 0.6f).gameObject();
    view->rewardsContainer = rewards.handle();
    const panelparts::Button claim = panelparts::MakeButton("ClaimButton", paper.gameObject(), {2.2f, 0.8f}, Size::kSize.x / 2 - 1.3f,
                                                            -top + 0.6f, "buttonRoundBlue");
    claim.caption->SetText("COLLECT");
    view->claimButton = engine::Handle<engine::Clickable>(claim.clickable);
    view->claimButtonSprite = engine::Handle<engine::SpriteRenderer>(claim.sprite);
    // The button moves under the rewards row, which Init switches off for a message without
    // rewards; the button then disappears with it and needs no switch of its own.
    claim.clickable->gameObject().transform().SetParent(&rewards.transform());
    const panelparts::Button link = panelparts::MakeButton("LinkButton", paper.gameObject(), {2.2f, 0.8f}, -Size::kSize.x / 2 + 1.4f,
                                                           -top + 0.6f, "buttonGreen");
    link.caption->SetText("INBOX_OPEN_LINK");
    view->linkButton = engine::Handle<engine::Clickable>(link.clickable);
    return root;
}

// Makes the panel's template: frame, tab row and one scrolling list that the three tabs share.
engine::GameObject* BuildPanel(engine::Transform*) {
    engine::GameObject* root = engine::GameObject::Create("InboxPanel");
    root->SetActive(false);  // PanelModel wakes it in place
    auto* panel = root->AddComponent<InboxPanel>();
    engine::GameObject& body = panelparts::BuildPanelFrame(*root, *panel, kPanelSize).gameObject();
    const float top = kPanelSize.y / 2;
    auto* tabs = body.AddComponent<TabNavigator>();
    panel->tabNavigator = engine::Handle<TabNavigator>(tabs);
    const float tabY = top - kPaperTabRowBelowTop;
    // The order of these three calls gives the tab indices 0, 1 and 2, which must agree with the
    // values of InboxTab, because Init uses the enum's number as the index. The tabs' centres lie
    // at -3.0, 0 and 3.0.
    BuildPaperTab(body, *tabs, "AnnouncementsTab", "INBOX_TAB_ANNOUNCEMENTS", kTabSize, -kTabSize.x - 0.1f, tabY);
    BuildPaperTab(body, *tabs, "NotesTab", "INBOX_TAB_NOTES", kTabSize, 0, tabY);
    BuildPaperTab(body, *tabs, "RewardsTab", "INBOX_TAB_REWARDS", kTabSize, kTabSize.x + 0.1f, tabY);
    // The list is placed by its centre. Half its height and 0.7 below the tab row puts its upper
    // edge 0.2 under the tabs, which reach 0.5 below their own centre.
    engine::RectTransform& view = Element("MessageList", body, {kPanelSize.x - 0.6f, kListHeight}, 0, tabY - 0.7f - kListHeight / 2);
    const panelparts::ScrollColumn column = panelparts::BuildScrollColumn(view, "Content", 0.2f, 0.1f, 0.3f);
    panel->scrollRect = engine::Handle<engine::ScrollRect>(column.scroll);
    panel->scrollContent = engine::Handle<engine::RectTransform>(column.content);
    return root;
}

}  // namespace

void RegisterInboxTemplates() {
    engine::Templates::Register(InboxAnnouncementDisplay::kTemplate, BuildView);
    engine::Templates::Register(InboxPanel::kTemplate, BuildPanel);
}

// ---- a message ---------------------------------------------------------------------------------

void InboxAnnouncementDisplay::Awake() {
    if (messageButton) subscriptions.push_back(messageButton->onClick.Subscribe([this] { MessageTapped(); }));
    if (claimButton) subscriptions.push_back(claimButton->onClick.Subscribe([this] { ClaimTapped(); }));
    if (linkButton)
        subscriptions.push_back(linkButton->onClick.Subscribe([this] {
            // Only a well-formed https address opens; anything else is refused and logged.
            if (!engine::Links::IsOpenable(announcement.LinkUrl) || !engine::Links::Open(announcement.LinkUrl))
                ZVDebug::LogError("[Inbox] the link of message " + announcement.Id + " was refused");
        }));
}

// Keeps a copy of the message, which the handlers below change and pass to the model. Parts that
// the message does not use are switched off, so a display shows just what its message contains.
void InboxAnnouncementDisplay::Init(const AnnouncementData& announcementData) {
    announcement = announcementData;
    const bool ours = IsBuiltIn(announcement);
    if (engine::GameObject* title = titleGO.Get()) title->SetActive(!announcement.Title.empty());
    if (ZVText* text = titleText.Get()) {
        text->skipLocalization = !ours;
        text->SetText(announcement.Title);
    }
    if (ZVText* text = messageText.Get()) {
        text->gameObject().SetActive(!announcement.Message.empty());
        if (ours) {
            // A note's text is looked up here and not by the text component, because the bullet
            // and bold formatting has to work on the finished text and not on its id. Localization
            // is then skipped, as the formatted result is no longer an id.
            const std::string message = LocalizationModel::GetLocalizedString(announcement.Message);
            text->skipLocalization = true;
            text->SetText(announcement.UseBulletFormatting ? ZVTool::FormatBulletList(message, 3, 20, 0)
                                                           : ZVTool::FormatBoldTags(message, 0));
        } else {
            text->skipLocalization = true;
            text->SetText(announcement.Message);
        }
    }
    if (engine::GameObject* badge = newBadge.Get()) badge->SetActive(announcement.IsNew);
    if (engine::GameObject* rewards = rewardsContainer.Get()) {
        // The row stays visible for a message whose rewards were collected; SetClaimButton shows
        // that state with a grey button.
        rewards->SetActive(announcement.HasRewards());
        if (announcement.HasRewards()) {
            // The tiles run from left to right at -2.4, -1.3, -0.2 and so on. The position
            // advances after a tile has been set up, so an item that cannot be shown is removed
            // and leaves no gap.
            float x = -2.4f;
            for (const Item& item : *announcement.Rewards) {
                engine::GameObject* tile = engine::Templates::Instantiate(kRewardTileTemplate, &rewards->transform());
                RewardItemScript* script = tile ? tile->GetComponentInChildren<RewardItemScript>(true) : nullptr;
                if (!tile) continue;
                tile->SetLayerRecursively(gameObject().Layer());
                tile->transform().SetLocalPosition({x, 0, -0.1f});
                tile->transform().SetLocalScale({0.55f, 0.55f, 1});
                if (!script || !script->Init(item)) {
                    engine::Destroy(tile);
                    continue;
                }
                script->DisableNameAndCollectionText();
                x += 1.1f;
            }
            SetClaimButton();
        }
    }
    ShowPicture();
    if (engine::Clickable* link = linkButton.Get()) link->gameObject().SetActive(!announcement.LinkUrl.empty());
}

// Fits a picture into the box without distorting it: full width first, and full height if that
// would be too tall. For a box of 8 by 2, a picture of 1000 by 500 has the aspect 2; at full width
// it would be 8 by 4, so it becomes 4 by 2. A size of zero or less gives the whole box, which also
// avoids a division by zero.
engine::Vec2 InboxAnnouncementDisplay::FittedPictureSize(int width, int height) {
    if (width <= 0 || height <= 0) return kPicture;
    const float aspect = float(width) / float(height);
    const engine::Vec2 atWidth{kPicture.x, kPicture.x / aspect};
    return atWidth.y <= kPicture.y ? atWidth : engine::Vec2{kPicture.y * aspect, kPicture.y};
}

void InboxAnnouncementDisplay::ShowPicture() {
    engine::SpriteRenderer* sprite = picture.Get();
    if (!sprite) return;
    // A built-in picture shows at once and stays when a download fails.
    std::string builtInCollection, builtInName;
    // The last slash separates collection and name: "Images/Store/bgHero01Banner" gives
    // "Images/Store" and "bgHero01Banner". A path that is empty or has no slash counts as no
    // built-in picture.
    if (const size_t slash = announcement.ImagePath.rfind('/'); slash != std::string::npos) {
        builtInCollection = announcement.ImagePath.substr(0, slash);
        builtInName = announcement.ImagePath.substr(slash + 1);
    }
    const bool builtIn = !builtInName.empty();
    sprite->SetSprite(builtInCollection, builtInName);
    sprite->size = kPicture;
    sprite->gameObject().SetActive(builtIn);
    // The download is started after the built-in picture is in place, so the display has something
    // to fall back on while it waits. Without a built-in picture the frame stays hidden until the
    // texture has arrived.
    if (announcement.ImageUrl.empty()) return;
    const std::string url = announcement.ImageUrl;
    pictureDownload.Show(ImageDownloader::OfSpine(), url, picture, builtInCollection, builtInName,
                         [this, url, builtIn](const CachedTexture& texture) {
                             // The answer may come when the picture no longer exists, so the
                             // handle is asked again here. The address is captured as a copy,
                             // because this runs after ShowPicture has returned.
                             engine::SpriteRenderer* shown = picture.Get();
                             if (!shown) return;
                             if (!texture) {
                                 ZVDebug::LogWarning(ZVTool::Format("Error while downloading texture from {0}", url));
                                 shown->gameObject().SetActive(builtIn);
                                 return;
                             }
                             // The box size set earlier suits the built-in pictures; a downloaded
                             // one can have other proportions and is fitted by its own pixel size.
                             shown->size = FittedPictureSize(texture->width, texture->height);
                             shown->gameObject().SetActive(true);
                         });
}

// Reads the display's own copy, so it has to be called again after Collected changes, as
// ClaimTapped does.
void InboxAnnouncementDisplay::SetClaimButton() {
    if (engine::SpriteRenderer* sprite = claimButtonSprite.Get())
        sprite->SetSprite("UI", announcement.Collected ? "buttonRoundGrey" : "buttonRoundBlue");
    if (engine::Clickable* button = claimButton.Get()) button->interactable = !announcement.Collected;
}

void InboxAnnouncementDisplay::ShowRead() {
    if (engine::GameObject* badge = newBadge.Get()) badge->SetActive(false);
}

// A message with rewards still to claim cannot be read by a tap: it remains unread, and on the
// badges, until it is claimed.
void InboxAnnouncementDisplay::MessageTapped() {
    if (announcement.HasRewards() && !announcement.Collected) return;
    // Marked before the model is told, because ViewMessage copies IsNew from the message it is
    // given. A second tap changes no count and, being unforced, causes neither a broadcast nor a
    // save.
    announcement.MarkSeen();
    if (InboxModel* model = InboxModel::instance()) model->ViewMessage(announcement, false);
    ShowRead();
}

void InboxAnnouncementDisplay::ClaimTapped() {
    if (!announcement.HasRewards()) {
        ZVDebug::LogError("announcementData.Rewards was null");
        return;
    }
    InboxModel* model = InboxModel::instance();
    // A collected message is refused here as well, so the grant does not depend on the button
    // having been switched off in time.
    if (!model || announcement.Collected) return;
    // This build has no collect endpoint: the rewards are granted here.
    model->ClaimRewards(*announcement.Rewards, [this, model](const std::vector<Item>& rewards, const std::vector<Item>& levelUp) {
        // Must come before ViewMessage and SetClaimButton: the first copies the collected flag to
        // the held message, which is then saved, and the second reads it to grey out the button.
        announcement.MarkCollected();
        RewardPanelRequest request;
        request.rewards = rewards;
        request.playerLevelUpRewards = levelUp;
        request.shouldFlyItems = true;
        StorePanels::CreateRewardPanel(std::move(request));
        // Forced, because the collected flag has to be saved even when the message had already
        // left the unread set and the count stays the same.
        model->ViewMessage(announcement, true);
        ShowRead();
        SetClaimButton();
    });
}

void InboxAnnouncementDisplay::OnDestroy() {
    if (const ImageDownloader* images = ImageDownloader::OfSpine();
        images && !announcement.ImageUrl.empty() && images->IsPending(announcement.ImageUrl))
        ZVDebug::Log("Panel closed before image finished downloading from url " + announcement.ImageUrl);
    // Done before the early returns below, so the display gives up its download on each way out,
    // including the end of the game.
    pictureDownload.Release();
    // When the game quits, the messages are not marked as read; that belongs to closing the panel,
    // and the model may already be gone.
    if (GameSpine::isGameQuitting()) return;
    // Unclaimed rewards keep a message unread here too, by the same rule as in MessageTapped.
    if (announcement.HasRewards() && !announcement.Collected) return;
    // Closing the panel reads every message that has nothing left to claim.
    announcement.MarkSeen();
    if (InboxModel* model = InboxModel::instance()) model->ViewMessage(announcement, true);
    ZVTool::ScheduleSave(InboxModel::SAVE_DELAY);
}

// ---- the panel ---------------------------------------------------------------------------------

void InboxPanel::Awake() {
    // The base class wakes first, since the subscription below is handed to it to hold.
    PanelScript::Awake();
    if (InboxModel* model = InboxModel::instance())
        HoldSubscription(model->OnUnreadMessagesChanged.Subscribe([this](int) { UpdateBadges(); }));
}

// Expects to be called once on a fresh panel: it adds displays to the tab lists and does not clear
// what is there.
void InboxPanel::Init(const std::vector<AnnouncementData>& announcements) {
    SetTitle("INBOX_TITLE");
    TabNavigator* tabs = tabNavigator.Get();
    if (tabs)
        for (int tab = 0; tab < 3; ++tab) tabs->InitTab(tab, "");
    // The model hands over expired messages as well, so they are sorted out here, against one
    // moment for the whole list.
    const DateTimeOffset now = ZVTime::CurrentTimeUTC();
    std::vector<AnnouncementData> shown;
    for (const AnnouncementData& m : announcements)
        if (m.ExpiryTime > now) shown.push_back(m);
    // New messages come first, then those that expire later, then the smaller id. The notes never
    // expire and therefore tie on the time, so their ids decide: among new ones "600_MaxLevel"
    // stands before "700_Traits", and "900_Campaign" before "900_Welcome".
    std::stable_sort(shown.begin(), shown.end(), [](const AnnouncementData& a, const AnnouncementData& b) {
        if (a.IsNew != b.IsNew) return a.IsNew;
        if (a.ExpiryTime != b.ExpiryTime) return a.ExpiryTime > b.ExpiryTime;
        return a.Id < b.Id;
    });
    engine::RectTransform* content = scrollContent.Get();
    for (const AnnouncementData& m : shown) {
        if (!content) break;
        engine::GameObject* made = engine::Templates::Instantiate(InboxAnnouncementDisplay::kTemplate, &content->transform());
        InboxAnnouncementDisplay* view = made ? made->GetComponent<InboxAnnouncementDisplay>() : nullptr;
        if (!view) continue;
        made->SetName("InboxMessage_" + m.Id);
        made->SetLayerRecursively(gameObject().Layer());
        // The display is woken before Init fills it, so its buttons are already connected when the
        // message appears.
        made->SetActive(true);
        view->Init(m);
        // The number indexes tabLists, so it is held within 0 to 2; a value of 7 would land in the
        // last tab and not outside the array.
        const size_t tab = size_t(std::clamp(int(m.InboxTab), 0, 2));
        tabLists[tab].emplace_back(view);
        if (tabs) tabs->AssignGoToTab(int(tab), made);
    }
    // The first tab with a new message, else the announcements.
    int opening = 0;
    // The search stops at the first hit: with new messages in tabs 1 and 2, tab 1 opens. With none
    // at all, tab 0 does.
    for (int tab = 0; tab < 3; ++tab) {
        const bool anyNew = std::any_of(tabLists[size_t(tab)].begin(), tabLists[size_t(tab)].end(), [](const auto& view) {
            return view && view->Announcement().IsNew;
        });
        if (anyNew) {
            opening = tab;
            break;
        }
    }
    if (tabs) {
        // All tabs share one scroll list, whose length changes with the messages shown, so a
        // switch resets the scroll position and asks for a new layout. The handler is set before
        // Init, so that a switch made while opening is handled as well.
        tabs->OnTabSwitch = [this] {
            if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
            if (engine::RectTransform* list = scrollContent.Get()) engine::LayoutRebuilder::MarkLayoutForRebuild(*list);
        };
        tabs->Init("bgPaperTabSelected", "bgPaperTab", opening, activeTabTextColour, inactiveTabTextColour, "", "_Underlay");
    }
    // Comes last, because the counts need the filled tab lists. Later calls come from the model's
    // unread event.
    UpdateBadges();
}

// Each tab's badge counts its displays whose id is in the model's unread set: three displays with
// two of their ids unread show 2. Displays that no longer exist are passed over, and without a
// model the count is 0.
void InboxPanel::UpdateBadges() {
    TabNavigator* tabs = tabNavigator.Get();
    if (!tabs) return;
    const InboxModel* model = InboxModel::instance();
    for (size_t tab = 0; tab < tabLists.size() && tab < tabs->buttonInfos.size(); ++tab) {
        NotificationBadgeScript* badge = tabs->buttonInfos[tab].notificationBadgeScript.Get();
        if (!badge) continue;
        // A view's own copy goes stale once the model reads it: ask the model's unread set.
        const int unread = int(std::count_if(tabLists[tab].begin(), tabLists[tab].end(), [model](const auto& view) {
            if (!view) return false;
            const std::string& id = view->Announcement().Id;
            return model && std::any_of(model->UnreadMessages().begin(), model->UnreadMessages().end(),
                                        [&id](const AnnouncementData& m) { return m.Id == id; });
        }));
        badge->SetHighPriorityNotificationCount(unread);
    }
}

// ---- the button --------------------------------------------------------------------------------

InboxButton* InboxButton::Build(engine::GameObject& page, engine::Vec2 size) {
    // Placed from the page's upper left corner, though positions count from its centre: on a page
    // of 10 by 16 the button stands at -2.2, 1.4.
    const float x = -size.x / 2 + 2.8f;
    const float y = size.y / 2 - 6.6f;
    MenuButtonParts parts = BuildMenuButton(page, "InboxButton", x, y, "buttonBeige", "iconInbox", "INBOX_TITLE");
    auto* script = parts.root->AddComponent<InboxButton>();
    script->button = engine::Handle<engine::Clickable>(parts.clickable);
    script->notificationBadgeScript = engine::Handle<NotificationBadgeScript>(parts.badge);
    // Switched on after both handles are set, because the load handler subscribes through the one
    // and shows the count through the other.
    parts.root->SetActive(true);
    return script;
}

void InboxButton::Awake() {
    gameLoaded = GameSpine::WhenGameLoaded([this] { OnGameLoaded(); });
}

void InboxButton::OnGameLoaded() {
    if (button) clicked = button->onClick.Subscribe([this] { OpenInbox(); });
    InboxModel* model = InboxModel::instance();
    if (!model) return;
    // Asks for the level condition and not for IsInboxUnlocked, so the answer does not depend on
    // whether the model's own load handler has already run.
    if (!model->CanUnlockInbox()) {
        // Subscribed before the button hides itself, as this event is what brings it back. The
        // subscription serves once and then lets go.
        unlocked = model->OnInboxUnlocked.Subscribe([this] {
            gameObject().SetActive(true);
            unlocked.Reset();
        });
        gameObject().SetActive(false);
    }
    // Changes made before the subscription below were not heard, so the current count is fetched
    // once by hand.
    ShowCount(model->NumberUnreadMessages);
    unreadChanged = model->OnUnreadMessagesChanged.Subscribe([this](int count) { ShowCount(count); });
}

// While the inbox is locked the count is ignored; the model broadcasts again on unlocking, and
// that call passes the check.
void InboxButton::ShowCount(int count) {
    const InboxModel* model = InboxModel::instance();
    if (!model || !model->CanUnlockInbox()) return;
    if (NotificationBadgeScript* badge = notificationBadgeScript.Get()) badge->SetHighPriorityNotificationCount(count);
}

void InboxButton::OpenInbox() {
    PanelScript::PlayTapSound();
    // Input is blocked from the tap until the list arrives, so a second tap cannot open a second
    // panel in the meantime. Each way out must remove the blocker by this id, or the screen stays
    // blocked.
    const int blocker = ScreenBlocker::Add(0, true);
    InboxModel* model = InboxModel::instance();
    if (!model) {
        ScreenBlocker::Remove(blocker);
        return;
    }
    model->OpenInbox([blocker](std::optional<std::vector<AnnouncementData>> list) {
        // Removed before the list is looked at, so that a missing list or a panel that could not
        // be made leaves the screen usable.
        ScreenBlocker::Remove(blocker);
        if (!list) {
            ZVDebug::LogError("Couldn't get inbox data");
            return;
        }
        if (InboxPanel* panel = EventPanels::CreateInboxPanel()) panel->Init(*list);
    });
}

}  // namespace Inbox
