/*
 * Changes a stage's progress, converts it to and from its saved form, and looks up stages and
 * difficulties by index. ToValue and FromValue share one set of key names and must change
 * together. The lookups hand out pointers into the owning vectors, so a change made through one is
 * made to the record itself.
 */
#include "src/model/CampaignStageInfo.h"

#include <algorithm>

#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"

namespace {

// Members of a saved record, as the save file's object serializer names the fields.
constexpr std::string_view kStageKey = "StageKey";
// The three index names belong inside the StageKey object, the rest beside it. Renaming one makes
// existing saves fall back to 0 or false for that field.
constexpr std::string_view kAreaIndex = "AreaIndex";
constexpr std::string_view kDifficultyIndex = "DifficultyIndex";
constexpr std::string_view kStageIndex = "StageIndex";
constexpr std::string_view kStarsReceived = "StarsReceived";
constexpr std::string_view kStageCompleted = "StageCompleted";
constexpr std::string_view kStageUnlocked = "StageUnlocked";
constexpr std::string_view kStageDailyAttempts = "StageDailyAttempts";

// The pointer holds only until the vector reallocates or is replaced.
template <class T>
T* At(std::vector<T>& list, int index) {
    return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}

}  // namespace

// ---- CampaignStageData ----

void CampaignStageData::UpdateStarsReceived(int newStars, bool forceUpdate) {
    // With 2 stars stored, a result of 1 stays at 2 unforced and becomes 1 when forced. A negative
    // forced value ends at 0.
    const int floor = forceUpdate ? 0 : StarsReceived;
    StarsReceived = std::max(floor, std::min(newStars, ServerVarsModel::MaxStarsPerStage));
    // Tests the argument, not the stored stars, so a forced reset to 0 clears the stars but leaves
    // a completed stage completed and unlocked.
    if (newStars < 1) return;
    StageCompleted = true;
    StageUnlocked = true;
}

// The old state is read before the flag is set, so a second call returns false and a caller can
// react to the first unlock alone.
bool CampaignStageData::UnlockStage() {
    const bool wasLocked = !StageUnlocked;
    StageUnlocked = true;
    return wasLocked;
}

std::string CampaignStageData::ToString() const {
    return ZVTool::Format("StageKey={0}, StarsReceived={1}, StageCompleted={2}, ", StageKey.ToString(), StarsReceived,
                          StageCompleted) +
           ZVTool::Format("StageUnlocked={0}, StageDailyAttempts={1}", StageUnlocked, StageDailyAttempts);
}

engine::Value CampaignStageData::ToValue() const {
    engine::Dictionary key;
    key.Set(kAreaIndex, StageKey.AreaIndex);
    key.Set(kDifficultyIndex, StageKey.DifficultyIndex);
    key.Set(kStageIndex, StageKey.StageIndex);
    engine::Dictionary saved;
    saved.Set(kStageKey, std::move(key));
    saved.Set(kStarsReceived, StarsReceived);
    saved.Set(kStageCompleted, StageCompleted);
    saved.Set(kStageUnlocked, StageUnlocked);
    saved.Set(kStageDailyAttempts, StageDailyAttempts);
    return engine::Value(std::move(saved));
}

std::optional<CampaignStageData> CampaignStageData::FromValue(const engine::Value& saved) {
    // Converted, not peeked at: a record or key of the wrong kind is a failed conversion that
    // rejects the file it came from.
    engine::Dictionary fields;
    if (!ZVTool::TryConvert(saved, fields)) return std::nullopt;
    engine::Dictionary key;
    const engine::Value* keyValue = fields.Find(kStageKey);
    // An empty key is refused because its indices would all default to 0 and the record would pass
    // for stage 0-0-0. A key holding only StageIndex 4 is accepted as 0-0-4.
    if (!keyValue || !ZVTool::TryConvert(*keyValue, key) || key.Empty()) return std::nullopt;
    CampaignStageData record;
    record.StageKey = {ZVTool::GetValueOrDefault<int>(kAreaIndex, key, 0),
                       ZVTool::GetValueOrDefault<int>(kDifficultyIndex, key, 0),
                       ZVTool::GetValueOrDefault<int>(kStageIndex, key, 0)};
    record.StarsReceived = ZVTool::GetValueOrDefault<int>(kStarsReceived, fields, 0);
    record.StageCompleted = ZVTool::GetValueOrDefault<bool>(kStageCompleted, fields, false);
    record.StageUnlocked = ZVTool::GetValueOrDefault<bool>(kStageUnlocked, fields, false);
    record.StageDailyAttempts = ZVTool::GetValueOrDefault<int>(kStageDailyAttempts, fields, 0);
    return record;
}

// ---- CampaignStageInfo ----

bool CampaignStageInfo::AutoBattleUnlocked() const {
    // Depends on the stars alone, so a forced update to fewer than the maximum takes auto battle
    // away again.
    return StageData.StarsReceived >= ServerVarsModel::MaxStarsPerStage;
}

// ---- DifficultyInfo and AreaInfo ----

const CampaignStageInfo* DifficultyInfo::GetStageInfo(int index) const {
    // The cast selects the non-const overload; without it this call would recurse endlessly. That
    // overload must stay a pure lookup, since it also runs on const objects.
    return const_cast<DifficultyInfo*>(this)->GetStageInfo(index);
}

CampaignStageInfo* DifficultyInfo::GetStageInfo(int index) { return At(Stages, index); }

std::optional<CampaignStageKey> DifficultyInfo::UnlockNextAreaStageKey() const {
    // Has to come first, as back() on an empty vector is undefined.
    if (Stages.empty()) return std::nullopt;
    auto opener = std::find_if(Stages.begin(), Stages.end(), [](const CampaignStageInfo& s) { return s.UnlockNextArea; });
    // With five stages and the flag on indices 2 and 4, stage 2 is the answer; with no flag it is
    // stage 4.
    return (opener == Stages.end() ? Stages.back() : *opener).StageKey;
}

const DifficultyInfo* AreaInfo::GetDifficultyInfo(int index) const {
    return const_cast<AreaInfo*>(this)->GetDifficultyInfo(index);
}

DifficultyInfo* AreaInfo::GetDifficultyInfo(int index) { return At(Difficulties, index); }
