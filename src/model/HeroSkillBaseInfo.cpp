/*
 * Turns one skill entry into a record, either from parsed fields or from the entry's text, and
 * answers questions about its levels from it. Both ways build the same identity first; the parsed
 * way fills the levels at once, while the text way stores a view that Levels parses on first use.
 * The level queries go through Levels, so it decides when the map is filled. The cumulative
 * parameters are a second cache, built from the ordered levels on the first request. Both caches
 * are filled inside const methods without a lock, so a first query must not overlap another query
 * on the same record.
 */
#include "src/model/HeroSkillBaseInfo.h"

#include <algorithm>
#include <utility>

#include "engine/core/JsonMembers.h"
#include "src/model/ServerVarsModel.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr std::string_view kUnlockReq = "UnlockReq";
constexpr std::string_view kParams = "Params";
constexpr std::string_view kRank = "Rank";
constexpr std::string_view kHeroLevelReq = "HeroLevelReq";
// The document's key is shorter than the member it fills: SoftCurrencyCost, the name both ToString
// methods write.
constexpr std::string_view kSoftCurrency = "SoftCurrency";
constexpr std::string_view kScrollCost = "ScrollCost";

engine::Value ScrollCostValue(const std::map<std::string, int>& scrollCost) {
    engine::Dictionary scrolls;
    for (const auto& [scrollID, count] : scrollCost) scrolls.Set(scrollID, count);
    return scrolls;
}

// Gives a level back even when a part is absent or not an object. Such requirements stay unset and
// such parameters stay empty, so the level still counts in the maximum and in the ordered list.
HeroSkillLevelInfo ReadLevel(const engine::Dictionary& level) {
    HeroSkillLevelInfo info;
    if (const engine::Value* unlockReq = level.Find(kUnlockReq); unlockReq && unlockReq->IsDictionary())
        info.UnlockRequirements = HeroSkillUnlockRequirements::FromDocument(unlockReq->AsDictionary());
    else
        ZVDebug::LogError(ZVTool::Format("There is no UnlockRequirements called {0}", kUnlockReq));
    if (const engine::Value* params = level.Find(kParams); params && params->IsDictionary())
        info.Parameters = params->AsDictionary();
    else
        ZVDebug::LogError(ZVTool::Format("There is no Params called {0}", kParams));
    return info;
}

// Logs what keeps an entry's "LevelData" from giving levels; true when it is an object.
bool LevelDataIsAnObject(bool present, bool isObject) {
    using Tags = HeroSkillBaseInfo::Tags;
    // Returns early so that an absent key logs one error, not also the "not a Dictionary" one.
    if (!present) {
        ZVDebug::LogError(ZVTool::Format("There is no LevelData key called {0}!", Tags::LevelData));
        return false;
    }
    if (!isObject) ZVDebug::LogError(ZVTool::Format("{0} is not a Dictionary!", Tags::LevelData));
    return isObject;
}

}  // namespace

// ---- Requirements and levels ----

HeroSkillUnlockRequirements HeroSkillUnlockRequirements::FromDocument(const engine::Dictionary& unlockReq) {
    HeroSkillUnlockRequirements requirements;
    requirements.Rank = ZVTool::GetValueOrDefault<int>(kRank, unlockReq, -1);
    requirements.HeroLevelReq = ZVTool::GetValueOrDefault<int>(kHeroLevelReq, unlockReq, 1);
    requirements.SoftCurrencyCost = ZVTool::GetValueOrDefault<int>(kSoftCurrency, unlockReq, 0);
    if (const engine::Value* scrolls = unlockReq.Find(kScrollCost); scrolls && scrolls->IsDictionary()) {
        for (const auto& [scrollID, count] : scrolls->AsDictionary()) {
            int amount = 0;
            // Going through the text form lets a count written as 5 and one written as "5" take
            // the same path. The scroll id is entered whatever the conversion answers.
            ZVTool::TryConvert(engine::Value(ZVTool::detail::TextForm(count)), amount);
            requirements.ScrollCost[scrollID] = amount;
        }
    }
    return requirements;
}

std::string HeroSkillUnlockRequirements::ToString() const {
    return ZVTool::Format("Rank {0}, HeroLevelReq {1}, ScrollCost {2}, SoftCurrencyCost {3}", Rank, HeroLevelReq,
                          engine::ToJson(ScrollCostValue(ScrollCost)), SoftCurrencyCost);
}

