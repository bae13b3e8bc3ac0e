#pragma once
// The inbox panel with its three tabs (announcements, notes, rewards), the view of one
// message and the main menu's inbox button.
//
// Opening the panel lists the held messages, new first, then the latest expiry, then by id.
// A message with nothing to claim is read when it is tapped, and when the panel closes; one
// with rewards stays unread until they are claimed. A note's text is ours (a localization
// id); a server's title and text are shown as written, never read as markup.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/app/DownloadedSprite.h"
#include "src/features/events/inbox/AnnouncementData.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class RectTransform;
class ScrollRect;
class SpriteRenderer;
}  // namespace engine
class NotificationBadgeScript;
class TabNavigator;
class ZVText;

namespace Inbox {

class InboxAnnouncementDisplay : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/InboxAnnouncementDisplay";
    static constexpr engine::Vec2 kSize{8.8f, 5.4f};
    /// The picture's slot in the message.
    static constexpr engine::Vec2 kPicture{8.0f, 1.25f};

    // ---- set by the template ----
    engine::Handle<engine::GameObject> titleGO;
    engine::Handle<ZVText> titleText, messageText;
    engine::Handle<engine::SpriteRenderer> picture;
    engine::Handle<engine::GameObject> newBadge;
    engine::Handle<engine::GameObject> rewardsContainer;
    engine::Handle<engine::Clickable> claimButton;
    engine::Handle<engine::SpriteRenderer> claimButtonSprite;
    engine::Handle<engine::Clickable> linkButton;
    engine::Handle<engine::Clickable> messageButton;

    void Init(const AnnouncementData& announcementData);
    /// A picture of `width` x `height` pixels drawn at the slot's width with its own aspect
    /// ratio, scaled down to the slot's height when it is taller; the slot for no size.
    static engine::Vec2 FittedPictureSize(int width, int height);
    const AnnouncementData& Announcement() const { return announcement; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MessageTapped();
    void ClaimTapped();
    void ShowRead();
    void SetClaimButton();

    void ShowPicture();

    AnnouncementData announcement;
    std::vector<engine::Subscription> subscriptions;
    DownloadedSprite pictureDownload;
};

class InboxPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/InboxPanel";
    static constexpr engine::Color activeTabTextColour{0.37f, 0.2f, 0.12f, 1};
    static constexpr engine::Color inactiveTabTextColour{0.76f, 0.65f, 0.59f, 1};

    // ---- set by the template ----
    engine::Handle<TabNavigator> tabNavigator;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::RectTransform> scrollContent;

    /// Lists the messages that have not expired, each under its tab.
    void Init(const std::vector<AnnouncementData>& announcements);
    /// Each tab's badge: its new messages.
    void UpdateBadges();
    const std::array<std::vector<engine::Handle<InboxAnnouncementDisplay>>, 3>& TabLists() const { return tabLists; }

protected:
    void Awake() override;

private:
    std::array<std::vector<engine::Handle<InboxAnnouncementDisplay>>, 3> tabLists;
};

/// The main menu's inbox button: hidden until the inbox unlocks, its badge the unread count.
class InboxButton : public engine::Component {
public:
    engine::Handle<engine::Clickable> button;
    engine::Handle<NotificationBadgeScript> notificationBadgeScript;

    /// The button on a menu page of `size`, beside the objectives button.
    static InboxButton* Build(engine::GameObject& page, engine::Vec2 size);
    /// Opens the inbox with the held messages.
    void OpenInbox();

protected:
    void Awake() override;

private:
    void OnGameLoaded();
    void ShowCount(int count);
    engine::Subscription clicked, gameLoaded, unreadChanged, unlocked;
};

/// Registers the panel's and the message view's templates.
void RegisterInboxTemplates();

}  // namespace Inbox
