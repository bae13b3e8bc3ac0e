/*
 * Carries out the hero shields through the hero's hit and damage delegates. The mirror shield
 * lowers the damage its hero takes, notes that hits came in, and at the end of the enemy turn
 * strikes its listed columns while holding a battle wait. The spell shield keeps a pool of health
 * and takes damage out of the hit record before the hero receives it. Both lay their bonus and
 * visual in Init and must take them off in OnEffectRemoved, while UnregisterHandlers drops the
 * delegate subscriptions.
 */
#include "src/battle/effects/ShieldEffects.h"

#include <algorithm>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/HeroView.h"
#include "src/battle/skills/active/ShieldSkills.h"
#include "src/battle/skills/active/ShieldViews.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/model/ServerVarsModel.h"

namespace {

/// The template at `path` on the hero's figure (which walks apart from the hero's own
/// object), in front of the board; none without it.
engine::Handle<engine::GameObject> SpawnOnHero(HeroScript& hero, const char* path) {
    if (!engine::Templates::Expect(path)) return {};
    HeroView* figure = hero.view.Get();
    // The figure is the preferred parent, so that the visual walks with it; the hero's view parent
    // stands in when there is no figure.
    engine::GameObject* shown = engine::Templates::Instantiate(path, figure ? &figure->transform() : &hero.ViewParent());
    if (!shown) return {};
    shown->transform().SetPosition(hero.Position() + ZVConst::ParticleSystemZOffset);
    return engine::Handle<engine::GameObject>(shown);
}

void DestroyVisual(engine::Handle<engine::GameObject>& visual) {
    if (engine::GameObject* shown = visual.Get()) engine::Destroy(shown);
    // Clearing the handle makes a second call do nothing.
    visual = {};
}

/// The whole numbers of the list under `key`; none when it is missing or no list.
std::vector<int> IntList(const engine::Dictionary& parameters, std::string_view key) {
    std::vector<int> out;
    const engine::Value* list = parameters.Find(key);
    if (!list || !list->IsList()) return out;
    for (const engine::Value& each : list->AsList()) {
        int column = 0;
        // Entries that do not convert are skipped. Order and duplicates are kept, so a column
        // listed twice is struck twice.
        if (ZVTool::TryConvert(each, column)) out.push_back(column);
    }
    return out;
}

}  // namespace

void RegisterShieldEffectClasses() {
    Effect::RegisterClass<MirrorShieldEffect>();
    Effect::RegisterClass<SpellShieldEffect>();
    Effect::RegisterClass<AbsorbDamageEffect>();
    Effect::RegisterClass<ShareDamageEffect>();
}

// ---- mirror shield --------------------------------------------------------------------------

std::string MirrorShieldEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString("EFFECT_DESC_MirrorShield",
                                                 ZVTool::FormatNumber(damageReductionMult * 100, "0.##"));
}

void MirrorShieldEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                              bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    growthRate = ZVTool::GetValueOrDefault("GrowthRate", Parameters(), ServerVarsModel::SkillGrowthRate);
    baseDamageMult = ZVTool::GetValueOrDefault("BaseDamageMult", Parameters(), 0.0f);
    damageMult = ZVTool::GetValueOrDefault("DamageMult", Parameters(), 0.0f);
    damageReductionMult = ZVTool::GetValueOrDefault("DamageReductionMult", Parameters(), 0.0f);
    columns = IntList(Parameters(), ColumnsKey);
    auto* hero = dynamic_cast<HeroScript*>(Owner());
    heroSkillSource = std::dynamic_pointer_cast<HeroSkillSource>(GetSource());
    if (!hero) return;
    heroOwner = hero;
    visual_ = SpawnOnHero(*hero, MirrorShieldScript::TemplatePath);
    if (engine::GameObject* shown = visual_.Get())
        mirrorShieldScript = engine::Handle<MirrorShieldScript>(shown->GetComponent<MirrorShieldScript>());
    // The bonus is the share of damage that still comes through: a reduction of 0.3 lays 0.7. The
    // floor of 0 keeps a reduction above 1 from turning into a negative multiplier.
    bonus.Lay(hero, BonusType::DamageTakenMult, std::max(0.0f, 1 - damageReductionMult));
    preHit_ = hero->HeroPreHitDelegate.Subscribe([this](HeroScript*, TargetHitInfo&, const SourcePtr&) { CountHit(); });
}

void MirrorShieldEffect::OnEffectRemoved() {
    bonus.TakeOff(heroOwner.Get());
    DestroyVisual(visual_);
    // Removal in the middle of a strike has to release the battle's wait here, or the battle would
    // keep waiting for columns that may no longer report.
    if (waitComplete) waitComplete();
    waitComplete = {};
    Effect::OnEffectRemoved();
}

void MirrorShieldEffect::UnregisterHandlers() {
    Effect::UnregisterHandlers();
    preHit_.Reset();
}

void MirrorShieldEffect::CountHit() {
    ++hitCount;
    if (MirrorShieldScript* shown = mirrorShieldScript.Get()) shown->DamageReceived();
}

void MirrorShieldEffect::OnTurnEndEnemy() {
    Effect::OnTurnEndEnemy();
    // Only whether a hit came in matters: one hit and five hits lead to the same single strike.
    if (hitCount == 0) return;
    const HeroScript* caster = heroSkillSource ? heroSkillSource->HeroScript.Get() : nullptr;
    const float damage = caster ? HeroSkill::GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, caster) : 0;
    if (damage <= 0) return;
    Strike(damage);
    hitCount = 0;
}