std::string HeroSkillLevelInfo::ToString() const {
    return ZVTool::Format("UnlockRequirements {0}, Parameters {1}",
                          UnlockRequirements ? UnlockRequirements->ToString() : std::string("null"),
                          engine::ToJson(engine::Value(Parameters)));
}

// ---- The record ----

std::optional<CampaignStageKey> HeroSkillBaseInfo::ReadUnlockStage(const engine::Dictionary& holder) {
    const engine::Value* stage = holder.Find(Tags::UnlockStage);
    const engine::Dictionary* fields = stage ? stage->TryGet<engine::Dictionary>() : nullptr;
    // An absent key and a value of another type both end here, as no stage. An object with some
    // fields still gives a key: {"AreaIndex": 2} becomes area 2, difficulty 0, stage 0.
    if (!fields) return std::nullopt;
    return CampaignStageKey{ZVTool::GetValueOrDefault<int>(Tags::AreaIndex, fields, 0),
                            ZVTool::GetValueOrDefault<int>(Tags::DifficultyIndex, fields, 0),
                            ZVTool::GetValueOrDefault<int>(Tags::StageIndex, fields, 0)};
}

engine::Value HeroSkillBaseInfo::UnlockStageValue(const std::optional<CampaignStageKey>& stage) {
    if (!stage) return nullptr;
    return engine::Dictionary{{std::string(Tags::AreaIndex), stage->AreaIndex},
                              {std::string(Tags::DifficultyIndex), stage->DifficultyIndex},
                              {std::string(Tags::StageIndex), stage->StageIndex}};
}

// Leaves the aggregate table null and the level text empty. Levels then answers an empty map, and
// CombineParams adds for every name.
HeroSkillBaseInfo::HeroSkillBaseInfo(std::string skillID, std::string serverSkillID, int playerLevel,
                                     std::optional<CampaignStageKey> unlockStage, HeroSkillType type)
    : skillID_(std::move(skillID)),
      serverSkillID_(std::move(serverSkillID)),
      playerLevel_(playerLevel),
      unlockStage_(unlockStage),
      heroSkillType_(type) {}

std::shared_ptr<HeroSkillBaseInfo> HeroSkillBaseInfo::WithIdentityOf(
    std::string_view serverSkillID, const engine::Dictionary& fields,
    std::shared_ptr<const SkillParamAggregateTypes> aggregateTypes) {
    using ZVTool::GetValueOrDefault;
    // The entry's key stands in for a missing "SkillID", so both ids are then the same.
    auto info = std::make_shared<HeroSkillBaseInfo>(
        GetValueOrDefault<std::string>(Tags::SkillID, fields, std::string(serverSkillID)), std::string(serverSkillID),
        GetValueOrDefault<int>(Tags::PlayerLevel, fields, 1), ReadUnlockStage(fields),
        GetValueOrDefault<HeroSkillType>(Tags::Type, fields, HeroSkillType::None));
    info->aggregateTypes_ = std::move(aggregateTypes);
    return info;
}

std::shared_ptr<HeroSkillBaseInfo> HeroSkillBaseInfo::FromDocument(
    std::string_view serverSkillID, const engine::Dictionary& entry,
    std::shared_ptr<const SkillParamAggregateTypes> aggregateTypes) {
    auto info = WithIdentityOf(serverSkillID, entry, std::move(aggregateTypes));
    const engine::Value* levelData = entry.Find(Tags::LevelData);
    // The second argument tests the pointer before using it, and the branch is entered only for an
    // object, so levelData is not null inside.
    if (LevelDataIsAnObject(levelData != nullptr, levelData && levelData->IsDictionary()))
        info->ReadLevels(levelData->AsDictionary());
    return info;
}

std::shared_ptr<HeroSkillBaseInfo> HeroSkillBaseInfo::FromCheckedText(
    std::string_view serverSkillID, std::string_view entry, std::shared_ptr<const std::string> document,
    std::shared_ptr<const SkillParamAggregateTypes> aggregateTypes) {
    // The few small fields are parsed; a repeated key keeps its last value, as when the entry
    // is read whole.
    engine::Dictionary fields;
    std::optional<std::string_view> levelData;
    for (const engine::Value::JsonMember& member : engine::MembersOfCheckedJson(entry)) {
        if (member.key == Tags::LevelData) {
            // Only the view is kept, so the largest member is not parsed here. A repeated
            // "LevelData" overwrites the earlier view.
            levelData = member.text;
            continue;
        }
        auto value = engine::Value::FromJson(member.text);
        fields.Set(member.key, value ? std::move(value.Value()) : engine::Value());
    }
    auto info = WithIdentityOf(serverSkillID, fields, std::move(aggregateTypes));
    // The text is already checked JSON, so its first character is enough to tell an object from
    // another value.
    if (LevelDataIsAnObject(levelData.has_value(), levelData && levelData->starts_with('{'))) {
        info->unreadLevelData_ = *levelData;
        // The view points into this string's buffer, so the two members must be set together.
        // Sharing ownership keeps the buffer alive after the caller lets go of the document.
        info->levelDataOwner_ = std::move(document);
    }
    return info;
}

