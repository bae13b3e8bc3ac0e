#pragma once
// One hero on the battle screen: the component on the hero template that the battle
// controller instantiates once per team slot and then Init's with the hero's record. It owns
// the hero's battle record (HeroGameData), creates and holds its active, passive and leader
// skills (on its own object), stands in a column below the board and walks to the next launch
// column, rolls its block shield each turn, and takes the target, effect-carrier and
// turn-object roles.
//
// Everything that changes a hero's HP or its effects goes through the hero: Damage (armour,
// the pre-hit listeners, evasion, block, the one killing-blow evasion of the battle, the
// pre-damage listeners), Heal, Kill, ResurrectHero and the effect-carrier role. Their events
// are the hooks that shields, dodges, thorns, lifesteal and the HUD listen to.
//
// Implementation: HeroScript.cpp (set-up, stats, skills, roles), HeroMovement.cpp (turn
// hooks, block shield, walking, the hero template), HeroDamage.cpp (damage, healing, death,
// resurrection, effects).

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/HandleList.h"
#include "engine/tween/Ease.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/heroes/HeroGameData.h"
#include "src/battle/heroes/ITarget.h"
#include "src/battle/heroes/ITurnObject.h"
#include "src/model/Bonuses.h"

class ActiveSkill;
class BallScript;
class CritShieldScript;
class HeroBaseInfo;
class HeroData;
class HeroHpScript;
class HeroInfoPanelButtonScript;
class HeroView;
class HeroSkill;
class HeroSkillData;
class LeaderSkill;
class PassiveSkill;
class Source;

/// What a cleansing of a hero's effects removes (HeroScript::RemoveAttachedEffects).
struct Cleansing {
    bool removeBuffs = false;
    bool removeDebuffs = false;
    bool removeUncleansable = false;
};

class HeroScript : public engine::Component, public ITarget, public IEffectable, public ITurnObject {
public:
    /// The template the battle controller instantiates for every hero (RegisterHeroTemplates).
    static constexpr std::string_view TemplatePath = "Prefabs/CoreGame/Hero";

    // ---- events ----
    engine::Event<HeroScript*, float, float, const SourcePtr&> HeroDamagedDelegate;  ///< raw amount, dealt
    engine::Event<HeroScript*, float, float, const SourcePtr&> HeroHealedDelegate;   ///< HP before, amount
    engine::Event<HeroScript*, float, float, float> HeroHPChangedDelegate;           ///< previous, current, max
    engine::Event<HeroScript*, const SourcePtr&> HeroEvadedDelegate;
    engine::Event<HeroScript*> HeroDiedDelegate;
    engine::Event<int> HeroBallCountUpdatedDelegate;
    engine::Event<HeroScript*, TargetHitInfo&, const SourcePtr&> HeroPreHitDelegate;
    engine::Event<HeroScript*, TargetHitInfo&, const SourcePtr&> HeroPreDamageDelegate;
    /// Any change of the hero's battle bonuses (type, new total), after the stats refreshed.
    engine::Event<BonusType, float>& OnBonusUpdated() { return data->AllBonuses.BonusUpdatedDelegate; }

    HeroScript();
    ~HeroScript() override;

    /// Set-up right after the template is instantiated: the battle record, the slot and
    /// column, the skills (active, passive, leader; unlocked ones whose campaign stage is
    /// open), full HP and the animated view.
    void Init(std::shared_ptr<::HeroData> heroData);

    // ---- stats ----
    /// Never below the smallest positive float.
    float MaxHP() const;
    float TrueMaxHP() const { return data->MaxHP; }
    float CurrentHP() const { return data->CurrentHP; }
    float PercentHP() const { return CurrentHP() / MaxHP(); }
    bool IsDead() const { return data->CurrentHP <= 0; }
    float HeroDamage() const { return data->HeroDamage; }
    float BallDamage() const { return data->BallDamage; }
    float DamageBase() const { return data->DamageBase; }
    float SkillDamageMult() const { return data->SkillDamageMult; }
    float BlockChance() const { return data->BlockChance; }
    float BlockRate() const { return data->BlockRate; }
    float Armour() const { return data->Armor; }
    float Evasion() const { return data->Evasion; }
    float AimerLength() const { return data->AimerLength; }
    float AimerDispersion() const { return data->AimerDispersion; }
    float Radius() const { return data->Radius; }
    float CritChance() const { return data->CritChance; }
    float CritRate() const { return data->CritRate; }
    int Durability() const { return data->Durability; }
    float LaunchSpeed() const { return data->LaunchSpeed; }
    float LaunchDelay() const { return data->LaunchDelay; }
    float LaunchWidth() const { return data->LaunchWidth; }
    /// 0 while dead or stunned, else the record's ball count.
    int GetBallCount() const;
    /// The ball damage and count become these (also as the base values, so a later refresh of
    /// the stats adds the bonuses on top of them); the ball count's listeners hear the count.
    void SetBallStats(float ballDamage, int ballCount);
    int BallCount() const { return GetBallCount(); }
    /// Status of the hero, from its attached status effects.
    bool IsStunned() const { return statusEffects->IsStunned(); }
    bool IsSilenced() const { return statusEffects->IsSilenced(); }
    bool IsImmobile() const { return statusEffects->IsImmobile(); }
    ::StatusEffects& StatusEffects() { return *statusEffects; }
    const ::StatusEffects& StatusEffects() const { return *statusEffects; }

