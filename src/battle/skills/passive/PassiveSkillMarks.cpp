/*
 * Implements three passives that lay effects on enemies or on their own hero, together with the
 * badge helper and the registration that the kill passives use too. Hunter's mark and living bomb
 * act at the start of the player's turn: they choose enemies, work out the damage for the owner at
 * that moment and hand it to the effect as parameters. The lightning conductor reacts instead to
 * shot and aimer effects added to its hero, and follows its own effect until that is removed.
 * Every effect made here gets a separate dictionary, so later changes to a skill's parameters do
 * not reach it.
 */
#include "src/battle/skills/passive/PassiveSkillMarks.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/effects/HuntersMarkEffect.h"
#include "src/battle/effects/LightningConductorEffect.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/effects/SpreadingEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/active/StrikeSkills.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillKills.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/HeroData.h"

namespace {

/// Descriptions show percentages below this with one decimal.
constexpr float kPercentThreshold = 10;

/// A fresh dictionary for one effect.
std::shared_ptr<engine::Dictionary> Own(engine::Dictionary parameters) {
    // Taking the argument by value copies a named dictionary and moves a temporary, so the
    // caller's dictionary is never shared with the effect.
    return std::make_shared<engine::Dictionary>(std::move(parameters));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Hunter's mark

void PassiveSkillHuntersMark::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    ApplyPassiveEffect();
    currentTurnCount = 0;
    // Bosses are not excluded here; Candidates merely ranks them last.
    enemyFilter = Targeting::TargetableEnemiesFilter();
    enemyFilter.ExcludeTags.insert(std::string(EnemyTags::Pawn));
    enemyFilter.ExcludeTags.insert(std::string(EnemyTags::NonEssential));
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
}

bool PassiveSkillHuntersMark::IsMarkingTurn() const {
    // Zero has to be caught before the remainder below, which would divide by it. It turns marking
    // off, -1 marks on every counted turn, and a cooldown of 3 marks on counts 3, 6 and 9.
    if (cooldown == 0) return false;
    if (cooldown == -1) return true;
    return currentTurnCount % cooldown == 0;
}

void PassiveSkillHuntersMark::OnTurnStartPlayer() {
    // Turns on which the passive is off are not counted, so the cooldown stands still meanwhile.
    if (!IsPassiveActive()) return;
    ++currentTurnCount;
    if (IsMarkingTurn()) MarkEnemies();
}

// Ranks the enemies that carry no mark: bosses last, then the higher HP first, then by a random
// draw. An enemy with 80 HP comes before one with 50, and a boss with 900 after both.
std::vector<EnemyScript*> PassiveSkillHuntersMark::Candidates() const {
    struct Ranked {
        bool boss;
        float hp;
        float draw;
        EnemyScript* enemy;
    };
    std::vector<Ranked> ranked;
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    // The draw is taken once per enemy and stored, because the sort needs a comparison that gives
    // the same answer each time. It comes from the gameplay generator, so every call uses up one
    // value per candidate.
    for (EnemyScript* enemy :
         Targeting::GetEnemiesWithoutEffect(CoreGameInstance, EffectType::HuntersMark, &enemyFilter, false))
        ranked.push_back({enemy->Tags().contains(EnemyTags::Boss), enemy->CurrentHP(), random.Value(), enemy});
    std::ranges::sort(ranked, [](const Ranked& a, const Ranked& b) {
        if (a.boss != b.boss) return !a.boss;
        if (a.hp != b.hp) return a.hp > b.hp;
        return a.draw < b.draw;
    });
    std::vector<EnemyScript*> candidates;
    for (const Ranked& each : ranked) candidates.push_back(each.enemy);
    return candidates;
}

void PassiveSkillHuntersMark::MarkEnemies() {
    std::vector<EnemyScript*> candidates = Candidates();
    // With a cooldown of 3 and nobody to mark on count 3, the count falls back to 2, so the next
    // turn is count 3 again rather than the first of a new wait.
    if (candidates.empty()) {
        --currentTurnCount;  // the next player turn tries again
        return;
    }
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->Pulse(true);
    // A negative targetCount is raised to 0 first, since as size_t it would turn into a huge
    // number and keep every candidate. Taking the smaller size also keeps resize from adding null
    // pointers when there are fewer enemies than targets.
    candidates.resize(std::min(candidates.size(), size_t(std::max(targetCount, 0))));
    for (EnemyScript* enemy : candidates) Mark(*enemy);
}

void PassiveSkillHuntersMark::Mark(EnemyScript& enemy) {
    // The crit rate is read at the moment of marking, so the figures stored below do not follow
    // later changes to it. It scales the bonus: a damageMultBonus of 2 at a crit rate of 0.25
    // enters the calculation as 0.5, and without an owner as 0.
    const float critRate = Owner ? Owner->CritRate() : 0;
    engine::Dictionary effectParams;
    effectParams.Set("DamageMax", GetSkillDamageAmount(baseDamageMult, damageMax, growthRate, nullptr, Owner));
    effectParams.Set("DamageMultBonus",
                     GetSkillDamageAmount(baseDamageMult, damageMultBonus * critRate, growthRate, nullptr, Owner));
    Effect::CreateEffect(
        HuntersMarkEffect::ClassName,
        EffectRequest{
            .target = &enemy, .source = Source, .duration = duration, .parameters = Own(std::move(effectParams))});
}

std::string PassiveSkillHuntersMark::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                            const HeroData* heroData, const HeroScript* heroScript) {
    // Hero data wins over the live hero when both are given. With neither, the crit rate is 0 and
    // the bonus multiplier with it.
    const float critRate = heroData ? heroData->GetCritRate() : heroScript ? heroScript->CritRate() : 0;
    const float damageMax = ZVTool::GetValueOrDefault("DamageMax", parameters, HuntersMarkDefaultValues::MaxDamageMult);
    const float bonus =
        ZVTool::GetValueOrDefault("DamageMultBonus", parameters, HuntersMarkDefaultValues::MaxDamageMult);
    // The parameters are const, so a missing base multiplier is filled in on a copy, and both
    // damage figures below are worked out from that copy.
    engine::Dictionary withBase = parameters;
    if (!parameters.Contains("BaseDamageMult"))
        withBase.Set("BaseDamageMult", HuntersMarkDefaultValues::BaseDamageMult);
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillHuntersMark",
        HeroSkill::FormatSkillValueForDisplay(
            float(ZVTool::GetValueOrDefault("TargetCount", parameters, HuntersMarkDefaultValues::TargetCount)), true),
        HeroSkill::FormatSkillValueForDisplay(
            float(ZVTool::GetValueOrDefault("Duration", parameters, HuntersMarkDefaultValues::Duration)), true),
        StrikeSkills::DescDamage(withBase, damageMax, heroData, heroScript),
        StrikeSkills::DescDamage(withBase, bonus * critRate, heroData, heroScript));
}