// Const because Levels calls it on first use; it writes only to the mutable map. One defective
// level is skipped without losing the others.
void HeroSkillBaseInfo::ReadLevels(const engine::Dictionary& levelData) const {
    for (const auto& [key, level] : levelData) {
        auto number = ZVTool::detail::ParseInteger(key);
        int levelNumber = 0;
        // The order matters: number is dereferenced only after it is known to hold a value.
        // FitInteger then refuses a number that does not fit an int.
        if (!number || !ZVTool::detail::FitInteger(*number, levelNumber) || !level.IsDictionary()) {
            ZVDebug::LogError("Skill " + serverSkillID_ + ": the level \"" + key +
                              "\" is not a whole number with an object; skipped");
            continue;
        }
        // Assignment replaces, so if two keys give the same number, the one visited later stays.
        allSkillLevelInfo_[levelNumber] = ReadLevel(level.AsDictionary());
    }
}

const std::map<int, HeroSkillLevelInfo>& HeroSkillBaseInfo::Levels() const {
    // An empty view means there is nothing left to read. A stored object has at least its two
    // braces, so it cannot be mistaken for that.
    if (!unreadLevelData_.empty()) {
        // The member is cleared before parsing, so the text is read once, whatever the parse
        // gives.
        const std::string_view text = std::exchange(unreadLevelData_, std::string_view());
        // Checked with its document: it parses, and is an object.
        auto parsed = engine::Value::FromJson(text);
        if (parsed && parsed.Value().IsDictionary()) ReadLevels(parsed.Value().AsDictionary());
        // Must come after the parse, because the local view still points into this string.
        levelDataOwner_.reset();
    }
    return allSkillLevelInfo_;
}

// Does not apply MaxHeroSkillLevel, so a higher level with data is found. The pointer aims into
// the map, which does not change after the first read, and holds as long as the record lives.
const HeroSkillLevelInfo* HeroSkillBaseInfo::GetHeroSkillLevelInfo(int level) const {
    const auto& levels = Levels();
    auto found = levels.find(level);
    return found == levels.end() ? nullptr : &found->second;
}

const engine::Dictionary& HeroSkillBaseInfo::GetLevelParameters(int level) const {
    const HeroSkillLevelInfo* info = GetHeroSkillLevelInfo(level);
    return info ? info->Parameters : EmptySkillParameters();
}

int HeroSkillBaseInfo::GetMaxLevel() const {
    const auto& levels = Levels();
    if (levels.empty()) return 0;
    // The map is sorted, so its last key is the highest level. With levels 1 to 12 and a maximum
    // of 10 this gives 10; with levels 1 to 4 it gives 4.
    return std::min(levels.rbegin()->first, ServerVarsModel::MaxHeroSkillLevel);
}

std::vector<int> HeroSkillBaseInfo::GetOrderedLevels() const {
    std::vector<int> levels;
    for (const auto& [level, unused] : Levels())
        if (level <= ServerVarsModel::MaxHeroSkillLevel) levels.push_back(level);
    return levels;
}

engine::Value HeroSkillBaseInfo::CombineParams(std::string_view key, const engine::Value& val1,
                                               const engine::Value& val2) const {
    // Combined values become floats, whereas a parameter that only one level lists keeps its
    // original value. For 2 and 3, Multiply gives 6, Max 3, Min 2 and Add 5.
    float a = 0, b = 0;
    if (!ZVTool::TryConvert(val1, a) || !ZVTool::TryConvert(val2, b)) {
        ZVDebug::LogError("Skill " + serverSkillID_ + ": the parameter " + std::string(key) +
                          " is listed by several levels but is not a number; the later level's value is kept");
        return val2;
    }
    switch (SkillParamAggregateType(aggregateTypes_.get(), key)) {
        case AggregateType::Multiply: return a * b;
        case AggregateType::Max: return std::max(a, b);
        case AggregateType::Min: return std::min(a, b);
        case AggregateType::Add: break;
    }
    return a + b;
}

