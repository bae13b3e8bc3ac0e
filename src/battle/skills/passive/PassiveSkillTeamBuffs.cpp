/*
 * Four passive skills turn battle events into stat-bonus effects: two stack a bonus on their
 * owner, one buffs the living heroes after enough active skills in a turn, and one lays critical
 * bonuses on the whole team. Init prepares the parameter dictionaries and, for the skills driven
 * by events, the subscriptions; later events check that the passive is active before they lay
 * anything. Running effects are held through handles that may go null at any time, so the code
 * reads a handle again before relying on it. The static description methods work from a parameter
 * dictionary alone and need no skill instance.
 */
#include "src/battle/skills/passive/PassiveSkillTeamBuffs.h"

#include <algorithm>

#include "src/app/LocalizationModel.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillPurePotions.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/NumberFormat.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/Bonuses.h"
#include "src/model/HeroSkillBaseInfo.h"

using namespace PassiveSkillKit;

namespace {

// A missing key reads as 0, so a description built from incomplete parameters still gets a number
// for each of its slots.
float ValueOf(const engine::Dictionary& parameters, std::string_view key) {
    return ZVTool::GetValueOrDefault(key, parameters, 0.0f);
}

std::string Shown(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }

}  // namespace

// ---------------------------------------------------------------------------------------
// PassiveSkillManaSurge

void PassiveSkillManaSurge::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    buffParams = StatBuffParams(BonusType::DamageMultAdd, buffDamageMult);
    secondaryBuffParams = StatBuffParams(BonusType::StartingBalls, float(ballBonus));
    // The power-up and skill callbacks ignore which hero acted, so a power-up or active skill of
    // any hero counts, not just the owner's.
    if (CoreGameInstance) {
        BattleEvents& events = CoreGameInstance->Events();
        subscriptions_.push_back(
            events.OnPowerUpCollected.Subscribe([this](HeroScript*, PowerUpScript*) { OnPowerUpCollected(); }));
        // skillUsed stays true from the use of a skill until it completes or is cancelled.
        // OnPowerUpCollected reads it to tell a skill in progress from mere targeting.
        subscriptions_.push_back(events.OnActiveSkillUsed.Subscribe([this](HeroScript*, ActiveSkill*) { skillUsed = true; }));
        subscriptions_.push_back(
            events.OnActiveSkillComplete.Subscribe([this](HeroScript*, ActiveSkill*) { skillUsed = false; }));
        // A skill cancelled after it started is over as well.
        subscriptions_.push_back(
            events.OnActiveSkillCancelled.Subscribe([this](HeroScript*, ActiveSkill*) { skillUsed = false; }));
    }
    if (Owner)
        subscriptions_.push_back(
            Owner->EffectRemovedDelegate().Subscribe([this](Effect* effect) { OnOwnerEffectRemoved(effect); }));
    InitBadge(Owner, SkillID);
    // Applied already at Init, whereas the no-move and spell-chain skills wait for OnGameStart.
    ApplyPassiveEffect();
}

void PassiveSkillManaSurge::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    // The callbacks capture this, so their subscriptions must not outlast the skill's time in
    // battle.
    subscriptions_.clear();
}

// Drops only the handles. Effects still on the owner are not removed, and stackCount is left to
// the caller.
void PassiveSkillManaSurge::ForgetBuffs() {
    currentBuff = {};
    currentSecondaryBuff = {};
}

// A power-up that the player's pick of a skill target collects does not count; one that an
// active skill in progress collects does.
void PassiveSkillManaSurge::OnPowerUpCollected() {
    // Without a running game there is no targeting, so the collection counts. While targeting is
    // active, it counts only if skillUsed is set.
    const bool targeting = CoreGameInstance && CoreGameInstance->State().IsTargetingActive;
    if (!targeting || skillUsed) Trigger();
}

