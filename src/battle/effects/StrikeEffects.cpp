/*
 * Deals a hero's skill damage to enemies around a falling comet or a killed pawn. HeroStrikeEffect
 * reads the shared parameters and works out the damage at the moment of each strike. CometEffect
 * acts at the player's turn end: it chooses targets, holds the turn for a fixed time and lets each
 * comet call Explode when it lands. ShrapnelEffect instead listens to the battle's kill event from
 * Init until its removal. Both turn the surrounding targets into distinct enemies before damaging
 * them, and the visuals they spawn are looked up by the paths registered at the end.
 */
#include "src/battle/effects/StrikeEffects.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/Source.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/Targeting.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/IronDwarfEffect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/GroundEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/skills/active/HeroSkill.h"
#include "src/battle/skills/objects/CometDrop.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr float kImpactLife = 2;
// The visual reaches a little past the struck box: a side of 3 is drawn at 3.3.
constexpr float kImpactAreaScale = 1.1f;
constexpr float kShakeTrauma = 0.1f;

void Shake() { MainCameraScript::ShakeMain(kShakeTrauma, 1); }

/// Every enemy behind `targets`, each once, in their order.
std::vector<EnemyScript*> DistinctEnemies(const Targeting::TargetList& targets) {
    // Several targets can resolve to one enemy; without the search it would take the same strike
    // more than once. Targets with no enemy behind them are dropped.
    std::vector<EnemyScript*> enemies;
    for (ITarget* target : targets)
        if (EnemyScript* enemy = Targeting::GetEnemyFromTarget(target, false, nullptr);
            enemy && std::find(enemies.begin(), enemies.end(), enemy) == enemies.end())
            enemies.push_back(enemy);
    return enemies;
}

// Each key must equal the path its effect spawns. The iron dwarf's transformation has its look
// here too, although its class lives elsewhere.
constexpr BurstTemplate kBursts[] = {
    {CometEffect::PS_PATH_IMPACT, {"BombExplosion", {1, 0.75f, 0.3f, 1}, {0.8f, 0.15f, 0.05f, 0}, 4, 0.45f, 0.7f, 40}},
    {ShrapnelEffect::PS_PATH_IMPACT_WOOD, {"DeathShard", {0.75f, 0.5f, 0.25f, 1}, {0.4f, 0.25f, 0.1f, 0}, 3.5f, 0.22f, 0.6f, 22}},
    {ShrapnelEffect::PS_PATH_IMPACT_STONE, {"DeathShard", {0.7f, 0.7f, 0.72f, 1}, {0.35f, 0.35f, 0.4f, 0}, 3.5f, 0.22f, 0.6f, 22}},
    {ShrapnelEffect::PS_PATH_IMPACT_STEEL, {"CritSpark", {0.85f, 0.9f, 1, 1}, {0.4f, 0.5f, 0.7f, 0}, 4, 0.18f, 0.5f, 24}},
    {IronDwarfEffect::TransformPs, {"Sparkle", {1, 0.85f, 0.5f, 1}, {0.6f, 0.6f, 0.65f, 0}, 1.6f, 0.3f, 1.2f, 36}},
};

}  // namespace

// ---------------------------------------------------------------------------------------
// What the two share

void HeroStrikeEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                            bool showInUI) {
    // The base must run first, as the reads below go through Parameters(). Missing multipliers
    // become 0, while a missing growth rate takes the server's value.
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    growthRate = ZVTool::GetValueOrDefault("GrowthRate", Parameters(), ServerVarsModel::SkillGrowthRate);
    baseDamageMult = ZVTool::GetValueOrDefault("BaseDamageMult", Parameters(), 0.0f);
    damageMult = ZVTool::GetValueOrDefault("DamageMult", Parameters(), 0.0f);
    areaX = ZVTool::GetValueOrDefault("AreaX", Parameters(), 0);
    areaY = ZVTool::GetValueOrDefault("AreaY", Parameters(), 0);
}

float HeroStrikeEffect::StrikeDamage() const {
    // The owner is looked at on every call, so the damage follows the hero's state at the strike
    // rather than at Init.
    const auto* hero = dynamic_cast<const HeroScript*>(Owner());
    return hero ? HeroSkill::GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, hero) : 0;
}

// ---------------------------------------------------------------------------------------
// Comet

std::string CometEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_CometEffect");
}

void CometEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                       bool showInUI) {
    // The shared Init has to come first: it fills areaX and areaY, from which the ranges are
    // derived. The 1 stands for a single-cell centre; the shrapnel passes its pawn's size there.
    HeroStrikeEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    targetCount = ZVTool::GetValueOrDefault("TargetCount", Parameters(), 0);
    columnRange = Targeting::SideLengthToRange(areaX, 1);
    rowRange = Targeting::SideLengthToRange(areaY, 1);
}

