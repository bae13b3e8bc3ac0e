/*
 * Collects stat bonuses per type and folds each type's values into one total by the rule its
 * "BonusInfo" row gives. The rows sit in a table shared by the containers of a run and parsed on
 * first use; a container asks for a type's row when the first bonus of that type is added. Each
 * container records a bonus twice, in the list of its type and in an index from pointer to type,
 * and AddBonus and RemoveBonus must keep the two in step. The describing functions use the same
 * rows, with a separate rule for whether a value helps or harms.
 */
#include "src/model/Bonuses.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/RunState.h"
#include "src/foundation/InfoDocs.h"
#include "src/foundation/TextLocalization.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr std::string_view kBonusTypeColumn = "BonusType";
constexpr std::string_view kAggregateTypeColumn = "AggregateType";
constexpr std::string_view kDisplayTypeColumn = "DisplayType";
constexpr std::string_view kDefaultValueColumn = "DefaultValue";

constexpr std::string_view kEffectDescPrefix = "EFFECT_DESC_";
constexpr std::string_view kDebuffPrefix = "DEBUFF_";
constexpr std::string_view kDescriptionNumberFormat = "0.##";

/// The table shared by every container, read on first use. It lasts an engine's run, so a run
/// that reads other documents (a restart, a test's own data) never meets an earlier run's rows.
struct BonusInfoTable {
    // Separate from the rows, so that a document that yields no rows is not parsed again on every
    // lookup.
    bool loaded = false;
    std::unordered_map<BonusType, BonusInfo> rows;
};

BonusInfoTable& Table() { return engine::RunState::CurrentOrProcess().Get<BonusInfoTable>(); }

/// When a value helps its owner.
enum class BuffRule { None, AtLeast0, AtLeast1, AtMost0, AtMost1 };

BuffRule BuffRuleOf(BonusType type) {
    using enum BonusType;
    switch (type) {
        case AbsorbDamageMult: case AimerLengthMult: case BallDamageMult: case CritRateMult: case DamageMult:
        case DungeonMult: case DurabilityMult: case EvasionMult: case HPMult: case LaunchWidthMult:
        case LaunchSpeedMult: case SkillDamageMult: case SkillHealMult: case StartingBallsMult:
            return BuffRule::AtLeast1;
        case AimerLengthBase: case ArmourBase: case BlockChance: case BlockRate: case CritChance: case CritRate:
        case DamageBase: case Durability: case EvasionBase: case ExtraStep: case HPBase: case ManaCost:
        case MaxUses: case SkillDamage: case SkillHeal: case SkillMovement: case StartingBalls:
        case BallDamageMultAdd: case CritRateMultAdd: case DamageMultAdd: case HPMultAdd: case SkillDamageMultAdd:
        case SkillHealMultAdd: case RootChance:
            return BuffRule::AtLeast0;
        case DamageTakenMult: case LaunchDelayMult: case PlayerDamageReduction:
            return BuffRule::AtMost1;
        case AimerDispersion: case LaunchWidth: case DamageTakenMultAdd:
            return BuffRule::AtMost0;
        default:
            return BuffRule::None;  // None, ArmourMult, AuraDamage, AimerDispersionMult, the power-up types
    }
}

float Fold(AggregateType rule, float total, float value) {
    switch (rule) {
        case AggregateType::Add: return total + value;
        case AggregateType::Multiply: return total * value;
        case AggregateType::Max: return std::max(total, value);
        case AggregateType::Min: return std::min(total, value);
    }
    return total;  // an unknown rule leaves the total
}

}  // namespace

BonusInfoNotFound::BonusInfoNotFound(BonusType type)
    : std::runtime_error(ZVTool::Format("No BonusInfo found for BonusType {0}.", type)) {}

// ---------------------------------------------------------------------------------------
// Bonus

std::string Bonus::GetBonusDescription() const { return Bonuses::GetBonusDescription(bonusType, value); }

std::string Bonus::ToString() const { return ZVTool::Format("[Bonus] BonusType: {0}, Value: {1}", bonusType, value); }

// ---------------------------------------------------------------------------------------
// The shared table

void Bonuses::EnsureBonusInfo() {
    if (!Table().loaded) ParseBonusInfo();
}

void Bonuses::ParseBonusInfo() { ParseBonusInfo(InfoDocs::GetInfoDoc(BonusInfoDocument)); }

