/*
 * Keeps the daily login calendar in step with the server and decides when its panel opens. Awake
 * reads the two built-in documents and subscribes to server replies and to the load events; the
 * player's place in the calendar then arrives through Sync, an unlock reply or a claim reply, and
 * all three end in ApplyPosition. A locked calendar waits for a level-up, and opens at once in the
 * menus or on the return to them after a battle. A claim goes out one at a time, and a confirmed
 * one ends those waits.
 */
#include "src/model/DailyLoginRewardsModel.h"

#include "src/foundation/InfoDocs.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/InputBlocker.h"
#include "src/foundation/SyncTags.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/BaseItem.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ModelPanels.h"
#include "src/model/PlayerModel.h"
#include "src/model/ModelRequests.h"

namespace {

// Members of a "DailyLoginCalendar" entry.
constexpr std::string_view kRewardType = "RewardType";
constexpr std::string_view kRewardID = "RewardID";
constexpr std::string_view kAmount = "Amount";

/// The elements of a JSON array document, or null (logged) for anything else.
std::optional<engine::List> ReadArray(std::string_view text, std::string_view document) {
    // A parse failure and a valid document of another kind both end in the log line below; the
    // parser's error text is added just for the first.
    auto parsed = engine::Value::FromJson(text);
    if (parsed && parsed.Value().IsList()) return parsed.Value().AsList();
    ZVDebug::LogError("[DailyLoginRewardsModel] \"" + std::string(document) + "\" is not a JSON array" +
                      (parsed ? std::string() : ": " + parsed.Error()));
    return std::nullopt;
}

}  // namespace

// ---- creation ----

void DailyLoginRewardsModel::Awake() {
    ReadCalendar(InfoDocs::LoadAsText(CALENDAR_DOCUMENT));
    ReadHeroSchedule(InfoDocs::LoadAsText(HERO_SCHEDULE_DOCUMENT));
    serverResponseSubscription_ = ModelRequests::Get().onServerResponse().Subscribe(
        [this](const ServerResponse& reply) { OnServerResponse(reply); });
    if (GameSpine* spine = GameSpine::current()) {
        gameLoadedSubscription_ = spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); });
        // Once every saved model has loaded, before the launch popups ask whether to open. A
        // locked calendar asks nothing: it opens at its unlock, on the day 1 of an unused calendar.
        saveLoadedSubscription_ = spine->SaveLoadedDelegate.Subscribe([this] {
            if (DailyLoginRewardsUnlocked()) AskForPosition();
        });
    }
}

void DailyLoginRewardsModel::ReadCalendar(std::string_view text) {
    auto entries = ReadArray(text, CALENDAR_DOCUMENT);
    if (!entries) return;
    for (size_t i = 0; i < entries->size(); ++i) {
        engine::Dictionary record;
        // The result is not checked on purpose of position: an element that does not convert still
        // takes its index, so the entries after it keep their day numbers.
        ZVTool::TryConvert((*entries)[i], record);
        const int day = int(i);
        allRewards_.insert_or_assign(
            day, DailyLoginRewardInfo{day, ZVTool::GetValueOrEmpty<std::string>(kRewardType, record),
                                      ZVTool::GetValueOrEmpty<std::string>(kRewardID, record),
                                      ZVTool::GetValueOrDefault<int32_t>(kAmount, record, 0)});
    }
    // The index is 0-based, so the document needs at least 29 entries for entry 28 to exist.
    if (!BonusReward())
        ZVDebug::LogError(
            ZVTool::Format("[DailyLoginRewardsModel] \"{0}\" has {1} entries; the monthly bonus is entry {2}",
                           CALENDAR_DOCUMENT, entries->size(), BONUS_ENTRY_INDEX));
}

void DailyLoginRewardsModel::ReadHeroSchedule(std::string_view text) {
    auto heroes = ReadArray(text, HERO_SCHEDULE_DOCUMENT);
    if (!heroes) return;
    for (size_t i = 0; i < heroes->size(); ++i) {
        std::string hero;
        ZVTool::TryConvert((*heroes)[i], hero);
        // The array position is the month index that GetHeroOfTheMonth looks up, so reordering the
        // document changes which month each hero belongs to.
        allHeroes_.insert_or_assign(int(i), std::move(hero));
    }
}

// ---- queries ----

const DailyLoginRewardInfo* DailyLoginRewardsModel::BonusReward() const {
    auto bonus = allRewards_.find(BONUS_ENTRY_INDEX);
    return bonus == allRewards_.end() ? nullptr : &bonus->second;
}

bool DailyLoginRewardsModel::DailyLoginRewardsUnlocked() const {
    const PlayerModel* player = PlayerModel::instance();
    // Without a player the calendar counts as locked.
    return player && player->Level() >= ServerVarsModel::DailyLoginRewardsUnlockLevel;
}