// For enemies with 50, 80, 80 and 20 HP and a count of 2, both with 80 are chosen, in random
// order; with a count of 1, chance decides between them. No battle or a count of 0 or less gives
// an empty list.
std::vector<EnemyScript*> CometEffect::ChooseTargets(const CoreGameController* battle, int count) {
    if (count <= 0 || !battle) return {};
    Targeting::TargetList eligible;
    for (EnemyScript* enemy : battle->AllEnemies())
        if (!enemy->HasAnyTag({"ImmuneAll", "NonEssential"})) eligible.push_back(enemy);
    // A random order first, so that the stable sort leaves equals in it.
    std::vector<EnemyScript*> ordered;
    // The downcast holds because the list was filled from EnemyScript pointers just above.
    for (ITarget* each : Targeting::GetRandomList(int(eligible.size()), eligible))
        ordered.push_back(static_cast<EnemyScript*>(each));
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const EnemyScript* a, const EnemyScript* b) { return a->CurrentHP() > b->CurrentHP(); });
    // With fewer eligible enemies than `count` the list simply stays shorter; no enemy gets a
    // second comet.
    if (int(ordered.size()) > count) ordered.resize(size_t(count));
    return ordered;
}

// Sends one comet per chosen enemy. An empty choice returns before the activation event, the wait
// and the sound.
void CometEffect::OnTurnEndPlayer() {
    CoreGameController* battle = BattleLink::Of(*this);
    const std::vector<EnemyScript*> targets = ChooseTargets(battle, targetCount);
    if (targets.empty()) return;
    OnEffectActivated.Invoke();
    // On the battle, so that an effect removed meanwhile still frees the turn.
    battle->Invoke([release = battle->Wait()] { release(); }, COMET_DELAY);
    AudioController::PlaySound(SoundEnum::ActiveSkillAoeDamageMeteorRumble);
    const engine::Handle<CometEffect> self(this);
    for (EnemyScript* enemy : targets) {
        // Kept by value, so the blast has its cell even if the enemy moves or disappears during
        // the fall.
        const BoardPosition position = enemy->BoardPosition();
        const engine::Vec3 landing = enemy->EnemyViewCenter();
        // The comet is made at its landing point and falls onto it.
        engine::GameObject* comet = CoreGameUtilities::SpawnParticleSystemInCoreGame(
            battle, PS_PATH_INITIAL, landing + ZVConst::ParticleSystemZOffset, 0);
        // The landing callback runs later, when the enemy, the comet, the battle or this effect
        // may be gone. Handles let it skip whatever no longer exists, where raw pointers would
        // dangle.
        const engine::Handle<EnemyScript> target(enemy);
        const engine::Handle<engine::GameObject> dropped(comet);
        const engine::Handle<CoreGameController> owner(battle);
        // If the effect was removed during the fall there is no blast, but the comet object is
        // still cleared away while the battle lives.
        const auto land = [self, target, position, dropped, owner] {
            if (CometEffect* effect = self.Get()) effect->Explode(position, target.Get());
            if (CoreGameController* controller = owner.Get())
                controller->Invoke([dropped] { if (engine::GameObject* landed = dropped.Get()) engine::Destroy(landed); },
                                   COMET_DESTROY_DELAY);
        };
        // Without a spawned object or its drop component nothing would ever call `land`, so the
        // blast comes at once and the damage isn't lost.
        if (auto* drop = comet ? comet->GetComponent<CometDrop>() : nullptr)
            drop->Fire(land);
        else
            land();
    }
}

void CometEffect::Explode(BoardPosition position, EnemyScript* enemy) {
    // Worked out once before the hits, so every enemy in the box takes the same amount whatever
    // the first hits set off.
    const float damage = StrikeDamage();
    // includeSelf makes the comet's own target part of the box; the shrapnel call leaves its pawn
    // out.
    for (EnemyScript* struck : DistinctEnemies(Targeting::GetSurroundingTargets(BattleLink::Of(*this), 
             position, columnRange, rowRange, {TargetGroup::Enemies}, nullptr, enemy, {.includeSelf = true})))
        struck->Damage({.amount = damage, .source = GetSource(), .playSound = true});
    Shake();
    AudioController::PlaySound(SoundEnum::ActiveSkillAoeDamageMeteorExplosion);
    // The visual sits on the enemy while it exists, otherwise on the remembered cell; without a
    // stage or that cell it falls back to the zero position.
    engine::Vec3 at{};
    if (enemy)
        at = enemy->EnemyViewCenter();
    else if (const StageScript* stage = StageScript::Of(BattleLink::Of(*this)); stage && stage->GetCell(position))
        at = stage->GetCell(position)->Position();
    FireAoE(float(areaX) * kImpactAreaScale, float(areaY) * kImpactAreaScale, at + ZVConst::ParticleSystemZOffset,
            kImpactLife);
}

