#pragma once
// Enemies that move on their own, beyond the board's advance: the straight-line move that the
// walkers share as their base (EnemyMovementAbility), and the knight's charge straight down
// its column (ChargeMovementAbility), which its kind runs as its move step. Both change the
// owner's board position at once and then animate, so later enemies of the same pass see the
// cell as taken. The walkers that search paths are in PathAbilities.h.

#include <optional>
#include <string_view>
#include <vector>

#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/board/BoardPosition.h"
#include "src/foundation/ZVEnum.h"

ZV_ENUM(EnemyMoveType, int, Stationary = 0, Down = 1, Left = 2, Right = 3, Up = 4)

/// `range` plus the owner's ExtraStep bonus, truncated to a whole number.
int GetTotalMovementRange(const EnemyScript& owner, int range);

/// A move of "Range" steps in "MovementType"'s direction (Down by default; Down adds the
/// ExtraStep bonus), stopping at the first blocked step unless "Bypass" is set. It completes
/// at once; the walk follows.
class EnemyMovementAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "EnemyMovementAbility";

    /// The base initialisation, then "MovementType", "Range" (1) and "Bypass" (false).
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    void Activate() override;

    EnemyMoveType MoveType = EnemyMoveType::Down;
    int Range = 1;
    bool Bypass = false;

protected:
    /// The sentence row "iconCoreEnemySkillMove" of the class's text, with {0} = Range in
    /// colour tags when `withRange`.
    AbilityDisplayInfo MoveRow(bool withRange) const;
};

/// A charge straight down up to "Range" rows (below 0: the whole board). Cells between the
/// start and the last step only need to be free of solid blockers; the last step and row 0
/// also need to be free of intangible ones. A blocked cell stops the charge unless "Bypass"
/// is set (or the owner is intangible above row 0): it then backs up to the nearest fully
/// free cell.
class ChargeMovementAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "ChargeMovementAbility";
    static constexpr float GallopingDelay = 0.2f;

    /// The base initialisation, "Range" (1; below 0 the board's rows), "Bypass",
    /// "AlwaysMove" and "ChargeOnSpawn" (false); AnimationSpeed 1.5.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Ready, not silenced, not spawned this turn (unless "ChargeOnSpawn") and the end differs
    /// from the owner's cell.
    bool CanActivate() override;
    /// Where the charge would end now. O(rows).
    ::BoardPosition GetEndPosition() const;
    /// Moves the owner to the end at once and animates the charge; completes when it lands.
    /// With nowhere to go it reports completion without restarting the cooldown.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    int Range = 1;
    bool Bypass = false;
    bool alwaysMove = false;
    bool chargeOnSpawn = false;

private:
    /// The first cell above `blocked`, toward the start, free on the full blocking layers.
    std::optional<::BoardPosition> BackUpFrom(::BoardPosition blocked, ::BoardPosition start) const;
};
