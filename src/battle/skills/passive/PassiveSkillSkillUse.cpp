/*
 * Drives three passives that respond to skill use and to shots. The first counts active skill uses
 * as stacks and keeps a single stat buff whose amount follows the count. The second watches the
 * effects landing on its owner, answers a primary active skill effect with a timed buff of its
 * own, and holds the battle until that buff completes. The third lays an action-reduction chance
 * on every live ball at each shot. Event callbacks hold handles to the skill instead of raw
 * pointers, and UnregisterHandlers drops the subscriptions.
 */
#include "src/battle/skills/passive/PassiveSkillSkillUse.h"

#include <utility>

#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleEvents.h"
#include "src/battle/effects/BallChanceEffects.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/PassiveSkillDisplayScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillStacks.h"
#include "src/battle/skills/passive/PassiveSkillStanding.h"
#include "src/battle/skills/passive/common/SkillDescriptions.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/model/HeroSkillBaseInfo.h"
#include "src/foundation/audio/AudioController.h"

using namespace PassiveSkillKit;

namespace {

constexpr float kPercentThreshold = 10;

// The default is what a description shows for a missing key: 0 unless the caller names another
// value.
float ValueOf(const engine::Dictionary& parameters, std::string_view key, float defaultValue = 0) {
    return ZVTool::GetValueOrDefault(key, parameters, defaultValue);
}

// Takes the fraction as stored, so callers do not multiply by 100 first.
std::string Percent(float fraction) {
    return HeroSkill::FormatSkillValueAsPercentageForDisplay(fraction, true, kPercentThreshold);
}

void ShowActive(HeroScript* owner, bool active) {
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->SetSkillAsActive(active);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// PassiveSkillBonusFromSkillUse

void PassiveSkillBonusFromSkillUse::RegisterHandlers() {
    PassiveSkill::RegisterHandlers();
    if (!CoreGameInstance) return;
    // The callback may be called after the skill is gone; the handle then tests false, where a
    // captured this would dangle.
    const engine::Handle<PassiveSkillBonusFromSkillUse> self(this);
    // Both arguments are ignored: a use by any hero counts, not only one by the owner.
    skillUsed_ = CoreGameInstance->Events().OnActiveSkillUsed.Subscribe([self](HeroScript*, ActiveSkill*) {
        if (self) self->OnActiveSkillUsed();
    });
}

void PassiveSkillBonusFromSkillUse::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    skillUsed_.Reset();
}

void PassiveSkillBonusFromSkillUse::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // The 0 is a placeholder. LayBuff writes the real amount before every use, so only the bonus
    // type matters here.
    buffParams = StatBuffParams(bonusType, 0);
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    ApplyPassiveEffect();
}

void PassiveSkillBonusFromSkillUse::PutEffectInForce() {
    // When the skill comes into force with stacks already gathered, the buff is laid at the
    // current count instead of starting over. A buff still attached is left alone.
    if (currentStacks > 0 && !IsAttached(createdEffect.Get())) LayBuff();
}

void PassiveSkillBonusFromSkillUse::OnActiveSkillUsed() {
    // Uses while the skill is out of force are not counted, and at the cap neither the buff nor
    // the badge nor the trigger is touched. This check keeps currentStacks from passing maxStacks.
    if (!IsPassiveActive() || currentStacks >= maxStacks) return;
    // Must come before LayBuff, which works out the amount from the new count.
    ++currentStacks;
    LayBuff();
    ShowActive(Owner, true);
    PlayBasicTrigger();
}

void PassiveSkillBonusFromSkillUse::LayBuff() {
    if (!Owner) return;
    // The amount is the total for all stacks, not the step: 0.1 per stack gives 0.3 at three
    // stacks. That fits a single buff that is reapplied, where separate buffs would count the
    // earlier stacks again.
    buffParams.Set(BuffEffectScript::AmountKey, amount * float(currentStacks));
    // An attached buff is handed over for reapplying; a detached one is replaced by a new one,
    // since the handle alone does not tell whether the effect is still on its target. The effect
    // gets a copy of the parameters because buffParams is rewritten at the next stack.
    createdEffect = engine::Handle<Effect>(Effect::ReapplyEffect(IsAttached(createdEffect.Get()) ? createdEffect.Get() : nullptr, BuffEffectScript::ClassName,
                                                                 EffectRequest{.target = Owner,
                                                                               .source = Source,
                                                                               .removeOnSourceKilled = true,
                                                                               .parameters = CopyOf(buffParams)}));
}

