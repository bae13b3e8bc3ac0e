#pragma once
// Where a damage, a heal or an effect comes from. Every damage call, heal and effect carries
// one; listeners test its kind (or its record's class) to decide whether they react. The
// records of the other battle participants (balls, heroes, skills, enemies, abilities,
// effects, power-ups, the battle itself) live with the battle toolbox; the board's own is
// here. Records name their origin by handle: the origin may be destroyed while a record of
// it still travels with a lingering effect.

#include "engine/scene/Object.h"
#include "src/foundation/ZVEnum.h"

class StageScript;

ZV_ENUM(SourceType, int, None = 0, Ball = 1, CoreGame = 2, Effect = 3, Enemy = 4, EnemyAbility = 5, Hero = 6,
        HeroSkill = 7, PowerUp = 8, Stage = 9, StageCell = 10)

class Source {
public:
    virtual ~Source() = default;
    /// The kind of the concrete record.
    virtual ::SourceType SourceType() const = 0;
};

/// The board itself as the origin (damage and effects that come from the stage).
class StageSource final : public Source {
public:
    explicit StageSource(::StageScript* stageScript);
    ::SourceType SourceType() const override { return ::SourceType::Stage; }

    /// The board; null once it is gone.
    const engine::Handle<::StageScript> StageScript;
};