    // ---- damage, healing, death (HeroDamage.cpp) ----
    /// Seconds the battle waits on the fading particle of the last status effect of a kind.
    static constexpr float effectRemoveWaitTime = 0.75f;
    /// Where "MISSED" shows, relative to the hero.
    static constexpr engine::Vec3 ParticleSystemZOffset{0, 0, -15};
    /// The full damage call: armour and damage-taken bonuses, HeroPreHitDelegate, evasion
    /// (unless `ignoreEvasion`), then on a living hero the block shield, the battle's one
    /// killing-blow evasion roll and HeroPreDamageDelegate before the HP falls; a dead hero
    /// passes the incoming amount to a living one when `divertDamage`. Raises
    /// HeroDamagedDelegate on a landed hit and HeroEvadedDelegate on an evaded or cancelled one.
    /// The text type, immunity and blocked-text fields do not apply to heroes.
    TargetHitInfo Damage(const DamageRequest& request) override;
    /// The full call with the hit animation and the sound, nothing else.
    TargetHitInfo Damage(float amount, const SourcePtr& source) {
        return Damage({.amount = amount, .source = source, .playSound = true});
    }
    /// A fresh roll: true below min(Evasion + HeroEvasionPerHit x HitCountThisTurn, HeroMaxEvasion).
    bool IsEvadingAttacks() const;
    /// A fresh roll: true below HeroKillingBlowEvasion.
    bool IsEvadingKillingBlow() const;
    /// Clamps to 0..MaxHP; raises HeroHPChangedDelegate(previous, current, max) on a change.
    void SetCurrentHP(float value);
    /// Kills the hero once until it is resurrected, past every listener, evasion and block.
    void Kill(const SourcePtr& source);
    /// A dead hero comes back with `flatHealth` HP (raises its heal and the battle's
    /// OnHeroResurrected); nothing for a living one. The killing-blow roll stays used.
    void ResurrectHero(const SourcePtr& source, float flatHealth);
    /// Cleansing: removes (with `removeUncleansable`) each attached buff when `removeBuffs`
    /// and each other effect when `removeDebuffs`; the status variant only status kinds.
    void RemoveAttachedEffects(Cleansing cleansing);
    void RemoveAttachedStatusEffects(Cleansing cleansing);

    // ---- identity ----
    const std::string& HeroId() const;
    int HeroIdNum() const;
    int stars() const;
    int level() const;
    int UnlockStar() const;
    const std::string& SkinID() const;
    const std::string& AnimationID() const;
    const std::string& AttackPS() const;
    const HeroData& GetHeroData() const { return *data->HeroData; }
    HeroData& GetHeroData() { return *data->HeroData; }
    const ::HeroBaseInfo* HeroBaseInfo = nullptr;

    // ---- skills ----
    const std::vector<ActiveSkill*>& ActiveSkills() const { return data->ActiveSkills; }
    const std::vector<PassiveSkill*>& PassiveSkills() const { return data->PassiveSkills; }
    const std::vector<LeaderSkill*>& LeaderSkills() const { return data->LeaderSkills; }
    bool HasActiveSkills() const { return !data->ActiveSkills.empty(); }
    bool HasPassiveSkills() const { return !data->PassiveSkills.empty(); }
    bool HasLeaderSkills() const { return !data->LeaderSkills.empty(); }
    /// The skill of that server id at `level`, added as below; an unknown id does nothing.
    void AddSkill(std::string_view serverSkillID, int level);
    /// For an unlocked record: stores it on the hero's record (an existing one stays), creates
    /// the skill and appends it to PassiveSkills or ActiveSkills by its type.
    void AddSkill(const HeroSkillData& heroSkillData);
    /// Removes the record from the hero's record only; the battle skill stays.
    void RemoveSkill(std::string_view serverSkillID);

