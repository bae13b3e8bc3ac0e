#pragma once
// A pending hero tip: the next useful step for one hero, fixed when it is made. The hero is
// kept by uuid and looked up when the tip is used, so a tip waiting in a queue never holds a
// record that a restart or a sync replaced.

#include <string>

#include "src/foundation/ZVEnum.h"

class HeroData;

ZV_ENUM(TipType, int, AddStar = 0, AddRank = 1, EquipRune = 2, UpgradeSkill = 3, Train = 4, FindRune = 5, FindShard = 6)

struct TipInfo {
    std::string heroUuid;
    TipType tipType = TipType::AddStar;

    /// The hero's record now, or null when it is gone.
    HeroData* Hero() const;
    friend bool operator==(const TipInfo&, const TipInfo&) = default;
};
