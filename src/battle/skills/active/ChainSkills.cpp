/*
 * Holds two active skills and the registration of the chain skills, the chain lightning and some
 * passives included. The first skill lets the player pick an enemy, draws a chain of enemies from
 * it, sends one projectile and then damages the members in turn by a share of their HP. The second
 * puts a timed effect on its own hero and completes at once. Both open their pick with
 * OpenSkillPick and cancel when it cannot open; once targets arrive they fire the start delegate,
 * and each path, empty choices included, leads to the complete delegate.
 */
#include "src/battle/skills/active/ChainSkills.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Templates.h"

#include "src/app/LocalizationModel.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/LightningConductorEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/skills/active/ChainLightningSkill.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillChainLightning.h"
#include "src/battle/skills/passive/PassiveSkillKillDamage.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr float kShortThreshold = 10;
constexpr float kBurstTime = 2;

// Uses no particular enemy, so the text shows the hero's general skill damage.
std::string ShortSkillDamage(const HeroSkill& skill) {
    return HeroSkill::FormatSkillValueForDisplay(
        ZVTool::GetShortStringHeroDamage(HeroSkill::GetSkillDamageAmount(skill.baseDamageMult, skill.damageMult,
                                                                          skill.growthRate, nullptr, skill.Owner),
                                         kShortThreshold),
        true);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// ActiveSkillPercentMaxHPDamageChain

void ActiveSkillPercentMaxHPDamageChain::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    using Tags = ActiveSkillPercentMaxHpDamageChainTags;
    using Values = ActiveSkillPercentMaxHpDamageChainValues;
    numChainTargets = GetParameter(Tags::NumChainTargets, Values::NumChainTargets);
    range = GetParameter(Tags::Range, Values::Range);
    percentageHpDamageMult = GetParameter(Tags::PercentageHpDamageMult, Values::PercentageHpDamageMult);
}

// Accepts whatever resolves to an enemy, not only an enemy itself; GetTargets resolves the target
// the same way, so both agree on who was picked.
bool ActiveSkillPercentMaxHPDamageChain::IsValidTarget(ITarget* target) const {
    return Targeting::GetEnemyFromTarget(target, false, nullptr) != nullptr;
}

// Draws the chain of a picked enemy once and keeps it in targetToListDict, so repeated calls
// during a pick, and the final one in OnTargetsSelected, give the same members even when HP on the
// board changes in between. A null target gives an empty list, and a target that is no enemy gives
// just itself.
std::vector<ITarget*> ActiveSkillPercentMaxHPDamageChain::GetTargets(ITarget* target) const {
    if (!target) return {};
    EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, false, nullptr);
    if (!enemy) return {target};
    // Entries are keyed by handle and found by a linear search, one entry for each enemy asked
    // about in this pick.
    const engine::Handle<EnemyScript> key(enemy);
    auto found = std::find_if(targetToListDict.begin(), targetToListDict.end(),
                              [&](const auto& entry) { return entry.first == key; });
    if (found == targetToListDict.end()) {
        Chain drawn;
        for (ITarget* each : Targeting::GetHighestHpChain(enemy, numChainTargets, range, MaxAttemptCount))
            if (auto* member = dynamic_cast<EnemyScript*>(each)) drawn.emplace_back(member);
        // An empty draw is stored as well, so it is not attempted again on each call.
        found = targetToListDict.insert(targetToListDict.end(), {key, std::move(drawn)});
    }
    std::vector<ITarget*> chain;
    // The stored chain keeps its full length; members that have gone since the draw are left out
    // of each answer, with the order kept.
    for (const engine::Handle<EnemyScript>& member : found->second)
        if (EnemyScript* live = member.Get()) chain.push_back(live);
    return chain;
}

void ActiveSkillPercentMaxHPDamageChain::FireActiveSkillCancelledDelegate() {
    ActiveSkill::FireActiveSkillCancelledDelegate();
    // A kept chain would be reused by the next pick, although the enemies may have moved or lost
    // HP by then.
    targetToListDict.clear();
}

std::string ActiveSkillPercentMaxHPDamageChain::GetToolTipDesc() const {
    // The share is stored as a fraction and shown as a percentage: 0.25 reads as 25.
    return LocalizationModel::GetFormattedString(
        "SKILL_TOOLTIP_" + SkillID, FormatSkillValueForDisplay(float(numChainTargets), true),
        FormatSkillValueForDisplay(ZVTool::GetShortStringHeroHP(percentageHpDamageMult * 100, kShortThreshold), true));
}

