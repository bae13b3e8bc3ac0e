/*
 * Carries out three attacks that strike the enemies around a totem, drawing on shared helpers for
 * the source of a hit, its damage and the enemies in range. Each Init reads the parameters and
 * turns the area's side lengths into ranges; each Activate announces itself, looks up the enemies
 * around the totem, hits them and ends with Complete. The drain completes within the call and
 * keeps its charges between activations. The blast and the lightning take a wait handle from the
 * totem and release it in a delayed callback just before they complete. Callbacks that run later
 * hold engine handles instead of pointers, since the ability or the enemy may be gone by then.
 */
#include "src/battle/abilities/TotemAttackAbilities.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"
#include "src/battle/presentation/widgets/EssenceDrainCounter.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

void RegisterTotemAttackAbilityClasses() {
    EnemyAbility::RegisterClass<EssenceDrainTotemAttackAbility>();
    EnemyAbility::RegisterClass<GroundingTotemAttackAbility>();
    EnemyAbility::RegisterClass<LightningTotemAttackAbility>();
}

namespace {

constexpr std::string_view kInfoPrefix = "ENEMY_ABILITY_INFO_";
/// The totems' own highlight colour in the panel's texts.
constexpr std::string_view kTotemColourOpen = "<color=#F27E42>";
constexpr std::string_view kColourClose = "</color>";
constexpr float kOrbShake = 0.1f;
constexpr float kBoltShake = 0.1f;
constexpr float kImpactLifetime = 2;

std::string TotemHighlight(std::string_view text) {
    return std::string(kTotemColourOpen) + std::string(text) + std::string(kColourClose);
}

// The key is the prefix plus the class name, such as
// "ENEMY_ABILITY_INFO_GroundingTotemAttackAbility", so renaming a ClassName also changes which
// text is looked up.
std::string InfoText(std::string_view className) {
    return LocalizationModel::GetLocalizedString(std::string(kInfoPrefix) + std::string(className));
}

// Null for a null owner or one that is not a TotemEnemyScript; MakeSource and SkillDamage treat
// both like a totem without a creator.
const TotemEnemyScript* AsTotem(const EnemyScript* owner) { return dynamic_cast<const TotemEnemyScript*>(owner); }

engine::Vec3 InFront(engine::Vec3 at) { return at + ZVConst::ParticleSystemZOffset; }

/// The placeholder looks of the totem attacks' effects.
constexpr BurstTemplate kTotemEffects[] = {
    {EssenceDrainTotemAttackAbility::attackPrefabResource,
     {"ExitWisp", {0.75f, 0.4f, 1, 0.9f}, {0.35f, 0.1f, 0.6f, 0}, 1.6f, 0.35f, 0.9f, 20}},
    {EssenceDrainTotemAttackAbility::silencePrefabResource,
     {"Burst", {0.95f, 0.6f, 1, 1}, {0.5f, 0.2f, 0.8f, 0}, 2.6f, 0.35f, 0.7f, 26}},
    {EssenceDrainTotemAttackAbility::chargeGainPrefabResource,
     {"Sparkle", {1, 0.7f, 1, 1}, {0.6f, 0.2f, 0.9f, 0}, 0.4f, 0.3f, 0.5f, 8}},
    {LightningTotemAttackAbility::attackPrefabResource,
     {"CritSpark", {0.7f, 0.9f, 1, 1}, {0.3f, 0.5f, 1, 0}, 0.5f, 0.3f, 0.4f, 10}},
    {LightningTotemAttackAbility::attackImpactPrefabResource,
     {"Blast", {0.8f, 0.95f, 1, 1}, {0.3f, 0.5f, 1, 0}, 2.2f, 0.4f, 0.5f, 20}},
};

}  // namespace

// The effects are registered under the same path constants the abilities spawn them by. This has
// to run before a drain totem is initialised, because its Init spawns the counter from its
// template.
void RegisterTotemAttackTemplates() {
    RegisterBurstTemplates(kTotemEffects);
    EssenceDrainCounter::RegisterTemplate();
}

