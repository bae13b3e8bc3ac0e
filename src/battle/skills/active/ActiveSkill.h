#pragma once
// The base of every hero active skill: the skills the player fires from a hero's skill button
// during the player's turn. A concrete skill implements Activate and whatever it overrides;
// the base holds the rules all of them share.
//
// Cooldown: counted in player turns. "InitialCooldown" is the cooldown at the battle start;
// the first cooldown tick of the battle is a no-op, so with InitialCooldown n the skill is
// usable from player turn n + 1, and after a use in turn t with "Cooldown" c from turn t + c.
// Every change of the cooldown raises CooldownChangedDelegate (the HUD button repaints on it).
//
// Use protocol: UseActiveSkill raises OnTargetingStarted and runs Activate. A skill that acts
// calls FireActiveSkillStartDelegate once when it commits (at once, or when the player's pick
// arrives) and FireActiveSkillCompleteDelegate once when its visible work is over; one that
// finds nothing to act on calls FireActiveSkillCancelledDelegate instead. The start takes one
// battle wait handle, which the completion or the cancel releases, exactly once. The mana is
// spent at completion; a cancel refunds the cooldown.
//
// Implementation: ActiveSkill.cpp (life cycle, cooldown, usability), ActiveSkillUse.cpp (the
// use protocol, the animations and the dark screen), ActiveSkillTargeting.cpp (the answers to
// the targeting view).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "src/battle/presentation/CellSelectorProperties.h"
#include "src/battle/skills/active/HeroSkill.h"

class EnemyScript;
class HeroActiveSkillButtonScript;
class ITarget;
class TargetFilter;
class TargetingView;
namespace engine {
class GameObject;
}

class ActiveSkill : public HeroSkill {
public:
    enum class SkillAnimation : int { None = 0, Summon = 1, SummonFast = 2, Attack = 3 };

    /// The icon other parts pass to ReduceCooldown.
    static constexpr const char* GENERIC_HOURGLASS_ICON = "HourglassGeneric";
    static constexpr const char* darkScreenPath = "ParticleSystem/Heroes/Skills/DarkScreen";
    /// The hourglass shown over the skill button when a cooldown drops.
    static constexpr const char* CooldownReductionPsPath = "ParticleSystem/CooldownReductionPS";
    /// RemainingUses while InstantActiveSkills is on.
    static constexpr int InstantRemainingUses = 99;
    /// Seconds of the dark screen's fades.
    static constexpr float DarkScreenFadeTime = 0.3f;

    // ---- life cycle (ActiveSkill.cpp) ----

