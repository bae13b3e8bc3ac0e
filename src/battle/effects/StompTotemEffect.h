#pragma once
// The stomp totem's effect: first in the totem sub-phase (the Stomp group) the totem stomps,
// a shockwave goes out, and the "TargetCount" enemies nearest the heroes (lowest row, then
// highest maximum HP, then column; never bosses, the intangible, "ImmuneAll" or an enemy
// another stomp threw this turn) are thrown through the air to the free places nearest the
// totem, largest first, never onto the top row. A landed enemy with "DamageTakenMult" above 1
// takes that much more damage for a turn. The effect completes when the last one has landed,
// at once when there is no one to throw. The board positions change at once; the views fly.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/effects/TotemEffects.h"
#include "src/battle/skills/passive/TargetFilter.h"

class StompTotemEffect : public ControlledTotemEffect {
public:
    static constexpr std::string_view ClassName = "StompTotemEffect";
    static constexpr int DAMAGE_MULT_DEBUFF_DURATION = 1;
    static constexpr float MAX_TRAVEL_DISTANCE = 10;
    static constexpr float MAX_JUMP_HEIGHT = 2;
    static constexpr float MAX_TRAVEL_TIME = 0.7f;
    static constexpr float JUMP_SCALE_MULTIPLIER = 1;
    static constexpr float BASE_Z_VALUE = -8;
    static constexpr float SPEED_UP_PROGRESS = 0.7f;
    static constexpr float ENEMY_SHAKE_TRAUMA = 0.2f;
    static constexpr float SHOCKWAVE_SHAKE_TRAUMA = 0.7f;
    static constexpr float ROW_DELAY_FACTOR = 1.4f;
    static constexpr float COLUMN_DELAY_FACTOR = 5;
    static constexpr std::string_view STOMP_TOTEM_EFFECT_TAG = "StompTotemEffect";
    static constexpr const char* landPrefabResource = "ParticleSystem/Enemies/Effect/TossLandingPoof";
    static constexpr const char* tossShockwavePrefabResource =
        "ParticleSystem/Heroes/Skills/ActiveSkillToss/AS_TossShockwave";

    ::EffectType EffectType() const override { return ::EffectType::StompTotem; }
    ::TotemEffectType TotemEffectType() const override { return ::TotemEffectType::Stomp; }
    std::string GetIconString() const override { return "StompTotem"; }
    /// The localized "EFFECT_DESC_StompTotemEffect": the count, the extra damage taken in
    /// percent, the duration.
    std::string GetDescriptionString() const override;
    /// The totem set-up, the keys and the landing debuff's parameters.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The stomp, once per turn.
    void Activate() override;
    /// The base completion, then the totem's wait released.
    void Complete() override;
    /// The thrown enemies lose the stomp's tag; the lists empty.
    void OnTurnEndPlayer() override;

    /// Where `enemy` lands: the valid position nearest the totem, else where it stands.
    ::BoardPosition FindLandingPosition(const EnemyScript& enemy) const;

    int numTargets = 0;
    float damageTakenMult = 0;
    int duration = 0;
    int numEnemiesTossing = 0;
    TargetFilter targetFilter;
    std::vector<engine::Handle<EnemyScript>> enemiesToToss;
    /// (column, row) of the cells promised to a thrown enemy.
    std::set<std::pair<int, int>> thrownPositions;

    EffectParameters damageTakenEffectParams = std::make_shared<engine::Dictionary>();

private:
    static engine::Routine Throw(StompTotemEffect* self, engine::Handle<EnemyScript> enemy, ::BoardPosition landing,
                                 float delay);
    void ThrowComplete(EnemyScript* enemy);

    std::function<void()> wait;
    /// Every enemy thrown this turn, for the tag's removal at the turn's end.
    std::vector<engine::Handle<EnemyScript>> thrownThisTurn;
};
