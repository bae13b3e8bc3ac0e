/*
 * Builds the splitter and its three variants, which differ only in one extra ability run on
 * OnPostDeath. The life count lives in the death ability; the script seeds it from the parameters
 * in Init and mirrors later changes to the counter through an event.
 */
#include "src/battle/enemies/kinds/SplitterEnemies.h"

#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/abilities/ExplosionDeathAbilities.h"
#include "src/battle/abilities/SplitterDeathAbilities.h"
#include "src/battle/abilities/SupportActionAbilities.h"
#include "src/battle/enemies/kinds/KindSupport.h"
#include "src/battle/presentation/widgets/ExpiryUIScript.h"
#include "src/foundation/DictionaryReaders.h"

using Trigger = EnemyAbilityTrigger;

const EnumTable& SplitterEnemyScript::AnimationEnumType() const { return EnumTableOf<SplitterEnemyAnim>(); }

void SplitterEnemyScript::CreateAllAbilities() {
    splitterActionAbility = CreateAbility<SplitterActionAbility>(Trigger::OnAction);
    splitterDeathAbility = CreateAbility<SplitterDeathAbility>(Trigger::OnDeath);
    // This listener can fire before Init has made the counter; UpdateExpiryUI then finds an empty
    // handle and does nothing.
    lifeCountChanged_ = splitterDeathAbility->OnLifeCountChanged.Subscribe([this](int count) { UpdateExpiryUI(count); });
}

void ExplosiveSplitterEnemyScript::CreateAllAbilities() {
    // The base call supplies the action and death abilities that Init and the poses rely on; a
    // variant that left it out would have no lives to split with.
    SplitterEnemyScript::CreateAllAbilities();
    CreateAbility<ExplosiveSplitterDeathAbility>(Trigger::OnPostDeath);
}

void HealingSplitterEnemyScript::CreateAllAbilities() {
    SplitterEnemyScript::CreateAllAbilities();
    CreateAbility<HealingSplitterDeathAbility>(Trigger::OnPostDeath);
}

void SpinySplitterEnemyScript::CreateAllAbilities() {
    SplitterEnemyScript::CreateAllAbilities();
    CreateAbility<SpinySplitterDeathAbility>(Trigger::OnPostDeath)->SetArrowPrefab(std::string(SpineTemplate));
}

void SplitterEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                               ::BoardPosition position, const engine::Dictionary* parameters) {
    EnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    if (!splitterDeathAbility) return;
    // The key is looked up first so that a splitter without it keeps the ability's own count
    // instead of dropping to the default 0. The this-> is needed because the argument of the same
    // name hides the member.
    if (this->parameters.Find(LifeCountKey))
        splitterDeathAbility->SetLifeCount(ZVTool::GetValueOrDefault<int>(LifeCountKey, this->parameters, 0));
    // Made after the override so it starts on the final number: with "LifeCount" 2 in the
    // parameters, the counter opens at 2.
    if (UI) expiryUIScript = engine::Handle<ExpiryUIScript>(UI->CreateLifeCountUI(splitterDeathAbility->LifeCount()));
}

void SplitterEnemyScript::UpdateExpiryUI(int count) {
    if (ExpiryUIScript* counter = expiryUIScript.Get()) counter->SetLifeCount(count);
}

float SplitterEnemyScript::GetDisplayDamage() const {
    return splitterActionAbility ? splitterActionAbility->GetCurrentDamage() : CurrentDamage();
}

void SplitterEnemyScript::PlayDefaultAnimation() {
    // Row 0 is tested first, so a splitter there shows the destruct pose even when its split is
    // ready.
    if (BoardPosition().Row() == 0)
        PlayTransitionalLoopingAnimation("IdleToDestructReady", "DestructReady");
    else
        EnemyKinds::PlayReadyOrIdle(*this, splitterActionAbility && splitterActionAbility->CanAttack(),
                                    "IdleToSplitReady", "SplitReady");
}