    /// HeroSkill::Init, then the cooldown ("Cooldown", "InitialCooldown"), the use limit and
    /// the owner's HUD button.
    void Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) override;
    /// Every active skill hears the player-turn start: the cooldown ticks by one when
    /// CanCooldown allows it.
    void OnTurnStartPlayer() override;

    // ---- cooldown ----

    /// Turns left before the skill can be used; 0 = ready.
    int CurrentCooldown() const { return currentCooldown_; }
    int GetCooldown() const { return currentCooldown_; }
    /// Sets the cooldown; raises CooldownChangedDelegate(value) when it changed.
    void SetCurrentCooldown(int value);
    /// The cooldown becomes MaxCooldown (0 while InstantActiveSkills is on).
    virtual void ResetCooldown();
    void SetCooldownsToZero() { SetCurrentCooldown(0); }
    /// Takes `cooldownReduction` turns off the cooldown, never below 0; a negative reduction
    /// raises it without limit. With an icon name, the hourglass shows over the skill's HUD
    /// button when the cooldown changed or `forcePS` is set. Nothing once the owner is gone.
    void ReduceCooldown(int cooldownReduction, const std::string& cooldownPsIconName = {}, bool forcePS = false);

    // ---- uses ----

    /// 0 when "MaxUses" is below 1, else it plus the owner's MaxUses bonus.
    int MaxUses() const;
    /// MaxUses - uses made, not below 0 (InstantRemainingUses while instant skills are on).
    int RemainingUses() const;
    bool OutOfUses() const { return LimitUses && currentUses >= MaxUses(); }
    /// The owner's current HP x "HealthCost", rounded up.
    int GetHealthCost() const;

    // ---- usability ----

    /// In this order, the first failure answering false: on cooldown; owner dead, stunned or
    /// silenced; the team's charge below ManaCost; the owner's HP not above the health cost;
    /// limited uses spent.
    virtual bool CanUseActiveSkill() const;
    /// At least `minEnemies` enemies pass `targetFilter` (the targetable-enemies filter when
    /// null). O(enemies).
    bool IsAnyEnemyTargetable(const TargetFilter* targetFilter = nullptr, bool overrideUntargetable = false,
                              int minEnemies = 1) const;
    /// Some cell of the board is free on the blocking layers. O(cells).
    bool IsAnyCellEmpty() const;
    /// At least `minEnemies` enemies passing the filter have HP, cut to its whole part, at most
    /// `hpThreshold`. O(enemies).
    bool IsAnyTargetableEnemyBelowHealthThreshold(float hpThreshold, const TargetFilter* targetFilter = nullptr,
                                                  int minEnemies = 1) const;

    // ---- the use protocol (ActiveSkillUse.cpp) ----

    /// Raises the targeting start (when fireTargetingDelegate), resets targetsHit, runs
    /// Activate, plays the activation sound and Deactivate, the last two as soon as Activate
    /// returns (also while a pick is pending).
    virtual void UseActiveSkill();
    /// The view's deactivation burst at the owner.
    virtual void Deactivate();
    /// Completes the skill once `targetCount` reaches `totalTargets`.
    virtual void CheckForSkillComplete(int targetCount, int totalTargets);
    /// The commit: takes the wait handle, joins the turn-phase dispatcher when the class asks,
    /// raises OnActiveSkillUsed, resets the cooldown, counts the use and plays `animation`,
    /// running `onComplete` when its table says.
    virtual void FireActiveSkillStartDelegate(SkillAnimation animation, std::function<void()> onComplete = {});
    /// Raises OnTargetingStarted(owner, this).
    virtual void FireTargetingStartDelegate();
    /// Releases the wait, fades the dark screen out, ends an attack animation, raises
    /// OnActiveSkillComplete and spends ManaCost of the team's charge.
    virtual void FireActiveSkillCompleteDelegate();
    /// Releases the wait, raises OnActiveSkillCancelled and sets the cooldown to 0; the use
    /// stays counted, no mana is spent, the dark screen stays.
    virtual void FireActiveSkillCancelledDelegate();
    /// Whether a started use holds the battle's barrier now.
    bool HoldsUseWait() const { return static_cast<bool>(useWait_); }

    /// Destroys an earlier dark screen of this skill and fades a new one in under the battle.
    void FadeInDarkScreen(float fadeDuration);
    /// Fades the dark screen out, then destroys it; without one logs and does nothing.
    void FadeOutDarkScreen(float fadeDuration);
    /// The owner's view returns to rest after an attack animation.
    void PlayEndAttackAnimation();

    /// The localized hero tags under "BonusHitTags" ("HERO_TAG_" + tag), joined by ", ".
    static std::string BuildHeroTagString(const engine::Dictionary& parameters);

    // ---- what the targeting view asks (ActiveSkillTargeting.cpp) ----

    /// A manual pick: the candidates, how many to choose, and the ones shown but not pickable.
    struct ManualPick {
        std::vector<ITarget*> pool;
        /// At least 1: a pick of no targets would never end.
        int count = 1;
        /// Shown but not pickable; none when empty.
        std::vector<ITarget*> highlighted;
    };
    /// Opens the targeting view's pick with this skill's IsValidTarget, without the immunity
    /// override; `onChosen` gets the chosen targets when the pick ends while the skill still
    /// lives. Without a targeting view the use is cancelled, so it never waits for a pick.
    void OpenManualPick(ManualPick pick, std::function<void(const std::vector<ITarget*>&)> onChosen);
    /// OpenManualPick of one of the living heroes; without a battle the use is cancelled.
    void OpenLivingHeroPick(std::function<void(const std::vector<ITarget*>&)> onChosen);

    /// What the skill would affect were `target` picked; the candidate alone in the base.
    virtual std::vector<ITarget*> GetTargets(ITarget* target) const;
    /// Whether the candidate may be picked; false in the base.
    virtual bool IsValidTarget(ITarget* /*target*/) const { return false; }
    /// True makes the candidate the closest hero while the finger is over the hero row.
    virtual bool IsHeroTargetSkill() const { return false; }
    /// The selector frame for the candidate: the whole board or team in their all-modes, a
    /// hero box, an enemy's footprint (also through its cell), else one cell.
    virtual CellSelectorProperties GetCellSelectorProperties(ITarget* target) const;
    /// The first enemy passing `targetFilter` in the column nearest the owner between the
    /// rows, or null. O(rows).
    virtual EnemyScript* GetClosestEnemyInSameColumn(int minRow, int maxRow, const TargetFilter* targetFilter) const;
    /// A frame around the heroes GetTargets gives for a hero-target skill, else the plain frame.
    CellSelectorProperties GetCellSelectorPropertiesForAdjacentHeroes(ITarget* target) const;
    /// The first and last column of a band `width` wide around the target's column, inside
    /// the board; (0, 0) for a target without a board position.
    std::pair<int, int> GetColumnSpan(ITarget* target, int width) const;
    /// A one-row frame over that band, else the plain frame.
    CellSelectorProperties GetCellSelectorPropertiesForAdjacentTargets(ITarget* target, int width) const;

    // ---- fields ----

    SkillAnimation skillAnimation = SkillAnimation::None;
    engine::Handle<TargetingView> TargetingViewInstance;
    /// The cooldown restored at each use ("Cooldown").
    int MaxCooldown = 0;
    /// For skills that hit targets one after another; 0 at each use.
    int targetsHit = 0;
    bool isInitialCooldownDisabledOnFirstTurn = true;
    /// Uses started this battle.
    int currentUses = 0;
    bool LimitUses = false;
    engine::Color clearBlack{0, 0, 0, 0};
    engine::Color faded{0, 0, 0, 0.4f};
    engine::Vec2 darkScreenPosition{};
    engine::Handle<engine::GameObject> darkScreen;
    bool fireTargetingDelegate = true;
    int heroTagMatchCount = 0;
    engine::Handle<HeroActiveSkillButtonScript> activeSkillButtonScript;
    engine::Event<int> CooldownChangedDelegate;

protected:
    ActiveSkill() = default;
    /// Destruction hook: releases the use's wait handle, then the base's.
    void OnDestroy() override;
    /// The skill's own work, following the use protocol above.
    virtual void Activate() = 0;
    /// False on the first call of a battle (the initial cooldown holds through the first
    /// player turn), then false while the owner is dead or silenced.
    bool CanCooldown();

private:
    void SetLimitUses();
    /// The owner's animation for `animation`, running `onComplete` as the start's table says.
    void PlaySkillAnimation(SkillAnimation animation, std::function<void()> onComplete);
    /// The HUD button the hourglass shows over: by the skill's index among the owner's
    /// active skills, else by the owner's hero id.
    HeroActiveSkillButtonScript* CooldownButton() const;

    int currentCooldown_ = 0;
    /// Held from the start of a use until its completion or cancel (HeroSkill::wait is the
    /// persistent effects' own).
    CoreGameController::WaitHandle useWait_;
};
