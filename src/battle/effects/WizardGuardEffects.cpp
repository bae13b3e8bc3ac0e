/*
 * Lets a guarding hero take enemy attacks aimed at the heroes it guards, and softens those hits.
 * The redirect hook, joined in TauntingEffect's Init, answers the guard; the battle's
 * OnTargetChanged then notes enemy and ability in redirectedAttacks, and the guard's pre-damage
 * event spends one note to lower the damage. The reduction thus needs the change to be announced
 * before the hit lands. The second effect only tells its listeners when it is removed from a hero.
 */
#include "src/battle/effects/WizardGuardEffects.h"

#include <algorithm>

#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/board/TargetHitInfo.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/HeroView.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/NumberFormat.h"

void RegisterWizardGuardEffectClasses() {
    Effect::RegisterClass<WizardGuardTauntEffect>();
    Effect::RegisterClass<WizardGuardRedirectionEffect>();
}

// ---- the guard ------------------------------------------------------------------------------

std::string WizardGuardTauntEffect::GetDescriptionString() const {
    const HeroScript* guard = heroScript.Get();
    // The same flat amount that OnPreDamage takes off: 0.2 x 150 maximum HP shows 30. Without a
    // guard it shows 0.
    const float blocked = guard ? damageReductionMult * guard->TrueMaxHP() : 0;
    return LocalizationModel::GetFormattedString("EFFECT_DESC_WizardGuardTaunt", ZVTool::FormatNumber(blocked, "0.##"));
}

void WizardGuardTauntEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                  const engine::Dictionary& parameters, bool showInUI) {
    TauntingEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    damageReductionMult = ZVTool::GetValueOrDefault("DamageReductionMult", Parameters(), 0.0f);
    auto* guard = dynamic_cast<HeroScript*>(Owner());
    // On a carrier that is no hero the hook stays joined, but heroScript is empty and
    // ChangeTargetByEnemyAbility can only answer null.
    if (!guard) return;
    heroScript = guard;
    preDamage_ = guard->HeroPreDamageDelegate.Subscribe(
        [this](HeroScript* hero, TargetHitInfo& hitInfo, const SourcePtr& from) { OnPreDamage(hero, hitInfo, from); });
    // Without a battle no redirect is noted, and hits on the guard keep their full damage.
    if (CoreGameController* battle = BattleLink::Of(*this))
        targetChanged_ = battle->Events().OnTargetChanged.Subscribe(
            [this](EnemyScript* enemy, EnemyAbility* ability, ITarget* from, ITarget* to) {
                OnTargetChanged(enemy, ability, from, to);
            });
}

void WizardGuardTauntEffect::OnEffectRemoved() {
    TauntingEffect::OnEffectRemoved();
    targetChanged_.Reset();
    preDamage_.Reset();
}

void WizardGuardTauntEffect::UnregisterHandlers() {
    TauntingEffect::UnregisterHandlers();
    // Dropped here as well as in OnEffectRemoved, because both handlers capture this and must not
    // outlive either way of ending.
    targetChanged_.Reset();
    preDamage_.Reset();
}

ITarget* WizardGuardTauntEffect::ChangeTargetByEnemyAbility(ITarget* target, EnemyAbility* enemyAbility) {
    // Unlike the base, this looks at the kind of ability and the hero aimed at, not at
    // TauntedTargets. Abilities that are no attacks keep their target.
    if (!dynamic_cast<EnemyAttackAbility*>(enemyAbility)) return nullptr;
    if (!IsGuarding(dynamic_cast<HeroScript*>(target))) return nullptr;
    return heroScript.Get();
}

void WizardGuardTauntEffect::AddTarget(HeroScript* hero) {
    if (hero && !IsGuarding(hero)) guarded_.emplace_back(hero);
}

void WizardGuardTauntEffect::RemoveTarget(HeroScript* hero) {
    // Also sweeps out handles whose hero is gone.
    std::erase_if(guarded_, [hero](const engine::Handle<HeroScript>& each) { return !each || each.Get() == hero; });
}

bool WizardGuardTauntEffect::IsGuarding(const HeroScript* hero) const {
    return hero && std::any_of(guarded_.begin(), guarded_.end(), [hero](const auto& each) { return each.Get() == hero; });
}

bool WizardGuardTauntEffect::GuardsNobody() const {
    // Emptied handles do not count: a list of two heroes that are both gone still guards nobody,
    // as does an empty list.
    return std::none_of(guarded_.begin(), guarded_.end(), [](const auto& each) { return bool(each); });
}

void WizardGuardTauntEffect::OnTargetChanged(EnemyScript* enemy, EnemyAbility* ability, ITarget* from, ITarget* to) {
    const HeroScript* guard = heroScript.Get();
    // Notes only changes that end at this guard and began elsewhere. An attack aimed at the guard
    // from the start is no redirect and gets no reduction.
    if (!guard || from == to || to != guard || from == guard) return;
    // Duplicates are kept on purpose of the count: two redirects of one ability leave two notes,
    // each good for one hit.
    redirectedAttacks.emplace_back(enemy, ability);
}

void WizardGuardTauntEffect::OnPreDamage(HeroScript* guard, TargetHitInfo& hitInfo, const SourcePtr& source) {
    const auto* attack = dynamic_cast<const EnemyAbilitySource*>(source.get());
    if (!attack || !guard) return;
    const auto found = std::find_if(redirectedAttacks.begin(), redirectedAttacks.end(), [attack](const auto& pair) {
        // Both must match, so another ability of the same enemy does not use up the note.
        return pair.first.Get() == attack->Enemy.Get() && pair.second.Get() == attack->EnemyAbility.Get();
    });
    if (found == redirectedAttacks.end()) return;
    // Spent with this hit; a further hit by the same ability needs a note of its own to be
    // reduced.
    redirectedAttacks.erase(found);
    // With a multiplier of 0.2 and 150 maximum HP, a hit of 50 becomes 50 - 30 = 20.
    hitInfo.SetDamageDealt(hitInfo.DamageDealt() - damageReductionMult * guard->TrueMaxHP());
    if (HeroView* view = guard->view.Get()) view->PlayHitAnimation(0.5f);
}

// ---- a guarded hero -------------------------------------------------------------------------

std::string WizardGuardRedirectionEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_WizardGuardRedirection");
}

void WizardGuardRedirectionEffect::OnEffectRemoved() {
    // The owner is read before the base removal, which may let go of it. Listeners are called last
    // and so find the removal done; a carrier that is no hero is not announced.
    auto* hero = dynamic_cast<HeroScript*>(Owner());
    Effect::OnEffectRemoved();
    if (hero) EffectRemovedDelegate.Invoke(hero);
}