// Each level builds on the finished result of the level before, so the ascending order of
// GetOrderedLevels is required. With Add, a parameter of 10, 5 and 5 on levels 1 to 3 gives 10, 15
// and 20.
void HeroSkillBaseInfo::SetupCumulativeSkillLevelParamDict() const {
    std::map<int, engine::Dictionary> cumulative;
    bool first = true;
    for (int level : GetOrderedLevels()) {
        const engine::Dictionary& own = GetLevelParameters(level);
        // The lowest level is copied as it stands and needs no predecessor, so the data may start
        // above 1.
        if (first) {
            cumulative[level] = own;
            first = false;
            continue;
        }
        auto previous = cumulative.find(level - 1);
        if (previous == cumulative.end()) {
            ZVDebug::LogError(ZVTool::Format("Missing skill level params for the previous level ({0})", level - 1));
            // The level still gets an entry, which the next one builds on. With levels 1, 2, 4 and
            // 5, level 4 is empty and level 5 holds just its own parameters.
            cumulative[level] = engine::Dictionary();
            continue;
        }
        // A copy, so the previous level's result stays as it was. Parameters this level does not
        // list carry over unchanged.
        engine::Dictionary combined = previous->second;
        for (const auto& [key, value] : own) {
            if (const engine::Value* earlier = combined.Find(key))
                combined.Set(key, CombineParams(key, *earlier, value));
            else
                combined.Set(key, value);
        }
        cumulative[level] = std::move(combined);
    }
    // Stored even when empty, so a skill without levels is not built again. MaxHeroSkillLevel is
    // applied at this moment; a later change of it does not reach the cache.
    cumulativeSkillLevelParamDict_ = std::move(cumulative);
}

const engine::Dictionary& HeroSkillBaseInfo::GetCumulativeParameters(int level) const {
    if (!cumulativeSkillLevelParamDict_) SetupCumulativeSkillLevelParamDict();
    const auto& cumulative = *cumulativeSkillLevelParamDict_;
    // The empty check must come before rbegin below, which needs at least one element.
    if (level <= 0 || cumulative.empty()) return EmptySkillParameters();
    // With 5 as the highest level, a request for 9 answers level 5. A gap is not filled this way:
    // with levels 1, 2 and 4, a request for 3 logs the error and answers empty.
    level = std::min(level, cumulative.rbegin()->first);
    auto found = cumulative.find(level);
    if (found != cumulative.end()) return found->second;
    ZVDebug::LogError(ZVTool::Format("No skill data available for HeroSkillID {0}, level {1}", skillID_, level));
    return EmptySkillParameters();
}

std::string HeroSkillBaseInfo::ToString() const {
    engine::Dictionary levels;
    // Goes through Levels, so printing a record also reads its pending levels. Levels above
    // MaxHeroSkillLevel are printed too.
    for (const auto& [level, info] : Levels()) {
        engine::Dictionary entry;
        if (info.UnlockRequirements) {
            const HeroSkillUnlockRequirements& req = *info.UnlockRequirements;
            entry.Set("UnlockRequirements", engine::Dictionary{{"Rank", req.Rank},
                                                               {"HeroLevelReq", req.HeroLevelReq},
                                                               {"ScrollCost", ScrollCostValue(req.ScrollCost)},
                                                               {"SoftCurrencyCost", req.SoftCurrencyCost}});
        } else {
            entry.Set("UnlockRequirements", nullptr);
        }
        entry.Set("Parameters", info.Parameters);
        levels.Set(std::to_string(level), std::move(entry));
    }
    return ZVTool::Format("HeroSkillID {0}, HeroSkillType {1}, LevelSkillDataDict {2}", skillID_, heroSkillType_,
                          engine::ToJson(engine::Value(std::move(levels))));
}

AggregateType SkillParamAggregateType(const SkillParamAggregateTypes* types, std::string_view skillParam) {
    if (!types) return AggregateType::Add;
    // The map's transparent comparison lets the view be looked up without building a string.
    auto found = types->find(skillParam);
    return found == types->end() ? AggregateType::Add : found->second;
}

const engine::Dictionary& EmptySkillParameters() {
    // One static object, so the methods that return a reference have something lasting to refer to
    // when there is no data.
    static const engine::Dictionary empty;
    return empty;
}
