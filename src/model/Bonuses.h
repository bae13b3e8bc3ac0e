#pragma once
// The stat-bonus container. Every number that skills, runes, effects and dungeons change on
// a hero, an enemy, a ball or the hero team is changed by adding a Bonus to its owner's
// Bonuses and taking it out again; the formulas read only the folded totals.
//
// Totals are kept folded, per type, from the type's default by the type's rule, so reading
// one is a single look-up. Every change folds the type's bonuses in force again from the
// default, in the order they were added: taking a value back out by subtraction or division
// would leave its rounding behind (0.3 and 0.1 added and removed is not 0), and a total must
// equal a fresh fold of what is in force, exactly. Types hold a handful of bonuses. Rule, display form
// and default of every type come from the built-in "BonusInfo" document, read once, on the
// first use of any operation, into a table shared by all containers.
//
// A type without a row in "BonusInfo" is the one place where missing data throws
// (BonusInfoNotFound): every operation that needs the row does. A battle refuses to start on a
// document that lacks a row of the enumeration (FirstMissingBonusInfo), so the throw never
// reaches a battle's turns; the built-in document has every row.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "src/model/BonusType.h"
#include "src/model/AggregateType.h"

class InfoDoc;

/// How a bonus's value is shown in its description.
ZV_ENUM(BonusDisplayType, int, Standard = 0, Percentage = 1, PercentageAbsolute = 2, PercentageAdd = 3)

/// One row of "BonusInfo".
struct BonusInfo {
    BonusType bonusType = BonusType::None;
    AggregateType aggregateType = AggregateType::Add;
    BonusDisplayType bonusDisplayType = BonusDisplayType::Standard;
    float defaultValue = 0;
};

/// Thrown for a bonus type without a row in "BonusInfo".
class BonusInfoNotFound : public std::runtime_error {
public:
    explicit BonusInfoNotFound(BonusType type);
};

/// One stat change. A container knows a bonus by its identity (the object), not its value:
/// two bonuses of equal type and value are two bonuses. Immutable, so a total can never
/// disagree with the values folded into it.
class Bonus {
public:
    Bonus(BonusType type, float value) : bonusType(type), value(value) {}

    const BonusType bonusType;
    const float value;

    /// Bonuses::GetBonusDescription of this type and value.
    std::string GetBonusDescription() const;
    /// "[Bonus] BonusType: {0}, Value: {1}".
    std::string ToString() const;
};

using BonusPtr = std::shared_ptr<const Bonus>;

class Bonuses {
public:
    static constexpr std::string_view BonusInfoDocument = "BonusInfo";

    /// Raised after every AddBonus and RemoveBonus that finds its bonus, with the type and its
    /// new total (already stored).
    engine::Event<BonusType, float> BonusUpdatedDelegate;

    /// An empty container: no bonuses, no listeners.
    Bonuses() = default;
    /// A container holding a fresh Bonus of the same type and value for every bonus in force in
    /// `source`; empty for a null source. Listeners are not copied.
    explicit Bonuses(const Bonuses* source);
    Bonuses(const Bonuses&) = delete;
    Bonuses& operator=(const Bonuses&) = delete;

    // ---- The shared table ----

    /// Rebuilds the table from the built-in "BonusInfo" document (or `table`): rows in
    /// document order, a repeated type keeps its first row, a row with an unreadable type is
    /// skipped, one missing a column is logged and skipped. O(rows).
    static void ParseBonusInfo();
    static void ParseBonusInfo(const InfoDoc& table);
    /// The type's row; throws BonusInfoNotFound when it has none.
    static const BonusInfo& GetBonusInfo(BonusType type);
    /// The BonusInfoNotFound message of the first type after None without a row; nothing when
    /// every type has one. A battle reads every type, so it refuses to start on such a table.
    static std::optional<std::string> FirstMissingBonusInfo();
    static AggregateType GetAggregateType(BonusType type) { return GetBonusInfo(type).aggregateType; }
    static BonusDisplayType GetBonusDisplayType(BonusType type) { return GetBonusInfo(type).bonusDisplayType; }
    static float GetDefaultValue(BonusType type) { return GetBonusInfo(type).defaultValue; }
    /// The two values folded by the type's rule (sum, product, larger, smaller); an unknown
    /// rule logs and adds.
    static float AggregateValues(BonusType type, float value1, float value2);

    // ---- Meaning and texts ----

    /// Whether `amount` helps its owner, by the type's buff rule; a type without a rule logs
    /// "No buff value defined for <type>" and answers amount >= 0.
    static bool IsBonusBuff(BonusType type, float amount);
    /// True for the types that change a maximum HP (DungeonMult, HPBase, HPMult, HPMultAdd).
    static bool IsBonusHP(BonusType type);
    /// The localized "EFFECT_DESC_[DEBUFF_]<type>" text.
    static std::string GetBonusTypeLocalization(BonusType type, bool isBuff);
    /// The localized one-line description: the buff or debuff text with the value, shown by
    /// the type's display form without a sign ("0.##"); empty for None.
    static std::string GetBonusDescription(BonusType type, float value);

    // ---- The container ----

    /// The type's total; its default while no bonus of the type is in force. O(1).
    float GetBonus(BonusType type) const;
    /// Adds a new bonus and returns it, to be kept for RemoveBonus. O(bonuses of the type).
    BonusPtr AddBonus(BonusType type, float value);
    /// Adds `bonus` (not null) and returns it; a bonus already in force leaves the total as it
    /// is but still raises BonusUpdatedDelegate. O(bonuses of the type).
    BonusPtr AddBonus(BonusPtr bonus);
    /// Takes a bonus out of force, the total folded afresh over the rest; null or a bonus not
    /// in force changes and raises nothing. O(bonuses of the type).
    void RemoveBonus(const BonusPtr& bonus);
    /// The bonuses in force, as a new list: by type number, each type's in the order added.
    std::vector<BonusPtr> GetAllBonuses() const;
    std::vector<BonusPtr> GetAllBonuses(BonusType type) const;

private:
    /// One type's bonuses in force and their folded total.
    class BonusDictionary {
    public:
        explicit BonusDictionary(const BonusInfo& info) : info_(info), totalValue_(info.defaultValue) {}
        const BonusInfo& Info() const { return info_; }
        float TotalValue() const { return totalValue_; }
        /// False (and nothing changes) when the bonus is already in the set.
        bool Add(const BonusPtr& bonus);
        /// False when the bonus was not in the set.
        bool Remove(const Bonus* bonus);
        const std::vector<BonusPtr>& GetAllBonuses() const { return allBonuses_; }

    private:
        /// The total from the default over the bonuses in force, in the order added.
        void FoldAgain();

        BonusInfo info_;
        float totalValue_;
        std::vector<BonusPtr> allBonuses_;  // in the order they were added
    };

    static void EnsureBonusInfo();

    std::unordered_map<const Bonus*, BonusType> allBonusDict_;
    std::map<BonusType, BonusDictionary> allBonusTypeDict_;
};
