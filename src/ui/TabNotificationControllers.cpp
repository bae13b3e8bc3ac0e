/*
 * Turns the state of the game's models into badge notifications for the hero, event, main, guild
 * and store tabs. Each counter waits for the game to load, then subscribes to its models and keeps
 * those subscriptions in `sources`. The model events lead back to methods that read the current
 * state and add or remove keys through the base class, which recounts and tells the badge. Timed
 * events also schedule their own re-evaluation, because their status changes with the clock and
 * not only with a model event.
 */
#include "src/ui/TabNotificationControllers.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "src/app/GameController.h"
#include "src/model/BattlePassModel.h"
#include "src/model/DungeonModel.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/foundation/InstanceManager.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"
#include "src/model/StoreModel.h"
#include "src/model/guild/GuildChatMessageController.h"
#include "src/model/guild/GuildModel.h"
#include "src/model/guild/GuildRuneDonationModel.h"
#include "src/model/guild/GuildRuneRequest.h"
#include "src/ui/TabMenu.h"
#include "src/ui/TabMenuButton.h"

// ---- hero ---------------------------------------------------------------------------------

void HeroTabNotificationController::Awake() {
    if (GameController* spine = GameController::instance())
        gameLoaded = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
    // The game may have loaded before this component woke, in which case the delegate's call has
    // already passed and the setup has to run here.
    if (GameController::isGameLoaded()) OnGameLoaded();
}

void HeroTabNotificationController::OnGameLoaded() {
    // The hero model exists from the creation of the singletons on, before the game loads.
    HeroModel* heroes = InstanceManager::GetInstance<HeroModel>();
    if (!heroes) return;
    // The old subscriptions go before new ones are made, so a repeated load does not leave each
    // change handled twice.
    sources.clear();
    auto reload = [this](HeroData&) { Reload(); };
    sources.push_back(heroes->HeroRuneChangedDelegate.Subscribe(reload));
    sources.push_back(heroes->HeroSkillChangedDelegate.Subscribe([this](HeroData&, const HeroSkillData&) { Reload(); }));
    sources.push_back(heroes->HeroRankChangedDelegate.Subscribe([this](HeroData& hero) { OnHeroDataChanged(hero); }));
    sources.push_back(heroes->HeroXPLevelChangedDelegate.Subscribe([this](HeroData& hero) { OnHeroDataChanged(hero); }));
    // Shards bear on whether a hero can be unlocked, so this handler refreshes the tab's icon and
    // effects as well as the hero's own notification.
    sources.push_back(heroes->HeroShardChangedDelegate.Subscribe([this](HeroData& hero) {
        OnHeroDataChanged(hero);
        UpdateUnlockVisuals();
    }));
    sources.push_back(heroes->HeroStarsChangedDelegate.Subscribe([this](HeroData& hero) { OnHeroStarChanged(hero); }));
    // Subscriptions report only later changes; this gives the badge its state as of the load.
    Reload();
}

// Only adds, never removes, so callers clear an outdated key themselves. The result says whether
// the hero deserves a notification, not whether one was added: it is true as well when the key was
// already there. A hero that can be unlocked gets Important and is not checked for improvements.
bool HeroTabNotificationController::NotifyUpgradeAvailable(const HeroData& hero) {
    HeroModel* heroes = InstanceManager::GetInstance<HeroModel>();
    if (!heroes || !hero.HeroBaseInfo().ShowHero()) return false;
    if (heroes->CanBeUnlocked(hero)) {
        AddNotification(hero.id(), 1, TabNotificationType::Important);
        return true;
    }
    // A locked hero that cannot be unlocked yet has nothing to improve, so the costlier checks
    // below are left out.
    if (!hero.IsUnlocked()) return false;
    const bool improvable = heroes->CanRankUp(hero, true) || heroes->CanStarUp(hero, true) ||
                            heroes->CanEquipAnyRune(hero) || heroes->CanCraftAnyRune(hero, true) ||
                            hero.CanUpgradeAnyHeroSkill(true) || heroes->CanLevelUp(hero, true);
    if (!improvable) return false;
    AddNotification(hero.id(), 1, TabNotificationType::Default);
    return true;
}

