#pragma once
// Bloom: up to "TargetCount" pawns, drawn at random, turn into mana flowers (the
// "ManaFlower" kind, ManaFlowerEnemyScript) for "Duration" turns. Killing a flower sends
// "ManaRecover" charges to the heroes' mana; a flower that outlives its turns, or reaches row
// 0, turns back into its pawn with the HP the pawn had. A transformed pawn is taken off the
// board without dying (no death abilities; flagged as self-killed for the destroyed event).
// The player confirms on the board; each flower grows a second after the cast, and the use
// completes 0.2 s after the last.
//
// RewardMana sends one charge to the heroes half a second after it is enabled.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class HeroData;

class ActiveSkillBloom : public ActiveSkill {
public:
    static constexpr const char* FLOWER_ENEMY_STRING = "ManaFlower";
    static constexpr const char* PawnTag = "Pawn";
    static constexpr const char* BloomVisualsPath =
        "ParticleSystem/Heroes/Skills/ActiveSkillManaBloom/ManaBloomTransform";
    /// Seconds from the cast to the flowers, and from the last flower to the completion.
    static constexpr float TransformDelay = 1;
    static constexpr float CompleteDelay = 0.2f;
    static constexpr float SecondSoundDelay = 0.8f;
    static constexpr float FlowerMaxWait = 5;

    /// The base Init and the filter: pawns, neither immune nor intangible.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The base's test and a pawn that can be targeted.
    bool CanUseActiveSkill() const override;
    /// Every enemy tagged "Pawn", whatever the argument (shown while aiming).
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    bool IsValidTarget(ITarget* /*target*/) const override { return true; }
    /// The localized tooltip with the target count.
    std::string GetToolTipDesc() const override;
    /// "SKILL_DESC_ActiveSkillBloom": TargetCount, ManaRecover, Duration, HPMult in percent.
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    /// Replaces `enemy` by a flower a second from now; nothing for a missing one.
    void Transform(EnemyScript* enemy);

    /// Flowers of the current use still to grow.
    int numEnemiesActuallyTransformed = 0;
    TargetFilter targetFilter;

protected:
    /// The board-wide confirmation of the pawns.
    void Activate() override;

private:
    void OnTargetsSelected(const std::vector<ITarget*>& targets);
    /// One flower has grown (or could not): the last one completes the use.
    void OnFlowerDone();
};

/// Sends one mana charge from its object to the heroes, 0.5 s after it is enabled (nothing
/// when its object goes first), without holding the battle.
class RewardMana : public engine::Component {
public:
    static constexpr float Delay = 0.5f;
    static constexpr float FlightSeconds = 0.5f;

protected:
    void OnEnable() override;
};

/// Registers the skill with the skill registry and the description look-up.
void RegisterBloomSkillClass();
/// Registers the bloom's and the withering's bursts; each run calls it.
void RegisterBloomTemplates();
