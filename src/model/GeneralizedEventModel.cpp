/*
 * Turns the two event documents into events, chapters and stages, and answers lookups, timing,
 * energy, team and reward questions about them. LoadDocuments keeps the client text with one
 * outline per event. Built parses an event's chapters when a lookup first reaches it, and Stored
 * does so for the whole list and adds the reward index. allGeneralEvents_, outlines_ and built_
 * run in parallel, so one index names the same event in all three. Saved progress waits in loaded_
 * until an event is built and is then attached to its records. Loading documents again drops all
 * of this, the waiting progress included.
 */
#include "src/model/GeneralizedEventModel.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/JsonMembers.h"
#include "engine/time/Time.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/GameSpine.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/BaseItem.h"
#include "src/model/HeroData.h"
#include "src/model/HeroModel.h"
#include "src/model/Team.h"
#include "src/model/TeamModel.h"
#include "src/foundation/ZVConst.h"
#include "src/model/ModelPanels.h"
#include "src/model/PlayerModel.h"
#include "src/model/ServerVarsModel.h"

using namespace GeneralizedEvents;

namespace {

using Tags = GeneralizedEventModel::GeneralizedEventParsingTags;
using EventPtr = GeneralizedEventModel::EventPtr;
using StagePtr = GeneralizedEventModel::StagePtr;

constexpr TimeSpan kLongestSpan = TimeSpan::max();

/// The value under `key` as a T (a list, an object), or null.
template <class T>
const T* FindAs(const engine::Dictionary& dictionary, std::string_view key) {
    // A missing key and a value of another type both give null, so callers can't tell the two
    // apart. The pointer leads into `dictionary` and lives no longer than it.
    const engine::Value* value = dictionary.Find(key);
    return value ? value->TryGet<T>() : nullptr;
}

/// The chapter's caps; every key missing takes 1, the leader skill's cap always present.
HeroStatCaps ReadCaps(const engine::Dictionary& chapter) {
    // The six arguments are plain ints taken by position, so a swapped pair would still compile.
    // Keep them in the order level, stars, rune rank, active, passive, leader skill.
    return HeroStatCaps(ZVTool::GetValueOrDefault<int>(Tags::HERO_LEVEL_MAX, chapter, 1),
                        ZVTool::GetValueOrDefault<int>(Tags::HERO_STARS_MAX, chapter, 1),
                        ZVTool::GetValueOrDefault<int>(Tags::RUNE_RANK_MAX, chapter, 1),
                        ZVTool::GetValueOrDefault<int>(Tags::ACTIVE_SKILL_LEVEL_MAX, chapter, 1),
                        ZVTool::GetValueOrDefault<int>(Tags::PASSIVE_SKILL_LEVEL_MAX, chapter, 1),
                        ZVTool::GetValueOrDefault<int>(Tags::LEADER_SKILL_LEVEL_MAX, chapter, 1));
}

// Chapter first, then stage: chapter 0 stage 5 comes before chapter 1 stage 0. The event is not
// compared, so this orders only the stages of a single event.
bool StageOrder(const StagePtr& a, const StagePtr& b) {
    return a->ChapterIndex != b->ChapterIndex ? a->ChapterIndex < b->ChapterIndex : a->StageIndex < b->StageIndex;
}

}  // namespace

const std::map<GeneralizedEventModel::EnergyType, std::string_view>& GeneralizedEventModel::EnergyTypeToTextSprite() {
    // GetEnergyTextSprite falls back on the holiday entry through at(), which throws if that entry
    // is ever taken out.
    static const std::map<EnergyType, std::string_view> sprites{
        {EnergyType::holiday_event_energy, "<sprite=26>"}, {EnergyType::legendary_hero_event_energy, "<sprite=27>"}};
    return sprites;
}

void GeneralizedEventModel::Awake() {
    ReadDocuments();
    // The handle lets the callback notice that the model is gone by the time the game has loaded.
    // The prefetch pointer is also tested only then, so it may be installed after Awake.
    gameLoaded_ = GameSpine::WhenGameLoaded([self = engine::Handle<GeneralizedEventModel>(this)] {
        if (const GeneralizedEventModel* model = self.Get(); model && imagePrefetch_)
            imagePrefetch_(model->ImagesToPrefetch());
    });
}