void HeroTabNotificationController::OnHeroDataChanged(const HeroData& hero) {
    // Takes away only the Default key; the Important one, set while the hero could be unlocked, is
    // removed in OnHeroStarChanged.
    if (!NotifyUpgradeAvailable(hero)) RemoveNotification(hero.id(), TabNotificationType::Default);
}

void HeroTabNotificationController::Reload() {
    HeroModel* heroes = InstanceManager::GetInstance<HeroModel>();
    if (!heroes) return;
    for (HeroData* hero : heroes->GetAllHeroes())
        if (hero) OnHeroDataChanged(*hero);
    UpdateUnlockVisuals();
}

void HeroTabNotificationController::OnHeroStarChanged(const HeroData& hero) {
    // Reaching exactly the unlock star is read as the unlock itself. With an unlock star of 2, a
    // change to 2 trades the Important key for a Default one if the hero can already be improved,
    // while a change to 3 only re-evaluates the Default key.
    if (hero.stars() == hero.GetUnlockStar()) {  // just unlocked
        RemoveNotification(hero.id(), TabNotificationType::Important);
        NotifyUpgradeAvailable(hero);
        UpdateUnlockVisuals();
        return;
    }
    // Removed first because NotifyUpgradeAvailable cannot withdraw a key; it comes back at once if
    // another improvement is possible.
    RemoveNotification(hero.id(), TabNotificationType::Default);
    NotifyUpgradeAvailable(hero);
}

void HeroTabNotificationController::UpdateUnlockVisuals() {
    HeroModel* heroes = InstanceManager::GetInstance<HeroModel>();
    if (!heroes) return;
    const std::vector<HeroData*> unlockable = heroes->GetUnlockableHeroes();
    const bool some = !unlockable.empty();
    // The first hero in the list alone picks the effect, and `some` guards the call to front() on
    // an empty list. At most one of the two effects is active at a time.
    const bool legendary = some && unlockable.front()->Rarity() == HeroData::RarityEnum::Legendary;
    if (heroTabIcon) heroTabIcon->addColor = some ? unlockableHeroTabAdditiveColor : normalHeroTabAdditiveColor;
    if (heroUnlockPS) heroUnlockPS->SetActive(some && !legendary);
    if (legendaryHeroUnlockPS) legendaryHeroUnlockPS->SetActive(legendary);
}

// ---- event --------------------------------------------------------------------------------

void EventTabNotificationController::Awake() {
    if (GameController* spine = GameController::instance())
        gameLoaded = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
    if (GameController::isGameLoaded()) OnGameLoaded();
}

void EventTabNotificationController::OnGameLoaded() {
    DungeonModel* dungeons = DungeonModel::instance();
    if (!dungeons) return;
    EvaluateDungeons();
    sources.clear();
    sources.push_back(dungeons->DungeonProgressChanged.Subscribe([this](const DungeonProgressItem&) { EvaluateDungeons(); }));
    // EvaluateDungeons does nothing while the dungeons are locked, so the unlock has to trigger
    // the first real evaluation. Once they are unlocked this subscription is not needed.
    if (!dungeons->AreDungeonsUnlocked)
        sources.push_back(dungeons->DungeonsUnlocked.Subscribe([this] { EvaluateDungeons(); }));
    EvaluateGeneralizedEvents();
    if (GeneralizedEventModel* events = GeneralizedEventModel::instance())
        sources.push_back(events->OnStageUnlock.Subscribe([this](const GeneralizedEventModel::StagePtr&) {
            EvaluateGeneralizedEvents();
        }));
    if (PlayerModel* player = PlayerModel::instance()) {
        // Each event compares with its own kind's energy, so both pools are followed.
        sources.push_back(player->LegendaryHeroEventEnergyChangedDelegate.Subscribe(
            [this](const ItemManifest&) { EvaluateGeneralizedEvents(); }));
        sources.push_back(
            player->HolidayEventEnergyChangedDelegate.Subscribe([this](const ItemManifest&) { EvaluateGeneralizedEvents(); }));
        sources.push_back(player->LevelUpDelegate.Subscribe([this](int, int, int) { EvaluateGeneralizedEvents(); }));
    }
}