// ---- shared ----------------------------------------------------------------------------------

namespace totemattack {

// Builds a new source on each call. The creator is looked up through its handle at that moment, so
// a totem whose placing skill no longer exists falls back to the ability's own source.
std::shared_ptr<Source> MakeSource(EnemyAbility* ability, const TotemEnemyScript* totem) {
    if (totem)
        if (HeroSkill* creator = totem->Creator.Get()) return std::make_shared<HeroSkillSource>(creator);
    return std::make_shared<EnemyAbilitySource>(ability);
}

// Tests the creator the same way as MakeSource, so the amount and the source of a hit agree on
// whether the skill or the totem dealt it. The multipliers and the growth rate matter only when
// there is a creator.
float SkillDamage(const TotemEnemyScript* totem, float baseDamageMult, float damageMult, float growthRate,
                  float ownDamage) {
    const HeroSkill* creator = totem ? totem->Creator.Get() : nullptr;
    if (!creator) return ownDamage;
    return HeroSkill::GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, creator->Owner);
}

// The raw pointers are meant for immediate use; a caller that needs an enemy later has to wrap it
// in a handle. A null totem gives an empty list.
std::vector<EnemyScript*> EnemiesAround(const EnemyScript* totem, int columnRange, int rowRange,
                                        const TargetFilter& filter) {
    std::vector<EnemyScript*> enemies;
    if (!totem) return enemies;
    // The search may return the totem itself, dead enemies or targets that are not EnemyScripts.
    // Dropping them here lets callers treat a non-empty list as something to strike.
    for (ITarget* target :
         Targeting::GetSurroundingTargets(BattleLink::Of(*totem), totem, columnRange, rowRange, TargetGroup::Enemies, &filter))
        if (auto* enemy = dynamic_cast<EnemyScript*>(target); enemy && enemy != totem && !enemy->IsDead)
            enemies.push_back(enemy);
    return enemies;
}

}  // namespace totemattack

// ---- essence drain ----------------------------------------------------------------------------

void EssenceDrainTotemAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    DamageMult = ParseFromParameters("DamageMult", 0.0f);
    baseDamageMult = ParseFromParameters("BaseDamageMult", 0.0f);
    growthRate = ParseFromParameters("GrowthRate", float(ServerVarsModel::SkillGrowthRate));
    areaX = ParseFromParameters("AreaX", DEFAULT_PARAM_VALUES);
    areaY = ParseFromParameters("AreaY", DEFAULT_PARAM_VALUES);
    activationCount = ParseFromParameters("ActivationCount", DEFAULT_PARAM_VALUES);
    chargeCount = ParseFromParameters("ChargeCount", DEFAULT_PARAM_VALUES);
    // Without an owner the ranges are worked out as for a totem of one cell.
    const int width = owner ? owner->Width() : 1;
    const int height = owner ? owner->Height() : 1;
    // The range is the reach on each side of the totem: a side of 3 around a totem 1 wide gives (3
    // - 1) / 2 = 1 column to the left and to the right.
    columnRange = Targeting::SideLengthToRange(areaX, width);
    rowRange = Targeting::SideLengthToRange(areaY, height);
    // Scales the area effects with the area: 5 cells give a scale of 1, the default 3 cells give
    // 0.6.
    psScaleX = float(areaX) / PS_DIVIDER_SCALE;
    psScaleY = float(areaY) / PS_DIVIDER_SCALE;
    targetFilter = Targeting::TargetableEnemiesFilter();
    // Charges are counted per enemy that passes this filter, so a pawn neither takes the damage
    // nor fills the counter.
    targetFilter.ExcludeTags.insert("Pawn");
    // The keys, ranges and filter are already set at this point; only the counter needs an owner
    // to hang on.
    if (!owner) return;
    // The pips ride on the totem's view, so they move with it.
    engine::Transform* host = owner->view ? &owner->view->transform() : &owner->transform();
    // If nothing is spawned the handle stays empty, and SetVisuals then does nothing while the
    // drain goes on counting.
    if (engine::GameObject* counter = CoreGameUtilities::SpawnObjectInCoreGame(BattleLink::Of(*this),
            EssenceDrainCounter::TemplatePath, owner->EnemyViewCenter(), 1, 1, 1, host))
        essenceDrainCounter = engine::Handle<EssenceDrainCounter>(counter->GetComponent<EssenceDrainCounter>());
}

