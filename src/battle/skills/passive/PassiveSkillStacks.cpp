/*
 * Keeps a stack count per hero and one buff that carries the whole count, supplies a base class
 * that filters by hero slot, and registers a group of related passives. A destroyed mining charge
 * leads to the choice of a hero, then to a raised count and a reapplied buff; a hero's death
 * erases its record. The records in createdEffectStacks are the shared state, and they hold
 * handles, so a hero or buff that is gone reads as null instead of dangling.
 */
#include "src/battle/skills/passive/PassiveSkillStacks.h"

#include <algorithm>
#include <limits>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleEvents.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/kinds/BomberEnemies.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillCounting.h"
#include "src/battle/skills/passive/PassiveSkillDamageSharing.h"
#include "src/battle/skills/passive/PassiveSkillSkillUse.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

using namespace PassiveSkillKit;

// An effect that is null or has no carrier counts as not attached. Otherwise the pointer is
// searched for in the carrier's present list, since a pointer that still resolves does not prove
// that the effect is still in place.
bool IsAttached(const Effect* effect) {
    if (!effect || !effect->Owner()) return false;
    const std::vector<Effect*> attached = effect->Owner()->AttachedEffects().GetAllEffects();
    return std::find(attached.begin(), attached.end(), effect) != attached.end();
}

// ---------------------------------------------------------------------------------------
// PassiveSkillStacks

void PassiveSkillStacks::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    // Without a running battle there is no event to listen to, and the skill is initialised
    // without the death listener.
    if (!CoreGameInstance) return;
    // The callback holds a handle in place of this, so a death reported after the skill is gone
    // finds null and does nothing.
    const engine::Handle<PassiveSkillStacks> self(this);
    heroDied_ = CoreGameInstance->Events().OnHeroDied.Subscribe([self](HeroScript* hero) {
        if (self) self->OnHeroDied(hero);
    });
}

void PassiveSkillStacks::OnGameStart() { ApplyPassiveEffect(); }

void PassiveSkillStacks::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    heroDied_.Reset();
}

// The result points into the vector: adding or erasing a record may invalidate it, so it must not
// be kept across either.
PassiveSkillStacks::EffectStack* PassiveSkillStacks::StackOf(const HeroScript* hero) {
    for (EffectStack& stack : createdEffectStacks)
        if (stack.hero.Get() == hero) return &stack;
    return nullptr;
}

// The search changes nothing, so the const form borrows the other one and hands the result back as
// const.
const PassiveSkillStacks::EffectStack* PassiveSkillStacks::StackOf(const HeroScript* hero) const {
    return const_cast<PassiveSkillStacks*>(this)->StackOf(hero);
}

int PassiveSkillStacks::StackCount(const HeroScript* hero) const {
    const EffectStack* stack = StackOf(hero);
    return stack ? stack->stackCount : 0;
}

// May give a buff that was already removed but whose object still exists; AddPassiveStack
// therefore asks IsAttached before it reuses one.
Effect* PassiveSkillStacks::StackEffect(const HeroScript* hero) const {
    const EffectStack* stack = StackOf(hero);
    return stack ? stack->effect.Get() : nullptr;
}

// Reacts to mining charges alone, and not to one marked as self-killed. With heroes at 55, 40 and
// 40 HP, all with room, the second and third tie and the lower draw wins; if the third is already
// full, the second gets the stack whatever it draws.
void PassiveSkillStacks::OnEnemyDestroyed(EnemyScript* enemy, const SourcePtr&) {
    if (!IsPassiveActive() || !enemy || enemy->IsSelfKilled || !dynamic_cast<MiningChargeEnemyScript*>(enemy) ||
        !CoreGameInstance)
        return;
    // The weakest hero with room; equal HP goes to the lower of fresh draws.
    auto& random = engine::Engine::Current().gameplayRandom();
    HeroScript* chosen = nullptr;
    float chosenHP = std::numeric_limits<float>::max(), chosenDraw = 2;
    for (HeroScript* hero : CoreGameInstance->AllLivingHeroes()) {
        // Full heroes are skipped before the draw, so they use up no random number.
        if (StackCount(hero) >= maxStacks) continue;
        // Drawn for each hero with room, tie or not. Drawing on ties alone would change how many
        // numbers leave the shared gameplay generator and so shift later results.
        const float draw = random.Value();
        if (hero->CurrentHP() < chosenHP || (hero->CurrentHP() == chosenHP && draw < chosenDraw)) {
            chosen = hero;
            chosenHP = hero->CurrentHP();
            chosenDraw = draw;
        }
    }
    // When no living hero has room, the charge is spent without a stack.
    if (chosen) AddPassiveStack(chosen);
}

