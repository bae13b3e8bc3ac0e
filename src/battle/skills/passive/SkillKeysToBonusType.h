#pragma once
// The table from skill-parameter keys to bonus types, through which buff effects turn the
// keys of a parameter dictionary into stat bonuses: a buff walks the rows in order and lays a
// bonus for every key present whose value differs from its type's default. Most keys name
// their own type; "BallBonusMult" and "MaxUsesAdd" name StartingBallsMult and MaxUses.

#include <span>
#include <string_view>

#include "src/model/BonusType.h"

namespace SkillKeysToBonusType {

struct Row {
    std::string_view key;
    BonusType bonusType;
};

/// The rows in their fixed order; read-only, built at compile time.
std::span<const Row> Dict();

}  // namespace SkillKeysToBonusType