// ---- documents ----

void GeneralizedEventModel::ReadDocuments() {
    LoadDocuments(InfoDocs::LoadAsText(Tags::GENERALIZED_EVENTS_CLIENT),
                  InfoDocs::LoadAsText(Tags::GENERALIZED_EVENTS_INFO));
}

// Outlines go before the text they view. References handed out by the lookups end here, while
// events and stages held through shared pointers live on but no longer belong to the model.
void GeneralizedEventModel::Clear() {
    allGeneralEvents_.clear();
    outlines_.clear();
    clientText_.clear();
    built_.clear();
    designs_.reset();
    loaded_ = {};
}

bool GeneralizedEventModel::LoadDocuments(std::string_view clientText, std::string_view infoText) {
    Clear();
    clientText_ = std::string(clientText);
    // Parsed from the member copy, not from the parameter: the outlines keep views into this text,
    // so clientText_ must stay untouched until the next Clear.
    auto client = engine::Value::MembersOfJson(clientText_);
    auto info = engine::Value::FromJson(infoText);
    const engine::Dictionary* infoDoc = info ? info.Value().TryGet<engine::Dictionary>() : nullptr;
    if (!client || !infoDoc) {
        clientText_.clear();
        ZVDebug::LogError("[GeneralizedEventModel] \"GeneralizedEventsClient\" or \"GeneralizedEventsInfo\" is no JSON "
                          "object; no event is offered");
        return false;
    }
    bool whole = true;
    for (const engine::Value::JsonMember& member : engine::UniqueJsonMembers(std::move(client).Value())) {
        const engine::Dictionary* settings = FindAs<engine::Dictionary>(*infoDoc, member.key);
        // The message is set in advance for the case without settings. When there are settings,
        // Read gets the same string, and the event is kept only if Read leaves it empty.
        std::string problem = "it has no \"GeneralizedEventsInfo\" entry";
        GeneralizedEventOutline outline;
        if (settings) outline = GeneralizedEventOutline::Read(member.text, problem);
        if (!problem.empty()) {
            ZVDebug::LogError("[GeneralizedEventModel] the event " + member.key + " is left out: " + problem);
            whole = false;
            continue;
        }
        // Event and outline are pushed together, after the checks, so a skipped event leaves no
        // gap. If the second of three events is left out, the third takes index 1 in both lists.
        allGeneralEvents_.push_back(GeneralizedEventItemInfo::FromDocument(member.key, *settings));
        outlines_.push_back(std::move(outline));
    }
    // One empty slot for each kept event. The vector is not resized again until the next load,
    // which keeps the references returned by Built valid.
    built_.resize(allGeneralEvents_.size());
    return whole;
}