// Replaces the whole table. Rows with faults are logged and left out one by one, so a lookup of
// their type throws BonusInfoNotFound later, while the other types work.
void Bonuses::ParseBonusInfo(const InfoDoc& table) {
    auto& rows = Table().rows;
    rows.clear();
    Table().loaded = true;
    for (int row = 0; row < table.GetRowCount(); ++row) {
        BonusInfo info;
        // An empty or unreadable type is skipped; the table reader has logged the latter.
        if (!table.TryGetCell(row, kBonusTypeColumn, info.bonusType, BonusType::None)) continue;
        // The first valid row of a type wins. A row rejected below was never stored, so a later
        // complete row of the same type is still accepted.
        if (rows.contains(info.bonusType)) {
            ZVDebug::LogError(ZVTool::Format("Duplicate BonusType {0} found.  Skipping type until corrected.", info.bonusType));
            continue;
        }
        std::string_view missing;
        if (!table.TryGetCell(row, kAggregateTypeColumn, info.aggregateType, AggregateType::Add))
            missing = kAggregateTypeColumn;
        else if (!table.TryGetCell(row, kDisplayTypeColumn, info.bonusDisplayType, BonusDisplayType::Standard))
            missing = kDisplayTypeColumn;
        else if (!table.TryGetCell(row, kDefaultValueColumn, info.defaultValue, 0.0f))
            missing = kDefaultValueColumn;
        if (!missing.empty()) {
            ZVDebug::LogError(ZVTool::Format("BonusType {0} missing required column {1}.  Skipping type until corrected.",
                                             info.bonusType, missing));
            continue;
        }
        rows.emplace(info.bonusType, info);
    }
}

// The reference points into the shared table and dangles after the next ParseBonusInfo, which
// clears the rows.
const BonusInfo& Bonuses::GetBonusInfo(BonusType type) {
    EnsureBonusInfo();
    const auto& rows = Table().rows;
    auto found = rows.find(type);
    if (found == rows.end()) throw BonusInfoNotFound(type);
    return found->second;
}

std::optional<std::string> Bonuses::FirstMissingBonusInfo() {
    // Walks the numbers from 1 to 51, which works because the enumerators have no gaps and
    // RootChance is the last; a type added after it needs a new upper bound here.
    for (int number = int(BonusType::None) + 1; number <= int(BonusType::RootChance); ++number) {
        try {
            GetBonusInfo(BonusType(number));
        } catch (const BonusInfoNotFound& missing) {
            return missing.what();
        }
    }
    return std::nullopt;
}

float Bonuses::AggregateValues(BonusType type, float value1, float value2) {
    AggregateType rule = GetAggregateType(type);
    // Fold would return value1 unchanged for an unknown rule, so the known rules are picked out
    // here and anything else is logged and added.
    switch (rule) {
        case AggregateType::Add: case AggregateType::Multiply: case AggregateType::Max: case AggregateType::Min:
            return Fold(rule, value1, value2);
    }
    ZVDebug::LogError(
        ZVTool::Format("Aggregation of BonusType {0} is currently not supported.  Defaulting to addition...", type));
    return value1 + value2;
}

// ---------------------------------------------------------------------------------------
// Meaning and texts

bool Bonuses::IsBonusBuff(BonusType type, float amount) {
    switch (BuffRuleOf(type)) {
        case BuffRule::AtLeast0: return amount >= 0;
        case BuffRule::AtLeast1: return amount >= 1;
        case BuffRule::AtMost0: return amount <= 0;
        case BuffRule::AtMost1: return amount <= 1;
        case BuffRule::None: break;
    }
    ZVDebug::LogError(ZVTool::Format("No buff value defined for {0}", type));
    return amount >= 0;
}

bool Bonuses::IsBonusHP(BonusType type) {
    return type == BonusType::DungeonMult || type == BonusType::HPBase || type == BonusType::HPMult ||
           type == BonusType::HPMultAdd;
}

std::string Bonuses::GetBonusTypeLocalization(BonusType type, bool isBuff) {
    std::string key(kEffectDescPrefix);
    if (!isBuff) key += kDebuffPrefix;
    key += ZVTool::Format("{0}", type);
    return TextLocalization::Text(key);
}

std::string Bonuses::GetBonusDescription(BonusType type, float value) {
    if (type == BonusType::None) return {};
    const std::string text = GetBonusTypeLocalization(type, IsBonusBuff(type, value));
    // The sign is carried by the choice of text, never by the number.
    float shown = 0;
    // Percentage is measured from 1, the other two percentage forms from 0: 1.25 as Percentage
    // shows 25, 0.8 shows 20, and 0.25 as PercentageAdd or PercentageAbsolute shows 25.
    switch (GetBonusDisplayType(type)) {
        case BonusDisplayType::Percentage: shown = std::abs((value - 1) * 100); break;
        case BonusDisplayType::PercentageAbsolute: shown = std::abs(value * 100); break;
        case BonusDisplayType::PercentageAdd: shown = std::abs(value) * 100; break;
        case BonusDisplayType::Standard: shown = std::abs(value); break;
    }
    // At most two decimals are kept, which also hides float error: 1.2 as Percentage comes to
    // about 20.000005 and shows as 20.
    auto number = ZVTool::TryFormatNumber(ZVTool::DecimalNumber(shown), kDescriptionNumberFormat);
    assert(number && "the description's number format is supported");
    return ZVTool::Format(text, *number);
}