bool DailyLoginRewardsModel::ShowCalendarPanelOnStartup() const {
    return DailyLoginRewardsUnlocked() && !claimedTodaysReward_;
}

// Day index 27 still gives false and 28 gives true, as do later indexes.
bool DailyLoginRewardsModel::ShowBonusReward() const { return currentDayIndex_ >= BONUS_ENTRY_INDEX; }

ItemType DailyLoginRewardsModel::GetItemTypeFromRewardType(std::string_view rewardType) {
    // This marker has to be caught before the lookup, because it stands for a hero's shards and is
    // not handled as an ordinary item string.
    if (rewardType == HERO_OF_THE_MONTH) return ItemType::Shard;
    const ItemType type = BaseItem::ServerStringToItemType(rewardType);
    if (type == ItemType::None) ZVDebug::Log("RewardType " + std::string(rewardType) + " doesn't match any ItemType.");
    return type;
}

std::string DailyLoginRewardsModel::GetHeroOfTheMonth(int monthIndex) const {
    auto hero = allHeroes_.find(monthIndex);
    // An empty name in the schedule is treated like a missing month, so callers get a usable hero
    // id in both cases.
    return hero == allHeroes_.end() || hero->second.empty() ? std::string(DEFAULT_HERO_OF_THE_MONTH) : hero->second;
}

Item DailyLoginRewardsModel::GetRewardItem(const DailyLoginRewardInfo& entry) const {
    const bool heroOfTheMonth = entry.RewardType == HERO_OF_THE_MONTH;
    // The hero comes from the current month at the time of the call, so the same entry can give
    // another hero's shards once ApplyPosition has moved the month.
    return Item(GetItemTypeFromRewardType(entry.RewardType), entry.RewardAmount,
                heroOfTheMonth ? GetHeroOfTheMonth(currentMonthIndex_) : entry.RewardID);
}

// ---- the claim ----

bool DailyLoginRewardsModel::ClaimLoginReward() {
    // `claimInFlight_` covers the time between request and reply, when `claimedTodaysReward_` is
    // still false and a second tap would otherwise send another claim.
    if (claimedTodaysReward_ || claimInFlight_) return false;
    if (!allRewards_.contains(currentDayIndex_)) {
        ZVDebug::LogError(ZVTool::Format(
            "[DailyLoginRewardsModel] The calendar has no entry for day {0}; nothing claimed", currentDayIndex_));
        return false;
    }
    // The screen is blocked and dimmed until the server confirms the claim and its grant.
    claimInFlight_ = true;
    // The id is captured by the reply callback, which removes exactly this blocker. Removal comes
    // before OnClaimReply, so the alert or reward panel opens on an unblocked screen.
    const int blocker = ScreenBlocker::Add(0, true);
    ModelRequests::Get().claimDailyLoginReward([this, blocker](const ServerResponse& reply) {
        ScreenBlocker::Remove(blocker);
        OnClaimReply(reply);
    });
    return true;
}

void DailyLoginRewardsModel::OnClaimReply(const ServerResponse& reply) {
    // Cleared before the success check, so a refused claim can be tried again.
    claimInFlight_ = false;
    if (!reply.IsSuccess()) {
        // Nothing is granted and the calendar stays as it was.
        ModelPanels::OpenAlert({.title = "ERROR", .description = reply.ErrorCode().LocalizationId()});
        // A refusal that carries a position still updates day, month and claimed flag. If it says
        // that no reward is available, `claimedTodaysReward_` becomes true and the next
        // ClaimLoginReward returns false.
        if (reply.ContainsKey(DailyLoginTags::LoginCalendar))
            ApplyPosition(reply.GetValueOrEmpty<engine::Dictionary>(DailyLoginTags::LoginCalendar));
        return;
    }
    InventoryResponseHandler* router = InventoryResponseHandler::instance();
    // With no router or no data the list is empty, yet the claim still counts as confirmed and the
    // panel and event below receive that empty list.
    std::vector<Item> rewards =
        router && reply.Data() ? router->Process(*reply.Data()).rewardList : std::vector<Item>{};
    if (reply.ContainsKey(DailyLoginTags::LoginCalendar))
        ApplyPosition(reply.GetValueOrEmpty<engine::Dictionary>(DailyLoginTags::LoginCalendar));
    // Must follow ApplyPosition, which rewrites this flag: a position without the availability
    // field defaults to available and would leave today unclaimed.
    claimedTodaysReward_ = true;
    // Ends the waits that could still open the calendar for a reward already taken. The menu
    // subscription matters here because GameStateChangedHandler does not reset it itself.
    gameStateSubscription_.Reset();
    levelUpSubscription_.Reset();
    gameLoadedSubscription_.Reset();
    ModelPanels::OpenRewardPanel(rewards);
    OnLoginRewardClaimed.Invoke(rewards);
}