const GeneralizedEventModel::EventDesign& GeneralizedEventModel::Built(size_t index) const {
    if (built_[index]) return *built_[index];
    // The slot is filled before the work starts, so the early return below leaves an event with no
    // chapters that is not parsed again. Code called from here must not ask for the same event
    // through a lookup, since it would get the half-built design.
    EventDesign& design = built_[index].emplace();
    const EventPtr& event = allGeneralEvents_[index];
    const std::string& eventID = event->EventItemID();
    // A part of a document the reader accepted, whose chapters the outline checked.
    auto chapters = engine::Value::FromJson(outlines_[index].chaptersText);
    const engine::List* chapterList = chapters ? chapters.Value().TryGet<engine::List>() : nullptr;
    if (!chapterList) return design;
    for (size_t c = 0; c < chapterList->size(); ++c) {
        // Dereferenced without a test because the outline has already turned away events with a
        // chapter that is no object or has no "Stages" array. Loosening that check would make this
        // line and the stage list below read through null.
        const engine::Dictionary& chapterObject = *(*chapterList)[c].TryGet<engine::Dictionary>();
        const int chapterIndex = int(c);
        auto chapter = std::make_shared<GeneralizedEventChapterInfo>(
            eventID, chapterIndex, ZVTool::GetValueOrDefault<std::string>(Tags::CHAPTER_ID, chapterObject, ""),
            ReadCaps(chapterObject));
        chapter->HeroStarsMin = ZVTool::GetValueOrDefault<int>(Tags::HERO_STARS_MIN, chapterObject, 0);
        chapter->HeroTag = ZVTool::GetValueOrDefault<std::string>(Tags::HERO_TAG, chapterObject, "");
        chapter->HeroRequirement = ZVTool::GetValueOrDefault<int>(Tags::HERO_REQUIREMENT, chapterObject, 0);
        chapter->ChapterBannerImage = ZVTool::GetValueOrDefault<std::string>(Tags::CHAPTER_BANNER_URL, chapterObject, "");
        chapter->ChapterTextBorderImage =
            ZVTool::GetValueOrDefault<std::string>(Tags::CHAPTER_TEXT_BORDER_URL, chapterObject, "");
        // Adds up what the whole chapter can give in limited rewards, first-clear amount plus cap
        // for each stage. Stages with 5 + 20 and 0 + 30 give 55. Only the stage's LimitedReward
        // enters the sum, and the item shown for the chapter takes its type and id from the last
        // stage that has one.
        int limitedTotal = 0;
        std::optional<LimitedItem> lastLimited;
        const engine::List& stages = *FindAs<engine::List>(chapterObject, Tags::STAGES);
        for (size_t s = 0; s < stages.size(); ++s) {
            const engine::Dictionary* stageObject = stages[s].TryGet<engine::Dictionary>();
            // A stage entry that is no object is still built, from an empty dictionary. Skipping
            // it would shift the later stages, whose index is their place in the array and the way
            // keys and progress find them.
            const engine::Dictionary empty;
            StagePtr stage = GeneralizedEventStageInfo::FromDocument(eventID, chapterIndex, chapter->ChapterID, int(s),
                                                                     stageObject ? *stageObject : empty);
            if (stage->LimitedReward) {
                limitedTotal += stage->FirstTimeLimitedRewardAmount + stage->LimitedReward->maxAmount;
                lastLimited = stage->LimitedReward;
            }
            chapter->Stages.push_back(stage);
            design.stages.push_back(stage);
        }
        chapter->MaxLimitedRewardAmount = limitedTotal;
        if (lastLimited) chapter->LimitedRewardItem = Item(lastLimited->itemType, limitedTotal, lastLimited->itemId);
        design.chapters.push_back(chapter);
    }
    // The chapters are set on the shared event object, so pointers to the event handed out
    // earlier, for example by GetGeneralizedEventSchedule, now show them too.
    event->SetChapters(design.chapters);
    // The reset has to come first: it writes a first start's state to every record of the event,
    // and would wipe saved progress attached before it.
    ResetProgress(design);
    AttachProgress(design, loaded_);
    return design;
}

GeneralizedEventModel::Designs& GeneralizedEventModel::Stored() const {
    if (designs_) return *designs_;
    // Events already built by single lookups are reused, not parsed again. The lists copy shared
    // pointers, so a stage reached here is the same object as the one reached through its event,
    // with the same progress.
    Designs& designs = designs_.emplace();
    for (size_t e = 0; e < allGeneralEvents_.size(); ++e) {
        const EventDesign& design = Built(e);
        designs.chapters.insert(designs.chapters.end(), design.chapters.begin(), design.chapters.end());
        designs.stages.insert(designs.stages.end(), design.stages.begin(), design.stages.end());
        for (const StagePtr& stage : design.stages) IndexRewards(designs, allGeneralEvents_[e], stage);
    }
    return designs;
}

std::optional<size_t> GeneralizedEventModel::IndexOf(std::string_view eventID) const {
    for (size_t e = 0; e < allGeneralEvents_.size(); ++e)
        if (allGeneralEvents_[e]->EventItemID() == eventID) return e;
    return std::nullopt;
}