// Adds one stack to both buffs, or at the cap only renews their durations. A stack is not a
// separate effect: the running pair is replaced by a pair with larger amounts.
void PassiveSkillManaSurge::Trigger() {
    if (!IsPassiveActive() || !Owner) return;
    Effect* damage = currentBuff.Get();
    Effect* balls = currentSecondaryBuff.Get();
    if (stackCount < maxStacks) {
        float d = buffDamageMult;
        float b = float(ballBonus);
        // The new amount is the running one plus one stack: with buffDamageMult 0.1 and a damage
        // buff now at 0.2, the replacement carries 0.3. Both buffs must still be alive for this;
        // otherwise the amounts start at a single stack.
        if (damage && balls) {
            d += AmountOf(damage->Parameters());
            b += AmountOf(balls->Parameters());
        }
        buffParams.Set(BuffEffectScript::AmountKey, d);
        secondaryBuffParams.Set(BuffEffectScript::AmountKey, b);
        // Both buffs are built from the same request, so they share source and duration and differ
        // only in parameters. The members go through CopyOf because they are rewritten at the next
        // stack, while the running amounts are read back from the effects themselves.
        const auto request = [this](const engine::Dictionary& parameters) {
            return EffectRequest{.target = Owner,
                                 .source = Source,
                                 .duration = duration + 1,
                                 .removeOnSourceKilled = true,
                                 .parameters = CopyOf(parameters)};
        };
        // On the first stack both old effects are null. During a replacement currentBuff still
        // names the old effect, which is why OnOwnerEffectRemoved also has to look at the turns
        // remaining.
        currentBuff = Effect::ReapplyEffect(damage, BuffEffectScript::ClassName, request(buffParams));
        currentSecondaryBuff = Effect::ReapplyEffect(balls, BuffEffectScript::ClassName, request(secondaryBuffParams));
        ++stackCount;
    } else if (damage && balls) {
        // At maxStacks the amounts stay as they are; a further power-up only keeps the stacks from
        // running out.
        damage->RefreshDuration();
        balls->RefreshDuration();
    }
    PulseBadge(Owner);
}

// Only the damage buff running out ends the stacks; its replacement by a new stack does not.
void PassiveSkillManaSurge::OnOwnerEffectRemoved(Effect* effect) {
    // The delegate reports every effect the owner loses, so anything but the current damage buff
    // is ignored. Turns remaining of 0 marks a buff that ran out; only then do the stacks start
    // over.
    if (!effect || effect != currentBuff.Get() || effect->TurnsRemaining != 0) return;
    stackCount = 0;
    ForgetBuffs();
}

std::string PassiveSkillManaSurge::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                          const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillManaSurge",
                                                 Shown(ValueOf(parameters, "BuffDamageMult") * 100),
                                                 Shown(ValueOf(parameters, "BallBonus")),
                                                 Shown(ValueOf(parameters, "Duration")),
                                                 Shown(ValueOf(parameters, "MaxStacks")));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillNoMoveBonus

void PassiveSkillNoMoveBonus::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // An amount equal to the bonus type's default would change nothing, so the skill switches
    // itself off. isEnabled then blocks the start, new stacks and the laying of the buff.
    isEnabled = amount != Bonuses::GetDefaultValue(BonusType::DamageMultAdd);
    buffParams = StatBuffParams(BonusType::DamageMultAdd, amount);
    InitBadge(Owner, SkillID);
    if (!isEnabled) ZVDebug::LogError("PassiveSkillNoMoveBonus is disabled");
}

void PassiveSkillNoMoveBonus::OnGameStart() {
    HeroSkill::OnGameStart();
    if (isEnabled) ApplyPassiveEffect();
}

// The previous column is the one before the owner's last move, so a hero that cannot move
// counts by where its last move took it.
void PassiveSkillNoMoveBonus::OnTurnEndPlayer() {
    if (!Owner || !CanUsePassiveSkill() || !IsPassiveActive()) return;
    // Equal columns mean the last move left the hero where it was: from column 3 to 3 earns a
    // stack, from 2 to 3 earns none. Moving does not take away stacks already earned.
    if (Owner->HeroColumn == Owner->HeroPreviousColumn) AddStack();
}

void PassiveSkillNoMoveBonus::AddStack() {
    // bonusStacks only grows, up to maxStacks, and outlives the effect itself, so it is the record
    // from which the buff can be laid again.
    if (!isEnabled || bonusStacks >= maxStacks) return;
    ++bonusStacks;
    PulseBadge(Owner);
    LayBuff();
}

void PassiveSkillNoMoveBonus::LayBuff() {
    // The amount is worked out anew from the count, not added to the old effect's value: 0.05 per
    // stack and 3 stacks give 0.15. Laying the buff again therefore cannot count a stack twice.
    buffParams.Set(BuffEffectScript::AmountKey, amount * float(bonusStacks));
    const EffectRequest request{
        .target = Owner, .source = Source, .duration = -1, .removeOnSourceKilled = true, .parameters = CopyOf(buffParams)};
    if (Effect* old = buffEffectScript.Get()) {
        buffEffectScript = Effect::ReapplyEffect(old, NoMoveBonusEffect::ClassName, request);
        return;
    }
    buffEffectScript = Effect::CreateEffect(NoMoveBonusEffect::ClassName, request);
    // A failed creation disables the skill until the next Init, so the error is not logged again
    // at each turn end.
    if (!buffEffectScript) {
        ZVDebug::LogError("buffEffectScript is null");
        isEnabled = false;
    }
}

