#pragma once
// A poison zone around a poisoned enemy, laid by the poison skill. At the start of every enemy
// turn the enemies in the zone take "PoisonOthers" and the poisoned enemy "PoisonMain", each a
// fraction of the casting hero's damage (1 when the source names no hero). The zone follows
// its enemy: it is worked out again from the enemy's cell at every tick.
//
// Zones do not add up on a neighbour: the first zone to hurt an enemy in an enemy turn tags it
// "PoisonDamageEffect", the others pass it by, and every zone takes its tags off again at the
// end of that enemy turn.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "src/battle/board/BoardPosition.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/effects/Effect.h"

class PoisonAreaEffect : public Effect {
public:
    static constexpr std::string_view ClassName = "PoisonAreaEffect";
    static constexpr std::string_view PoisonStringIdentifier = "PoisonDamageEffect";
    static constexpr std::string_view PoisonTierKey = "PoisonTier";
    static constexpr std::string_view PoisonMainKey = "PoisonMain";
    static constexpr std::string_view PoisonOthersKey = "PoisonOthers";
    static constexpr const char* MainZoneTemplate = "ParticleSystem/Heroes/Skills//ActiveSkillPoison/AS_PoisonZoneMain";
    static constexpr const char* SideZoneTemplate = "ParticleSystem/Heroes/Skills//ActiveSkillPoison/AS_PoisonZoneSide";
    static constexpr float ZoneScale = 0.33f;

    /// The zone of `tierLevel` around `targetPosition` on `battle`'s board: the enemies and the empty cells of the
    /// plus of range 1 (tier 1 or less), of the box of range 1 (tier 2) or range 2 (tier 3 or
    /// more), the centre left out. O(cells of the area).
    static Targeting::TargetList GetTargets(const CoreGameController* battle, int tierLevel, BoardPosition targetPosition);

    ::EffectType EffectType() const override { return ::EffectType::LavaField; }
    bool IsBuff() const override { return true; }
    std::string GetIconString() const override { return "PoisonField"; }
    std::string GetDescriptionString() const override { return "Poison Field"; }
    /// The base Init, the zone's numbers and its visuals, parented to the enemy. On another
    /// carrier than an enemy the zone hurts nobody.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// The zone's tick.
    void OnTurnStartEnemy() override;
    /// The base count, then the tags this zone laid come off.
    void OnTurnEndEnemy() override;
    void OnEffectRemoved() override;

    int poisonTier = 1;
    float poisonMain = 0.15f;
    float poisonOthers = 0.3f;

private:
    /// The fraction times the casting hero's damage.
    float DamageOf(float fraction) const;
    void ClearTags();

    engine::Handle<EnemyScript> currentEnemyScript;
    std::vector<engine::Handle<EnemyScript>> enemiesAffected;
    std::vector<engine::Handle<engine::GameObject>> psGO;
};