void DailyLoginRewardsModel::AskForPosition() {
    // The flag is set before sending and cleared on success and failure alike, so a failed request
    // does not keep later loads from asking.
    if (awaitingPosition_) return;  // one request answers every load that asks before its reply
    awaitingPosition_ = true;
    // The callback holds a handle instead of `this` and tests it before use, since the model may
    // be gone when the reply arrives.
    ModelRequests::Get().syncPlayer([handle = engine::Handle<DailyLoginRewardsModel>(this)](const ServerResponse& reply) {
        // A sync reply's position reached Sync before this; a failed one leaves the calendar as it was.
        if (!reply.IsSuccess()) ZVDebug::LogWarning("[DailyLoginRewardsModel] No calendar position: " + reply.ToString());
        if (handle) handle->awaitingPosition_ = false;
    });
}

// ---- the server's position ----

void DailyLoginRewardsModel::ApplyPosition(const engine::Dictionary& position) {
    using T = DailyLoginTags;
    currentDayIndex_ = ZVTool::GetValueOrDefault<int>(T::DayIndex, position, 0);
    currentMonthIndex_ = ZVTool::GetValueOrDefault<int>(T::MonthIndex, position, 0);
    // The server sends availability and the model stores the opposite. An empty position therefore
    // means day 0, month 0 and a reward still to claim.
    claimedTodaysReward_ = !ZVTool::GetValueOrDefault<bool>(T::RewardAvailable, position, true);
}

void DailyLoginRewardsModel::Sync(const engine::Dictionary& serverData) {
    // A sync without the section leaves the calendar as it is.
    if (!serverData.Contains(DailyLoginTags::LoginCalendar)) return;
    ApplyPosition(ZVTool::GetValueOrEmpty<engine::Dictionary>(DailyLoginTags::LoginCalendar, serverData));
}

void DailyLoginRewardsModel::OnServerResponse(const ServerResponse& reply) {
    // A failed reply, or one without the section, returns here and does not use up the single
    // update; the listening flag drops after a position has been applied.
    if (!listeningForServerResponses_ || !reply.IsSuccess() ||
        !reply.ContainsKey(DailyLoginTags::UnlockedLoginCalendar))
        return;
    ApplyPosition(reply.GetValueOrEmpty<engine::Dictionary>(DailyLoginTags::UnlockedLoginCalendar));
    listeningForServerResponses_ = false;
}

// ---- unlocking ----

void DailyLoginRewardsModel::GameLoadedHandler() {
    if (DailyLoginRewardsUnlocked()) return;
    // Subscribed before afterStartSync is called, because that callback uses the active
    // subscription as its sign that the unlock is still pending.
    if (PlayerModel* player = PlayerModel::instance())
        levelUpSubscription_ =
            player->LevelUpDelegate.Subscribe([this](int newLevel, int, int) { LevelUpHandler(newLevel); });
    // A level the start's sync with a server brings raises no level-up: it opens the calendar as
    // one would.
    ModelRequests::Get().afterStartSync([self = engine::Handle<DailyLoginRewardsModel>(this)] {
        DailyLoginRewardsModel* model = self.Get();
        const PlayerModel* player = PlayerModel::instance();
        // If a level-up has already unlocked the calendar, LevelUpHandler has reset the
        // subscription and this check prevents a second opening.
        if (model && player && model->levelUpSubscription_.IsActive()) model->LevelUpHandler(player->Level());
    });
}

void DailyLoginRewardsModel::LevelUpHandler(int newLevel) {
    // Levels below the unlock level return with the subscription intact, so the next level-up is
    // checked again. With an unlock level of 5, level 4 keeps waiting and level 5 goes on.
    if (newLevel < ServerVarsModel::DailyLoginRewardsUnlockLevel) return;
    if (GameSpine::gameState() == GameState::Menu) {
        OpenCalendarPanel();
    } else if (GameSpine::gameState() == GameState::CoreGame && !gameStateSubscription_.IsActive()) {
        // In a battle the panel is put off until the state changes to Menu; the check above keeps
        // a single such subscription.
        if (GameSpine* spine = GameSpine::current())
            gameStateSubscription_ =
                spine->GameStateChangedDelegate.Subscribe([this](GameState state) { GameStateChangedHandler(state); });
    }
    levelUpSubscription_.Reset();
}

void DailyLoginRewardsModel::GameStateChangedHandler(GameState state) {
    if (state == GameState::Menu) OpenCalendarPanel();
}

void DailyLoginRewardsModel::OpenCalendarPanel() {
    ZVDebug::Log("[DailyLoginRewardsModel] Opening the daily login calendar");
    ModelPanels::OpenDailyLoginPanel();
}
