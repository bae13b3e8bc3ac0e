/*
 * Routes item transactions to the value that holds them, climbs the player's level and turns value
 * changes into delayed save requests. Awake reads the tables, registers the model with the item
 * router and subscribes it to its events; GameLoadedHandler finishes the set-up once the other
 * models exist. AddItem and ConsumeItem try the specially handled types first, then the energy
 * pools, then the plain counters, and return nothing when none applies. The setters store the new
 * value before they raise its event, so a listener that reads the model back sees the new state.
 */
#include "src/model/PlayerModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InfoDocs.h"
#include "src/model/ModelPanels.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/AchievementModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/MainCampaignModel.h"

namespace {

/// Seconds after a change at which the model asks for a save (a newer request replaces it).
constexpr double kSaveDelay = 1;

/// The counted types, in the order the router learns them (the energy pools follow).
constexpr ItemType kInventoryTypes[] = {
    ItemType::PlayerXP,          ItemType::Gold,          ItemType::Diamond,      ItemType::GuildToken,
    ItemType::CampaignToken,     ItemType::CampaignMedal, ItemType::DungeonToken, ItemType::TimeStone,
    ItemType::TournamentToken,   ItemType::EnergyToken,   ItemType::TowerAttemptToken,
    ItemType::TournamentAttemptToken, ItemType::ChestKey, ItemType::ShardDust,    ItemType::GauntletToken,
    ItemType::QuestPoint};

}  // namespace

// MonoSingleton is the first base in the class, so it is already constructed when PlayerEnergy
// receives this reference to the component.
PlayerModel::PlayerModel() : PlayerEnergy(static_cast<engine::Component&>(*this)) {}

void PlayerModel::Awake() {
    // The tables have to be read before a save is loaded: Load looks up the level's energy maximum
    // in them.
    levels_.LoadInfoDocs();
    ReadGeneralizedEventsEnergy(InfoDocs::LoadAsText(GENERALIZED_EVENTS_ENERGY_DOC));
    RegisterInventoryTypes();

    // Kept in a member so that GameLoadedHandler can drop it after its first run.
    if (auto* spine = GameSpine::current())
        gameLoadedSubscription_ = spine->GameLoadedDelegate.Subscribe([this] { GameLoadedHandler(); });
    if (auto* clock = ZVTime::instance())
        dailyResetSubscription_ = clock->DailyResetDelegate.Subscribe([this](float) { DailyResetHandler(); });
    SubscribeSaveHandlers();
}

// A new counted type has to be added to kInventoryTypes as well as to the routing in AddItem and
// ConsumeItem; a new pool is picked up through Pools().
void PlayerModel::RegisterInventoryTypes() {
    InventoryResponseHandler* router = InventoryResponseHandler::instance();
    if (!router) return;  // quitting
    for (ItemType type : kInventoryTypes) router->Register(type, *this);
    for (EnergyPool* pool : Pools()) router->Register(pool->GetKind().itemType, *this);
}

void PlayerModel::SubscribeSaveHandlers() {
    // Takes any arguments, so the same handler serves the manifest events and the two string
    // events below.
    auto requestSave = [](const auto&...) { ZVTool::ScheduleSave(kSaveDelay); };
    // LevelUpDelegate needs no entry, as AddXP follows it with LevelXPChangedDelegate. Campaign
    // medals have none because the model stores no medal count.
    for (ManifestEvent* changed :
         {&GoldChangedDelegate, &LevelXPChangedDelegate, &DiamondChangedDelegate, &GuildTokenChangedDelegate,
          &CampaignTokenChangedDelegate, &DungeonTokenChangedDelegate, &TimeStonesChangedDelegate,
          &TournamentTokenChangedDelegate, &GauntletTokenChangedDelegate, &EnergyTokensChangedDelegate,
          &TowerAttemptTokenChangedDelegate, &TournamentAttemptTokenChangedDelegate, &ChestKeyChangedDelegate,
          &ShardDustChangedDelegate, &QuestPointsChangedDelegate})
        saveSubscriptions_.push_back(changed->Subscribe(requestSave));
    saveSubscriptions_.push_back(PlayerNameChangedDelegate.Subscribe(requestSave));
    saveSubscriptions_.push_back(PlayerIconChangedDelegate.Subscribe(requestSave));
}

