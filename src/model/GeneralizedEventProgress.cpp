/*
 * Compares and serializes the keys of chapters and stages, and updates, saves and restores the
 * progress records that carry them. A record changes its own flags and counts directly, but
 * reaches other records only by handing its key to the GeneralizedEventModel instance. Star
 * results lead through the model to stage completion, and a first completion adds its reward to
 * the chapter's record. Each of these steps also copes with there being no model instance.
 * Restoring fills the fields directly, so it triggers none of those effects.
 */
#include "src/model/GeneralizedEventProgress.h"

#include <algorithm>

#include "src/foundation/DictionaryReaders.h"
#include "src/model/GeneralizedEventModel.h"
#include "src/model/ServerVarsModel.h"

namespace GeneralizedEvents {
namespace {

// Members of the saved records, as the save file's object serializer names the fields.
constexpr std::string_view kEventID = "EventID";
constexpr std::string_view kChapterIndex = "ChapterIndex";
constexpr std::string_view kStageIndex = "StageIndex";
// The two record kinds nest their key under different names, so neither FromValue accepts a saved
// form holding only the other kind's key.
constexpr std::string_view kChapterKey = "GeneralizedEventChapterKey";
constexpr std::string_view kStageKey = "GeneralizedEventStageKey";
constexpr std::string_view kChapterUnlocked = "ChapterUnlocked";
constexpr std::string_view kChapterCompleted = "ChapterCompleted";
constexpr std::string_view kStageUnlocked = "StageUnlocked";
constexpr std::string_view kStageCompleted = "StageCompleted";
constexpr std::string_view kStarsReceived = "StarsReceived";
constexpr std::string_view kCollected = "CollectedLimitedRewardAmount";

/// The object of `saved`, or nothing for any other value.
std::optional<engine::Dictionary> ObjectOf(const engine::Value& saved) {
    engine::Dictionary fields;
    if (!ZVTool::TryConvert(saved, fields)) return std::nullopt;
    return fields;
}

/// The key object under `name`, or nothing without one.
const engine::Value* KeyOf(const engine::Dictionary& fields, std::string_view name) {
    const engine::Value* key = fields.Find(name);
    return key && key->IsDictionary() ? key : nullptr;
}

}  // namespace

// ---- keys ----

bool GeneralizedEventChapterKey::Equals(const StageKey* other) const {
    if (other == this) return true;
    // A null or a key of another kind casts to null and compares unequal. The typeid test also
    // rejects a class derived from this one, so that a == b and b == a agree.
    const auto* key = dynamic_cast<const GeneralizedEventChapterKey*>(other);
    return key && typeid(*key) == typeid(*this) && key->EventID == EventID && key->ChapterIndex == ChapterIndex;
}

engine::Value GeneralizedEventChapterKey::ToValue() const {
    engine::Dictionary key;
    key.Set(kEventID, EventID);
    key.Set(kChapterIndex, ChapterIndex);
    return engine::Value(std::move(key));
}

std::optional<GeneralizedEventChapterKey> GeneralizedEventChapterKey::FromValue(const engine::Value& saved) {
    const std::optional<engine::Dictionary> fields = ObjectOf(saved);
    if (!fields) return std::nullopt;
    // Missing members fall back to "" and 0, so an empty object still gives a key, ("", 0).
    return GeneralizedEventChapterKey(ZVTool::GetValueOrDefault<std::string>(kEventID, *fields, ""),
                                      ZVTool::GetValueOrDefault<int>(kChapterIndex, *fields, 0));
}

bool GeneralizedEventStageKey::Equals(const StageKey* other) const {
    if (other == this) return true;
    const auto* key = dynamic_cast<const GeneralizedEventStageKey*>(other);
    // All three fields must match: ("x", 0, 1) and ("x", 1, 0) are different stages.
    return key && typeid(*key) == typeid(*this) && key->EventID == EventID && key->ChapterIndex == ChapterIndex &&
           key->StageIndex == StageIndex;
}

engine::Value GeneralizedEventStageKey::ToValue() const {
    engine::Dictionary key;
    key.Set(kEventID, EventID);
    key.Set(kChapterIndex, ChapterIndex);
    key.Set(kStageIndex, StageIndex);
    return engine::Value(std::move(key));
}

std::optional<GeneralizedEventStageKey> GeneralizedEventStageKey::FromValue(const engine::Value& saved) {
    const std::optional<engine::Dictionary> fields = ObjectOf(saved);
    if (!fields) return std::nullopt;
    return GeneralizedEventStageKey(ZVTool::GetValueOrDefault<std::string>(kEventID, *fields, ""),
                                    ZVTool::GetValueOrDefault<int>(kChapterIndex, *fields, 0),
                                    ZVTool::GetValueOrDefault<int>(kStageIndex, *fields, 0));
}

// ---- chapter progress ----

void GeneralizedEventChapterData::SetChapterUnlocked(bool unlocked) {
    // Compared before the flag is overwritten. Unlocking an unlocked chapter again, or locking it,
    // therefore never reaches the model, and locking leaves the stages as they are.
    const bool newlyUnlocked = unlocked && !ChapterUnlocked;
    ChapterUnlocked = unlocked;
    if (!newlyUnlocked) return;
    if (GeneralizedEventModel* model = GeneralizedEventModel::instance())
        model->UnlockFirstStageForChapter(GeneralizedEventChapterKey);
}

engine::Value GeneralizedEventChapterData::ToValue() const {
    engine::Dictionary saved;
    saved.Set(kChapterUnlocked, ChapterUnlocked);
    saved.Set(kChapterCompleted, ChapterCompleted);
    saved.Set(kCollected, CollectedLimitedRewardAmount);
    saved.Set(kChapterKey, GeneralizedEventChapterKey.ToValue());
    return engine::Value(std::move(saved));
}

std::optional<GeneralizedEventChapterData> GeneralizedEventChapterData::FromValue(const engine::Value& saved) {
    const std::optional<engine::Dictionary> fields = ObjectOf(saved);
    // `keyValue` points into `fields`, which therefore stays in scope until the key has been read.
    const engine::Value* keyValue = fields ? KeyOf(*fields, kChapterKey) : nullptr;
    // Inside this class the plain name means the key member, so the type is written with its
    // namespace.
    std::optional<GeneralizedEvents::GeneralizedEventChapterKey> key =
        keyValue ? GeneralizedEvents::GeneralizedEventChapterKey::FromValue(*keyValue) : std::nullopt;
    if (!key) return std::nullopt;
    GeneralizedEventChapterData record(std::move(*key));
    // A key can only come from a present `fields`, so dereferencing it is valid from here on. The
    // flag is assigned directly because SetChapterUnlocked would call the model and unlock stage 0
    // during a load.
    record.ChapterUnlocked = ZVTool::GetValueOrDefault<bool>(kChapterUnlocked, *fields, false);
    record.ChapterCompleted = ZVTool::GetValueOrDefault<bool>(kChapterCompleted, *fields, false);
    record.CollectedLimitedRewardAmount = ZVTool::GetValueOrDefault<int>(kCollected, *fields, 0);
    return record;
}

// ---- stage progress ----

bool GeneralizedEventStageData::CompleteStage() {
    // The old flag is read before it is set, so the reward below is added at most once while the
    // flag stays set.
    const bool first = !StageCompleted;
    StageCompleted = true;
    if (!first) return false;
    GeneralizedEventModel* model = GeneralizedEventModel::instance();
    const auto stage = model ? model->GetGeneralizedEventStageInfo(&GeneralizedEventStageKey) : nullptr;
    // The reward goes to the chapter's total only; this stage's own CollectedLimitedRewardAmount
    // does not change. Without a model or a known stage nothing is added, yet the call still
    // reports a first completion.
    if (stage && stage->FirstTimeLimitedRewardAmount != 0)
        IncrementChapterCollectedLimitedRewardAmount(stage->FirstTimeLimitedRewardAmount);
    return true;
}

bool GeneralizedEventStageData::SetStageUnlocked() {
    const bool wasLocked = !StageUnlocked;
    StageUnlocked = true;
    return wasLocked;
}

void GeneralizedEventStageData::UpdateStarsReceived(int starsReceived, bool forceUpdate) {
    // Forcing drops the floor to 0, so a lower result can replace a better one. With 2 stars
    // stored, a result of 1 keeps 2, but a forced 1 stores 1 and a forced -1 stores 0.
    const int base = forceUpdate ? 0 : StarsReceived;
    StarsReceived = starsReceived < base ? base : std::min(starsReceived, ServerVarsModel::MaxStarsPerStage);
    // A result without stars stops here and leaves the unlocked and completed flags alone, so a
    // forced 0 clears the stars but not the completion. The test uses the given result, not the
    // stored one: a 1 that does not beat a stored 2 still completes the stage.
    if (starsReceived <= 0) return;
    // Set before the model is called, so the record already reads as unlocked during that call.
    StageUnlocked = true;
    // The model is given the key rather than this record, since completing a stage also affects
    // other stages. With no model, only this record is marked completed.
    if (GeneralizedEventModel* model = GeneralizedEventModel::instance())
        model->MarkStageCompleted(GeneralizedEventStageKey);
    else
        CompleteStage();
}

void GeneralizedEventStageData::IncrementCollectedLimitedRewardAmount(int amount,
                                                                       bool incrementChapterLimitedRewardAmount) {
    // First-clear rewards skip this total, so a chapter can hold more than its stages together. A
    // first-clear reward of 10 followed by 3 with the flag gives the stage 3 and the chapter 13.
    CollectedLimitedRewardAmount += amount;
    if (incrementChapterLimitedRewardAmount) IncrementChapterCollectedLimitedRewardAmount(amount);
}

// Can be const because the sum lands in the chapter's record, found through this stage's event id
// and chapter index, and not in this one.
void GeneralizedEventStageData::IncrementChapterCollectedLimitedRewardAmount(int amount) const {
    GeneralizedEventModel* model = GeneralizedEventModel::instance();
    const auto chapter = model ? model->GetGeneralizedEventChapterInfo(GeneralizedEventStageKey.EventID,
                                                                       GeneralizedEventStageKey.ChapterIndex)
                               : nullptr;
    if (chapter) chapter->GeneralizedEventChapterData().IncrementCollectedLimitedRewardAmount(amount);
}

engine::Value GeneralizedEventStageData::ToValue() const {
    engine::Dictionary saved;
    saved.Set(kStageCompleted, StageCompleted);
    saved.Set(kStageUnlocked, StageUnlocked);
    saved.Set(kStarsReceived, StarsReceived);
    saved.Set(kCollected, CollectedLimitedRewardAmount);
    saved.Set(kStageKey, GeneralizedEventStageKey.ToValue());
    return engine::Value(std::move(saved));
}

std::optional<GeneralizedEventStageData> GeneralizedEventStageData::FromValue(const engine::Value& saved) {
    const std::optional<engine::Dictionary> fields = ObjectOf(saved);
    // A saved value that is no object and one without a key object both end as null here, so the
    // single check below rejects either.
    const engine::Value* keyValue = fields ? KeyOf(*fields, kStageKey) : nullptr;
    std::optional<GeneralizedEvents::GeneralizedEventStageKey> key =
        keyValue ? GeneralizedEvents::GeneralizedEventStageKey::FromValue(*keyValue) : std::nullopt;
    if (!key) return std::nullopt;
    GeneralizedEventStageData record(std::move(*key));
    // Restored without CompleteStage, which would add the first-clear reward to the chapter again
    // on every load.
    record.StageCompleted = ZVTool::GetValueOrDefault<bool>(kStageCompleted, *fields, false);
    record.StageUnlocked = ZVTool::GetValueOrDefault<bool>(kStageUnlocked, *fields, false);
    record.StarsReceived = ZVTool::GetValueOrDefault<int>(kStarsReceived, *fields, 0);
    record.CollectedLimitedRewardAmount = ZVTool::GetValueOrDefault<int>(kCollected, *fields, 0);
    return record;
}

}  // namespace GeneralizedEvents