void GeneralizedEventModel::IndexRewards(Designs& designs, const EventPtr& event, const StagePtr& stage) {
    // Finds or adds the event's entry under the item's key, or gives null for an item without a
    // key. The pointer leads into a vector that a later call may grow, so it is used at once and
    // not kept. An event appears once per item however many of its stages give it.
    auto entryFor = [&](const Item& item) -> GeneralizedEventStageRewards* {
        const std::string key = BaseItem::GetHashForItem(item);
        if (key.empty()) return nullptr;
        auto& events = designs.rewards[key];
        auto found = std::find_if(events.begin(), events.end(), [&](const auto& entry) { return entry.first == event; });
        if (found == events.end()) found = events.insert(events.end(), {event, GeneralizedEventStageRewards{}});
        return &found->second;
    };
    for (const Item& item : stage->Rewards())
        if (auto* entry = entryFor(item)) entry->FirstTimeRewardStages.push_back(stage);
    for (const Item& item : stage->FarmRewards)
        if (auto* entry = entryFor(item)) entry->FarmRewardStages.push_back(stage);
    // Every limited item counts here, not only the first that the stage offers.
    for (const LimitedItem& item : stage->AllLimitedRewards())
        if (auto* entry = entryFor(item)) entry->LimitedRewardStages.push_back(stage);
}

// ---- lookups ----

const std::vector<EventPtr>& GeneralizedEventModel::GetAllGeneralizedEventItems() const {
    // Called for its effect alone: it builds the chapters of every event, so the list returned is
    // complete.
    Stored();
    return allGeneralEvents_;
}

const std::vector<StagePtr>& GeneralizedEventModel::GetAllGeneralizedEventStages() const { return Stored().stages; }

const std::vector<GeneralizedEventModel::ChapterPtr>& GeneralizedEventModel::GetAllGeneralizedEventChapters() const {
    return Stored().chapters;
}

EventPtr GeneralizedEventModel::GetEventInfo(std::string_view eventID) const {
    // An empty id is answered without a search. For a known id the event is built before it is
    // returned, so its chapter list is filled in.
    const std::optional<size_t> index = eventID.empty() ? std::nullopt : IndexOf(eventID);
    if (!index) return nullptr;
    Built(*index);
    return allGeneralEvents_[*index];
}

GeneralizedEventModel::ChapterPtr GeneralizedEventModel::GetGeneralizedEventChapterInfo(std::string_view eventID,
                                                                                        int chapterIndex) const {
    const EventPtr event = GetEventInfo(eventID);
    return event ? event->GetChapterInfo(chapterIndex) : nullptr;
}

StagePtr GeneralizedEventModel::GetGeneralizedEventStageInfo(std::string_view eventID, int chapterIndex,
                                                            int stageIndex) const {
    const ChapterPtr chapter = GetGeneralizedEventChapterInfo(eventID, chapterIndex);
    return chapter ? chapter->GetStageInfo(stageIndex) : nullptr;
}

StagePtr GeneralizedEventModel::GetGeneralizedEventStageInfo(const GeneralizedEventStageKey* key) const {
    return key ? GetGeneralizedEventStageInfo(key->EventID, key->ChapterIndex, key->StageIndex) : nullptr;
}

std::vector<EventPtr> GeneralizedEventModel::GetAllSortedGeneralizedEventItems() const {
    std::vector<EventPtr> started, preview, later;
    for (const EventPtr& event : GetAllGeneralizedEventItems()) {
        // Statuses other than these three, such as Completed, fall through to the default and
        // leave the event out of the menu.
        switch (event->GetGeneralizedEventTimerStatus().TimeStatus) {
            case GeneralizedEventStatus::Started: started.push_back(event); break;
            case GeneralizedEventStatus::Preview: preview.push_back(event); break;
            case GeneralizedEventStatus::NotAvailable: later.push_back(event); break;
            default: break;
        }
    }
    // Tuples compare from left to right, so a smaller priority number comes first and the times
    // only settle equal priorities. With priorities 1 and 2, the first leads even if it ends
    // later. Events equal in all three keep their document order, as the sort is stable.
    std::stable_sort(started.begin(), started.end(), [](const EventPtr& a, const EventPtr& b) {
        return std::tuple(a->EventPriority(), a->EventEndTime(), a->EventStartTime()) <
               std::tuple(b->EventPriority(), b->EventEndTime(), b->EventStartTime());
    });
    std::stable_sort(preview.begin(), preview.end(), [](const EventPtr& a, const EventPtr& b) {
        return std::tuple(a->EventPriority(), a->EventStartTime(), a->EventPreviewTime()) <
               std::tuple(b->EventPriority(), b->EventStartTime(), b->EventPreviewTime());
    });
    // These events may be previewed or started first, so the earlier of the two times decides
    // among equal priorities.
    std::stable_sort(later.begin(), later.end(), [this](const EventPtr& a, const EventPtr& b) {
        return std::tuple(a->EventPriority(), GetTimeToStartOrPreviewEvent(a.get())) <
               std::tuple(b->EventPriority(), GetTimeToStartOrPreviewEvent(b.get()));
    });
    started.insert(started.end(), preview.begin(), preview.end());
    started.insert(started.end(), later.begin(), later.end());
    return started;
}