// Rounds up and never returns less than 1: 250 HP at a share of 0.15 gives 37.5 and so 38, while 3
// HP at 0.1 gives 0.3 and so 1. An infinite or undefined product also gives 1, as neither can be
// used as damage.
float ActiveSkillPercentMaxHPDamageChain::ChainDamage(float currentHp, float share) {
    const float product = currentHp * share;
    if (!std::isfinite(product)) return 1;
    return std::max(1.0f, std::ceil(product));
}

void ActiveSkillPercentMaxHPDamageChain::Activate() {
    // Each enemy of the battle is offered, and IsValidTarget does the screening; without a battle
    // the pool is empty.
    std::vector<ITarget*> pool;
    for (EnemyScript* enemy : CoreGameInstance ? CoreGameInstance->AllEnemies() : std::vector<EnemyScript*>{})
        pool.push_back(enemy);
    // One enemy is picked; the chain drawn from it holds "TargetCount" members.
    if (!OpenSkillPick(this, pool, 1)) FireActiveSkillCancelledDelegate();
}

void ActiveSkillPercentMaxHPDamageChain::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    if (view && Owner) view->Activate(Owner->Position());
    // Comes before the exit for an empty chain, so a completion follows a start there too.
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    // Copied into handles of its own, because the projectile lands later and the stored chain is
    // cleared just below. A target that is no enemy comes back from GetTargets as itself and is
    // dropped by the cast.
    Chain chain;
    if (!targets.empty())
        for (ITarget* each : GetTargets(targets.front()))
            if (auto* member = dynamic_cast<EnemyScript*>(each)) chain.emplace_back(member);
    // Has to follow the GetTargets call above, which would otherwise draw a new chain, perhaps not
    // the one the player was shown.
    targetToListDict.clear();
    // Past this line both chain.front() and Owner can be used for the flight.
    if (chain.empty() || !Owner) return FireActiveSkillCompleteDelegate();
    // The landing action may run after the skill has gone, so it holds a handle and does nothing
    // in that case.
    const engine::Handle<ActiveSkillPercentMaxHPDamageChain> self(this);
    SkillUtils::Fire({.battle = CoreGameInstance,
                      .start = Owner->Position(),
                      .end = chain.front()->Position(),
                      .projectilePs = HeroSkillView::ProjectilePs,
                      .duration = 1,
                      .useWait = true,
                      .endAction =
                          [self, chain] {
                              ActiveSkillPercentMaxHPDamageChain* skill = self.Get();
                              if (!skill) return;
                              // The strikes are all scheduled on landing: the first at delay 0,
                              // the fourth at 3 times ChainDelay. Each gets its own copy of the
                              // handle, as the loop is over before the later ones run.
                              for (size_t i = 0; i < chain.size(); ++i) {
                                  const bool last = i + 1 == chain.size();
                                  skill->Invoke([skill, member = chain[i], last] { skill->HitMember(member, last); },
                                                double(i) * ChainDelay);
                              }
                          },
                      .delay = -1,
                      .shakeAmount = 0.1f});
}

// Strikes one member at its turn. One that has died or gone since the chain was drawn is passed
// over without moving the others forward.
void ActiveSkillPercentMaxHPDamageChain::HitMember(engine::Handle<EnemyScript> member, bool last) {
    if (EnemyScript* enemy = member.Get(); enemy && !enemy->IsDead) {
        // The HP is read at the moment of the strike, so damage taken while the chain was running
        // lowers this hit.
        enemy->Damage({.amount = ChainDamage(enemy->CurrentHP(), percentageHpDamageMult),
                       .source = std::make_shared<HeroSkillSource>(this)});
        CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance,
                                                         psTemplate, enemy->Position() + ZVConst::ParticleSystemZOffset,
                                                         kBurstTime);
    }
    // Stands outside the test above, because the use has to complete even when the last member is
    // already dead.
    if (last) FireActiveSkillCompleteDelegate();
}

// ---------------------------------------------------------------------------------------
// ActiveSkillLightningConductor

void ActiveSkillLightningConductor::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    // These are the figures handed to the effect in OnTargetsSelected. They are set after the base
    // Init, so that they hold this hero's data and not the members' defaults.
    effectParams.Set("GrowthRate", growthRate);
    effectParams.Set("BaseDamageMult", baseDamageMult);
    effectParams.Set("DamageMult", damageMult);
    effectParams.Set("TargetCount", targetCount);
}

// The null test matters for a skill without an owner: a null target would otherwise equal the null
// Owner and pass.
bool ActiveSkillLightningConductor::IsValidTarget(ITarget* target) const { return target && target == Owner; }