void PassiveSkillNoMoveBonus::PutEffectInForce() {
    // When the passive comes back into force, the buff returns at the full stack count. With no
    // stacks yet there is nothing to lay, and a live buff is left alone.
    if (isEnabled && bonusStacks > 0 && !buffEffectScript) LayBuff();
}

void PassiveSkillNoMoveBonus::TakeEffectOutOfForce() {
    // The effect may be gone or already without an owner, so both are checked before removal. The
    // handle is cleared either way, and bonusStacks is kept for PutEffectInForce.
    if (Effect* buff = buffEffectScript.Get(); buff && buff->Owner()) buff->Owner()->RemoveEffect(buff, true);
    buffEffectScript = {};
}

std::string PassiveSkillNoMoveBonus::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                            const HeroData*, const HeroScript*) {
    // The second figure is the bonus at full stacks: 0.02 per stack with 5 stacks is 0.1 before
    // formatting.
    const float perStack = ValueOf(parameters, "Amount");
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillNoMoveBonus", HeroSkill::FormatSkillValueAsPercentageForDisplay(perStack, true, 10),
        HeroSkill::FormatSkillValueAsPercentageForDisplay(perStack * ValueOf(parameters, "MaxStacks"), true, 10));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillSpellChain

void PassiveSkillSpellChain::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    buffParams = StatBuffParams(bonusType, amount);
    heroEffectDict.clear();
    InitBadge(Owner, SkillID);
    if (CoreGameInstance)
        skillCompleteSubscription_ = CoreGameInstance->Events().OnActiveSkillComplete.Subscribe(
            [this](HeroScript*, ActiveSkill*) { OnActiveSkillComplete(); });
}

void PassiveSkillSpellChain::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    skillCompleteSubscription_ = {};
    // Clearing the entries also drops each hero's removal subscription, which lives inside its
    // entry. The buffs themselves are not taken off here.
    heroEffectDict.clear();
}

void PassiveSkillSpellChain::OnGameStart() {
    HeroSkill::OnGameStart();
    ApplyPassiveEffect();
}

// Uses are counted per player turn, so skills spread over several turns do not add up to
// activationCount.
void PassiveSkillSpellChain::OnTurnEndPlayer() { activeSkillsUsedThisTurn = 0; }

// Null means either that the hero has no entry or that its buff is gone; the caller treats both as
// unbuffed.
Effect* PassiveSkillSpellChain::BuffOf(const HeroScript* hero) const {
    for (const Given& each : heroEffectDict)
        if (each.hero.Get() == hero) return each.buff.Get();
    return nullptr;
}

void PassiveSkillSpellChain::OnActiveSkillComplete() {
    if (!IsPassiveActive() || !CoreGameInstance) return;
    // With activationCount 3 the first two completions stop here; the third and any later one in
    // the same turn go on. Completions while the passive is inactive are not counted.
    if (++activeSkillsUsedThisTurn < activationCount) return;
    // A hero whose buff went without an event (its object gone) is buffed anew.
    std::erase_if(heroEffectDict, [](const Given& each) { return !each.hero || !each.buff; });
    bool given = false;
    for (HeroScript* hero : CoreGameInstance->AllLivingHeroes()) {
        // A hero still buffed is skipped, so its buff is neither stacked nor renewed, and each
        // hero keeps one entry.
        if (BuffOf(hero)) continue;
        Effect* buff = Effect::CreateEffect(BuffEffectScript::ClassName, EffectRequest{.target = hero,
                                                                                       .source = Source,
                                                                                       .duration = duration,
                                                                                       .removeOnSourceKilled = false,
                                                                                       .parameters = CopyOf(buffParams)});
        // A hero whose buff could not be created gets no entry, so a later completion past the
        // threshold tries again.
        if (!buff) continue;
        heroEffectDict.push_back(Given{
            .hero = engine::Handle<HeroScript>(hero),
            .buff = engine::Handle<Effect>(buff),
            .removed = hero->EffectRemovedDelegate().Subscribe(
                [this, hero](Effect* effect) { OnHeroEffectRemoved(hero, effect); })});
        given = true;
    }
    // If every living hero was already buffed, the badge and the trigger display are not played
    // again.
    if (!given) return;
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetSkillAsActive(true);
    PlayBasicTrigger();
}

void PassiveSkillSpellChain::OnHeroEffectRemoved(const HeroScript* hero, const Effect* effect) {
    // Other effects leaving the same hero arrive here too, so the entry must match both hero and
    // buff.
    const auto found = std::find_if(heroEffectDict.begin(), heroEffectDict.end(), [hero, effect](const Given& each) {
        return each.hero.Get() == hero && each.buff.Get() == effect;
    });
    if (found == heroEffectDict.end()) return;
    heroEffectDict.erase(found);  // the event walks a snapshot: leaving it here is safe
    // The badge goes dark only with the last buff: with two heroes buffed, losing the first leaves
    // it lit.
    if (heroEffectDict.empty())
        if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(Owner)) badge->SetSkillAsActive(false);
}