void EventTabNotificationController::EvaluateDungeons() {
    const DungeonModel* dungeons = DungeonModel::instance();
    if (!dungeons || !dungeons->AreDungeonsUnlocked) return;
    // Three attempts left and one attempt left both give a single mark; none left removes it.
    AddOrRemoveNotification(std::string(DUNGEON_NOTIFICATION_KEY), dungeons->GetIncompleteDungeonTotalAttemptsRemaining());
}

// For each scheduled event this settles its key and the moment to look again. It is called on
// load, on energy, level and stage changes, and by its own wake-ups, so it has to give the same
// result however often it runs.
void EventTabNotificationController::EvaluateGeneralizedEvents() {
    using GeneralizedEvents::GeneralizedEventStatus;
    const GeneralizedEventModel* events = GeneralizedEventModel::instance();
    if (!events) return;
    // The wake-up holds a handle and not `this`, and does nothing if the controller is gone when
    // it fires.
    const engine::Handle<EventTabNotificationController> self(this);
    auto again = [self] {
        if (EventTabNotificationController* controller = self.Get()) controller->EvaluateGeneralizedEvents();
    };
    for (const GeneralizedEventModel::EventPtr& event : events->GetGeneralizedEventSchedule()) {
        if (!event) continue;
        const std::string& id = event->EventItemID();
        // One wake-up per event id, created on first use; replacing it keeps repeated evaluations
        // from piling up callbacks for the same event.
        ScheduledCallback& wakeUp = eventWakeUps[id];
        const auto status = event->GetGeneralizedEventTimerStatus();
        if (status.IsPlayable()) {
            // Only a playable event's badge reads its progress, which builds that event's chapters.
            const GeneralizedEventModel::EventPtr built = events->GetEventInfo(id);
            const auto chapter = built ? built->GetLastUnlockedChapterInfo() : nullptr;
            const auto stage = chapter ? chapter->GetLastUnlockedStageInfo() : nullptr;
            // Without an unlocked stage there is no cost to compare, so the key and any earlier
            // wake-up stay as they are.
            if (!stage) continue;
            wakeUp.Replace(event->EventEndTime(), again);
            // The comparison is strict: for a stage that costs 5, an energy of 6 sets the mark and
            // an energy of 5 removes it.
            AddOrRemoveNotification(id, stage->Energy < events->GetAppropriateEventEnergyAmount(event.get()) ? 1 : 0);
            continue;
        }
        RemoveNotification(id, TabNotificationType::Important);
        // The next look is due when the status can change: at the start for a previewed event, at
        // the preview or start for one not yet available. Any other status has no such moment, so
        // its wake-up is cancelled.
        if (status.TimeStatus == GeneralizedEventStatus::Preview)
            wakeUp.Replace(event->EventStartTime(), again);
        else if (status.TimeStatus == GeneralizedEventStatus::NotAvailable)
            wakeUp.Replace(events->GetTimeToStartOrPreviewEvent(event.get()), again);
        else
            wakeUp.Cancel();
    }
}

// ---- guild --------------------------------------------------------------------------------

void MainTabNotificationController::OnSupportUnreadMessagesChanged(int value) {
    // The number is kept for display, the key is only a mark: 7 is stored as 7 but counts once on
    // the tab, while -1 is stored as 0 and removes the key.
    supportUnreadMessages = std::max(value, 0);
    AddOrRemoveNotification(std::string(SUPPORT_NOTIFICATION_KEY), value);
}

void MainTabNotificationController::Awake() {
    if (GameController* spine = GameController::instance())
        gameLoaded = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
    if (GameController::isGameLoaded()) OnGameLoaded();
}

