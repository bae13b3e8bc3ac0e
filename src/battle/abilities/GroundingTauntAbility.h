#pragma once
// The grounding taunt: every enemy tagged "Ranged" whose footprint overlaps the rectangle of
// "AreaX" x "AreaY" cells around its owner (read from the owner's own parameters first) aims
// its ability attacks at the owner. The rectangle follows the owner and the enemies as they
// move: a ranged enemy that walks in is taunted at once, one that walks out is freed at once.
// Enemies tagged "ImmuneAll", "ImmuneStatusEffects" or "Untargetable" are followed but never
// taunted.

#include <map>
#include <memory>
#include <vector>

#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/board/BoardPosition.h"

class Effect;
class TauntingEffect;

class GroundingTotemRangedTauntAbility : public EnemyAbility {
public:
    static constexpr std::string_view ClassName = "GroundingTotemRangedTauntAbility";

    /// The base's, the area and its reach, the owner's taunting effect and the listeners.
    void Init(EnemyScript* owner, const engine::Dictionary* parameters) override;
    /// Every ranged enemy on the board through CheckAddTaunt, then Complete.
    void Activate() override;
    std::vector<AbilityDisplayInfo> GetAbilityDisplayInfos() const override;

    /// Follows `enemy` and taunts it when it stands in range and may be taunted.
    void CheckAddTaunt(EnemyScript* enemy);
    void RemoveTaunt(EnemyScript* enemy);
    /// After the owner moved, and at each player turn start: every followed enemy again.
    void CheckTrackedEnemies();
    /// Whether `enemy`'s footprint placed at `position` overlaps the rectangle.
    bool IsBoardPositionInRange(::BoardPosition position, const EnemyScript& enemy) const;
    bool IsTaunted(const EnemyScript* enemy) const;

    int areaX = 3, areaY = 3;
    int rangeX = 0, rangeY = 0;
    std::shared_ptr<EnemyAbilitySource> enemyAbilitySource;

protected:
    void OnDestroy() override;

private:
    void Forget(EnemyScript* enemy);

    engine::Handle<Effect> tauntingEffect;
    std::map<EnemyScript*, engine::Handle<Effect>> tauntEffects;
    std::map<EnemyScript*, engine::Subscription> trackedEnemies;
    std::vector<engine::Subscription> listeners_;
};