void PlayerModel::OnApplicationPause(bool paused) {
    // Back in front: the refill timers did not run while away.
    if (paused || !GameSpine::isGameLoaded()) return;
    for (EnergyPool* pool : Pools()) pool->CatchUpAfterBackground();
}

// ---- inventory ----

std::optional<ItemManifest> PlayerModel::AddItem(const Item& item) {
    // These types return before the pool and counter lookups: xp may change the level, chest keys
    // are counted per item id, and medals are only reported.
    switch (item.itemType) {
        case ItemType::PlayerXP: return AddXP(item.amount);
        case ItemType::ChestKey: return AddChestKeys(item.itemId, item.amount);
        case ItemType::QuestPoint: return AddQuestPoints(item);
        case ItemType::CampaignMedal: return AddCampaignMedals(item.amount);
        default: break;
    }
    if (EnergyPool* pool = PoolOf(item.itemType)) return pool->AddItem(item);
    if (CounterOf(item.itemType)) return AddCounted(item.itemType, item.amount);
    return std::nullopt;
}

std::optional<ItemManifest> PlayerModel::ConsumeItem(const Item& item) {
    // Xp and medals can be added but not spent: the level only climbs, and the medal count is
    // derived from the achievements.
    switch (item.itemType) {
        case ItemType::PlayerXP:
        case ItemType::CampaignMedal: return std::nullopt;
        case ItemType::ChestKey: return SpendChestKeys(item.itemId, item.amount);
        case ItemType::QuestPoint: return SpendQuestPoints(item);
        default: break;
    }
    if (EnergyPool* pool = PoolOf(item.itemType)) return pool->SpendItem(item);
    if (CounterOf(item.itemType)) return SpendCounted(item.itemType, item.amount);
    return std::nullopt;
}

// ---- campaign medals ----

int PlayerModel::CampaignMedals() const {
    const AchievementModel* achievements = AchievementModel::instance();
    return achievements ? achievements->GetStageCompletionCount() : 0;
}

std::optional<ItemManifest> PlayerModel::AddCampaignMedals(int amount) {
    if (RefuseNegativeAmount(amount)) return std::nullopt;
    const int count = CampaignMedals();
    // The old count is worked back from the new one, so the achievements must have recorded the
    // win first. With 12 medals now and an amount of 3, the manifest reads 9 to 12.
    ItemManifest manifest(count - amount, count, ItemType::CampaignMedal);
    CampaignMedalChangedDelegate.Invoke(manifest);
    return manifest;
}

// ---- profile, unlocks and daily flags ----

void PlayerModel::UpdatePlayerNameUI(const std::string& newName) {
    name_ = newName;
    PlayerNameChangedDelegate.Invoke(name_);
}

void PlayerModel::UpdatePlayerIconUI(const std::string& newIcon) {
    iconID_ = newIcon;
    PlayerIconChangedDelegate.Invoke(iconID_);
}

void PlayerModel::UnlockShardDust() {
    if (isShardDustUnlocked_) {
        ZVDebug::LogError("Tried to unlock shard dust when it was already unlocked", this);
        return;
    }
    // Set before the event is raised, so a listener that calls this again stops at the check
    // above.
    isShardDustUnlocked_ = true;
    ShardDustUnlockedDelegate.Invoke();
}

void PlayerModel::UnlockInfinityStone() {
    if (isInfinityStoneUnlocked_) {
        ZVDebug::LogError("Tried to unlock infinity stones when it was already unlocked", this);
        return;
    }
    isInfinityStoneUnlocked_ = true;
    ModelPanels::OpenInfinityStoneInfoPanel();
    InfinityStoneAcquired.Invoke();
}

void PlayerModel::UpdateNextDayReset() {
    DateTimeOffset next = ZVTime::GetNextDayReset();
    // The stored reset only moves forward, so repeated calls within one day do nothing: the flags
    // stay as the player left them until a later reset time is reported.
    if (nextDayReset_ >= next) return;
    nextDayReset_ = next;
    AcceptedGeneralWarning = false;
    AcceptedUnderleveledWarning = false;
    ZVTool::ScheduleSave(kSaveDelay);
}