void MainTabNotificationController::OnGameLoaded() {
    sources.clear();
    BattlePassModel& pass = BattlePassModel::OfRun();
    // All three events carry no arguments, so one loop over their addresses can wire them to the
    // same refresh.
    for (engine::Event<>* event : {&pass.TierStatusUpdated, &pass.BattlePassActivated, &pass.BattlePassUnlocked})
        sources.push_back(event->Subscribe([this] { RefreshSeasonalRewards(); }));
    RefreshSeasonalRewards();
}

void MainTabNotificationController::RefreshSeasonalRewards() {
    const BattlePassModel& pass = BattlePassModel::OfRun();
    const int count = pass.IsBattlePassAccessible() ? pass.UnclaimedRewardCount() : 0;
    const std::string key(SEASONAL_REWARDS_NOTIFICATION_KEY);
    // The key holds the real number of rewards, so it must overwrite: when the count falls from 3
    // to 2, a plain add would leave 3. An inaccessible pass counts as 0 and loses its key.
    if (count > 0)
        AddNotification(key, count, TabNotificationType::Important, {.overwriteExistingValue = true});
    else
        RemoveNotification(key, TabNotificationType::Important);
    OnNotificationChanged.Invoke();
}

MainTabNotificationController* MainTabNotificationController::OfMenus() {
    const TabMenu* menu = TabMenu::instance();
    const TabScript* tab = menu ? menu->Button(Tab::Main) : nullptr;
    // The cast gives null when the button carries some other counter, so callers have one null
    // check for each way this can fail.
    return tab ? dynamic_cast<MainTabNotificationController*>(tab->tabNotificationController.Get()) : nullptr;
}

void GuildTabNotificationController::Awake() {
    if (GameController* spine = GameController::instance())
        gameLoaded = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
    if (GameController::isGameLoaded()) OnGameLoaded();
}

void GuildTabNotificationController::OnGameLoaded() {
    sources.clear();
    if (GuildChatMessageController* chat = GuildChatMessageController::instance()) {
        // Messages already received at load start as seen, so the existing chat history does not
        // fill the badge.
        seenMessages = chat->ReceivedMessageIDs();
        sources.push_back(chat->ChatUpdatedDelegate.Subscribe([this](const std::vector<std::string>& ids) { OnChatUpdated(ids); }));
    }
    if (GuildRuneDonationModel* donations = GuildRuneDonationModel::instance())
        sources.push_back(donations->MyRuneRequestChanged.Subscribe([this] { OnMyRuneRequestChanged(); }));
    if (GuildModel* guilds = GuildModel::instance())
        sources.push_back(guilds->GuildLeftDelegate.Subscribe([this] { OnGuildLeft(); }));
}

void GuildTabNotificationController::OnChatUpdated(const std::vector<std::string>& messageIds) {
    const TabMenu* menu = TabMenu::instance();
    // With the guild tab open, the whole content is noted as seen and nothing is counted.
    if (menu && menu->currentTab == Tab::Guild) {
        seenMessages.insert(messageIds.begin(), messageIds.end());
        return;
    }
    const GuildChatMessageController* chat = GuildChatMessageController::instance();
    // The limit is raised to at least 0 before the conversion, since a negative value would become
    // a huge size_t. With 80 ids and a limit of 50, the first 50 are examined.
    const size_t examined = std::min(messageIds.size(), size_t(std::max(ServerVarsModel::GuildMaxMessages, 0)));
    for (size_t i = 0; i < examined; ++i) {
        const std::string& id = messageIds[i];
        // Ids are recorded before the message is looked up, so each one is considered once: a
        // message dismissed with the tab does not return on the next chat update. The set
        // therefore also holds messages that still count on the badge.
        if (!seenMessages.insert(id).second) continue;
        const GuildMessagePtr message = chat ? chat->GetGuildMessage(id) : nullptr;
        if (message && !message->SentByMe())
            AddNotification(id, 1, TabNotificationType::Default, {.dismissOnTabSelect = true});
    }
}