std::string ActiveSkillLightningConductor::GetToolTipDesc() const {
    // Duration, damage and target count go in the same order as in GetCumulativeLevelDesc, which
    // reads them from its parameters and shows 0 for a missing duration or count.
    return LocalizationModel::GetFormattedString("SKILL_TOOLTIP_" + SkillID,
                                                 FormatSkillValueForDisplay(float(duration), true),
                                                 ShortSkillDamage(*this),
                                                 FormatSkillValueForDisplay(float(targetCount), true));
}

std::string ActiveSkillLightningConductor::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                  const HeroData* heroData,
                                                                  const HeroScript* heroScript) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_" + std::string(Id),
        FormatSkillValueForDisplay(float(ZVTool::GetValueOrDefault("Duration", parameters, 0)), true),
        SkillUtils::GetFormattedSkillDamage(parameters, heroData, heroScript),
        FormatSkillValueForDisplay(float(ZVTool::GetValueOrDefault("TargetCount", parameters, 0)), true));
}

void ActiveSkillLightningConductor::Activate() {
    std::vector<ITarget*> pool;
    // The hero is the only choice on offer, so the pick serves as a confirmation. A missing owner
    // leaves the pool empty but does not cancel; only a pick that cannot open does.
    if (Owner) pool.push_back(Owner);
    if (!OpenSkillPick(this, pool, 1)) FireActiveSkillCancelledDelegate();
}

void ActiveSkillLightningConductor::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    // An empty choice and a target that is no hero both end up as null and take the logged path.
    auto* hero = targets.empty() ? nullptr : dynamic_cast<HeroScript*>(targets.front());
    if (!hero) {
        ZVDebug::Log("Somehow don't have a hero targeted.  Ending skill.");
    } else {
        // Each use gets a dictionary of its own built from effectParams, held by a shared pointer,
        // so the effect does not rely on the skill's member.
        Effect::CreateEffect<LightningConductorEffect>(
            {.target = hero,
             .source = Source,
             .duration = duration,
             .parameters = std::make_shared<engine::Dictionary>(effectParams)});
        AudioManager::PlayOneSound(SoundEnum::BuffEffect);
    }
    // Completes right away in both cases: the skill does not wait for the effect, which has its
    // own duration.
    FireActiveSkillCompleteDelegate();
}

// ---------------------------------------------------------------------------------------
// Registration

namespace {
/// Where a bolt lands: a crackle of pale blue sparks.
constexpr BurstLook kBoltExplosion{"CritSpark", {0.85f, 0.95f, 1, 1}, {0.35f, 0.5f, 1, 0}, 3.5f, 0.3f, 0.45f, 26};
/// The board's flash as a chain starts: faint sparks over the whole board, each time it is shown.
constexpr BurstLook kBoltScreenFlash{"Sparkle", {0.75f, 0.85f, 1, 0.55f}, {0.4f, 0.5f, 1, 0}, 0.3f, 0.04f, 0.5f, 40};
}  // namespace

void RegisterChainSkillTemplates() {
    // The active and the passive chain lightning share these looks.
    RegisterBurstTemplate(ActiveSkillChainLightning::psTemplate, kBoltExplosion);
    // Registered as a function that builds the flash under the parent it is given, unlike the
    // explosion above, which needs only its look.
    engine::Templates::Register(ActiveSkillChainLightning::fullScreenPsTemplate, [](engine::Transform* parent) {
        return BuildParticleBurst(kBoltScreenFlash, true, parent);
    });
}

// Each skill is registered under the Id of its class. The active skills also build their
// description keys from that Id, so changing one breaks the link to its text as well.
void RegisterChainSkillClasses() {
    Effect::RegisterClass<LightningConductorEffect>();
    RegisterSkill<ActiveSkillChainLightning>(ActiveSkillChainLightning::Id);
    RegisterSkill<ActiveSkillPercentMaxHPDamageChain>(ActiveSkillPercentMaxHPDamageChain::Id);
    RegisterSkill<ActiveSkillLightningConductor>(ActiveSkillLightningConductor::Id);
    RegisterSkill<PassiveSkillChainLightning>(PassiveSkillChainLightning::Id);
    RegisterSkill<PassiveSkillAimerLengthAndDamageOnKill>(PassiveSkillAimerLengthAndDamageOnKill::Id);
    RegisterSkill<PassiveSkillBallKillCrossDamage>(PassiveSkillBallKillCrossDamage::Id);
}
