#pragma once
// The totem skills: the player taps an empty cell below the top row and a totem of the skill's
// kind drops there, working for the hero until its "Duration" runs out. ActiveSkillTotem does
// the work for the whole family; the others change the totem kind and the texts, and the
// grounding totem also takes its damage at the moment of use and the owner's maximum HP x
// "HPMult" as its own.
//
// The totem gets a copy of the skill's parameters ("ActivationCount", "AreaX", "AreaY",
// "BaseDamageMult", "ChargeCount", "DamageMult", "DamageTakenMult", "Duration", "GrowthRate",
// "ProjectileCount", "TargetCount"). While aiming, the "AreaX" x "AreaY" box around the cell
// under the finger is shown.
//
// A use commits when the totem stands created on the chosen cell, and completes when its
// landing is over (the turn waits for the drop), or at once when the totem is destroyed
// before it lands. A pick that holds no cell, or a cell taken meanwhile, cancels before
// anything is paid. Should the creation fail after the commit (an error of the data set:
// a kind that is not a totem), the error is logged and the use cancels without handing the
// cooldown back.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/battle/skills/passive/TargetFilter.h"

class EnemyAbility;
class EnemyBaseInfo;
class StageCell;
class TotemEnemyScript;

/// Registers the totem skills with the skill registry and the description look-up.
void RegisterTotemSkillClasses();

class ActiveSkillTotem : public ActiveSkill {
public:
    /// The enemy kind the skill places.
    virtual std::string_view TOTEM_ENEMY_ID() const { return "LightningTotem"; }

    /// The base Init, the preview's reach, then InitEnemyParams.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// The totem kind's record and the totems' parameters.
    virtual void InitEnemyParams();
    /// The base conditions, and an empty cell below the top row.
    bool CanUseActiveSkill() const override;
    /// A cell empty on the blocking layers, below the top row.
    bool IsValidTarget(ITarget* target) const override;
    /// For a cell, the cells of the area around it; nothing for anything else.
    std::vector<ITarget*> GetTargets(ITarget* target) const override;
    /// The area's frame around the candidate cell.
    CellSelectorProperties GetCellSelectorProperties(ITarget* target) const override;
    std::string GetToolTipDesc() const override;

    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);

    const EnemyBaseInfo* enemyBaseInfo = nullptr;
    /// What every totem of the skill starts from; each use hands a copy.
    engine::Dictionary createdEnemyParameters;
    TargetFilter targetFilter;
    int columnRange = 0, rowRange = 0;

protected:
    /// The pick of one empty cell.
    void Activate() override;
    /// The per-use changes to the totem's parameters; none here.
    virtual void PrepareTotemParameters(engine::Dictionary& /*parameters*/) const {}
    /// The created totem before it lands; true when it is of the kind's class.
    virtual bool AcceptTotem(TotemEnemyScript& totem);
    /// The log line of a creation that failed after the commit.
    virtual std::string_view CreationFailedText() const { return "Failed to create Totem."; }
    /// The short damage of the tooltips.
    std::string ShortDamage() const;

private:
    void OnCellSelected(const std::vector<ITarget*>& targets);
    /// The totem has landed (or is gone first): the use completes, once.
    void SpawnCompleteHandler();
    /// A failure after the commit: logged, the use cancelled, the cooldown kept.
    void FailAfterCommit(std::string_view error);

    engine::Subscription landed_;
    engine::Subscription totemGone_;
    bool useOpen_ = false;
};

class ActiveSkillEssenceDrain : public ActiveSkillTotem {
public:
    std::string_view TOTEM_ENEMY_ID() const override { return "EssenceDrainTotem"; }
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
};

class ActiveSkillGroundingTotem : public ActiveSkillTotem {
public:
    std::string_view TOTEM_ENEMY_ID() const override { return "GroundingTotem"; }
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
    /// The skill damage of the owner now.
    float GetCurrentDamage() const;

protected:
    /// The grounding attack's damage and area, taken now, as its override.
    void PrepareTotemParameters(engine::Dictionary& parameters) const override;
    /// A grounding totem, given the owner's maximum HP x "HPMult".
    bool AcceptTotem(TotemEnemyScript& totem) override;
    std::string_view CreationFailedText() const override { return "Failed to create GroundingTotem."; }
};

class ActiveSkillStompTotem : public ActiveSkillTotem {
public:
    std::string_view TOTEM_ENEMY_ID() const override { return "StompTotem"; }
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
};

class ActiveSkillWindFuryTotem : public ActiveSkillTotem {
public:
    std::string_view TOTEM_ENEMY_ID() const override { return "WindFuryTotem"; }
    std::string GetToolTipDesc() const override;
    static std::string GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int skillLevel,
                                              const HeroData* heroData, const HeroScript* heroScript);
};