void PlayerModel::DailyResetHandler() {
    // A reset always clears the flags, even when NextDayReset was already in the future.
    nextDayReset_ = DateTimeOffset::MinValue();
    UpdateNextDayReset();
}

// ---- level and xp ----

std::optional<ItemManifest> PlayerModel::AddXP(int amount) {
    if (RefuseNegativeAmount(amount)) return std::nullopt;
    // Copied first, because the climb overwrites both members and the manifest needs the old pair.
    std::pair<int, int> before{level_, xp_};
    if (level_ == levels_.maxLevel) return ItemManifest(before, before, ItemType::PlayerXP);
    // With requirements of 100 at level 3 and 150 at level 4, adding 50 xp to (3, 80) gives 130,
    // which pays the 100 and leaves (4, 30).
    std::tie(level_, xp_) = levels_.LevelAndXpAfter(level_, xp_, amount);
    // Raised once however many levels were gained, and before the xp event. In the example above
    // it carries (4, 30, 150).
    if (level_ > before.first) LevelUpDelegate.Invoke(level_, xp_, levels_.RequirementBelowMax(level_));
    ItemManifest manifest(before, std::pair<int, int>{level_, xp_}, ItemType::PlayerXP);
    LevelXPChangedDelegate.Invoke(manifest);
    return manifest;
}

std::vector<Item> PlayerModel::GetLevelUpRewards(const ItemManifest& itemManifest) const {
    const auto* before = itemManifest.OldInfoAs<std::pair<int, int>>();
    const auto* after = itemManifest.NewInfoAs<std::pair<int, int>>();
    // A manifest that holds plain counts, such as a medal manifest, has no such pairs and yields
    // no rewards. A change from (3, 80) to (5, 10) yields those of levels 4 and 5.
    if (!before || !after) return {};
    return levels_.GetLevelUpRewards(before->first, after->first);
}

bool PlayerModel::ShouldPromptSkillUse(int turnsNoPrimarySkillUsed) const {
    // Both limits are inclusive: a player exactly at the maximum level is still prompted, and so
    // is one exactly at the turn count.
    return level_ <= ServerVarsModel::MaxPlayerLevelForSkillPrompt &&
           turnsNoPrimarySkillUsed >= ServerVarsModel::ConsecutiveTurnsForSkillPrompt;
}

bool PlayerModel::ShouldWarnForLevelUp() const { return level_ <= ServerVarsModel::MaxPlayerLevelForLevelUpWarning; }

void PlayerModel::GameLoadedHandler() {
    gameLoadedSubscription_.Reset();
    // The tunable can only lower the table's maximum: a table of 60 levels with a tunable of 50
    // gives 50, while one of 40 levels stays at 40.
    levels_.maxLevel = std::min(levels_.maxLevel, ServerVarsModel::MaxPlayerLevel);
    // The lower bound is applied last, so an empty table, whose maximum is -1, still leaves the
    // player at level 1.
    level_ = std::max(1, std::min(level_, levels_.maxLevel));
    // The campaign is made after the player: its stars are heard once every model exists.
    if (auto* campaign = InstanceManager::GetInstance<MainCampaignModel>())
        starsUpdatedSubscription_ = campaign->OnStarsUpdated.Subscribe([this] { UpdatePlayerScore(); });
}

// Without a campaign model the score keeps its value, yet the event is still raised with it.
void PlayerModel::UpdatePlayerScore() {
    if (auto* campaign = InstanceManager::GetInstance<MainCampaignModel>())
        score_ = campaign->GetTotalStarsReceivedInMainCampaign();
    PlayerScoreChangedDelegate.Invoke(score_);
}

// Reads level_, so Load and SyncEnergy call it only after the level has been set. The pool's
// current amount is not touched here.
void PlayerModel::SetMaxEnergy() {
    auto it = levels_.allPlayerLevelInfos.find(level_);
    if (it == levels_.allPlayerLevelInfos.end()) {
        engine::Log::Error("PlayerLevelInfo not found for level " + std::to_string(level_));
        return;
    }
    normal_.maximum = it->second.baseEnergy;
}
