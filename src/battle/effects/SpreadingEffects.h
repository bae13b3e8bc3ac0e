#pragma once
// The plague, which spreads to the enemies beside its carrier, and the living bomb, which
// explodes over the enemies around its carrier when that dies.
//
// At each enemy turn end a plague with at least 2 turns left gives a copy of itself (its
// source, its turns left, its very parameters) to up to "SpreadCount" neighbours that have
// none, drawn at random. A copy made during that event does not see it, so it starts with
// the spreader's count before the spreader loses one. A permanent plague spreads permanent
// copies.

#include <set>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "src/battle/effects/DamageOverTimeEffects.h"
#include "src/battle/effects/StatusEffectKinds.h"
#include "src/battle/presentation/SkillEffectMarks.h"

class EnemyPlagueEffect : public EnemyDamageOverTimeEffect {
public:
    static constexpr std::string_view ClassName = "EnemyPlagueEffect";
    static constexpr std::string_view DamageTemplate = "ParticleSystem/Heroes/Skills/ActiveSkillPlague/AS_PlagueDamage";
    using Direction = PlagueTransfer::TransferDirections;

    ::EffectType EffectType() const override { return ::EffectType::Plague; }
    /// The damage-over-time Init, then "SpreadCount" (default 0) and the visuals' scale.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    /// Spreads, counts the enemy turn end, then shows the plague's damage.
    void OnTurnEndEnemy() override;
    /// Plagues up to `count` neighbours drawn at random among those without a plague, while
    /// this plague has 2 turns or more left; each takes a token hit when `impactDamage`.
    /// The transfer visual shows the directions spread to (none: no arrows). Nothing from a
    /// dying carrier. The directions spread to.
    std::set<Direction> SpreadPlague(int count, bool impactDamage);

    int spreadCount = 0;
    /// The smaller of the carrier's width and height in cells.
    int psScale = 1;
};

class EnemyLivingBombEffect : public EnemyStatusEffect {
public:
    static constexpr std::string_view ClassName = "EnemyLivingBombEffect";
    static constexpr std::string_view ExplosionTemplate = "ParticleSystem/Enemies/Effect/BombExplosionAOE2";

    ::EffectType EffectType() const override { return ::EffectType::LivingBomb; }
    std::string GetIconString() const override { return "LivingBomb"; }
    std::string GetDescriptionString() const override;
    /// The status Init, then "Damage" (to a whole number), "Columns" and "Rows" (default 0),
    /// and the carrier's death followed.
    void Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
              bool showInUI) override;
    void UnregisterHandlers() override;

    float explosionDamage = 0;
    int columns = 0;
    int rows = 0;

protected:
    engine::Vec3 GetSpawnPosition() const override { return ViewCenterPlus({}); }

private:
    /// Unless the enemy removed itself: hits every enemy around it with the explosion.
    void Explode();

    engine::Subscription postDeath_;
};