    // ---- active skill use ----
    /// The hero has active skills, `skill` is given, the team's charge covers
    /// GetActiveSkillManaCost and the skill agrees.
    bool CanUseActiveSkill(const ActiveSkill* skill) const;
    /// Starts `skill` when usable; returns whether it was.
    bool UseActiveSkill(ActiveSkill* skill);
    /// Cancels `skill`: the tap sound, its cancel event (ready again), no targeting, the hero idle.
    void CancelActiveSkill(ActiveSkill* skill);
    /// 0 for every skill: the skill's own test compares the charge with its ManaCost.
    int GetActiveSkillManaCost(const ActiveSkill* skill) const;

    // ---- bonuses (on the battle record) ----
    BonusPtr AddBonus(BonusType bonusType, float value) { return data->AllBonuses.AddBonus(bonusType, value); }
    BonusPtr AddBonus(BonusPtr bonus) { return data->AllBonuses.AddBonus(std::move(bonus)); }
    void RemoveBonus(const BonusPtr& bonus) { data->AllBonuses.RemoveBonus(bonus); }
    float GetBonus(BonusType bonusType) const { return data->AllBonuses.GetBonus(bonusType); }
    const Bonuses& GetAllBonuses() const { return data->AllBonuses; }
    bool HasBonus(const BonusPtr& bonus) const;

    // ---- movement and view ----
    /// Walks to the hero slot of the column nearest `nextLaunchPos`, holding a battle wait
    /// handle for the walk (HeroSideWalkDuration); nothing when dead, immobile, already moved
    /// this turn or already in that column.
    void MoveHero(engine::Vec2 nextLaunchPos);
    /// Shows the hero's figure (its view, HP bar and badges) `x` to the side of the hero's
    /// battle position, so heroes that stand on one launch point stand side by side, each at
    /// its team slot; what the battle reads of the hero (its position, its column) is unchanged.
    void SetFigureOffset(float x);
    float FigureOffset() const { return figureOffset_; }
    /// The hero's place in the team's row: `slot` to the side of the launch point, in a row
    /// whose ends lie `rowLeft` and `rowRight` from it. Sets the figure offset for where the
    /// hero stands; each walk shifts the row as one so no figure passes the board's outer slots.
    void SetRowPlace(float slot, float rowLeft, float rowRight);
    /// How far a row with ends `rowLeft` and `rowRight` about `launchX` must shift so both ends
    /// lie within [firstSlotX, lastSlotX]; a row wider than that is centred on it.
    static float RowShift(float launchX, float rowLeft, float rowRight, float firstSlotX, float lastSlotX);
    /// The hero's entrance: the view's Spawn; without a view it is over at once.
    void PlaySpawnAnimation(std::function<void()> onComplete);
    /// The view's cheer at a won battle's end.
    void PlayCheerAnimation();
    /// The shield's flash of a blocked hit: the standing shield flashes; without one the
    /// shield appears for the block and goes again 0.6 s later (unless raised meanwhile).
    void PlayBlockAnimation();
    /// The charge-up of a skill's activation; once it has played, the post-attack loop while
    /// balls of the hero's launch are still to come, else the idle loop. Nothing while the
    /// hero is hidden before its entrance.
    void DoSkillActivateAnimation();
    /// Previews on the HP bar the damage `source` is about to deal (`upcomingDamage`) and in
    /// all (`eventualDamage`); 0 and 0 clear its preview.
    void SetExpectedDamage(float upcomingDamage, const std::shared_ptr<Source>& source, float eventualDamage);
    /// Shows or hides the thick-fur border of the hero's HP bar.
    void ToggleThickFurHealthBarVisual(bool toggle);
    /// The wave transition's walk: off screen (`isOffScreen` false: the figure walks
    /// `moveDistance` up) or back on (from below to its place), eased by `easing` and played at
    /// `animationSpeed`. A dead hero's figure stays (and `onComplete` of the walk up is not
    /// called; it comes at the end of the walk up, with the idle).
    void WalkOnOffScreen(float duration, bool isOffScreen, float moveDistance, float animationSpeed = 1,
                         engine::Ease easing = engine::Ease::Linear, std::function<void()> onComplete = {});
    /// Hides the hero's HP bar (the opening's heroes show none).
    void DisableHPVisuals();
    /// Draws the hero's figure `factor` times its size; what the battle reads is unchanged.
    void ScaleFigure(float factor);
    /// The hero's balls of a launch (with `resetBalls`, those of an earlier launch are
    /// forgotten first): the first of them shot starts the view's attack, the last of them
    /// gone ends it, while the hero lives.
    void SetBalls(const std::vector<BallScript*>& balls, bool resetBalls);
    /// The balls given by SetBalls since the last reset that still exist.
    engine::HandleList<BallScript> AllBalls;
    /// The column whose bottom cell is horizontally nearest `x` (the lower one on a tie).
    int ClosestColumn(float x) const;