void CometEffect::FireAoE(float columnRangeScale, float rowRangeScale, engine::Vec3 position, float autoDestroyTime) {
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), PS_PATH_IMPACT, position, autoDestroyTime,
                                                     {}, columnRangeScale, rowRangeScale);
}

// ---------------------------------------------------------------------------------------
// Shrapnel

std::string ShrapnelEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_ShrapnelEffect");
}

// The multipliers are read before subscribing, so the first kill heard already finds them set.
// Without a battle the effect stays attached but hears nothing.
void ShrapnelEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                          bool showInUI) {
    HeroStrikeEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    woodPawnDmgMult = ZVTool::GetValueOrDefault("WoodPawnDmgMult", Parameters(), 0.0f);
    rockPawnDmgMult = ZVTool::GetValueOrDefault("RockPawnDmgMult", Parameters(), 0.0f);
    steelPawnDmgMult = ZVTool::GetValueOrDefault("SteelPawnDmgMult", Parameters(), 0.0f);
    if (CoreGameController* battle = BattleLink::Of(*this))
        killed_ = battle->Events().OnEnemyKilled.Subscribe(
            [this](EnemyScript* enemy, const SourcePtr& killer) { OnEnemyKilled(enemy, killer); });
}

// The handler captures `this`, so the subscription ends as the effect is removed; a later kill
// must not reach it.
void ShrapnelEffect::OnEffectRemoved() {
    killed_.Reset();
    Effect::OnEffectRemoved();
}

// The order decides for a pawn with several material tags: one tagged both "Wood" and "Steel"
// counts as wood. A multiplier missing from the parameters is 0, so its burst shows but deals
// nothing.
std::pair<std::string, float> ShrapnelEffect::GetImpactVariables(const EnemyScript& pawn) const {
    if (pawn.Tags().contains("Wood")) return {PS_PATH_IMPACT_WOOD, woodPawnDmgMult};
    if (pawn.Tags().contains("Rock")) return {PS_PATH_IMPACT_STONE, rockPawnDmgMult};
    if (pawn.Tags().contains("Steel")) return {PS_PATH_IMPACT_STEEL, steelPawnDmgMult};
    ZVDebug::LogError("PS not defined for enemy type");
    return {PS_PATH_IMPACT_STONE, 1};
}

// Turns a kill into a burst. A null killer passes the check, since the cast of null is null and so
// no StageSource. Kills made by the burst itself are not filtered out, so a pawn it destroys can
// burst in turn.
void ShrapnelEffect::OnEnemyKilled(EnemyScript* enemy, const SourcePtr& killer) {
    auto* pawn = dynamic_cast<PawnEnemyScript*>(enemy);
    if (!pawn || pawn->IsSelfKilled || dynamic_cast<const StageSource*>(killer.get())) return;
    OnEffectActivated.Invoke();
    // The pawn's own size goes into the range, so the box is measured around its whole footprint
    // and not around one cell.
    const int columns = Targeting::SideLengthToRange(areaX, pawn->Width());
    const int rows = Targeting::SideLengthToRange(areaY, pawn->Height());
    const auto [burst, multiplier] = GetImpactVariables(*pawn);
    CoreGameController* battle = BattleLink::Of(*this);
    StageScript* stage = StageScript::Of(battle);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(battle, burst, pawn->EnemyViewCenter() + ZVConst::ParticleSystemZOffset,
                                                     kImpactLife, {}, float(pawn->Width()), float(pawn->Height()),
                                                     stage ? &stage->transform() : nullptr);
    AudioController::PlaySound(SoundEnum::OgreBoxBreak);
    Shake();
    // A strike of 40 with a wood multiplier of 1.5 deals 60 to each enemy in the box, with no
    // falloff by distance.
    const float damage = StrikeDamage() * multiplier;
    for (EnemyScript* struck : DistinctEnemies(Targeting::GetSurroundingTargets(battle, 
             pawn->BoardPosition(), columns, rows, {TargetGroup::Enemies}, nullptr, nullptr)))
        if (struck != pawn) struck->Damage({.amount = damage, .source = GetSource()});
}

// ---------------------------------------------------------------------------------------

void RegisterStrikeEffectClasses() {
    // An effect class has to be registered before it can be created by its kind, so this must run
    // before a battle attaches any of the three.
    Effect::RegisterClass<CometEffect>();
    Effect::RegisterClass<ShrapnelEffect>();
    Effect::RegisterClass<IronDwarfEffect>();
}

void RegisterStrikeEffectTemplates() {
    // Has to run before the first strike, since the effects spawn their visuals by path alone.
    RegisterBurstTemplates(kBursts);
    RegisterCometDropTemplates();
}
