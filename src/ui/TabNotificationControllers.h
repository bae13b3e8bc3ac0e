#pragma once
// The notification counter of each bottom tab, each following the feature models of its tab.
// Where a tab's models are missing the counter keeps the keys its tab uses and the entry
// points those models will call, and counts nothing. The inbox and the objectives, above
// this layer, set their Main keys themselves (src/features/events/MainTabBadge.h); the Main
// counter follows the battle pass's unclaimed rewards itself.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/foundation/ScheduledCallback.h"
#include "src/model/StoreSection.h"
#include "src/ui/TabNotificationController.h"

namespace engine {
class SpriteRenderer;
}
class HeroData;

/// Marks, not counts: a new store (or one unvisited since the last day) and its products.
/// The products' mark counts over the catalogue tabs the store's screen shows, which that
/// screen (above this layer) names through SetShownTabIds.
class StoreTabNotificationController : public TabNotificationController {
public:
    static constexpr std::string_view STORE_PRODUCTS_KEY = "storeProducts";
    using ShownTabIds = const std::vector<StoreTabId>& (*)();

    Tab tabType() const override { return Tab::Store; }
    /// Installed by the store's screen: the catalogue tabs it shows.
    static void SetShownTabIds(ShownTabIds shownIds) { shownTabIds = shownIds; }
    /// "storeProducts" marked while a shown tab's products ask for attention.
    void RefreshProductNotification();

protected:
    void Awake() override;

private:
    void OnGameLoaded();
    void OnStoreUnlocked();
    void MarkStoreNew();

    static inline ShownTabIds shownTabIds = nullptr;
    engine::Subscription gameLoaded;
    engine::Subscription storeUnlocked;
    std::vector<engine::Subscription> sources;
};

/// One notification per hero that can be unlocked (Important) or improved (Default).
class HeroTabNotificationController : public TabNotificationController {
public:
    engine::Handle<engine::GameObject> heroUnlockPS;
    engine::Handle<engine::GameObject> legendaryHeroUnlockPS;
    engine::Handle<engine::SpriteRenderer> heroTabIcon;
    engine::Color unlockableHeroTabAdditiveColor{0, 0.58f, 0.76f, 1};
    engine::Color normalHeroTabAdditiveColor{0, 0, 0, 1};

    Tab tabType() const override { return Tab::Hero; }
    /// Adds the hero's notification when it can be unlocked or improved (gold costs aside).
    bool NotifyUpgradeAvailable(const HeroData& hero);
    /// Removes the hero's Default notification unless it can still be improved.
    void OnHeroDataChanged(const HeroData& hero);
    /// Every hero again, then the unlock visuals.
    void Reload();

protected:
    void Awake() override;

private:
    void OnGameLoaded();
    void OnHeroStarChanged(const HeroData& hero);
    void UpdateUnlockVisuals();
    engine::Subscription gameLoaded;
    std::vector<engine::Subscription> sources;
};

class MainTabNotificationController : public TabNotificationController {
public:
    static constexpr std::string_view INBOX_NOTIFICATION_KEY = "INBOX_NOTIFICATION_KEY";
    static constexpr std::string_view OBJECTIVES_NOTIFICATION_KEY = "OBJECTIVES_NOTIFICATION_KEY";
    static constexpr std::string_view SEASONAL_REWARDS_NOTIFICATION_KEY = "SEASONAL_REWARDS_NOTIFICATION_KEY";
    static constexpr std::string_view SUPPORT_NOTIFICATION_KEY = "SUPPORT_NOTIFICATION_KEY";

    Tab tabType() const override { return Tab::Main; }
    /// The support desk's unread messages: the tab counts them as one important notification;
    /// the options button and the options panel's support button show the number.
    void OnSupportUnreadMessagesChanged(int value);
    /// The unread messages last reported, never below 0.
    int SupportUnreadMessages() const { return supportUnreadMessages; }
    /// The menus' Main tab counter, or null before the menus' chrome exists.
    static MainTabNotificationController* OfMenus();
    /// The battle pass's key: its unclaimed rewards, while the pass is accessible.
    void RefreshSeasonalRewards();

protected:
    void Awake() override;

private:
    void OnGameLoaded();
    int supportUnreadMessages = 0;
    engine::Subscription gameLoaded;
    std::vector<engine::Subscription> sources;
};

/// The guild tab's counter: each chat message a guild mate sent that the player has not seen
/// (while away from the tab; seen when the tab is selected), and an important mark while the
/// player may ask the guild for runes or his request is full.
class GuildTabNotificationController : public TabNotificationController {
public:
    static constexpr std::string_view SHARD_REQUEST_AVAILABLE_KEY = "ShardRequestAvailable";

    Tab tabType() const override { return Tab::Guild; }
    /// The chat's content, its ids in display order.
    void OnChatUpdated(const std::vector<std::string>& messageIds);
    /// The player's own rune request changed.
    void OnMyRuneRequestChanged();
    /// The player left the guild: nothing seen, nothing counted.
    void OnGuildLeft();
    bool HasSeen(const std::string& messageId) const { return seenMessages.count(messageId) > 0; }

protected:
    void Awake() override;

private:
    void OnGameLoaded();
    std::set<std::string> seenMessages;
    engine::Subscription gameLoaded;
    std::vector<engine::Subscription> sources;
};

/// Important notifications for what the event features offer: the attempts left in the
/// unfinished dungeons, once the dungeons are unlocked, and one per timed event the player can
/// play now with enough of its energy for the newest unlocked stage (keyed by the event's id).
/// Each event's evaluation runs again at the moment its status next changes.
class EventTabNotificationController : public TabNotificationController {
public:
    static constexpr std::string_view DUNGEON_NOTIFICATION_KEY = "DUNGEON_NOTIFICATION_KEY";
    static constexpr std::string_view TOURNAMENTS_NOTIFICATION_KEY = "TOURNAMENTS_NOTIFICATION_KEY";
    static constexpr std::string_view GAUNTLET_NOTIFICATION_KEY = "GAUNTLET_NOTIFICATION_KEY";

    Tab tabType() const override { return Tab::Event; }
    /// The dungeons' notification: their attempts left, while they are unlocked.
    void EvaluateDungeons();
    /// Every timed event's notification: 1 while it runs for the player and its energy exceeds
    /// the cost of the newest unlocked stage of its last unlocked chapter.
    void EvaluateGeneralizedEvents();

protected:
    void Awake() override;

private:
    void OnGameLoaded();
    engine::Subscription gameLoaded;
    std::vector<engine::Subscription> sources;
    /// The next re-evaluation of each timed event, by id.
    std::map<std::string, ScheduledCallback, std::less<>> eventWakeUps;
};