    // ---- roles ----
    ::TargetGroup TargetGroup() const override { return ::TargetGroup::Heroes; }
    TagSet& Tags() override { return data->Tags; }
    void SetTags(TagSet tags) { data->Tags = std::move(tags); }
    engine::Vec3 Position() const override;
    bool isNull() const override;
    float Heal(float amount, const SourcePtr& source) override;

    Effect* AddEffect(Effect* effect, std::string_view typeName, std::shared_ptr<Source> source, int duration,
                      const engine::Dictionary& parameters) override;
    void RemoveEffect(Effect* effect, bool removeUncleansable) override;
    Effects& AttachedEffects() override { return data->AttachedEffects; }
    engine::GameObject& gameObject() const override { return Component::gameObject(); }
    engine::Transform& ViewParent() override { return transform(); }
    engine::Event<Effect*>& EffectAddedDelegate() override { return effectAdded_; }
    engine::Event<Effect*>& EffectRemovedDelegate() override { return effectRemoved_; }

    TurnObjectType TurnType() const override { return TurnObjectType::Hero; }
    float TurnSpeed() const override { return turnSpeed_; }
    void SetTurnSpeed(float speed) override { turnSpeed_ = speed; }
    float TurnCooldown() const override { return turnCooldown_; }
    void SetTurnCooldown(float cooldown) override { turnCooldown_ = cooldown; }

    // ---- state ----
    std::unique_ptr<HeroGameData> data;
    int HeroSlotIndex = -1;
    int HeroColumn = 0;
    int HeroPreviousColumn = 0;
    engine::Vec3 PreviousPosition;
    bool HasBeenKilled = false;
    bool hitThisTurn = false;
    bool MovementHandled = false;
    bool IsBlockingAttacks = false;
    /// The block shield's marker, set by the template.
    engine::Handle<CritShieldScript> critShield;
    /// The hero's animated view, a child made by the template; Init sets it up.
    engine::Handle<HeroView> view;
    /// The HP bar under the hero, made by Init.
    engine::Handle<HeroHpScript> heroHpScript;
    /// The info button beside the hero (InfoPanelController shows it), made by Init.
    engine::Handle<HeroInfoPanelButtonScript> infoPanelButton;
    int HitCountThisTurn = 0;
    bool hasAttemptedKillingBlowEvasion = false;

protected:
    void Awake() override;

private:
    /// Creates the skill of `record` and files it in the list its record's type names (a
    /// leader skill only with `includeLeader`); the skill or null.
    HeroSkill* CreateSkill(const HeroSkillData& record, bool includeLeader);
    void OnTurnStartPlayer();
    void OnTurnEndPlayer();
    /// The death sequence after a lethal hit or Kill (HeroDamage.cpp).
    void Die();
    /// The floating "MISSED" over the hero.
    void ShowMissed() const;
    /// Removes the effects that `select` picks, walking a copy of the list.
    void RemoveAttachedEffectsWhere(bool removeUncleansable, const std::function<bool(const Effect&)>& select);

    float turnSpeed_ = 0;
    float turnCooldown_ = 0;
    float figureOffset_ = 0;
    float rowSlot_ = 0, rowLeft_ = 0, rowRight_ = 0;
    /// The figure offset of the hero's row place when the hero stands at `x`.
    float RowOffsetAt(float x) const;
    engine::Event<Effect*> effectAdded_;
    engine::Event<Effect*> effectRemoved_;
    std::vector<engine::Subscription> turnHooks_;
    engine::Subscription ballCountHook_;
    int ballsToLaunch_ = 0;
    /// The pending fade of a shield shown for a single block.
    engine::RoutineHandle singleBlockFade_;
    int launchedBalls_ = 0;
    std::vector<engine::Subscription> ballHooks_;
    // Built here, where the object is already a HeroScript: the manager checks its owner's kind.
    std::unique_ptr<::StatusEffects> statusEffects = std::make_unique<::StatusEffects>(this);
};

/// Registers the hero template (TemplatePath): an object with a HeroScript and its
/// placeholder sprite. Start-up calls it once, before the first battle.
void RegisterHeroTemplates();