EssenceDrainCounter* EssenceDrainTotemAttackAbility::Counter() const { return essenceDrainCounter.Get(); }

// Shows the total as it stands now, not the gain of a single orb. Several orbs landing together
// therefore just repeat the same number.
void EssenceDrainTotemAttackAbility::SetVisuals() {
    if (EssenceDrainCounter* counter = essenceDrainCounter.Get()) counter->SetChargeDisplay(totalChargesGained);
}

// The base version is called by its qualified name; an unqualified call would come back here and
// recurse without end.
float EssenceDrainTotemAttackAbility::GetCurrentDamage() const {
    return totemattack::SkillDamage(AsTotem(Owner), baseDamageMult, DamageMult, growthRate,
                                    EnemyAttackAbility::GetCurrentDamage());
}

std::vector<AbilityDisplayInfo> EssenceDrainTotemAttackAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillMagicAbility",
                                     ZVTool::Format(InfoText(ClassName), TotemHighlight(std::to_string(activationCount))),
                                     false, 0)};
}

void EssenceDrainTotemAttackAbility::Activate() {
    // Runs before the checks, so an activation that ends up doing nothing is still announced.
    CallActivateDelegate();
    // A drain that can never release (or a fallen totem) does nothing, and still ends.
    if (activationCount <= 0 || !Owner || Owner->IsDead) {
        // Without this exit an "ActivationCount" of 0 would pass the release test below on every
        // activation and grant mana each time.
        Complete();
        return;
    }
    CoreGameController* battle = BattleLink::Of(*this);
    damageSource = totemattack::MakeSource(this, AsTotem(Owner));
    const std::vector<EnemyScript*> drained = totemattack::EnemiesAround(Owner, columnRange, rowRange, targetFilter);
    // Counted before any damage is dealt, so an enemy killed by the drain still yields its
    // charges. With "ChargeCount" 3, two enemies add 6.
    totalChargesGained += chargeCount * int(drained.size());
    const float damage = GetCurrentDamage();
    const engine::Vec3 totemAt = Owner->EnemyViewCenter();
    // The orbs land after ORB_FLIGHT_TIME, when the ability may already be destroyed; the handle
    // then gives null and the landing is ignored.
    const engine::Handle<EssenceDrainTotemAttackAbility> self(this);
    // Handles rather than pointers, because the damage in the loop can kill an enemy before the
    // silence is handed out.
    std::vector<engine::Handle<EnemyScript>> toSilence;
    for (EnemyScript* enemy : drained) {
        enemy->Damage({.amount = damage, .source = damageSource, .playSound = false, .playHitAnimation = true});
        toSilence.emplace_back(enemy);
        SkillUtils::Fire({.battle = battle,
                          .start = enemy->EnemyViewCenter(),
                          .end = totemAt,
                          .projectilePs = chargeGainPrefabResource,
                          .duration = ORB_FLIGHT_TIME,
                          .useWait = true,
                          .endAction =
                              [self] {
                                  if (EssenceDrainTotemAttackAbility* ability = self.Get()) ability->SetVisuals();
                              },
                          .delay = -1,
                          .shakeAmount = kOrbShake});
    }
    // The ordinary drain effect is left out on a turn that releases, where the silence effect
    // plays in its place, and on a turn that drained nobody.
    if (!drained.empty() && totalChargesGained < activationCount)
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), attackPrefabResource, InFront(totemAt), PS_LIFETIME, {},
                                                         psScaleX, psScaleY);
    // At most one release per activation. With "ActivationCount" 3 and 6 charges held, 3 are spent
    // and 3 stay, which is enough for another release next time even if nobody is drained; that
    // one gains mana but silences no one.
    if (totalChargesGained >= activationCount) {
        SkillUtils::FireAndGainMana(battle, totemAt, true, 1, {}, MANA_FLIGHT_TIME);
        // Subtracted rather than reset to zero, which keeps the surplus, and done before
        // SetVisuals so that the pips show what is left. Orbs landing afterwards show that same
        // remainder.
        totalChargesGained -= activationCount;
        SetVisuals();
        AudioController::PlaySound(SoundEnum::EssenceDrainTotemSilence);
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), silencePrefabResource, InFront(totemAt), PS_LIFETIME, {},
                                                         psScaleX, psScaleY);
        // The list holds only the enemies drained in this activation; those that died from the
        // drain or no longer exist are skipped.
        for (const engine::Handle<EnemyScript>& handle : toSilence)
            if (EnemyScript* enemy = handle.Get(); enemy && !enemy->IsDead)
                enemy->StatusEffects().AddStatusEffect(Source, 1, EffectType::Silence, {.disableCooldownOnFirstTurn = true}, nullptr);
    }
    // Orbs may still be in flight here. Their landing only refreshes the pips, since the charges
    // were already added above.
    Complete();
}