EventPtr GeneralizedEventModel::GetGeneralizedEventItemInfoByType(GeneralizedEventType eventType) const {
    // The first match in document order wins; priority plays no part here, unlike in the sorted
    // menu list.
    for (const EventPtr& event : GetAllGeneralizedEventItems())
        if (event->EventType() == eventType &&
            event->GetGeneralizedEventTimerStatus().TimeStatus == GeneralizedEventStatus::Started)
            return event;
    return nullptr;
}

// ---- timing ----

TimeSpan GeneralizedEventModel::GetTimeToEventStart(const GeneralizedEventItemInfo* event) const {
    // Negative once the event has started. Callers that show the value as a countdown have to
    // handle that case.
    return event ? event->EventStartTime() - DateTimeOffset(engine::Time::Current().UtcNow()) : kLongestSpan;
}

TimeSpan GeneralizedEventModel::GetTimeToEventEnd(const GeneralizedEventItemInfo* event) const {
    return event ? event->EventEndTime() - DateTimeOffset(engine::Time::Current().UtcNow()) : kLongestSpan;
}

DateTimeOffset GeneralizedEventModel::GetTimeToStartOrPreviewEvent(const GeneralizedEventItemInfo* event) const {
    if (!event) return DateTimeOffset::MaxValue();
    return std::min(event->EventPreviewTime(), event->EventStartTime());
}

// ---- texts ----

std::string GeneralizedEventModel::GetLocalizedStageName(const GeneralizedEventStageInfo& stage) const {
    // Indices count from 0 and texts from 1: chapter index 0 and stage index 4 are shown as 1 and
    // 5.
    return ZVTool::Format(TextLocalization::Text(stage.IsBonusStage ? "BONUS_STAGE_NAME" : "STAGE_NAME"),
                          stage.ChapterIndex + 1, stage.StageIndex + 1);
}

std::string GeneralizedEventModel::GetLocalizedChapterNumber(const GeneralizedEventChapterInfo& chapter) const {
    return ZVTool::Format(TextLocalization::Text("GENERALIZED_EVENT_CHAPTER_NUMBER"), chapter.ChapterIndex + 1);
}

std::string GeneralizedEventModel::GetLocalizedChapterName(const GeneralizedEventChapterInfo& chapter) const {
    // The chapter number in the key also counts from 1, so chapter index 2 looks up the key ending
    // in _3.
    return TextLocalization::Text(ZVTool::Format("GENERALIZED_EVENT_CHAPTER_TITLE_{0}_{1}", chapter.EventID(),
                                                 chapter.ChapterIndex + 1));
}

std::string GeneralizedEventModel::GetLocalizedChapterDesc(const GeneralizedEventChapterInfo& chapter) const {
    return TextLocalization::Text(ZVTool::Format("GENERALIZED_EVENT_CHAPTER_DESC_{0}_{1}", chapter.EventID(),
                                                 chapter.ChapterIndex + 1));
}

std::string GeneralizedEventModel::GetEnergyTextSprite(const GeneralizedEventItemInfo* event) const {
    const EnergyType type = event ? event->EventEnergyType() : EnergyType::None;
    const auto& sprites = EnergyTypeToTextSprite();
    if (auto found = sprites.find(type); found != sprites.end()) return std::string(found->second);
    ZVDebug::LogError(ZVTool::Format("Can't determine energy text sprite for {0}.", ZVTool::GetEnumString(type)));
    return std::string(sprites.at(EnergyType::holiday_event_energy));
}

