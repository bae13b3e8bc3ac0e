/*
 * Converts the ledger between its three in-memory containers and the dictionary and list sections
 * that both the save and the player's state use. The section builders write a container out, and
 * the Read methods clear it and fill it again, so a section replaces what was held and is not
 * merged. Load runs all three readers; Sync runs a reader just for a section that is present and
 * differs from what the ledger would write, then asks for a save.
 */
#include "src/features/events/OfflineEventLedger.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "src/app/SaveModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/DictionaryViews.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVTime.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/rules/PlayerSections.h"

namespace {

// Save and Load share these keys; after a change to one, Load finds no such section in existing
// saves and empties that container.
constexpr std::string_view kEvents = "events";
constexpr std::string_view kStarted = "started";
constexpr std::string_view kPurchases = "purchases";

/// A decimal index of the save, or nothing for one that is not a whole number >= 0.
std::optional<int> IndexOf(const std::string& text) {
    // Six digits at most keep std::stoi within int: "999999" passes, "1000000" does not. The digit
    // test rejects "-1" and "1.5", while "007" reads as 7. The unsigned char matters because
    // std::isdigit is undefined for negative char values.
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) return std::nullopt;
    return std::stoi(text);
}

}  // namespace

const OfflineEventLedger::StageRecord* OfflineEventLedger::Stage(std::string_view eventID, int chapterIndex,
                                                                 int stageIndex) const {
    // The result points into events_, which ReadStages clears, so don't hold it across a Sync or
    // Load.
    auto event = events_.find(eventID);
    if (event == events_.end()) return nullptr;
    auto chapter = event->second.find(chapterIndex);
    if (chapter == event->second.end()) return nullptr;
    auto stage = chapter->second.find(stageIndex);
    return stage == chapter->second.end() ? nullptr : &stage->second;
}

engine::Dictionary OfflineEventLedger::StageSection() const {
    using S = PlayerSections;
    engine::Dictionary events;
    for (const auto& [eventID, chapters] : events_) {
        engine::Dictionary chapterDict;
        for (const auto& [chapterIndex, stages] : chapters) {
            engine::Dictionary stageDict;
            for (const auto& [stageIndex, record] : stages)
                stageDict.Set(std::to_string(stageIndex),
                              engine::Dictionary{{std::string(S::Stars), record.stars},
                                                 {std::string(S::Limited), record.limitedCollected}});
            // Indices go out as plain decimal text that IndexOf can read back: stage 3 of chapter
            // 0 is found under "0" and then "3".
            chapterDict.Set(std::to_string(chapterIndex), std::move(stageDict));
        }
        events.Set(eventID, std::move(chapterDict));
    }
    return events;
}

void OfflineEventLedger::ReadStages(const engine::Dictionary& section) {
    using S = PlayerSections;
    events_.clear();
    for (const auto& [eventID, chapterValue] : section) {
        const auto* chapters = chapterValue.TryGet<engine::Dictionary>();
        // A value that is not a dictionary is replaced by an empty one, so its loop runs zero
        // times and logs nothing.
        for (const auto& [chapterKey, stageValue] : chapters ? *chapters : engine::Dictionary{}) {
            const auto* stages = stageValue.TryGet<engine::Dictionary>();
            const std::optional<int> chapterIndex = IndexOf(chapterKey);
            for (const auto& [stageKey, recordValue] : stages ? *stages : engine::Dictionary{}) {
                const auto* record = recordValue.TryGet<engine::Dictionary>();
                const std::optional<int> stageIndex = IndexOf(stageKey);
                const int stars = record ? ZVTool::GetValueOrDefault<int>(S::Stars, *record, 0) : 0;
                const GeneralizedEventModel* model = GeneralizedEventModel::instance();
                // The index tests must precede the dereferences. A null model makes this false
                // too, so the events model has to exist before a section is read, or its stages
                // are dropped.
                const bool known = chapterIndex && stageIndex && model &&
                                   model->GetGeneralizedEventStageInfo(eventID, *chapterIndex, *stageIndex);
                // A missing record gave 0 stars above, so this test also ensures that record is
                // not null below.
                if (!known || stars < 1) {
                    ZVDebug::LogError("[OfflineEventLedger] Dropped the saved stage " + eventID + "/" + chapterKey +
                                      "/" + stageKey + ": not a won stage of a known event");
                    continue;
                }
                events_[eventID][*chapterIndex][*stageIndex] =
                    StageRecord{stars, std::max(0, ZVTool::GetValueOrDefault<int>(S::Limited, *record, 0))};
            }
        }
    }
}

engine::Dictionary OfflineEventLedger::PurchaseSection() const {
    using S = PlayerSections;
    engine::Dictionary purchases;
    for (const auto& [pool, made] : purchases_)
        purchases.Set(pool, engine::Dictionary{{std::string(S::Count), made.count},
                                               {std::string(S::Last), ZVTime::GetServerDateTimeOffsetString(made.last)}});
    return purchases;
}

// The set makes the list sorted and free of duplicates, whatever order the keys arrived in.
engine::List OfflineEventLedger::StartedSection() const { return engine::List(started_.begin(), started_.end()); }

void OfflineEventLedger::Sync(const engine::Dictionary& syncData) {
    using S = PlayerSections;
    const auto* stages = ZVTool::GetInPlace<engine::Dictionary>(S::EventStages, syncData);
    const auto* started = ZVTool::GetInPlace<engine::List>(S::EventStarted, syncData);
    const auto* purchases = ZVTool::GetInPlace<engine::Dictionary>(S::EventEnergyPurchases, syncData);
    // An absent section gives null and leaves its container alone, while a present but empty one
    // differs from a filled ledger and clears it.
    const bool newStages = stages && *stages != StageSection();
    const bool newStarted = started && *started != StartedSection();
    const bool newPurchases = purchases && *purchases != PurchaseSection();
    if (newStages) ReadStages(*stages);
    if (newStarted) ReadStarted(*started);
    if (newPurchases) ReadPurchases(*purchases);
    if (newStages || newStarted || newPurchases) SaveModel::RequestSave();
}

void OfflineEventLedger::ReadStarted(const engine::List& section) {
    started_.clear();
    for (const engine::Value& key : section)
        if (const auto* text = key.TryGet<std::string>()) started_.insert(*text);
}

void OfflineEventLedger::ReadPurchases(const engine::Dictionary& section) {
    using S = PlayerSections;
    purchases_.clear();
    for (const auto& [pool, value] : section) {
        const auto* made = value.TryGet<engine::Dictionary>();
        if (!made) continue;
        // A negative count becomes 0; DateTimeOffset{} is the fallback for the time.
        purchases_[pool] = Purchases{std::max(0, ZVTool::GetValueOrDefault<int>(S::Count, *made, 0)),
                                     ZVTime::ParseDateTimeOffset(S::Last, *made, DateTimeOffset{})};
    }
}

void OfflineEventLedger::Save(SaveDict<ISavableGame>& saveDict) {
    saveDict.Set(kEvents, StageSection());
    saveDict.Set(kStarted, StartedSection());
    saveDict.Set(kPurchases, PurchaseSection());
}

void OfflineEventLedger::Load(const SaveDict<ISavableGame>& saveDict) {
    ReadStages(saveDict.GetValueOrEmpty<engine::Dictionary>(kEvents));
    ReadStarted(saveDict.GetValueOrEmpty<engine::List>(kStarted));
    ReadPurchases(saveDict.GetValueOrEmpty<engine::Dictionary>(kPurchases));
}