void PassiveSkillStacks::AddPassiveStack(HeroScript* hero) {
    EffectStack* stack = StackOf(hero);
    // The pointer is taken from emplace_back itself, because growing the vector may move the
    // records.
    if (!stack) stack = &createdEffectStacks.emplace_back(EffectStack{.hero = engine::Handle<HeroScript>(hero)});
    ++stack->stackCount;
    // The buff carries the total and not one step: with an amount of 0.05 the third stack asks for
    // 0.15. The count must therefore be raised first.
    const engine::Dictionary buffParams = StatBuffParams(BonusType::HPMultAdd, amount * float(stack->stackCount));
    // A buff that is no longer attached is passed as null, so the stacks are not reapplied to an
    // effect that has already left the hero.
    stack->effect = engine::Handle<Effect>(Effect::ReapplyEffect(IsAttached(stack->effect.Get()) ? stack->effect.Get() : nullptr, BuffEffectScript::ClassName,
                                                                 EffectRequest{.target = hero,
                                                                               .source = Source,
                                                                               .removeOnSourceKilled = true,
                                                                               .parameters = CopyOf(buffParams)}));
    // The badge belongs to the skill's owner, who need not be the hero that got the stack.
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetSkillAsActive(true);
    PlayBasicTrigger();
}

void PassiveSkillStacks::OnHeroDied(HeroScript* hero) {
    // Records whose hero object no longer exists are swept out in the same pass.
    std::erase_if(createdEffectStacks, [hero](const EffectStack& stack) { return !stack.hero || stack.hero.Get() == hero; });
}

std::string PassiveSkillStacks::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                       const HeroScript*) {
    // Works in percent from here on: 0.05 becomes 5, and with 4 stacks the largest rise shown is
    // 20.
    const float perStack = ZVTool::GetValueOrDefault("Amount", parameters, 0.0f) * 100;
    const float stacks = ZVTool::GetValueOrDefault("MaxStacks", parameters, 0.0f);
    const std::string bonus = LocalizationModel::GetFormattedString("SKILL_BONUS_NAME_HPMultAdd",
                                                                    HeroSkill::FormatSkillValueForDisplay(perStack, true));
    return LocalizationModel::GetFormattedString("SKILL_DESC_" + std::string(Id), bonus,
                                                 HeroSkill::FormatSkillValueForDisplay(perStack * stacks, true));
}

// ---------------------------------------------------------------------------------------
// PositionPassiveSkill

void PositionPassiveSkill::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // A second initialisation starts from an empty set, so slots from earlier data do not linger.
    positions.clear();
    const engine::Value* listed = GetParameter("Positions");
    if (!listed) return;
    if (!listed->IsList()) {
        ZVDebug::LogError("Positions of " + SkillID + " is no list: every slot counts");
        return;
    }
    for (const engine::Value& entry : listed->AsList()) {
        // Fractions are cut off, so 2.7 names slot 2, and the set swallows duplicates. A list
        // without a single number leaves the set empty, which PositionCheck reads as every slot.
        if (entry.IsNumber())
            positions.insert(int(entry.AsNumber()));
        else
            ZVDebug::LogError("Positions of " + SkillID + " holds an entry that is no slot: skipped");
    }
}

bool PositionPassiveSkill::PositionCheck() const {
    // With slots 0 and 2 listed, an owner in slot 1 fails; so does a skill without an owner once
    // any slot is listed.
    return positions.empty() || (Owner && positions.contains(Owner->HeroSlotIndex));
}

// ---------------------------------------------------------------------------------------
// Registration

void RegisterStackingSkillClasses() {
    // PositionPassiveSkill has no entry, being a base for other skills. The ids come from the
    // classes' own Id constants, so an id is spelt in one place.
    RegisterSkill<PassiveSkillStacks>(PassiveSkillStacks::Id);
    RegisterSkill<PassiveSkillChainReaction>(PassiveSkillChainReaction::Id);
    RegisterSkill<PassiveSkillDestructiveForce>(PassiveSkillDestructiveForce::Id);
    RegisterSkill<PassiveSkillElfBounce>(PassiveSkillElfBounce::Id);
    RegisterSkill<PassiveSkillAbsorbDamage>(PassiveSkillAbsorbDamage::Id);
    RegisterSkill<PassiveSkillBlindRage>(PassiveSkillBlindRage::Id);
    RegisterSkill<PassiveSkillBadLuck>(PassiveSkillBadLuck::Id);
    RegisterSkill<PassiveSkillBonusFromSkillUse>(PassiveSkillBonusFromSkillUse::Id);
    RegisterSkill<PassiveSkillBonusRows>(PassiveSkillBonusRows::Id);
    RegisterSkill<PassiveSkillActionBarReductionChance>(PassiveSkillActionBarReductionChance::Id);
}