// ---------------------------------------------------------------------------------------
// Living bomb

void PassiveSkillLivingBomb::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    // These three values are the same for every bomb; TryBomb adds "Damage" for each one.
    bombParams.Set("Duration", duration);
    bombParams.Set("Columns", columns);
    bombParams.Set("Rows", rows);
}

bool PassiveSkillLivingBomb::IsWeakened(const EnemyScript& enemy) const {
    // The MaxHP test prevents a division by zero. The threshold itself counts: at 0.25 an enemy
    // with 25 of 100 HP is weakened, one with 26 is not.
    return enemy.MaxHP() > 0 && enemy.CurrentHP() / enemy.MaxHP() <= healthThreshold;
}

bool PassiveSkillLivingBomb::HasBombed(const EnemyScript* enemy) const {
    // Handles of vanished enemies read null, so without the null test a null enemy would match one
    // of them.
    return enemy && std::ranges::any_of(enemiesWithEffect, [enemy](const engine::Handle<EnemyScript>& each) {
               return each.Get() == enemy;
           });
}

void PassiveSkillLivingBomb::OnTurnStartPlayer() {
    if (!IsPassiveActive()) return;
    // Handles of enemies gone without an event read null: they leave the list here.
    std::erase_if(enemiesWithEffect, [](const engine::Handle<EnemyScript>& each) { return !each; });
    bool appliedAnyEffect = false;
    // The search leaves out enemies that carry a bomb now, and TryBomb those that were tried
    // before. IsWeakened is asked first, so a healthy enemy is not noted in the list and can still
    // be bombed on a later turn.
    for (EnemyScript* enemy :
         Targeting::GetEnemiesWithoutEffect(CoreGameInstance, EffectType::LivingBomb, nullptr, false))
        if (IsWeakened(*enemy) && TryBomb(*enemy)) appliedAnyEffect = true;
    if (appliedAnyEffect)
        if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->Pulse(true);
}

bool PassiveSkillLivingBomb::TryBomb(EnemyScript& enemy) {
    // Enemies with these tags are refused before they are noted, so the list holds only those for
    // which a bomb was really tried.
    for (std::string_view tag : {EnemyTags::Pawn, EnemyTags::NonEssential, EnemyTags::Intangible, EnemyTags::Boss})
        if (enemy.Tags().contains(tag)) return false;
    if (HasBombed(&enemy)) return false;
    // Kept even when the effect is refused (a duration of 0): the enemy is tried once.
    enemiesWithEffect.emplace_back(&enemy);
    // Worked out anew for each bomb. Own copies bombParams, so overwriting "Damage" for the next
    // enemy leaves the bombs already laid as they are.
    bombParams.Set("Damage", GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner));
    return Effect::CreateEffect(
               EnemyLivingBombEffect::ClassName,
               EffectRequest{
                   .target = &enemy, .source = Source, .duration = duration, .parameters = Own(bombParams)}) != nullptr;
}

// An entry outlasts its bomb and stays while the enemy lives, which is what limits each enemy to
// one try; the enemy's destruction ends it.
void PassiveSkillLivingBomb::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr&) {
    std::erase_if(enemiesWithEffect, [enemy](const engine::Handle<EnemyScript>& each) { return each.Get() == enemy; });
}

