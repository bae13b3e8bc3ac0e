#pragma once
// The chain lightning: a trail flies from the hero to the enemy the player picked and then
// jumps, "TargetCount" strikes in all, each time to the weakest enemy of the same kind that
// the current pass has not struck yet (ties at random).
//
// A pass is the pool of the first enemy's kind. The strike that completes a pass rebuilds the
// pool once, from the enemy just struck, with an empty hit set; that enemy is no member of the
// new pass, so the second pass never completes and the chain ends when its pool is used up,
// with or without jumps left: a pool of n enemies takes at most 2n - 1 strikes (A, B, A for
// two). A walking bomber in the chain dies outright without costing a jump, and when that
// empties the pool the chain goes on from the pool of the enemy that hits hardest.
//
// A use is a chain of scheduled callbacks owned by the skill (flight, strike, pause, next
// flight): they are dropped with it, so none runs on a battle that has gone. The trail, the
// screen effect and the crackle are only looks: the chain's timing never waits on them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Math.h"
#include "src/battle/presentation/TargetingView.h"
#include "src/battle/skills/active/ActiveSkill.h"

class ActiveSkillChainLightning final : public ActiveSkill {
public:
    static constexpr std::string_view Id = "ActiveSkillChainLightning";
    static constexpr const char* psTemplate = "ParticleSystem/Heroes/Skills/ChainLightningExplosion";
    static constexpr const char* chainLightningTrailTemplate = "ParticleSystem/Heroes/Skills/ChainLightningTrail";
    static constexpr const char* fullScreenPsTemplate = "ParticleSystem/Heroes/Skills/ChainLightningScreenEffect";
    /// Seconds between the trail's arrival and its strike.
    static constexpr float chainDelay = 0.25f;
    /// Seconds of trail flight per unit of distance.
    static constexpr float projectileMoveTime = 0.015f;
    static constexpr float pitchShiftMin = 1, pitchShiftMax = 2, sizzleVolume = 0.6f;
    /// Seconds of the crackle's fade.
    static constexpr float sizzleFadeTime = 1;
    /// The ability whose carriers die to the lightning without costing a jump.
    static constexpr std::string_view BomberAbilityName = "WalkingBomberDeathAbility";

    /// The base, then "TargetCount" lowered by 1 (it counts jumps from here on) and the
    /// board's bounds.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The jumps of the data plus one for each other hero of the battle carrying a
    /// "BonusHitTags" tag.
    void ApplyHeroTagCount() override;

    bool IsValidTarget(ITarget* target) const override;
    /// The base test, and some enemy stands in the board column nearest the hero.
    bool CanUseActiveSkill() const override;
    /// "SKILL_TOOLTIP_" + id with the short skill damage and the strikes in all.
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// The pool a chain through `enemy` jumps in: nothing for none; the enemy alone when it is
    /// no targetable enemy; for a "LightPawn" (else a "HeavyPawn") every pawn of that weight;
    /// else every enemy of its design id. "ImmuneAll", "Intangible" and "NonEssential" enemies
    /// never join. In the battle's enemy order. O(enemies).
    static std::vector<EnemyScript*> GetEnemyTargets(EnemyScript* enemy);
    /// The impact's pitch after `strikesDone` of `jumps` jumps: from 1 toward 2 along the
    /// chain; 1 with no jumps at all.
    static float ImpactPitch(int strikesDone, int jumps);

    /// The player's choice: the chain starts at the enemy of its first target.
    void OnTargetsSelected(const std::vector<ITarget*>& targets);

    engine::Rect stageBounds{};

protected:
    void Activate() override;

private:
    using EnemyList = std::vector<engine::Handle<EnemyScript>>;

    /// One strike on `current`, then the next jump or the end of the use.
    void Strike(engine::Handle<EnemyScript> current, float damage, int bouncesRemaining);
    /// Hits the living `enemy` with its looks and sounds; whether it was a bomber killed.
    bool HitEnemy(EnemyScript* enemy, float damage, int bouncesRemaining);
    /// The weakest candidates of `allTargets` once the struck, the gone and the dead are
    /// dropped from it.
    EnemyList WeakestCandidates();
    /// The trail flies from `from` to `to`; `onArrive` runs after the flight.
    void Fly(engine::Vec3 from, engine::Vec3 to, std::function<void()> onArrive);
    void StartPass(EnemyScript* enemy);
    bool WasHit(EnemyScript* enemy) const;
    void FadeSizzle();
    /// Ends the use: the looks go and the skill completes.
    void EndUse();

    int jumpsWithoutTagBonus = 0;
    engine::Handle<engine::GameObject> chainLightningTrail;
    engine::Handle<engine::GameObject> fullScreenPs;
    engine::Vec3 targetPosition{};
    EnemyList allTargets;
    EnemyList hitSet;
    int initialTargetCount = 0;
    int fadeCount = 0;
    engine::SoundId staticSizzle{};
    bool alreadyFading = false;
};

/// Opens the manual pick of `count` targets of `pool` for `skill`, checked by its
/// IsValidTarget; the choice goes to its OnTargetsSelected while the skill lives. False, with
/// nothing opened, without a targeting view.
template <class Skill>
bool OpenSkillPick(Skill* skill, const std::vector<ITarget*>& pool, int count) {
    TargetingView* targeting = skill->TargetingViewInstance.Get();
    if (!targeting) return false;
    const engine::Handle<Skill> self(skill);
    targeting->GetManuallySelectedTarget(
        [self](const std::vector<ITarget*>& targets) {
            if (Skill* live = self.Get()) live->OnTargetsSelected(targets);
        },
        pool, [self](ITarget* target) { return self && self->IsValidTarget(target); }, count, nullptr, false);
    return true;
}