// ---------------------------------------------------------------------------------------
// The container

Bonuses::Bonuses(const Bonuses* source) {
    if (!source) return;
    // Each bonus is made anew, so the copy changes independently of its source, and a pointer from
    // the source cannot remove anything from the copy.
    for (const BonusPtr& bonus : source->GetAllBonuses()) AddBonus(bonus->bonusType, bonus->value);
}

float Bonuses::GetBonus(BonusType type) const {
    auto found = allBonusTypeDict_.find(type);
    return found != allBonusTypeDict_.end() ? found->second.TotalValue() : GetDefaultValue(type);
}

BonusPtr Bonuses::AddBonus(BonusType type, float value) { return AddBonus(std::make_shared<const Bonus>(type, value)); }

BonusPtr Bonuses::AddBonus(BonusPtr bonus) {
    assert(bonus && "AddBonus needs a bonus");
    const BonusType type = bonus->bonusType;
    auto dictionary = allBonusTypeDict_.find(type);
    // The row is looked up before the list is inserted, so when a type has no row the exception
    // leaves the container unchanged.
    if (dictionary == allBonusTypeDict_.end())
        dictionary = allBonusTypeDict_.emplace(type, BonusDictionary(GetBonusInfo(type))).first;  // may throw
    dictionary->second.Add(bonus);
    // The raw pointer is a valid key as long as the type's list holds the shared pointer. Adding
    // the same object twice counts once, since the list refuses it and this entry is only
    // rewritten, but the event is raised again; two objects with equal values both count.
    allBonusDict_[bonus.get()] = type;
    BonusUpdatedDelegate.Invoke(type, dictionary->second.TotalValue());
    return bonus;
}

void Bonuses::RemoveBonus(const BonusPtr& bonus) {
    if (!bonus) return;
    auto recorded = allBonusDict_.find(bonus.get());
    if (recorded == allBonusDict_.end()) return;
    const BonusPtr keep = bonus;  // the caller's pointer may be the last owner besides our set
    const BonusType type = recorded->second;
    BonusDictionary& dictionary = allBonusTypeDict_.at(type);
    dictionary.Remove(keep.get());
    allBonusDict_.erase(recorded);
    BonusUpdatedDelegate.Invoke(type, dictionary.TotalValue());
}

std::vector<BonusPtr> Bonuses::GetAllBonuses() const {
    std::vector<BonusPtr> all;
    all.reserve(allBonusDict_.size());
    for (const auto& [type, dictionary] : allBonusTypeDict_)
        all.insert(all.end(), dictionary.GetAllBonuses().begin(), dictionary.GetAllBonuses().end());
    return all;
}

std::vector<BonusPtr> Bonuses::GetAllBonuses(BonusType type) const {
    auto found = allBonusTypeDict_.find(type);
    return found != allBonusTypeDict_.end() ? found->second.GetAllBonuses() : std::vector<BonusPtr>();
}

// ---------------------------------------------------------------------------------------
// One type's bonuses

bool Bonuses::BonusDictionary::Add(const BonusPtr& bonus) {
    if (std::find(allBonuses_.begin(), allBonuses_.end(), bonus) != allBonuses_.end()) return false;
    allBonuses_.push_back(bonus);
    FoldAgain();
    return true;
}

bool Bonuses::BonusDictionary::Remove(const Bonus* bonus) {
    // Matched by address, not value, so that of two equal bonuses the one handed in goes.
    auto found = std::find_if(allBonuses_.begin(), allBonuses_.end(), [bonus](const BonusPtr& b) { return b.get() == bonus; });
    if (found == allBonuses_.end()) return false;
    allBonuses_.erase(found);
    FoldAgain();
    return true;
}

// Starts over from the default value on each change, because Max, Min and a product with 0 cannot
// be undone from the total alone. Under Multiply with default 1, bonuses 1.2 and 1.5 give 1.8, and
// removing 1.5 gives 1.2. The default takes part in the fold: under Max with default 0, a lone
// bonus of -2 gives 0.
void Bonuses::BonusDictionary::FoldAgain() {
    totalValue_ = info_.defaultValue;
    for (const BonusPtr& bonus : allBonuses_) totalValue_ = Fold(info_.aggregateType, totalValue_, bonus->value);
}