// ---- grounding --------------------------------------------------------------------------------

void GroundingTotemAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAttackAbility::Init(owner, parameters);
    // Fixed here for the life of the ability: later changes to the totem's current damage do not
    // reach the blast or its info row.
    damage = GetValueOrDefault("Damage", EnemyAttackAbility::GetCurrentDamage());
    // A missing key keeps the field's initial value. The distance only scales the blast effect;
    // who is hit depends on the area sides below.
    distance = GetValueOrDefault("Distance", distance);
    areaX = GetValueOrDefault("AreaX", areaX);
    areaY = GetValueOrDefault("AreaY", areaY);
    columnRange = Targeting::SideLengthToRange(areaX, owner ? owner->Width() : 1);
    rowRange = Targeting::SideLengthToRange(areaY, owner ? owner->Height() : 1);
    targetFilter.ExcludeTags.insert("ImmuneAll");
    targetFilter.ExcludeTags.insert("Untargetable");
}

// The row names the full side lengths of the area, not the ranges derived from them.
std::vector<AbilityDisplayInfo> GroundingTotemAttackAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillMagicAbility",
                                     ZVTool::Format(InfoText(ClassName),
                                                    TotemHighlight(ZVTool::GetShortStringEnemyDamage(damage)), areaX,
                                                    areaY),
                                     false, 0)};
}

void GroundingTotemAttackAbility::Activate() {
    CallActivateDelegate();
    if (!Owner || Owner->IsDead) {
        Complete();
        return;
    }
    // Every path from here on has to call this handle, if it is set, before completing: the empty
    // case does so at once, the other after COMPLETE_DELAY.
    CoreGameController::WaitHandle done = Owner->Wait();
    AudioManager::PlayOneSound(SoundEnum::BomberExplosion);
    const std::vector<EnemyScript*> targets = totemattack::EnemiesAround(Owner, columnRange, rowRange, targetFilter);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), attackPrefabResource, InFront(Owner->Position()), 2, {},
                                                     float(distance), float(distance));
    // The sound and the effect have already started, so a blast with nobody in reach is still seen
    // and heard, but it completes without the delay.
    if (targets.empty()) {
        if (done) done();
        Complete();
        return;
    }
    // Made on the first blast that hits something and reused afterwards, whereas the drain and the
    // lightning make a new source for each activation.
    if (!damageSource) damageSource = totemattack::MakeSource(this, AsTotem(Owner));
    for (EnemyScript* enemy : targets)
        enemy->Damage({.amount = damage, .source = damageSource, .playSound = false, .playHitAnimation = false});
    // Dropped with the totem, whose destruction releases its wait handles.
    Invoke([self = engine::Handle<GroundingTotemAttackAbility>(this), done] {
        if (done) done();
        if (GroundingTotemAttackAbility* ability = self.Get()) ability->Complete();
    }, COMPLETE_DELAY);
}