std::string PassiveSkillBonusFromSkillUse::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                  const HeroData*, const HeroScript*) {
    // The text shows the gain per stack and the gain at the cap: 0.05 with 4 stacks gives 5 and 20
    // percent. Without "MaxStacks" the second figure is 0.
    const float perStack = ValueOf(parameters, "Amount");
    return LocalizationModel::GetFormattedString("SKILL_DESC_" + std::string(Id), Percent(perStack),
                                                 BonusName(ZVTool::GetValueOrDefault("BonusType", parameters, BonusType::None)),
                                                 Percent(perStack * ValueOf(parameters, "MaxStacks")));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillBonusRows

void PassiveSkillBonusRows::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // A description that came with the skill data wins. The fallback is set this early so that it
    // is present when OnEffectAdded copies Parameters into the buff.
    if (!GetParameter("EffectDescription"))
        SetParameter("EffectDescription", LocalizationModel::GetFormattedString("EFFECT_DESC_BonusRows", duration));
    // Without an owner there is no badge to set up and no effect delegate to listen to.
    if (!owner) return;
    if (PassiveSkillDisplayScript* badge = PassiveSkillDisplayScript::Of(owner)) badge->Init(SkillID);
    const engine::Handle<PassiveSkillBonusRows> self(this);
    subscriptions_.push_back(owner->EffectAddedDelegate().Subscribe([self](Effect* added) {
        if (self) self->OnEffectAdded(added);
    }));
    subscriptions_.push_back(owner->EffectRemovedDelegate().Subscribe([self](Effect* removed) {
        // Only the removal of the latest buff turns the badge off. If a second buff was created
        // before the first ran out, the first one's removal leaves the badge lit. The null test
        // matters because an empty handle also yields null and would match.
        if (self && removed && removed == self->effect.Get()) ShowActive(self->Owner, false);
    }));
}

void PassiveSkillBonusRows::OnGameStart() { ApplyPassiveEffect(); }

void PassiveSkillBonusRows::UnregisterHandlers() {
    PassiveSkill::UnregisterHandlers();
    subscriptions_.clear();
}

void PassiveSkillBonusRows::OnEffectAdded(Effect* added) {
    // The buff created below has the same owner as its target, so its arrival can lead back here.
    // This test has to turn it away, or each buff would create the next.
    if (!IsPrimaryActiveSkillEffect(added) || !Owner || !CoreGameInstance) return;
    // Holds the battle until the buff's onComplete lets it go. The callback empties its handle
    // before calling it, so a second completion releases nothing.
    CoreGameController::WaitHandle wait = CoreGameInstance->Wait();
    Effect* created = Effect::CreateEffect(HeroBuffEffect::ClassName,
                                           EffectRequest{.target = Owner,
                                                         .source = Source,
                                                         .duration = duration,
                                                         .parameters = CopyOf(Parameters),
                                                         .onComplete = [wait = std::move(wait)]() mutable {
                                                             if (wait) std::exchange(wait, nullptr)();
                                                         }});
    if (!created) return;  // the owner is dead
    // Remembered so that the removal callback set up in Init can recognise this buff and switch
    // the badge off.
    effect = engine::Handle<Effect>(created);
    ShowActive(Owner, true);
    AudioController::PlaySound(SoundEnum::ActiveSkillLightningConductorCharge);
}

std::string PassiveSkillBonusRows::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int, const HeroData*,
                                                          const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_" + std::string(Id),
                                                 HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "RowsToSpawn"), true),
                                                 HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "Duration"), true));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillActionBarReductionChance

void PassiveSkillActionBarReductionChance::OnGameStart() { ApplyPassiveEffect(); }

void PassiveSkillActionBarReductionChance::OnBallsReady() {
    // A ball of the last shot still about keeps no second effect.
    ballEffects.RemoveAll();
    // The old effects are dropped even when the skill is out of force; new ones are laid only
    // while it is active.
    if (IsPassiveActive()) LayOnBalls();
}

void PassiveSkillActionBarReductionChance::LayOnBalls() {
    if (!CoreGameInstance) return;
    // There is no owner check: every live ball gets the effect, whichever hero it belongs to.
    for (BallScript* ball : CoreGameInstance->State().AllBalls.Live())
        ballEffects.Add(LayStanding(ActionReductionChanceBallEffect::ClassName, ball, std::make_shared<HeroSkillSource>(this),
                                    Parameters, {.removeOnSourceKilled = true, .showInUI = false}));
}

// Strips the balls of the current shot at once, without waiting for the next OnBallsReady.
void PassiveSkillActionBarReductionChance::TakeEffectOutOfForce() { ballEffects.RemoveAll(); }

std::string PassiveSkillActionBarReductionChance::GetCumulativeLevelDesc(const engine::Dictionary& parameters, int,
                                                                         const HeroData*, const HeroScript*) {
    // A missing "Triggers" is shown as 1, while a missing "Chance" or "Amount" is shown as 0.
    return LocalizationModel::GetFormattedString("SKILL_DESC_" + std::string(Id), Percent(ValueOf(parameters, "Chance")),
                                                 HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "Amount"), true),
                                                 HeroSkill::FormatSkillValueForDisplay(ValueOf(parameters, "Triggers", 1), true));
}

std::string PassiveSkillActionBarReductionChance::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    const engine::Dictionary& level = info.GetLevelParameters(skillLevel);
    std::string text;
    // Writes one line for each key the level holds, in the dictionary's own order, so a level
    // without parameters gives an empty text.
    for (const auto& [key, value] : level) {
        // The break goes in front of every line but the first, so two keys give two lines with no
        // trailing newline.
        if (!text.empty()) text += '\n';
        // "Chance" is a fraction and needs the percent form, and "Triggers" is a whole number.
        // Other keys, "Amount" among them, go through the general key description.
        if (key == "Chance")
            text += SkillDescriptions::GetFormattedLocalizedParamFloat(level, key, 0, {.isPercent = true});
        else if (key == "Triggers")
            text += SkillDescriptions::GetFormattedLocalizedParamInt(level, key, 0);
        else
            text += SkillDescriptions::GetSkillKeyDescription(info, skillLevel, key, level);
    }
    return text;
}