std::string PassiveSkillLivingBomb::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                           const HeroData* heroData, const HeroScript* heroScript) {
    // Columns and Rows count the cells on each side of the middle one, so a value of 1 is shown as
    // 3 and 0 as 1.
    const auto read = [&parameters](std::string_view key) { return ZVTool::GetValueOrDefault(key, parameters, 0.0f); };
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillLivingBomb",
        HeroSkill::FormatSkillValueAsPercentageForDisplay(read("HealthThreshold"), true, kPercentThreshold),
        StrikeSkills::DescValue(parameters, "Duration"),
        HeroSkill::GetFormattedSkillDamageAmount(read("BaseDamageMult"), read("DamageMult"), heroData, heroScript,
                                                 false),
        HeroSkill::FormatSkillValueForDisplay(2 * read("Columns") + 1, true),
        HeroSkill::FormatSkillValueForDisplay(2 * read("Rows") + 1, true));
}

// ---------------------------------------------------------------------------------------
// Lightning conductor

void PassiveSkillLightningConductor::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    if (!Owner) return;
    // Both callbacks hold a bare this pointer, so they must not outlive the skill;
    // UnregisterHandlers clears them.
    ownerSubscriptions_.push_back(Owner->EffectAddedDelegate().Subscribe([this](Effect* e) { OnOwnerEffectAdded(e); }));
    ownerSubscriptions_.push_back(
        Owner->EffectRemovedDelegate().Subscribe([this](Effect* e) { OnOwnerEffectRemoved(e); }));
}

void PassiveSkillLightningConductor::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    ownerSubscriptions_.clear();
    conductorActivated_.Reset();
}

bool PassiveSkillLightningConductor::IsShotOrAimerEffect(const Effect* effect) {
    // The casts accept subclasses of both effect kinds as well, and a null effect gives false.
    return dynamic_cast<const ShotEffect*>(effect) || dynamic_cast<const AimerEffect*>(effect);
}

void PassiveSkillLightningConductor::OnOwnerEffectAdded(Effect* effect) {
    if (!IsPassiveActive() || !IsShotOrAimerEffect(effect) || !CoreGameInstance) return;
    // The wait ends on every path of the creation, a refused conductor's too.
    Effect* conductor = Effect::CreateEffect(LightningConductorEffect::ClassName,
                                             EffectRequest{.target = Owner,
                                                           .source = Source,
                                                           .duration = duration,
                                                           .parameters = Own(Parameters),
                                                           .onComplete = CoreGameInstance->Wait()});
    if (!conductor) return;
    // The handle and the badge subscription follow the newest conductor. Laying another replaces
    // both, and OnOwnerEffectRemoved then ignores the end of the older one.
    conductorEffect = conductor;
    conductorActivated_ = ShowBadgeWhileEffectFires(Owner, *conductor);
    AudioController::PlaySound(SoundEnum::ActiveSkillLightningConductorCharge);
}

void PassiveSkillLightningConductor::OnOwnerEffectRemoved(Effect* effect) {
    // The owner loses other effects too, and only the end of the remembered conductor may turn the
    // badge off. An empty handle reads null, so a null effect is sorted out first.
    if (!effect || conductorEffect.Get() != effect) return;
    conductorActivated_.Reset();
    conductorEffect = {};
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetSkillAsActive(false);
}

std::string PassiveSkillLightningConductor::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                   const HeroData* heroData,
                                                                   const HeroScript* heroScript) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillLightningConductor", StrikeSkills::DescValue(parameters, "Duration"),
        StrikeSkills::DescDamage(parameters, heroData, heroScript), StrikeSkills::DescValue(parameters, "TargetCount"));
}

// ---------------------------------------------------------------------------------------

engine::Subscription ShowBadgeWhileEffectFires(HeroScript* owner, Effect& effect) {
    // The badge lights up at once, before the effect has fired. The caller keeps the returned
    // subscription, and when the effect ends it resets that and switches the badge off itself, as
    // shrapnel and the lightning conductor do.
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->SetSkillAsActive(true);
    // The hero is captured as a handle, because a raw pointer would dangle if the effect fired
    // after the hero had gone.
    return effect.OnEffectActivated.Subscribe([hero = engine::Handle<HeroScript>(owner)] {
        if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(hero.Get())) badge->Pulse(false);
    });
}

void RegisterMarkAndKillSkillClasses() {
    // The four passives of PassiveSkillKills.cpp do not register themselves in their own file and
    // rely on this function, which enters each class under its own Id.
    RegisterSkill<PassiveSkillHuntersMark>(PassiveSkillHuntersMark::Id);
    RegisterSkill<PassiveSkillLivingBomb>(PassiveSkillLivingBomb::Id);
    RegisterSkill<PassiveSkillLightningConductor>(PassiveSkillLightningConductor::Id);
    RegisterSkill<PassiveSkillSoulSteal>(PassiveSkillSoulSteal::Id);
    RegisterSkill<PassiveSkillShrapnel>(PassiveSkillShrapnel::Id);
    RegisterSkill<PassiveSkillStun>(PassiveSkillStun::Id);
    RegisterSkill<PassiveSkillMinerEnhancement>(PassiveSkillMinerEnhancement::Id);
}