// ---- lightning --------------------------------------------------------------------------------

void LightningTotemAttackAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    RangedEnemyAttackAbility::Init(owner, parameters);
    growthRate = ParseFromParameters("GrowthRate", float(ServerVarsModel::SkillGrowthRate));
    DamageMult = ParseFromParameters("DamageMult", 0.0f);
    baseDamageMult = ParseFromParameters("BaseDamageMult", 0.0f);
    // The area and the bolt count default to 0 here, so a totem without "ProjectileCount" fires
    // nothing and takes the early exit in Activate.
    areaX = ParseFromParameters("AreaX", 0);
    areaY = ParseFromParameters("AreaY", 0);
    projectileCount = ParseFromParameters("ProjectileCount", 0);
    columnRange = Targeting::SideLengthToRange(areaX, owner ? owner->Width() : 1);
    rowRange = Targeting::SideLengthToRange(areaY, owner ? owner->Height() : 1);
    targetFilter.ExcludeTags.insert("ImmuneAll");
}

// Evaluated again for each bolt as it lands, and for the info row, so it follows the creator at
// that moment. The base call is qualified to avoid calling itself.
float LightningTotemAttackAbility::GetCurrentDamage() const {
    return totemattack::SkillDamage(AsTotem(Owner), baseDamageMult, DamageMult, growthRate,
                                    EnemyAttackAbility::GetCurrentDamage());
}

std::vector<AbilityDisplayInfo> LightningTotemAttackAbility::GetAbilityDisplayInfos() const {
    return {AbilityDisplayInfo::Make(
        "iconCoreEnemySkillRangeAttack",
        ZVTool::Format(InfoText(ClassName), WrapColorTags(ZVTool::GetShortStringEnemyDamage(GetCurrentDamage())),
                       projectileCount, areaX, areaY),
        false, 0)};
}

void LightningTotemAttackAbility::Activate() {
    CallActivateDelegate();
    // Placed ahead of the checks, so it is also heard when there is no enemy to strike.
    AudioManager::PlayOneSound(SoundEnum::ProjectileFire);
    if (!Owner || Owner->IsDead ||
        totemattack::EnemiesAround(Owner, columnRange, rowRange, targetFilter).empty()) {
        Complete();
        return;
    }
    // From here on, callbacks that captured an earlier number no longer match and do nothing.
    ++volley;
    damageSource = totemattack::MakeSource(this, AsTotem(Owner));
    // Holds the bolts still owed rather than those in the air: it starts at the full volley and
    // FinishBolt counts it down.
    enemyAttacksLaunched = projectileCount;
    waitComplete = Owner->Wait();
    // Has to come before the first FireBolt, which is unconditional and would otherwise send a
    // bolt even for a count of 0.
    if (projectileCount < 1) {
        if (std::function<void()> done = std::exchange(waitComplete, {})) done();
        Complete();
        return;
    }
    CancelPendingBolts();
    const engine::Handle<LightningTotemAttackAbility> self(this);
    const int thisVolley = volley;
    FireBolt();
    // The first bolt has already left, so bolt i follows after i x 0.2 s. Three bolts leave at 0,
    // 0.2 and 0.4 s, land about 1 s later each, and the volley completes 0.7 s after the last
    // landing, at about 2.1 s.
    for (int i = 1; i < projectileCount; ++i)
        pendingBolts.push_back(Invoke([self, thisVolley] {
            LightningTotemAttackAbility* ability = self.Get();
            if (ability && ability->volley == thisVolley) ability->FireBolt();
        }, double(i) * PROJECTILE_TIMING_OFFSET));
}

// Entries are not removed when their bolt fires, so the list can also hold handles of routines
// that have already run.
void LightningTotemAttackAbility::CancelPendingBolts() {
    for (const engine::RoutineHandle& bolt : pendingBolts) StopRoutine(bolt);
    pendingBolts.clear();
}

