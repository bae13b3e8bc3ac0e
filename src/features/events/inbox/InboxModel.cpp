/*
 * Keeps two sets of messages, the held ones and the unread ones, and derives the unread count from
 * the second. Once the game has loaded, a level-up or a stage unlock leads through
 * CheckUnlockAndUpdate and a short delay to UpdateMessages, which adds the notes the player has
 * reached and drops those no longer built in. Reading or claiming a message goes through
 * ViewMessage, which takes it out of the unread set, recounts, tells the listeners and schedules a
 * save. Server announcements are parsed and handed to the caller, and enter the unread set but not
 * the held one. Load must come before the first update, which compares the notes with what is
 * held.
 */
#include "src/features/events/inbox/InboxModel.h"

#include <algorithm>

#include "src/features/events/MainTabBadge.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/ServerResponse.h"
#include "src/foundation/SyncScope.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/MainCampaignModel.h"
#include "src/model/PlayerModel.h"
#include "src/model/RewardItemList.h"
#include "src/model/ServerVarsModel.h"
#include "src/net/ServerAPI.h"
#include "src/ui/TabNotificationControllers.h"

namespace Inbox {

namespace {

// Fills the fields in which the notes differ and leaves the rest at their defaults: a note starts
// new, has no expiry and no rewards, and its area and difficulty index stay 0. The stage number
// therefore counts within area 0, difficulty 0.
AnnouncementData Note(std::string id, std::string title, std::string message, std::string image, bool bullets,
                      int level, int stage, InboxTab tab) {
    AnnouncementData note;
    note.Id = std::move(id);
    note.Title = std::move(title);
    note.Message = std::move(message);
    note.ImagePath = std::move(image);
    note.UseBulletFormatting = bullets;
    note.PlayerLevel = level;
    note.StageIndex = stage;
    note.InboxTab = tab;
    return note;
}

// The id alone decides, as in the equality of AnnouncementData; flags and texts may differ between
// two copies of one message.
bool Holds(const std::vector<AnnouncementData>& set, std::string_view id) {
    return std::any_of(set.begin(), set.end(), [id](const AnnouncementData& m) { return m.Id == id; });
}

// A message whose id is already in the set is left out, so the first copy wins and keeps its
// flags. This is what keeps ids unique in a set.
void Insert(std::vector<AnnouncementData>& set, const AnnouncementData& message) {
    if (!Holds(set, message.Id)) set.push_back(message);
}

// The id is a view, so it must not point into the set itself: the elements move while matches are
// taken out, and the view would then read other text.
void Erase(std::vector<AnnouncementData>& set, std::string_view id) {
    std::erase_if(set, [id](const AnnouncementData& m) { return m.Id == id; });
}

// ---- the saved form: every field of a message ----

engine::Dictionary ToSaved(const AnnouncementData& m) {
    // The keys must match those FromSaved reads. A renamed key would make that field of older
    // saves fall back to its default.
    engine::Dictionary d;
    d.Set("Id", m.Id);
    d.Set("Title", m.Title);
    d.Set("Message", m.Message);
    d.Set("ImageUrl", m.ImageUrl);
    d.Set("ImagePath", m.ImagePath);
    d.Set("LinkUrl", m.LinkUrl);
    d.Set("IsNew", m.IsNew);
    d.Set("Collected", m.Collected);
    d.Set("UseBulletFormatting", m.UseBulletFormatting);
    // A message that never expires keeps no time: the latest value reads back as absent.
    if (m.ExpiryTime < DateTimeOffset::MaxValue())
        d.Set("ExpiryTime", ZVTime::GetServerDateTimeOffsetString(m.ExpiryTime.ToOffset({})));
    d.Set("PlayerLevel", m.PlayerLevel);
    d.Set("AreaIndex", m.AreaIndex);
    d.Set("DifficultyIndex", m.DifficultyIndex);
    d.Set("StageIndex", m.StageIndex);
    d.Set("InboxTab", int(m.InboxTab));
    // No key is written for a message without a reward list, so it reads back as having none. The
    // items are stored in the server's form because FromSaved hands them to the same handler that
    // reads server data.
    if (m.Rewards) {
        engine::List rewards;
        for (const Item& item : *m.Rewards) rewards.push_back(InventoryResponseHandler::ConvertToServerDict(item));
        d.Set("Rewards", std::move(rewards));
    }
    return d;
}

// Gives nothing for a value that is not a dictionary or has no id; ReadSet skips such entries and
// keeps the rest of the list. The other missing fields take defaults that match a fresh message,
// for example new and not collected.
std::optional<AnnouncementData> FromSaved(const engine::Value& value) {
    const engine::Dictionary* d = value.TryGet<engine::Dictionary>();
    if (!d) return std::nullopt;
    AnnouncementData m;
    m.Id = ZVTool::GetValueOrDefault<std::string>("Id", *d, "");
    if (m.Id.empty()) return std::nullopt;
    m.Title = ZVTool::GetValueOrDefault<std::string>("Title", *d, "");
    m.Message = ZVTool::GetValueOrDefault<std::string>("Message", *d, "");
    m.ImageUrl = ZVTool::GetValueOrDefault<std::string>("ImageUrl", *d, "");
    m.ImagePath = ZVTool::GetValueOrDefault<std::string>("ImagePath", *d, "");
    m.LinkUrl = ZVTool::GetValueOrDefault<std::string>("LinkUrl", *d, "");
    m.IsNew = ZVTool::GetValueOrDefault<bool>("IsNew", *d, true);
    m.Collected = ZVTool::GetValueOrDefault<bool>("Collected", *d, false);
    m.UseBulletFormatting = ZVTool::GetValueOrDefault<bool>("UseBulletFormatting", *d, false);
    m.ExpiryTime = ZVTime::ParseDateTimeOffset("ExpiryTime", *d, DateTimeOffset::MaxValue());
    m.PlayerLevel = ZVTool::GetValueOrDefault<int>("PlayerLevel", *d, 0);
    m.AreaIndex = ZVTool::GetValueOrDefault<int>("AreaIndex", *d, 0);
    m.DifficultyIndex = ZVTool::GetValueOrDefault<int>("DifficultyIndex", *d, 0);
    m.StageIndex = ZVTool::GetValueOrDefault<int>("StageIndex", *d, 0);
    m.InboxTab = ZVTool::GetValueOrDefault<InboxTab>("InboxTab", *d, InboxTab::Announcements);
    // The rewards are read as a dry run, because loading a message is not a claim. Without an
    // inventory handler the message is still loaded, but without its rewards.
    if (const engine::Value* rewards = d->Find("Rewards"))
        if (const engine::List* list = rewards->TryGet<engine::List>())
            if (InventoryResponseHandler* inventory = InventoryResponseHandler::instance())
                m.Rewards = inventory->ProcessData(list, {.isDryRun = true});
    return m;
}

// Reads one saved set and drops what has expired since the save. A message saved without an expiry
// reads as the latest time and so passes the test; a second entry with the same id is dropped by
// Insert.
std::vector<AnnouncementData> ReadSet(const SaveDict<ISavableGame>& saveDict, std::string_view key) {
    std::vector<AnnouncementData> set;
    const DateTimeOffset now = ZVTime::CurrentTimeUTC();
    for (const engine::Value& value : saveDict.GetValueOrEmpty<engine::List>(key))
        if (std::optional<AnnouncementData> m = FromSaved(value); m && m->ExpiryTime > now) Insert(set, *m);
    return set;
}

// Without a player model the level counts as 0, which meets the level condition of the notes that
// ask for level 0 and of no other note.
int PlayerLevel() {
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Level() : 0;
}

}  // namespace

// The ids are what a save remembers. Changing one makes UpdateMessages drop the held note and add
// it again under the new id as unread. The two numbers near the end of each entry are the player
// level and the stage index: the campaign note asks for level 0 and stage 10, the heroes note for
// level 12 and stage 0.
std::vector<AnnouncementData> InboxModel::BuiltInNotes() {
    return {
        Note("900_Welcome", "INBOX_WELCOME_TITLE", "INBOX_WELCOME_MESSAGE", "Images/Store/bgHero01Banner", true, 0, 0,
             InboxTab::Announcements),
        Note("900_Campaign", "INBOX_CAMPAIGN_TITLE", "INBOX_CAMPAIGN_MESSAGE", "Images/Store/bgHero03Banner", false, 0, 10,
             InboxTab::Notes),
        Note("800_Heroes", "INBOX_HEROES_TITLE", "INBOX_HEROES_MESSAGE", "Images/Store/bgHero04Banner", true, 12, 0,
             InboxTab::Notes),
        Note("700_Traits", "INBOX_TRAITS_TITLE", "INBOX_TRAITS_MESSAGE", "Images/Store/bgHero05Banner", false, 21, 0,
             InboxTab::Notes),
        Note("600_MaxLevel", "INBOX_MAX_LEVEL_TITLE", "INBOX_MAX_LEVEL_MESSAGE", "Images/Store/bgHero06Banner", false, 40, 0,
             InboxTab::Notes),
    };
}

// ---- availability and the notes ---------------------------------------------------------------

void InboxModel::Awake() {
    gameLoaded = GameSpine::WhenGameLoaded([this] { OnGameLoaded(); });
}

// Computed from the current level at each call, while IsInboxUnlocked records that Unlock has run.
// The flag is not saved, so each start sets it again from the level.
bool InboxModel::CanUnlockInbox() const { return PlayerLevel() >= ServerVarsModel::InboxUnlockLevel; }

void InboxModel::OnGameLoaded() {
    // The first update runs at once, so the start's first save already holds the notes.
    if (!IsInboxUnlocked && CanUnlockInbox()) Unlock();
    if (IsInboxUnlocked) UpdateMessages();
    // Level and stage changes are followed from here on. Their handlers go through the delayed
    // update, unlike the direct call above.
    if (PlayerModel* player = PlayerModel::instance())
        levelUp = player->LevelUpDelegate.Subscribe([this](int, int, int) { CheckUnlockAndUpdate(); });
    if (MainCampaignModel* campaign = MainCampaignModel::instance())
        stageUnlock = campaign->OnStageUnlock.Subscribe([this](const CampaignStageKey&) { CheckUnlockAndUpdate(); });
    // The load is handled once; dropping the subscription keeps the level and stage handlers from
    // being set up again.
    gameLoaded.Reset();
}

// The unlock comes first because a locked inbox gathers no notes. Nothing is lost by that: the
// update tests every note against the present level and stage, so the first one after the unlock
// adds all notes reached earlier too.
void InboxModel::CheckUnlockAndUpdate() {
    if (!IsInboxUnlocked && CanUnlockInbox()) Unlock();
    if (IsInboxUnlocked) ScheduleUpdate();
}

// The flag is set before the event, so a listener that asks already finds the inbox unlocked. The
// broadcast follows the event, so the menu button, which shows itself on the event, gets its count
// afterwards.
void InboxModel::Unlock() {
    IsInboxUnlocked = true;
    OnInboxUnlocked.Invoke();
    Broadcast();
}

// A new call cancels the wait in progress, so a burst of changes ends in one update. With calls at
// 0.0 s and 0.1 s and a delay of 0.2 s, the update runs at about 0.3 s.
void InboxModel::ScheduleUpdate() {
    StopRoutine(pendingUpdate);
    // The model is passed as a parameter and not captured: a coroutine keeps its parameters in its
    // own frame, while the captures live in the lambda object, which is gone by the time the wait
    // ends.
    pendingUpdate = StartRoutine([](InboxModel* self) -> engine::Routine {
        co_await engine::WaitSeconds(UPDATE_DELAY);
        self->UpdateMessages();
    }(this));
}

void InboxModel::UpdateMessages() {
    const std::vector<AnnouncementData> notes = BuiltInNotes();
    const MainCampaignModel* campaign = MainCampaignModel::instance();
    const int level = PlayerLevel();
    bool changed = false;
    // A note needs its level and its stage together, and without a campaign model none counts as
    // reached. At level 21 with stages 0 and 10 unlocked, four of the five notes pass and the one
    // for level 40 waits. A note already held is skipped, which preserves its read state.
    for (const AnnouncementData& note : notes) {
        const bool stageReached = campaign && campaign->IsStageUnlocked(note.AreaIndex, note.DifficultyIndex, note.StageIndex);
        if (level < note.PlayerLevel || !stageReached || Holds(allMessages, note.Id)) continue;
        allMessages.push_back(note);
        Insert(unreadMessages, note);
        changed = true;
    }
    // Only the notes of this build are kept.
    std::vector<AnnouncementData> gone;
    // The notes to drop are copied out first. Erasing while looping over allMessages would
    // invalidate the loop, and Erase needs an id that lives outside the set it changes.
    for (const AnnouncementData& held : allMessages)
        if (!Holds(notes, held.Id)) gone.push_back(held);
    for (const AnnouncementData& m : gone) {
        Erase(allMessages, m.Id);
        Erase(unreadMessages, m.Id);
    }
    // The count is taken after both the additions and the removals, and before the broadcast that
    // hands it out. This is also where a loaded unread set first gets counted, since Load does not
    // set the number.
    NumberUnreadMessages = int(unreadMessages.size());
    if (IsInboxUnlocked) Broadcast();
    // A note that came or went is kept, so the next start finds the inbox as this one left it.
    if (changed || !gone.empty()) ZVTool::ScheduleSave(SAVE_DELAY);
}

// The event carries the count as it stands, while the Main tab's badge gets 0 as long as the
// player's level is too low for the inbox.
void InboxModel::Broadcast() {
    OnUnreadMessagesChanged.Invoke(NumberUnreadMessages);
    MainTabBadge::Set(MainTabNotificationController::INBOX_NOTIFICATION_KEY, CanUnlockInbox() ? NumberUnreadMessages : 0);
}

// ---- reading ------------------------------------------------------------------------------

void InboxModel::OpenInbox(const ListCallback& callback) const {
    // Calls back before it returns, and with a list even when nothing is held. The list holds
    // copies, so later changes to a message must go back through ViewMessage. Expired messages are
    // not filtered here; the panel does that.
    std::vector<AnnouncementData> list;
    for (const AnnouncementData& m : allMessages)
        if (!m.Collected) list.push_back(m);
    if (callback) callback(std::move(list));
}

// The callback gets no list when the model is gone, the request failed, the reply has no data, or
// the data cannot be parsed. An empty list means the server answered and had no usable messages.
void InboxModel::OpenInboxUsingServer(ListCallback callback) {
    // The reply may come after a restart has destroyed this model: the handle then reads empty.
    ServerAPI::OpenInbox([self = engine::Handle<InboxModel>(this), callback = std::move(callback)](
                             const ServerResponse& reply) {
        if (!callback) return;
        if (!self || !reply.IsSuccess() || !reply.Data()) {
            callback(std::nullopt);
            return;
        }
        callback(self->ParseInboxServerList(*reply.Data()));
    });
}

std::optional<std::vector<AnnouncementData>> InboxModel::ParseInboxServerList(const engine::Dictionary& data) {
    const engine::Value* messages = data.Find(MESSAGES);
    if (!messages) {
        ZVDebug::LogError(ZVTool::Format("No tag {0} found for messages", MESSAGES));
        return std::nullopt;
    }
    const engine::List* list = messages->TryGet<engine::List>();
    if (!list) {
        ZVDebug::LogError("Messages were not a list");
        return std::nullopt;
    }
    // One bad entry does not spoil the list: a value that is not a dictionary or has no id is
    // skipped, and the rest is still parsed. Only a missing or wrongly typed "messages" value
    // rejects the whole reply.
    std::vector<AnnouncementData> parsed;
    for (const engine::Value& value : *list) {
        const engine::Dictionary* object = value.TryGet<engine::Dictionary>();
        if (!object) continue;
        AnnouncementData m;
        m.Id = ZVTool::GetValueOrDefault<std::string>(ID, *object, "");
        // A message without an id cannot be told apart from another, nor read or claimed.
        if (m.Id.empty()) {
            ZVDebug::LogError("[InboxModel] a server message without an id is left out");
            continue;
        }
        m.Title = ZVTool::GetValueOrDefault<std::string>(TITLE, *object, "");
        m.Message = ZVTool::GetValueOrDefault<std::string>(MESSAGE, *object, "");
        m.ImageUrl = ZVTool::GetValueOrDefault<std::string>(IMAGE_URL, *object, "");
        m.LinkUrl = ZVTool::GetValueOrDefault<std::string>(LINK_URL, *object, "");
        m.IsNew = ZVTool::GetValueOrDefault<bool>(NEW, *object, false);
        m.Collected = ZVTool::GetValueOrDefault<bool>(COLLECTED, *object, false);
        // An expiry that does not parse reads as already passed, so the message never shows.
        m.ExpiryTime = ZVTime::ParseDateTimeOffset(EXPIRY_TIME, *object, DateTimeOffset::MinValue());
        if (const engine::Value* rewards = object->Find(REWARDS))
            if (const engine::Dictionary* dict = rewards->TryGet<engine::Dictionary>(); dict && !dict->Empty())
                m.Rewards = RewardItemList(dict).GetRewardList();
        m.InboxTab = InboxTab::Announcements;
        // A message already seen still counts as unread while it has rewards to claim. The insert
        // copies the message and must stay before the push below, which moves its contents away.
        if (m.IsNew || m.CanCollect()) Insert(unreadMessages, m);
        parsed.push_back(std::move(m));
    }
    return parsed;
}

// The pointer leads into allMessages, so it holds just until that vector next changes, for
// instance in UpdateMessages or Load. Use it at once and do not store it.
AnnouncementData* InboxModel::FindMessage(std::string_view id) {
    auto it = std::find_if(allMessages.begin(), allMessages.end(), [id](const AnnouncementData& m) { return m.Id == id; });
    return it == allMessages.end() ? nullptr : &*it;
}

// The caller sets IsNew and Collected on its copy beforehand; they are copied to the held message
// here, which is what gets saved. The argument must not be an element of the unread set, because
// the erase would move or destroy it while its id is still in use. A server announcement is not
// held, so for it just the unread set changes.
void InboxModel::ViewMessage(const AnnouncementData& readAnnouncement, bool forceBroadcast) {
    Erase(unreadMessages, readAnnouncement.Id);
    if (AnnouncementData* held = FindMessage(readAnnouncement.Id)) {
        held->IsNew = readAnnouncement.IsNew;
        held->Collected = readAnnouncement.Collected;
    }
    CheckUnreadMessagesChanged(forceBroadcast);
}

// The recount comes after the whole batch, so listeners hear of one change and not one per
// message.
void InboxModel::ViewMessages(const std::vector<AnnouncementData>& readAnnouncements, bool forceBroadcast) {
    for (const AnnouncementData& m : readAnnouncements) Erase(unreadMessages, m.Id);
    CheckUnreadMessagesChanged(forceBroadcast);
}

// Without force, an unchanged count means no broadcast and no save. Force is for changes the count
// does not show, such as a reward collected from a message that was no longer in the unread set.
void InboxModel::CheckUnreadMessagesChanged(bool forceBroadcast) {
    if (int(unreadMessages.size()) == NumberUnreadMessages && !forceBroadcast) return;
    NumberUnreadMessages = int(unreadMessages.size());
    Broadcast();
    ZVTool::ScheduleSave(SAVE_DELAY);
}

// ---- claims -------------------------------------------------------------------------------

void InboxModel::ClaimRewards(const std::vector<Item>& rewards, const RewardsCallback& callback) {
    // Levels gained through the granted items are caught by a subscription that lasts just for the
    // grant. Its handler writes to this local list, so it must be gone before the function
    // returns.
    std::vector<Item> levelUpRewards;
    engine::Subscription levelled;
    if (PlayerModel* player = PlayerModel::instance())
        levelled = player->LevelXPChangedDelegate.Subscribe([&levelUpRewards](const ItemManifest& change) {
            if (const PlayerModel* p = PlayerModel::instance()) levelUpRewards = p->GetLevelUpRewards(change);
        });
    std::vector<Item> granted = rewards;
    InventoryResponseHandler* inventory = InventoryResponseHandler::instance();
    if (inventory && !granted.empty()) granted = inventory->ProcessItems(granted);
    // Released before the level-up rewards are granted: should these bring experience as well, the
    // handler would overwrite the list that is being processed. The callback then runs before this
    // method returns.
    levelled.Reset();
    if (inventory && !levelUpRewards.empty()) levelUpRewards = inventory->ProcessItems(levelUpRewards);
    if (callback) callback(granted, levelUpRewards);
}

// The reply handler does not hold this model, so it makes no difference to it whether the model
// still exists when the reply comes. The callback gets no list when the request failed, the data
// is missing or there is no inventory to process it.
void InboxModel::ClaimRewardsUsingServer(const std::string& messageId,
                                         std::function<void(std::optional<std::vector<Item>>)> callback) {
    ServerAPI::CollectInboxReward(messageId, [callback = std::move(callback)](const ServerResponse& reply) {
        if (!callback) return;
        InventoryResponseHandler* inventory = InventoryResponseHandler::instance();
        if (!reply.IsSuccess() || !reply.Data() || !inventory) {
            callback(std::nullopt);
            return;
        }
        callback(inventory->Process(*reply.Data(), TRANSACTION).rewardList);
    });
}

// ---- save, load, sync ---------------------------------------------------------------------

void InboxModel::Save(SaveDict<ISavableGame>& saveDict) {
    // Both sets are saved, because the unread one may hold server announcements that the held one
    // lacks and so cannot be rebuilt from it.
    engine::List unread, all;
    for (const AnnouncementData& m : unreadMessages) unread.push_back(ToSaved(m));
    for (const AnnouncementData& m : allMessages) all.push_back(ToSaved(m));
    saveDict.Set(UNREAD_SAVE_KEY, std::move(unread));
    saveDict.Set(ALL_SAVE_KEY, std::move(all));
}

void InboxModel::Load(const SaveDict<ISavableGame>& saveDict) {
    unreadMessages = ReadSet(saveDict, UNREAD_SAVE_KEY);
    allMessages = ReadSet(saveDict, ALL_SAVE_KEY);
}

void InboxModel::Sync(const engine::Dictionary& serverData) {
    const engine::Value* count = serverData.Find(PLAYER_INBOX);
    if (!count) {
        // Only the whole state is meant to carry the count; a part without it is normal.
        if (syncscope::IsWholeState(serverData))
            ZVDebug::LogError(ZVTool::Format("No tag {0} found for inbox in sync", PLAYER_INBOX));
        return;
    }
    // The server counts its own unread messages, so they are added to the ones kept here: 2 in the
    // set and 3 from the server give 5. A negative number from the server counts as 0.
    NumberUnreadMessages = int(unreadMessages.size()) + std::max(0, ZVTool::GetValueOrDefault<int>(PLAYER_INBOX, serverData, 0));
    if (CanUnlockInbox()) Broadcast();
}

}  // namespace Inbox