// ---- energy ----

int GeneralizedEventModel::GetAppropriateEventEnergyAmount(const GeneralizedEventItemInfo* event) const {
    // Without a player model a supported kind gives 0 and logs nothing. The error is kept for
    // kinds that have no pool here, which includes a null event, as it counts as None.
    const PlayerModel* player = PlayerModel::instance();
    const EnergyType type = event ? event->EventEnergyType() : EnergyType::None;
    if (player && type == EnergyType::legendary_hero_event_energy) return player->LegendaryHeroEventEnergy();
    if (player && type == EnergyType::holiday_event_energy) return player->HolidayEventEnergy();
    if (type != EnergyType::legendary_hero_event_energy && type != EnergyType::holiday_event_energy)
        ZVDebug::LogError(ZVTool::Format("Energy Type {0} not handled in accessor {1}", ZVTool::GetEnumString(type),
                                         "GetAppropriateEventEnergyAmount"));
    return 0;
}

int GeneralizedEventModel::GetAppropriateEventEnergyAmount(const GeneralizedEventStageInfo* stage) const {
    // A null stage or an unknown event id passes null on, so it ends as 0 with the error logged.
    return GetAppropriateEventEnergyAmount(stage ? GetEventInfo(stage->EventID).get() : nullptr);
}

bool GeneralizedEventModel::IsEnergySufficient(const GeneralizedEventItemInfo* event,
                                               const GeneralizedEventStageInfo* stage) const {
    const EnergyType type = event ? event->EventEnergyType() : EnergyType::None;
    if (type != EnergyType::legendary_hero_event_energy && type != EnergyType::holiday_event_energy) {
        ZVDebug::LogError(ZVTool::Format(
            "Failed to check if energy is sufficient for type {0} as it is not currently supported.",
            ZVTool::GetEnumString(type)));
        return false;
    }
    // Energy equal to the cost is enough: 10 against a cost of 10 passes. A null stage costs 0,
    // and without a player model the amount is 0, so only a stage that costs nothing passes then.
    return GetAppropriateEventEnergyAmount(event) >= (stage ? stage->Energy : 0);
}

void GeneralizedEventModel::ResetAppropriateEventEnergyToMax(const GeneralizedEventItemInfo* event) {
    PlayerModel* player = PlayerModel::instance();
    const EnergyType type = event ? event->EventEnergyType() : EnergyType::None;
    if (type == EnergyType::legendary_hero_event_energy) {
        if (player) player->ResetLegendaryHeroEventEnergyToBase();
    } else if (type == EnergyType::holiday_event_energy) {
        if (player) player->ResetHolidayEventEnergyToBase();
    } else {
        ZVDebug::LogError(ZVTool::Format("Energy Type {0} not handled in accessor {1}", ZVTool::GetEnumString(type),
                                         "ResetAppropriateEventEnergyToMax"));
    }
}

// ---- teams and heroes ----

std::vector<GeneralizedEventModel::HeroPtr> GeneralizedEventModel::GetUnlockedHeroesForGeneralizedEvents(
    const GeneralizedEventStageInfo& stage) const {
    std::vector<HeroPtr> heroes;
    const HeroModel* model = HeroModel::instance();
    const ChapterPtr chapter = GetGeneralizedEventChapterInfo(stage.EventID, stage.ChapterIndex);
    if (!model) return heroes;
    for (HeroData& copy : model->CopyAllUnlockedHeroes()) {
        // An owned hero with the special hero's id is left out, because the stage lends its own
        // version of that hero.
        if (stage.HasSpecialHero() && copy.id() == *stage.SpecialHeroID) continue;
        // The cap changes the hero it is given. It works on the copies from CopyAllUnlockedHeroes,
        // so the player's own heroes keep their levels. If the chapter is unknown, the copies stay
        // uncapped.
        if (chapter) chapter->HeroStatCaps.ApplyStatCap(copy, false);
        heroes.push_back(std::make_shared<HeroData>(std::move(copy)));
    }
    return heroes;
}