void GuildTabNotificationController::OnMyRuneRequestChanged() {
    const PlayerModel* player = PlayerModel::instance();
    const GuildRuneDonationModel* donations = GuildRuneDonationModel::instance();
    // Below the unlock level, or without the models, the key is left untouched.
    if (!player || !donations || player->Level() < ServerVarsModel::GuildDonateUnlockLevel) return;
    const GuildRuneRequest* mine = donations->MyRuneRequest();
    const std::string key(SHARD_REQUEST_AVAILABLE_KEY);
    // Added without dismiss-on-select, so the mark survives a visit to the tab and goes only when
    // neither condition holds or the player leaves the guild.
    if (donations->CanMakeRequest() || (mine && mine->IsComplete()))
        AddNotification(key, 1, TabNotificationType::Important);
    else
        RemoveNotification(key, TabNotificationType::Important);
}

void GuildTabNotificationController::OnGuildLeft() {
    // The ids are forgotten along with the keys, so a message that appears again afterwards is
    // treated as new.
    seenMessages.clear();
    DismissAllNotifications();
}

// ---- the store ------------------------------------------------------------------------------

void StoreTabNotificationController::Awake() {
    ShouldDisplaySingleNotification = true;
    if (GameController* spine = GameController::instance())
        gameLoaded = spine->GameLoadedDelegate.Subscribe([this] { OnGameLoaded(); });
    // Kept apart from `sources` because OnGameLoaded returns early while the store is locked, and
    // the unlock must still be heard then.
    if (StoreModel* store = StoreModel::instance())
        storeUnlocked = store->OnStoreUnlock.Subscribe([this] { OnStoreUnlocked(); });
    if (GameController::isGameLoaded()) OnGameLoaded();
}

void StoreTabNotificationController::OnGameLoaded() {
    StoreModel* store = StoreModel::instance();
    PlayerModel* player = PlayerModel::instance();
    if (!store || !player || !store->IsStoreUnlocked()) return;
    // The store counts as new after at least one day since the last sync, or while the player has
    // not opened it.
    if (player->DaysSinceLastSync() > 0 || !player->hasOpenedStore) MarkStoreNew();
    sources.clear();
    sources.push_back(store->StoreListLoadedDelegate.Subscribe([this](const StoreTabList&) { RefreshProductNotification(); }));
    sources.push_back(store->OnChestAvailable.Subscribe([this](const FreeChestProduct&) { RefreshProductNotification(); }));
    sources.push_back(
        store->StoreProductPurchasedDelegate.Subscribe([this](const StoreProduct&, int) { RefreshProductNotification(); }));
    sources.push_back(store->OnNotifyProductViewed.Subscribe([this](const INotifyProduct&) { RefreshProductNotification(); }));
    sources.push_back(player->ChestKeyChangedDelegate.Subscribe([this](const ItemManifest&) { RefreshProductNotification(); }));
    RefreshProductNotification();
}

void StoreTabNotificationController::OnStoreUnlocked() {
    MarkStoreNew();
    // The unlock is handled once; dropping the subscription keeps a later event from marking the
    // store again.
    storeUnlocked.Reset();
}

void StoreTabNotificationController::MarkStoreNew() {
    // Each call adds 1 to the default key, but the badge shows a mark, so 2 looks the same as 1.
    // Selecting the tab dismisses it.
    IncrementNotification(std::string(DEFAULT_KEY), 1, TabNotificationType::Important, true);
    if (PlayerModel* player = PlayerModel::instance()) player->hasOpenedStore = false;
}

void StoreTabNotificationController::RefreshProductNotification() {
    const StoreModel* store = StoreModel::instance();
    // `shownTabIds` is shared by the class and stays null until the store's screen installs it;
    // before that there are no tabs to count over.
    if (!store || !shownTabIds) return;
    AddOrRemoveNotification(std::string(STORE_PRODUCTS_KEY), store->GetNotificationCount(shownTabIds()));
}
