#pragma once
// The view of an enemy: plays the enemy kind's animation by base type and skin. The player
// shows the kind's picture (the enemy's id in the enemy sprite collection), 0.9 of a cell wide
// before the view's own scale.

#include <string>
#include <string_view>

#include "src/battle/presentation/BaseCharacterView.h"
#include "src/foundation/ZVEnum.h"

class EnemyScript;
class EnemyBaseInfo;

/// The animation names every enemy kind provides; kinds name more in their own enumerations.
ZV_ENUM(EnemyAnimation, int, None = 0, Idle = 1, AttackStart = 2, AttackEnd = 3, Attack2Start = 4, Attack2End = 5,
        Damage1 = 6, Damage2 = 7, Damage3 = 8, Death = 9, WalkStart = 10, WalkMid = 11, WalkEnd = 12, Exit = 13)

class EnemyView : public BaseCharacterView {
public:
    static constexpr float SPRITE_SCALE = 0.005f;

    std::string AnimationPath() const override;
    std::string FlagsPath() const override;
    std::string SheetPath() const override;

    /// The battle set-up: nothing in a Simulation battle; otherwise the player of the base
    /// type and skin (the design's where an override is empty).
    void Init(EnemyScript& enemy, const EnumTable& animationEnumType, std::string_view baseOverride,
              std::string_view skinOverride);
    /// An enemy picture outside battle (team selection, the enemy preview): the design's base
    /// type and skin, or `skinOverride` where it is not empty.
    void Init(const EnemyBaseInfo& enemyBaseInfo, std::string_view skinOverride = {});

    EnemyScript* enemyScript() const { return enemyScript_; }

private:
    void ShowPlaceholderPicture(const EnemyBaseInfo& enemyBaseInfo);

    EnemyScript* enemyScript_ = nullptr;
};