std::pair<std::shared_ptr<Team>, GeneralizedEventModel::HeroPtr> GeneralizedEventModel::GetGeneralizedEventTeam(
    const std::vector<HeroPtr>& availableHeroes, const GeneralizedEventStageInfo& stage) const {
    TeamModel* teams = TeamModel::instance();
    if (!teams) return {nullptr, nullptr};
    std::shared_ptr<Team> team = teams->GetTeam(ZVConst::DEFAULT_GENERALIZED_EVENT_TEAM_KEY);
    if (!team) {
        // Sorting and cutting happen on a copy, so the caller's list keeps its order. Null heroes
        // are removed first because the comparison reads the power level of both sides.
        std::vector<HeroPtr> strongest = availableHeroes;
        std::erase_if(strongest, [](const HeroPtr& hero) { return !hero; });
        std::stable_sort(strongest.begin(), strongest.end(),
                         [](const HeroPtr& a, const HeroPtr& b) { return a->GetPowerLevel() > b->GetPowerLevel(); });
        // A negative limit is raised to 0 before the cast, which would otherwise turn it into a
        // huge size. With a limit of 5 and 8 heroes, the 5 strongest remain.
        const size_t slots = size_t(std::max(ServerVarsModel::MaxHerosPerTeam, 0));
        if (strongest.size() > slots) strongest.resize(slots);
        team = teams->GetOrCreateTeam(ZVConst::DEFAULT_GENERALIZED_EVENT_TEAM_KEY, &strongest);
    }
    if (!team) return {nullptr, nullptr};
    const ChapterPtr chapter = GetGeneralizedEventChapterInfo(stage.EventID, stage.ChapterIndex);
    // An unknown chapter caps everything at 1, the same value that a missing cap key takes.
    const HeroStatCaps caps = chapter ? chapter->HeroStatCaps : HeroStatCaps(1, 1, 1, 1, 1, 1);
    HeroModel* owned = HeroModel::instance();
    std::vector<HeroPtr> slots;
    std::optional<size_t> specialSlot;
    std::optional<size_t> firstFreeSlot;
    for (const HeroPtr& hero : team->Heroes()) {
        const size_t index = slots.size();
        // Tested before ownership, so that a special hero already in the team, owned or lent by an
        // earlier call, marks the slot the lent one will take. Each branch pushes exactly one
        // entry, which keeps every other hero in its old position.
        if (hero && stage.HasSpecialHero() && hero->id() == *stage.SpecialHeroID) {
            specialSlot = index;
            slots.push_back(nullptr);
            continue;
        }
        HeroData* record = hero && owned ? owned->GetHeroDataWithUUID(hero->uuid()) : nullptr;
        if (!record || hero->uuid() == MOCK_HERO_UUID) {
            // an empty slot, or a hero not owned (a hero lent for an earlier stage)
            if (!firstFreeSlot) firstFreeSlot = index;
            slots.push_back(nullptr);
            continue;
        }
        // Copied from the owned record rather than from the team's hero, which may carry the caps
        // of an earlier stage. This way the hero's present state is capped once, by this chapter.
        auto copy = std::make_shared<HeroData>(*record);
        caps.ApplyStatCap(*copy, false);
        slots.push_back(std::move(copy));
    }
    HeroPtr lent;
    const HeroBaseInfo* base = stage.HasSpecialHero() && owned ? owned->GetHeroBaseInfo(*stage.SpecialHeroID) : nullptr;
    if (stage.HasSpecialHero() && !base)
        ZVDebug::LogError("[GeneralizedEventModel] the stage lends the unknown hero " + *stage.SpecialHeroID);
    // A team without slots gets no lent hero, and null is returned for it. Otherwise the choice
    // goes from old slot to free slot to slot 0: with no old slot and slot 3 free it takes 3,
    // while in a full team it replaces the hero in slot 0.
    if (base && !slots.empty()) {
        lent = std::make_shared<HeroData>(*stage.SpecialHeroID, *base);
        lent->SetUUId(MOCK_HERO_UUID);
        caps.ApplyStatCap(*lent, true);
        slots[specialSlot.value_or(firstFreeSlot.value_or(0))] = lent;
    }
    team->SetHeroes(std::move(slots));
    return {team, lent};
}

// ---- battles ----

