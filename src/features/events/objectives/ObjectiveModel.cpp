/*
 * Builds and keeps the player's list of objectives. The texts of three documents are indexed by
 * objective id; short entries of id and claimed flag, made here from the active ids or brought by
 * a sync, pass through Extract and ParseEntry, which join them with their definitions.
 * SetAllObjectives then swaps the list in and Changed tells listeners, the badge and the save.
 * ParseEntry consults the claimed sets and the daily choices, so counts and claims must be read
 * before a list is built. Day counts, daily claims and daily choices last until the next reset;
 * progression claims stay.
 */
#include "src/features/events/objectives/ObjectiveModel.h"

#include <algorithm>

#include "engine/core/JsonMembers.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/features/events/MainTabBadge.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/SyncScope.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/HeroModel.h"
#include "src/model/InventoryResponseHandler.h"
#include "src/model/ModelRequests.h"
#include "src/model/PlayerModel.h"
#include "src/model/RewardItemList.h"
#include "src/model/ServerVarsModel.h"
#include "src/rules/PlayerSections.h"
#include "src/net/ServerAPI.h"
#include "src/ui/TabNotificationControllers.h"

namespace Objectives {

namespace {

std::string SaveText(const DateTimeOffset& value) { return ZVTime::GetServerDateTimeOffsetString(value.ToOffset({})); }

/// Whether the server time under `key` lies in today's reset period.
bool BegunToday(const engine::Dictionary& section, std::string_view key) {
    // A section without the time falls back to the earliest date, which is many days ago, so its
    // counts or claims are taken for a past day's and dropped.
    const DateTimeOffset begun = ZVTime::ParseDateTimeOffset(key, section, DateTimeOffset::MinValue());
    return ZVTime::GetDaysElapsed(begun, ZVTime::CurrentTimeUTC()) == 0;
}

int PlayerLevel() {
    // Without a player the level is 0, which keeps both lists locked for any unlock level above 0.
    const PlayerModel* player = PlayerModel::instance();
    return player ? player->Level() : 0;
}

/// The entries of one list of active ids: {"objective_id": id, "claimed": whether `claimed` holds it}.
engine::Dictionary Entries(const std::vector<std::string>& ids, const std::set<std::string, std::less<>>& claimed) {
    // The shape is the one ParseEntry reads from a sync, so local lists need no reader of their
    // own. With ids "a" and "b" and claimed holding "b", the result is "a" with false and "b" with
    // true.
    engine::Dictionary entries;
    for (const std::string& id : ids) {
        engine::Dictionary entry;
        entry.Set(ObjectiveModel::OBJECTIVE_ID, id);
        entry.Set(ObjectiveModel::CLAIMED, claimed.contains(id));
        entries.Set(id, std::move(entry));
    }
    return entries;
}

}  // namespace

// ---- creation and the game's events -----------------------------------------------------------

void ObjectiveModel::Awake() {
    serverReplies = ServerAPI::OnServerResponse().Subscribe([this](const ServerResponse& reply) { OnServerReply(reply); });
    LoadDefinitions(InfoDocs::LoadAsText(DAILY_DOCUMENT), InfoDocs::LoadAsText(PROGRESSION_DOCUMENT),
                    InfoDocs::LoadAsText(TRAIT_DOCUMENT));
    // The definitions are loaded above first, because OnGameLoaded builds the list and ParseEntry
    // refuses an id that has no definition.
    gameLoaded = GameSpine::WhenGameLoaded([this] { OnGameLoaded(); });
    if (ZVTime* time = ZVTime::instance()) dailyReset = time->DailyResetDelegate.Subscribe([this](float) { OnDailyReset(); });
}

// Only splits each document into its members and keeps their raw text by id; Definition parses one
// when it is first asked for. The parsed cache is cleared with the texts, or old definitions would
// outlive a reload.
void ObjectiveModel::LoadDefinitions(std::string_view daily, std::string_view progression, std::string_view trait) {
    definitionTexts.clear();
    definitions.clear();
    const std::pair<std::string_view, const char*> documents[] = {
        {daily, ObjectiveData::DAILY}, {progression, ObjectiveData::PROGRESSION}, {trait, ObjectiveData::TRAIT}};
    for (size_t d = 0; d < std::size(documents); ++d) {
        const char* typeWord = documents[d].second;
        // The model keeps its own copy and splits that, so the caller's text need not outlive this
        // call.
        definitionDocuments[d] = std::string(documents[d].first);
        auto members = engine::Value::MembersOfJson(definitionDocuments[d]);
        // A document that fails is skipped alone: the others still load, and its objectives are
        // later reported as not found.
        if (!members) {
            ZVDebug::LogError(std::string("[ObjectiveModel] the ") + typeWord + " document is missing or not an object: none of them loads");
            continue;
        }
        for (engine::Value::JsonMember& member : engine::UniqueJsonMembers(std::move(members).Value())) {
            if (member.text.empty() || member.text.front() != '{') continue;  // no definition
            // The documents share one set of ids, read in the order daily, progression, trait. The
            // first to hold an id keeps it, and with it the type word of its document.
            if (definitionTexts.contains(member.key)) {
                ZVDebug::LogError("Failed to add objectiveId: " + member.key);
                continue;
            }
            definitionTexts.emplace(std::move(member.key), DefinitionText{member.text, typeWord});
        }
    }
}

// Parses on first use and keeps the result, so later calls for the same id cost one lookup. The
// pointer leads into that cache and must not be kept across LoadDefinitions, which clears it.
const engine::Dictionary* ObjectiveModel::Definition(std::string_view objectiveId) const {
    if (auto read = definitions.find(objectiveId); read != definitions.end()) return &read->second;
    auto text = definitionTexts.find(objectiveId);
    if (text == definitionTexts.end()) return nullptr;
    // An object of a document the reader accepted.
    auto parsed = engine::Value::FromJson(text->second.text);
    // If the text does not parse, the definition stays empty but for its type and is cached that
    // way. ParseEntry then finds no requirement word in it and drops the objective.
    engine::Dictionary definition;
    if (parsed && parsed.Value().TryGet<engine::Dictionary>()) definition = std::move(parsed.Value().AsDictionary());
    // The document's type word only fills a gap: a definition that names its own ObjectiveType
    // keeps it.
    if (!definition.Find("ObjectiveType")) definition.Set("ObjectiveType", text->second.typeWord);
    return &definitions.emplace(text->first, std::move(definition)).first->second;
}

void ObjectiveModel::OnGameLoaded() {
    // LoadObjectives picks its lists by these two flags, not by the current level, so they are set
    // before it runs.
    dailyUnlocked = CanDailyUnlock();
    progressionUnlocked = CanProgressionUnlock();
    LoadObjectives();
    // A level the start's sync with a server brings raises no level-up: the lists it opens
    // open then.
    ModelRequests::Get().afterStartSync([self = engine::Handle<ObjectiveModel>(this)] {
        // The callback may run after the model is gone, hence the handle. The flags still hold the
        // answer from before the sync: with a daily unlock level of 5, a start at level 3 and a
        // sync to level 6, false is compared with true and the list opens.
        ObjectiveModel* model = self.Get();
        if (model && (model->CanDailyUnlock() != model->dailyUnlocked ||
                      model->CanProgressionUnlock() != model->progressionUnlocked))
            model->OnLevelUp();
    });
    // The host's replies carry the day's counts (ReadDayCounts); an objective that shows a
    // total (quest points, hero levels, the campaign's stages) reads it anew when it changes.
    if (PlayerModel* player = PlayerModel::instance()) {
        // A level-up rebuilds the lists at once since it may unlock one. The other changes only
        // move progress, so they go through the delayed refresh.
        levelUp = player->LevelUpDelegate.Subscribe([this](int, int, int) { OnLevelUp(); });
        questPoints = player->QuestPointsChangedDelegate.Subscribe([this](const ItemManifest&) { ScheduleRefreshObjectives(); });
    }
    if (HeroModel* heroes = HeroModel::instance())
        heroLevel = heroes->HeroXPLevelChangedDelegate.Subscribe([this](HeroData&) { ScheduleRefreshObjectives(); });
    if (CoreGameController* battle = CoreGameController::instance())
        gameComplete = battle->Events().OnGameComplete.Subscribe([this](const engine::Dictionary&) { ScheduleRefreshObjectives(); });
}

void ObjectiveModel::OnLevelUp() {
    if (!CanObjectivesUnlock()) return;
    if (!hasObjectivesUnlockedFired) {
        // Set before the event is raised, so that a listener that leads back here can't raise it a
        // second time.
        hasObjectivesUnlockedFired = true;
        OnObjectivesUnlocked.Invoke();
    }
    // Renewed before the load, which would otherwise still leave out the list this level opens.
    dailyUnlocked = CanDailyUnlock();
    progressionUnlocked = CanProgressionUnlock();
    LoadObjectives();
}

void ObjectiveModel::OnDailyReset() {
    // Any next reset is later than the earliest date, so the check below is sure to clear the
    // day's state, even if the stored time already equals the next reset.
    savedNextDayReset = DateTimeOffset::MinValue();
    CheckDailyReset();
    LoadObjectives();
}

void ObjectiveModel::CheckDailyReset() {
    const DateTimeOffset next = ZVTime::GetNextDayReset();
    // The stored time is the end of the day the state belongs to. State saved on Monday holds
    // Tuesday's reset: read again on Monday the two are equal and all is kept; read on Tuesday the
    // next reset is Wednesday's and the daily state is cleared. Progression claims are left alone.
    if (!(savedNextDayReset < next)) return;
    savedNextDayReset = next;
    loadedDailyObjectivesDict.clear();
    completedDailyObjectives.clear();
    progressDailyObjectivesDict.clear();
}

// ---- counts and unlocks ------------------------------------------------------------------------

int ObjectiveModel::NumberCollectibleObjectives() const {
    return int(std::count_if(allObjectiveData.begin(), allObjectiveData.end(),
                             [](const auto& objective) { return objective->CanClaim(); }));
}

int ObjectiveModel::GetObjectivesCollectibleCount(std::string_view objectiveType) const {
    return int(std::count_if(allObjectiveData.begin(), allObjectiveData.end(), [objectiveType](const auto& objective) {
        return objective->ObjectiveType == objectiveType && objective->CanClaim();
    }));
}

// These two answer for the level of this moment, while dailyUnlocked and progressionUnlocked hold
// the answer as it was when last set; comparing them shows a newly opened list.
bool ObjectiveModel::CanDailyUnlock() const { return PlayerLevel() >= ServerVarsModel::DailyQuestsUnlockLevel; }
bool ObjectiveModel::CanProgressionUnlock() const { return PlayerLevel() >= ServerVarsModel::ProgressionQuestsUnlockLevel; }

double ObjectiveModel::GetDailyProgress(std::string_view requirementWord) const {
    auto it = progressDailyObjectivesDict.find(requirementWord);
    return it == progressDailyObjectivesDict.end() ? 0 : it->second;
}

// Replaces both sets instead of merging: a claim missing from the given record is forgotten here.
// Daily claims are taken only if their day is today's, so yesterday's record leaves the daily set
// empty.
void ObjectiveModel::ReadClaims(const engine::Dictionary& claimed) {
    completedProgressionObjectives.clear();
    for (const engine::Value& id : ZVTool::GetValueOrEmpty<engine::List>(PlayerSections::ClaimedProgression, claimed))
        if (const std::string* text = id.TryGet<std::string>()) completedProgressionObjectives.insert(*text);
    completedDailyObjectives.clear();
    if (BegunToday(claimed, PlayerSections::ClaimedDailyDay))
        for (const engine::Value& id : ZVTool::GetValueOrEmpty<engine::List>(PlayerSections::ClaimedDaily, claimed))
            if (const std::string* text = id.TryGet<std::string>()) completedDailyObjectives.insert(*text);
}

// Returns whether the data held the section, not whether any count was taken from it. A section
// from yesterday clears the counts and still returns true, so that the caller refreshes; without a
// section the counts stay as they are.
bool ObjectiveModel::ReadDayCounts(const engine::Dictionary& data) {
    const engine::Value* value = data.Find(PlayerSections::DailyObjectivesProgress);
    const engine::Dictionary* section = value ? value->TryGet<engine::Dictionary>() : nullptr;
    if (!section) return false;
    progressDailyObjectivesDict.clear();
    // Counts begun before today's reset are a past day's.
    if (BegunToday(*section, PlayerSections::Day))
        for (const auto& [word, count] : ZVTool::GetValueOrEmpty<engine::Dictionary>(PlayerSections::Counts, *section))
            if (const std::optional<double> number = count.TryNumber()) progressDailyObjectivesDict[word] = *number;
    return true;
}

engine::Dictionary ObjectiveModel::DayCountsSection() const {
    engine::Dictionary counts;
    // Counts go out as whole numbers with the fraction cut off: 2.7 becomes 2. Save keeps the full
    // value.
    for (const auto& [word, count] : progressDailyObjectivesDict) counts.Set(word, int(count));
    // The time written is the present one, so ReadDayCounts accepts the section until the next
    // daily reset and discards it afterwards.
    return engine::Dictionary{{std::string(PlayerSections::Day), SaveText(ZVTime::CurrentTimeUTC())},
                              {std::string(PlayerSections::Counts), std::move(counts)}};
}

// Written in the form ReadClaims takes back. Claims of trait objectives travel in the progression
// list, as they share its set.
engine::Dictionary ObjectiveModel::ClaimedSection() const {
    return engine::Dictionary{
        {std::string(PlayerSections::ClaimedProgression),
         engine::List(completedProgressionObjectives.begin(), completedProgressionObjectives.end())},
        {std::string(PlayerSections::ClaimedDaily),
         engine::List(completedDailyObjectives.begin(), completedDailyObjectives.end())},
        {std::string(PlayerSections::ClaimedDailyDay), SaveText(ZVTime::CurrentTimeUTC())}};
}

// ---- the list ------------------------------------------------------------------------------------

void ObjectiveModel::LoadObjectives() {
    // While both are locked the present list is left untouched and no listener is called.
    if (!CanProgressionUnlock() && !CanDailyUnlock()) return;
    engine::Dictionary data;
    // A locked list is still set, as an empty dictionary, so Extract finds its tag present and
    // replaces the old list instead of reporting missing objectives.
    data.Set(ObjectiveData::DAILY, dailyUnlocked ? Entries(ServerVarsModel::ActiveDailyObjectives, completedDailyObjectives)
                                                 : engine::Dictionary{});
    data.Set(ObjectiveData::PROGRESSION, progressionUnlocked ? Entries(ServerVarsModel::ActiveProgressionObjectives,
                                                                       completedProgressionObjectives)
                                                             : engine::Dictionary{});
    // Traits have no unlock level or claimed set of their own: both are those of the progression
    // objectives.
    data.Set(ObjectiveData::TRAIT, progressionUnlocked
                                       ? Entries(ServerVarsModel::ActiveTraitObjectives, completedProgressionObjectives)
                                       : engine::Dictionary{});
    // The lists made here are handed to Extract in a reply, so they pass the same checks as those
    // of a sync.
    ServerAPI::DummyResponse(&data, [this](const ServerResponse& reply) { Extract(reply.Data()); }, {});
}

void ObjectiveModel::Sync(const engine::Dictionary& serverData) {
    if (ReadDayCounts(serverData)) ScheduleRefreshObjectives();
    // The host's record of the claims: a folder that lost its save (or never had this host's)
    // shows none claimable twice.
    if (const engine::Value* value = serverData.Find(PlayerSections::ObjectivesClaimed))
        if (const auto* claimed = value->TryGet<engine::Dictionary>()) {
            // Claims decide which links of a chain are shown, so the list is rebuilt right after
            // they change, even if the data brings no objectives itself.
            ReadClaims(*claimed);
            LoadObjectives();
        }
    const bool holdsObjectives = std::any_of(ObjectiveNameTags.begin(), ObjectiveNameTags.end(),
                                             [&serverData](const std::string& word) { return serverData.Contains(word); });
    // A part of the state without objectives leaves them as they are, and says nothing.
    if (!holdsObjectives && !syncscope::IsWholeState(serverData)) return;
    Extract(&serverData);
}

// The new list is completed before the old one is touched. Null data or data with none of the tags
// leaves the old list in place; a tag whose value is no dictionary is skipped, and a list that
// ends up empty is logged but still set.
void ObjectiveModel::Extract(const engine::Dictionary* data) {
    if (!data) {
        ZVDebug::LogError("serverData is null");
        return;
    }
    std::vector<std::unique_ptr<ObjectiveData>> objectives;
    bool anyPresent = false;
    for (const std::string& word : ObjectiveNameTags) {
        const engine::Value* value = data->Find(word);
        if (!value) continue;
        anyPresent = true;
        const engine::Dictionary* entries = value->TryGet<engine::Dictionary>();
        if (!entries) {
            ZVDebug::LogError("Sync data had a value for " + word + " tag, but data wasn't a dict.");
            continue;
        }
        for (auto& objective : ParseEntries(*entries)) objectives.push_back(std::move(objective));
    }
    if (!anyPresent) {
        ZVDebug::LogError("Missing expected objectives in sync");
        return;
    }
    if (objectives.empty()) ZVDebug::LogError("objectives are empty");
    SetAllObjectives(std::move(objectives));
}

std::vector<std::unique_ptr<ObjectiveData>> ObjectiveModel::ParseEntries(const engine::Dictionary& entries) {
    std::vector<std::unique_ptr<ObjectiveData>> objectives;
    for (const auto& [key, value] : entries)
        if (auto objective = ParseEntry(value.TryGet<engine::Dictionary>())) objectives.push_back(std::move(objective));
    return objectives;
}

// Returns null both for faulty entries, which are logged, and for objectives that are merely
// hidden now, which are not. The order of the tests matters, since passing the daily one takes
// that word's place for the day.
std::unique_ptr<ObjectiveData> ObjectiveModel::ParseEntry(const engine::Dictionary* entry) {
    if (!entry || entry->Empty()) {
        ZVDebug::LogError("objectives dict is null or empty");
        return nullptr;
    }
    const std::string id = ZVTool::GetValueOrDefault<std::string>(OBJECTIVE_ID, *entry, "");
    const engine::Dictionary* definition = Definition(id);
    if (!definition) {
        ZVDebug::LogError(" " + id + ": ObjectiveData not found");
        return nullptr;
    }
    ObjectiveDefinition d;
    d.objectiveId = id;
    d.objectiveType = ZVTool::GetValueOrDefault<std::string>("ObjectiveType", *definition, "");
    d.prerequisiteId = ZVTool::GetValueOrDefault<std::string>("PrerequisiteID", *definition, "");
    // Tested before the daily choice, so that an objective still waiting for its prerequisite
    // can't take the word's place from one that can be shown.
    if (!IsPrerequisiteComplete(d.objectiveType, d.prerequisiteId)) return nullptr;
    d.requirementType = ZVTool::GetValueOrDefault<std::string>("RequirementType", *definition, "");
    if (d.requirementType.empty() || !objectiveDataTypeMapping.Knows(d.requirementType)) {
        ZVDebug::LogError(id + ": Requirement type " + d.requirementType + " is not recognized in the valid forms of ObjectiveData");
        return nullptr;
    }
    if (d.objectiveType == ObjectiveData::DAILY) {
        // One daily objective per requirement word a day: the first that fits on the day's first load.
        auto chosen = loadedDailyObjectivesDict.find(d.requirementType);
        if (chosen != loadedDailyObjectivesDict.end()) {
            // Once "a" is chosen for a word, "b" with the same word is dropped until
            // CheckDailyReset clears the choices. The chosen one skips the level test below, so a
            // level-up during the day does not remove it.
            if (chosen->second != id) return nullptr;
        } else {
            const int maxLevel = ZVTool::GetValueOrDefault<int>("MaxLevel", *definition, 0);
            const int minLevel = ZVTool::GetValueOrDefault<int>("MinLevel", *definition, 0);
            const int level = PlayerLevel();
            // Both ends belong to the range: with MinLevel 5 and MaxLevel 10, levels 5 and 10 pass
            // while 4 and 11 do not. Without a MaxLevel above 0 no level test is made.
            if (maxLevel > 0 && (level > maxLevel || level < minLevel)) return nullptr;
            loadedDailyObjectivesDict.emplace(d.requirementType, id);
        }
    }
    d.claimed = ZVTool::GetValueOrDefault<bool>(CLAIMED, *entry, false);
    // A claimed link of a chain leaves the list for good; its successor takes its place.
    if (d.claimed && d.objectiveType == ObjectiveData::PROGRESSION) return nullptr;
    d.requirementStart = ZVTool::GetValueOrDefault<double>("RequirementStart", *definition, 0);
    d.requirementAmount = ZVTool::GetValueOrDefault<double>("RequirementAmount", *definition, 0);
    d.requirementId = ZVTool::GetValueOrDefault<std::string>("RequirementID", *definition, "");
    const engine::Value* rewards = definition->Find("Rewards");
    d.rewards = RewardItemList(rewards ? rewards->TryGet<engine::Dictionary>() : nullptr).GetRewardList();
    return objectiveDataTypeMapping.Make(std::move(d));
}

void ObjectiveModel::SetAllObjectives(std::vector<std::unique_ptr<ObjectiveData>> objectives) {
    // Destroys the former objectives, so a pointer from GetObjective or a reference held elsewhere
    // is invalid after this.
    allObjectiveData = std::move(objectives);
    Changed();
}

ObjectiveData* ObjectiveModel::GetObjective(std::string_view objectiveId) const {
    for (const auto& objective : allObjectiveData)
        if (objective->ObjectiveId == objectiveId) return objective.get();
    return nullptr;
}

void ObjectiveModel::UpdateAllObjectiveProgress() {
    for (const auto& objective : allObjectiveData) objective->UpdateProgress();
}

void ObjectiveModel::ScheduleRefreshObjectives() {
    // Each call restarts the wait, so a burst of changes ends in one refresh, REFRESH_DELAY after
    // the last of them.
    StopRoutine(pendingRefresh);
    // The model is passed as a parameter, not captured: a coroutine copies its parameters into its
    // own frame, while the captures of this temporary lambda would be gone once it resumes.
    pendingRefresh = StartRoutine([](ObjectiveModel* self) -> engine::Routine {
        co_await engine::WaitSeconds(REFRESH_DELAY);
        self->UpdateAllObjectiveProgress();
        self->Changed();
    }(this));
}

// The badge counts what can be claimed at this moment, so callers bring the progress up to date
// first. Listeners hear of the change only when a list is unlocked; the badge and the save follow
// either way.
void ObjectiveModel::Changed() {
    if (CanProgressionUnlock() || CanDailyUnlock()) ObjectivesChangedDelegate.Invoke();
    MainTabBadge::Set(MainTabNotificationController::OBJECTIVES_NOTIFICATION_KEY, NumberCollectibleObjectives());
    ZVTool::ScheduleSave(0);
}

// ---- prerequisites and claims ------------------------------------------------------------------

bool ObjectiveModel::IsPrerequisiteComplete(std::string_view objectiveType, std::string_view prerequisiteId) const {
    // A first link names no prerequisite and is open at once. For the rest, complete means
    // claimed, not merely reached. An unknown type with a prerequisite stays closed.
    if (prerequisiteId.empty()) return true;
    if (objectiveType == ObjectiveData::PROGRESSION || objectiveType == ObjectiveData::TRAIT)
        return completedProgressionObjectives.contains(prerequisiteId);
    if (objectiveType == ObjectiveData::DAILY) return completedDailyObjectives.contains(prerequisiteId);
    return false;
}

bool ObjectiveModel::IsPrerequisiteComplete(const ObjectiveData& objective) const {
    return IsPrerequisiteComplete(objective.ObjectiveType, objective.PrerequisiteId);
}

bool ObjectiveModel::IsPrerequisiteOfIdComplete(std::string_view objectiveId, std::string_view objectiveType) const {
    if (objectiveId.empty()) {
        ZVDebug::LogError("objectiveId is null or empty");
        return false;
    }
    // An id without a definition has no prerequisite to wait for and gives true. The type is the
    // caller's, not the definition's.
    const engine::Dictionary* definition = Definition(objectiveId);
    const std::string prerequisite =
        definition ? ZVTool::GetValueOrDefault<std::string>("PrerequisiteID", *definition, "") : std::string();
    return IsPrerequisiteComplete(objectiveType, prerequisite);
}

void ObjectiveModel::SaveAsComplete(std::string_view objectiveId, bool daily) {
    (daily ? completedDailyObjectives : completedProgressionObjectives).emplace(objectiveId);
    // The objective may not be listed, in which case the record in the set is all that is needed.
    if (ObjectiveData* listed = GetObjective(objectiveId)) listed->SetClaimed(true);
}

void ObjectiveModel::ClaimObjective(ObjectiveData& objective, const ClaimCallback& callback) {
    // Progress of 4 out of 5 is turned away and 5 out of 5 passes. A claim stopped here sends no
    // request and does not call the callback.
    if (objective.Progress < objective.RequirementAmount || objective.IsClaimed) {
        ZVDebug::LogError("Tried to claim an incomplete or claimed objective.");
        ZVDebug::LogError(ZVTool::Format("Progress: {0}, Req: {1}, isClaimed: {2}", objective.Progress,
                                         objective.RequirementAmount, objective.IsClaimed));
        return;
    }
    // The host grants the design's reward, with the level-up its xp reaches, and keeps the
    // claim: nothing changes here before its reply.
    // The objective is named by its id: the reply's sync may rebuild the list before this runs
    // (the claimed link of a chain then left it).
    const std::string id = objective.ObjectiveId;
    const bool daily = objective.IsDaily();
    // The reply comes after this call has returned, so the lambda holds copies and looks the model
    // up anew instead of capturing this or the objective.
    ServerAPI::Objectives::ClaimObjective(id, daily, [id, daily, callback](const ServerResponse& reply) {
        ObjectiveModel* objectives = ObjectiveModel::instance();
        InventoryResponseHandler* inventory = InventoryResponseHandler::instance();
        // A model or inventory that no longer exists is handled like a refusal: nothing is
        // recorded, and the callback gets empty results so that the caller can stop waiting.
        if (!reply.IsSuccess() || !reply.Data() || !objectives || !inventory) {
            ZVDebug::LogWarning("The claim of the objective " + id + " was refused: " + reply.ToString());
            if (callback) callback({}, {});
            return;
        }
        auto [granted, grantedLevelUp] = inventory->ProcessAndGetAllRewards(*reply.Data());
        // The claim must be recorded before the reload, which reads the claimed sets. After a
        // claim of "a" the reload drops "a" and lets in "b", whose prerequisite it is. The
        // callback runs last and finds the new list in place.
        objectives->SaveAsComplete(id, daily);
        objectives->LoadObjectives();
        if (callback) callback(granted, grantedLevelUp);
    });
}

// ---- replies, save and load ------------------------------------------------------------------

void ObjectiveModel::OnServerReply(const ServerResponse& reply) {
    if (!reply.IsSuccess() || !reply.Data()) return;
    const engine::Dictionary& data = *reply.Data();
    // Unlike Sync, this merges the reply into the list. The counts come first, so that objectives
    // already listed are recomputed from the new ones before single updates are applied.
    bool any = ReadDayCounts(data);
    if (any) UpdateAllObjectiveProgress();
    for (const std::string& tag : UpdateTags) {
        const engine::Value* value = data.Find(tag);
        const engine::Dictionary* entries = value ? value->TryGet<engine::Dictionary>() : nullptr;
        if (!entries) continue;
        any = true;
        for (const auto& [key, entry] : *entries) {
            // An update passes the same tests as a list entry; if one refuses it, the listed
            // objective stays as it was.
            std::unique_ptr<ObjectiveData> update = ParseEntry(entry.TryGet<engine::Dictionary>());
            if (!update) continue;
            // A listed objective is updated in place, so pointers to it stay valid; one not yet
            // listed is added at the end.
            if (ObjectiveData* listed = GetObjective(update->ObjectiveId))
                listed->UpdateProgress(*update, false);
            else
                allObjectiveData.push_back(std::move(update));
        }
    }
    // Called once for the whole reply, and not for replies without counts or updates, which would
    // otherwise each ask for a save.
    if (any) Changed();
}

void ObjectiveModel::Save(SaveDict<ISavableGame>& saveDict) {
    saveDict.Set(SaveTags::NEXT_DAY_RESET, SaveText(savedNextDayReset));
    engine::Dictionary progress;
    for (const auto& [word, value] : progressDailyObjectivesDict) progress.Set(word, value);
    saveDict.Set(SaveTags::PROGRESS_DAILY_OBJECTIVES, std::move(progress));
    engine::Dictionary loaded;
    // The daily choices are saved too, so that a restart on the same day shows the same objectives
    // instead of choosing again at a new level.
    for (const auto& [word, id] : loadedDailyObjectivesDict) loaded.Set(word, id);
    saveDict.Set(SaveTags::LOADED_DAILY_OBJECTIVES, std::move(loaded));
    saveDict.Set(SaveTags::COMPLETED_DAILY_OBJECTIVES, engine::List(completedDailyObjectives.begin(), completedDailyObjectives.end()));
    saveDict.Set(SaveTags::COMPLETED_PROGRESSION_OBJECTIVES,
                 engine::List(completedProgressionObjectives.begin(), completedProgressionObjectives.end()));
}

void ObjectiveModel::Load(const SaveDict<ISavableGame>& saveDict) {
    // A save without this time reads as now, which lies before the next reset, so the check at the
    // end clears the daily state.
    savedNextDayReset = ZVTime::ParseDateTimeOffset(SaveTags::NEXT_DAY_RESET, saveDict, ZVTime::CurrentTimeUTC());
    progressDailyObjectivesDict.clear();
    // A number may come back from the save as a fraction or as a whole number, so both forms are
    // accepted; other values are skipped.
    for (const auto& [word, value] : saveDict.GetValueOrEmpty<engine::Dictionary>(SaveTags::PROGRESS_DAILY_OBJECTIVES))
        if (const auto* number = value.TryGet<double>()) progressDailyObjectivesDict[word] = *number;
        else if (const auto* whole = value.TryGet<int64_t>()) progressDailyObjectivesDict[word] = double(*whole);
    loadedDailyObjectivesDict.clear();
    for (const auto& [word, value] : saveDict.GetValueOrEmpty<engine::Dictionary>(SaveTags::LOADED_DAILY_OBJECTIVES))
        if (const std::string* id = value.TryGet<std::string>()) loadedDailyObjectivesDict[word] = *id;
    completedDailyObjectives.clear();
    for (const engine::Value& id : saveDict.GetValueOrEmpty<engine::List>(SaveTags::COMPLETED_DAILY_OBJECTIVES))
        if (const std::string* text = id.TryGet<std::string>()) completedDailyObjectives.insert(*text);
    completedProgressionObjectives.clear();
    for (const engine::Value& id : saveDict.GetValueOrEmpty<engine::List>(SaveTags::COMPLETED_PROGRESSION_OBJECTIVES))
        if (const std::string* text = id.TryGet<std::string>()) completedProgressionObjectives.insert(*text);
    // Must come after all the reads: it clears the daily state just loaded if the save is from an
    // earlier day. Run before them, it would let yesterday's counts and claims through.
    CheckDailyReset();
}

}  // namespace Objectives