std::string PassiveSkillSpellChain::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                           const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_PassiveSkillSpellChain", Shown(ValueOf(parameters, "ActivationCount")),
        Shown(ValueOf(parameters, "Amount") * 100),
        HeroSkill::FormatSkillValueForDisplay(
            BonusName(ZVTool::GetValueOrDefault("BonusType", parameters, BonusType::None)), true),
        Shown(ValueOf(parameters, "Duration")));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillTeamCriticalBuff

namespace {

using CriticalTags = PassiveSkillTeamCriticalBuff::PassiveSkillTeamCriticalBuffTags;

/// "+" and the chance as the percentage it is, green.
std::string ChanceLine(float chance) {
    return LocalizationModel::GetFormattedString("PASSIVE_SKILL_CritChance",
                                                 Green('+' + ZVTool::FormatNumber(chance, "0.##%")));
}

/// "+", the rate and "x", green.
std::string RateLine(float rate) {
    return LocalizationModel::GetFormattedString("PASSIVE_SKILL_CritRate", Green(ZVTool::Format("+{0}x", rate)));
}

}  // namespace

void PassiveSkillTeamCriticalBuff::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // Rounded before the parameters are built, so 0.126 takes effect as 0.13. A missing key gives
    // 0.
    critChance = RoundToHundredths(GetParameter(CriticalTags::CritChance, 0.0f));
    critRate = RoundToHundredths(GetParameter(CriticalTags::CritRate, 0.0f));
    critChanceEffectParams = StatBuffParams(BonusType::CritChance, critChance);
    critRateEffectParams = StatBuffParams(BonusType::CritRate, critRate);
}

void PassiveSkillTeamCriticalBuff::PutEffectInForce() {
    if (!CoreGameInstance) return;
    // One source object is shared by all the buffs laid in this pass, so they all trace back to
    // this skill.
    const auto source = std::make_shared<HeroSkillSource>(this);
    // Takes all heroes, not just the living ones, and lays two separate effects on each, both
    // hidden from the UI.
    for (HeroScript* hero : CoreGameInstance->AllHeroes()) {
        buffEffects.Add(LayStanding(BuffEffectScript::ClassName, hero, source, critChanceEffectParams, {.showInUI = false}));
        buffEffects.Add(LayStanding(BuffEffectScript::ClassName, hero, source, critRateEffectParams, {.showInUI = false}));
    }
}

std::string PassiveSkillTeamCriticalBuff::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                 const HeroData*, const HeroScript*) {
    // Each line present ends in a newline, and with neither key the text is empty.
    std::string text;
    if (parameters.Find(CriticalTags::CritChance)) text += ChanceLine(ValueOf(parameters, CriticalTags::CritChance)) + "\n";
    if (parameters.Find(CriticalTags::CritRate)) text += RateLine(ValueOf(parameters, CriticalTags::CritRate)) + "\n";
    return text;
}

// A level that changes only the rate shows the rate line, never a chance of nothing.
std::string PassiveSkillTeamCriticalBuff::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const engine::Dictionary& parameters = info.GetLevelParameters(skillLevel);
    const std::string chance = ChanceLine(ValueOf(parameters, CriticalTags::CritChance));
    const std::string rate = RateLine(ValueOf(parameters, CriticalTags::CritRate));
    // Levels 1 and 10 show both lines whatever keys they hold; the levels between show only what
    // they change.
    if (skillLevel == 1 || skillLevel == 10) return chance + "\n" + rate;
    const bool hasChance = parameters.Find(CriticalTags::CritChance) != nullptr;
    const bool hasRate = parameters.Find(CriticalTags::CritRate) != nullptr;
    if (hasChance && hasRate) return chance + "\n" + rate;
    return hasRate ? rate : chance;
}

void RegisterTeamBuffSkillClasses() {
    RegisterSkill<PassiveSkillManaSurge>("PassiveSkillManaSurge");
    RegisterSkill<PassiveSkillNoMoveBonus>("PassiveSkillNoMoveBonus");
    RegisterSkill<PassiveSkillSpellChain>("PassiveSkillSpellChain");
    RegisterSkill<PassiveSkillTeamCriticalBuff>("PassiveSkillTeamCriticalBuff");
    // This class comes from its own header but is registered here with the team buffs.
    RegisterSkill<PassiveSkillPurePotions>("PassiveSkillPurePotions");
}