void LightningTotemAttackAbility::FireBolt() {
    // Looked up anew for each bolt, since earlier ones may have emptied the area. A dead or
    // missing totem counts as an empty area.
    const std::vector<EnemyScript*> area =
        Owner && !Owner->IsDead ? totemattack::EnemiesAround(Owner, columnRange, rowRange, targetFilter)
                                : std::vector<EnemyScript*>{};
    if (area.empty()) {
        // Nothing left to strike: the volley ends with this bolt.
        enemyAttacksLaunched = 0;
        CancelPendingBolts();
        // The count goes from 0 to -1 here, which passes the test in FinishBolt and ends the
        // volley. Bolts still in the air deal their damage on landing, but find waitComplete empty
        // and cannot complete it a second time.
        FinishBolt();
        return;
    }
    const Targeting::TargetList drawn =
        Targeting::GetRandomSurrounding(BattleLink::Of(*this), 1, Owner->BoardPosition(), columnRange, rowRange, TargetGroup::Enemies,
                                        nullptr, &targetFilter, Owner);
    auto* pick = drawn.empty() ? area.front() : dynamic_cast<EnemyScript*>(drawn.front());
    if (!pick || pick->IsDead) pick = area.front();
    // The target may be swapped for another one; if the result is null or not an EnemyScript, the
    // drawn enemy is kept.
    auto* redirected = dynamic_cast<EnemyScript*>(Targeting::TryChangeTargetFromEnemyAbility(pick, damageSource));
    const engine::Handle<EnemyScript> target(redirected ? redirected : pick);
    const engine::Handle<LightningTotemAttackAbility> self(this);
    const int thisVolley = volley;
    // Start and end are taken at launch, so the bolt flies to where the enemy was then, while the
    // hit goes to the enemy itself through its handle.
    SkillUtils::Fire({.battle = BattleLink::Of(*this),
                      .start = InFront(Owner->EnemyViewCenter()),
                      .end = InFront(target.Get()->EnemyViewCenter()),
                      .projectilePs = attackPrefabResource,
                      .duration = ATTACK_TIME,
                      .useWait = true,
                      .endAction =
                          [self, target, thisVolley] {
                              LightningTotemAttackAbility* ability = self.Get();
                              // A bolt of an earlier volley deals no damage and must not reach
                              // FinishBolt, where it would count against the current volley.
                              if (!ability || ability->volley != thisVolley) return;
                              // When the enemy is gone the count is left alone, so the replacement
                              // settles the same owed bolt and the volley stays open until it
                              // lands.
                              EnemyScript* enemy = target.Get();
                              if (!enemy) {
                                  // A replacement while bolts are owed; a late one lands on nothing.
                                  if (ability->enemyAttacksLaunched > 0) ability->FireBolt();
                                  return;
                              }
                              enemy->Damage({.amount = ability->GetCurrentDamage(),
                                             .source = ability->damageSource,
                                             .playSound = false,
                                             .playHitAnimation = true});
                              AudioManager::PlayOneSound(SoundEnum::DamageAOE);
                              CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*ability),
                                  attackImpactPrefabResource, InFront(enemy->EnemyViewCenter()), kImpactLifetime, {},
                                  float(enemy->Width()), float(enemy->Height()));
                              ability->FinishBolt();
                          },
                      .delay = -1,
                      .shakeAmount = kBoltShake});
}

void LightningTotemAttackAbility::FinishBolt() {
    // Two cases stop here: bolts are still owed, or the volley has already been ended and its
    // handle taken.
    if (--enemyAttacksLaunched > 0 || !waitComplete) return;
    // Emptying the member before the delay starts makes sure that a bolt landing in the meantime
    // cannot schedule a second completion.
    std::function<void()> done = std::exchange(waitComplete, {});
    // Dropped with the totem, whose destruction releases its wait handles.
    Invoke([self = engine::Handle<LightningTotemAttackAbility>(this), done] {
        if (done) done();
        if (LightningTotemAttackAbility* ability = self.Get()) ability->Complete();
    }, POST_ATTACK_DELAY);
}