bool GeneralizedEventModel::CheckEventStagePlayable(const GeneralizedEventStageInfo* stage,
                                                    bool shouldShowErrorPanel) const {
    // Looked up before the checks below but null for a null stage. Reasons are tried in order: no
    // stage, locked stage, then the event's time and level. Only the first two are logged; an
    // event that isn't playable just gives false.
    const EventPtr event = stage ? GetEventInfo(stage->EventID) : nullptr;
    bool playable = false;
    if (!stage)
        ZVDebug::LogError("Could not launch battle for the generalized event stage because it was null.");
    else if (!stage->GeneralizedEventStageData().StageUnlocked)
        ZVDebug::LogError("Could not launch battle for the generalized event stage because it was locked.");
    else
        playable = event && event->GetGeneralizedEventTimerStatus().IsPlayable();
    if (!playable && shouldShowErrorPanel)
        ModelPanels::OpenAlert(AlertRequest{.title = "EVENT_NOT_AVAILABLE_TITLE",
                                            .description = "EVENT_NOT_AVAILABLE_DESC",
                                            .canScroll = false,
                                            .makePanelNotExitable = true});
    return playable;
}

// ---- reward search ----

std::vector<std::pair<EventPtr, std::vector<StagePtr>>> GeneralizedEventModel::GetStagesWithXReward(
    ItemType itemType, std::string_view itemId) const {
    std::vector<std::pair<EventPtr, std::vector<StagePtr>>> result;
    const Designs& designs = Stored();
    const auto found = designs.rewards.find(BaseItem::GetHashForItemType(itemType, itemId));
    if (found == designs.rewards.end()) return result;
    // Each event that gives the item gets an entry, even if its stage list stays empty because the
    // event is over or not yet shown.
    for (const auto& [event, rewards] : found->second) {
        std::vector<StagePtr> stages;
        const GeneralizedEventStatus time = event->GetGeneralizedEventTimerStatus().TimeStatus;
        if (time != GeneralizedEventStatus::NotAvailable && time != GeneralizedEventStatus::Completed) {
            for (const StagePtr& stage : rewards.FirstTimeRewardStages)
                if (!stage->GeneralizedEventStageData().StageCompleted) stages.push_back(stage);
            stages.insert(stages.end(), rewards.FarmRewardStages.begin(), rewards.FarmRewardStages.end());
            for (const StagePtr& stage : rewards.LimitedRewardStages)
                if (stage->IsLimitedRewardRemaining()) stages.push_back(stage);
            // The same stage can come from several lists, for instance as a first clear and as a
            // farm. Sorting puts its copies side by side, which std::unique needs to reduce them
            // to one.
            std::sort(stages.begin(), stages.end(), StageOrder);
            stages.erase(std::unique(stages.begin(), stages.end()), stages.end());
        }
        result.emplace_back(event, std::move(stages));
    }
    // The event that ends soonest comes first, so ended events, with negative spans, lead the list
    // with their empty stage lists.
    std::stable_sort(result.begin(), result.end(), [this](const auto& a, const auto& b) {
        return GetTimeToEventEnd(a.first.get()) < GetTimeToEventEnd(b.first.get());
    });
    return result;
}

// ---- images fetched ahead ----

std::vector<std::string> GeneralizedEventModel::ImagesToPrefetch() const {
    std::vector<std::string> urls;
    const DateTimeOffset now = ZVTime::CurrentTimeUTC();
    const DateTimeOffset nextReset = ZVTime::GetNextDayReset();
    // The chapters' images come from the outlines: a start builds no chapter for them.
    for (size_t e = 0; e < allGeneralEvents_.size(); ++e) {
        const EventPtr& event = allGeneralEvents_[e];
        // An event whose end is exactly now already counts as ended.
        if (!(now < event->EventEndTime())) continue;
        // One of the two times before the next reset is enough, so running events pass as well. If
        // the reset is at midnight, an event previewed at 10:00 the next morning and started later
        // is skipped for today.
        if (!(event->EventPreviewTime() < nextReset || event->EventStartTime() < nextReset)) continue;
        urls.push_back(event->EventBannerImage());
        urls.insert(urls.end(), outlines_[e].chapterImages.begin(), outlines_[e].chapterImages.end());
    }
    return urls;
}