// Takes one battle wait for the whole strike and counts the columns down. Each listed column must
// reach AttacksComplete exactly once, at once when it has nothing to hit and after ATTACK_DURATION
// otherwise; a path that misses it would leave the wait held.
void MirrorShieldEffect::Strike(float damage) {
    CoreGameController* battle = BattleLink::Of(*this);
    const StageScript* stage = StageScript::Of(battle);
    if (!battle || !stage) return;
    // One strike at a time: a strike still counting down lets its wait go first.
    if (waitComplete) waitComplete();
    waitComplete = battle->Wait();
    // Set to the full count before the loop, so that columns finishing at once cannot release the
    // wait early. With columns 0, 3 and 9 on a stage of 7 and an enemy only in column 0, the count
    // goes from 3 to 2 to 1 in the loop and to 0 in the callback.
    attackedColumns = int(columns.size());
    if (attackedColumns == 0) {
        AttacksComplete();
        return;
    }
    auto* skill = heroSkillSource ? dynamic_cast<ActiveSkillMirrorShield*>(heroSkillSource->HeroSkill.Get()) : nullptr;
    const std::vector<EnemyScript*> enemies = battle->AllEnemies();
    for (int column : columns) {
        if (column < 0 || column >= stage->Columns) {
            AttacksComplete();
            continue;
        }
        // The skill is needed only for the column's visual; the damage below is dealt without it
        // too.
        if (skill) skill->PlayDamagePSInColumn(column);
        bool struck = false;
        for (EnemyScript* enemy : enemies) {
            const int left = enemy->BoardPosition().Column();
            // An enemy at column 2 with width 2 is hit from columns 2 and 3, and by both if both
            // are listed. IsDead is read for each column because an earlier one may have killed
            // it.
            if (enemy->IsDead || column < left || column >= left + enemy->Width()) continue;
            enemy->Damage({.amount = damage, .source = GetSource(), .playSound = false});
            struck = true;
        }
        if (!struck) {
            AttacksComplete();
            continue;
        }
        ZVTool::ScheduleCallback(
            ATTACK_DURATION,
            [self = engine::Handle<MirrorShieldEffect>(this)] {
                // The handle guards against the effect being gone when the delay ends.
                if (MirrorShieldEffect* effect = self.Get()) effect->AttacksComplete();
            },
            this);
    }
}

void MirrorShieldEffect::AttacksComplete() {
    if (--attackedColumns > 0) return;
    // The empty column list arrives here with the count at -1, so it is set back to 0.
    attackedColumns = 0;
    if (waitComplete) waitComplete();
    waitComplete = {};
}

// ---- spell shield ---------------------------------------------------------------------------

std::string SpellShieldEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString("EFFECT_DESC_SpellShieldEffect",
                                                 "<sprite=28>" + ZVTool::GetShortString(shieldHealth, 10));
}

void SpellShieldEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                             bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    auto* hero = dynamic_cast<HeroScript*>(Owner());
    if (!hero) return;
    heroOwner = hero;
    visual_ = SpawnOnHero(*hero, SpellShieldScript::TemplatePath);
    if (engine::GameObject* shown = visual_.Get()) {
        spellShieldScript = engine::Handle<SpellShieldScript>(shown->GetComponent<SpellShieldScript>());
        if (SpellShieldScript* view = spellShieldScript.Get()) view->Init();
    }
    // The hit record is passed by reference, so what Absorb subtracts is missing from the damage
    // the hero goes on to take.
    preDamage_ = hero->HeroPreDamageDelegate.Subscribe(
        [this](HeroScript*, TargetHitInfo& hitInfo, const SourcePtr&) { Absorb(hitInfo); });
    const BonusType type = ZVTool::GetValueOrDefault("BonusType", Parameters(), BonusType::None);
    // The extra bonus is optional: without a "BonusType" none is laid.
    if (type != BonusType::None) heroBonus.Lay(hero, type, ZVTool::GetValueOrDefault("Amount", Parameters(), 0.0f));
}

void SpellShieldEffect::OnEffectRemoved() {
    heroBonus.TakeOff(heroOwner.Get());
    // Listeners are told after the bonus is off but before the visual is destroyed; they get null
    // when the hero is already gone.
    EffectRemovedDelegate.Invoke(heroOwner.Get());
    DestroyVisual(visual_);
    Effect::OnEffectRemoved();
}

void SpellShieldEffect::UnregisterHandlers() {
    Effect::UnregisterHandlers();
    preDamage_.Reset();
}

void SpellShieldEffect::AddShieldHealth(float amount) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // At 80 of 100, adding 50 gives 100, and with a maximum of 0 the shield stays empty, so the
    // maximum has to be set before health is added.
    shieldHealth = std::clamp(shieldHealth + amount, 0.0f, std::max(maxShieldHealth, 0.0f));
    UpdateBar();
}

void SpellShieldEffect::Absorb(TargetHitInfo& hitInfo) {
    if (hitInfo.IgnoreShield || !hitInfo.DidHit()) return;
    // A shield of 30 against 50 damage absorbs 30, lets 20 through and is left at 0. From then on
    // hits pass unchanged, but the effect itself stays until it is removed.
    const float absorbed = std::min(shieldHealth, hitInfo.DamageDealt());
    if (absorbed <= 0) return;
    hitInfo.SetDamageDealt(hitInfo.DamageDealt() - absorbed);
    shieldHealth -= absorbed;
    UpdateBar();
}

void SpellShieldEffect::UpdateBar() {
    if (SpellShieldScript* view = spellShieldScript.Get()) view->UpdateShieldBar(shieldHealth, maxShieldHealth);
}

std::string ShareDamageEffect::GetDescriptionString() const {
    // Unlike the texts of the mirror and spell shields, this one carries no number.
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_ShareDamage");
}
