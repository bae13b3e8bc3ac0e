/*
 * Gives heroes with a matching tag a buff that grows with the team's charge, a mana refund effect
 * and a glow at their skill button. Init fills the parameters and subscribes to the battle's
 * events. A change of charge rewrites the buff's amount and sends every living hero through
 * AddHeroBuffs, while a resurrected hero goes there alone. The records in heroEffects remember
 * what each hero was given, so a new pass replaces the effects instead of stacking them.
 */
#include "src/battle/skills/passive/LeaderSkill.h"

#include <algorithm>

#include "src/battle/controller/CoreGameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/effects/RefundManaEffect.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/presentation/CoreGameHUD.h"
#include "src/battle/presentation/HeroActiveSkillButtonScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"

// An empty optional means the id is unknown here, which callers can tell apart from a skill with
// an empty tag list.
std::optional<std::vector<std::string>> LeaderSkill::GetApplicableTagsForSkillById(std::string_view skillId) {
    if (skillId == "LeaderSkillHuman") return LeaderSkillHuman::ApplicableTags();
    return std::nullopt;
}

// The parameters are set before the battle is checked, so BuffAmount has a value even without one;
// only the subscriptions are left out.
void LeaderSkillHuman::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    LeaderSkill::Init(heroSkillData, owner);
    buffParams.Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(bonusType));
    buffParams.Set(BuffEffectScript::AmountKey, amount);
    refundManaParams.Set("ActivationChance", activationChance);
    if (!CoreGameInstance) return;
    // The handlers capture `this`, so their subscriptions are kept in leaderSubscriptions_ for
    // UnregisterHandlers to drop.
    leaderSubscriptions_.push_back(CoreGameInstance->Events().OnGameStart.Subscribe([this] { OnGameStartHandler(); }));
    leaderSubscriptions_.push_back(
        CoreGameInstance->Events().OnHeroResurrected.Subscribe([this](HeroScript* hero) { AddHeroBuffs(hero); }));
    if (::Player* team = CoreGameInstance->State().Player.Get()) {
        leaderSubscriptions_.push_back(
            team->PlayerGainedChargeDelegate.Subscribe([this](int charge) { UpdateSkillDamageBuff(charge); }));
        leaderSubscriptions_.push_back(
            team->PlayerSpentChargeDelegate.Subscribe([this](int charge) { UpdateSkillDamageBuff(charge); }));
    }
}

void LeaderSkillHuman::UnregisterHandlers() {
    LeaderSkill::UnregisterHandlers();
    leaderSubscriptions_.clear();
}

float LeaderSkillHuman::BuffAmount() const {
    // Reads the amount last written for the current charge, and falls back to the base amount if
    // the key is missing.
    return ZVTool::GetValueOrDefault(BuffEffectScript::AmountKey, buffParams, amount);
}

void LeaderSkillHuman::OnGameStartHandler() {
    const ::Player* team = CoreGameInstance ? CoreGameInstance->State().Player.Get() : nullptr;
    UpdateSkillDamageBuff(team ? team->CurrentCharge() : 0);
    // Cleared only after the first pass, because ShowGlow creates glows only while it is set.
    isGameStart = false;
}

// Takes `charge` as the team's total, not as a change. The amount is worked out from the base each
// time, so repeated calls don't add up: a base of 0.2, a multiplier of 0.05 and a charge of 4
// would give 0.4.
void LeaderSkillHuman::UpdateSkillDamageBuff(int charge) {
    buffParams.Set(BuffEffectScript::AmountKey, amount + buffDamageMult * float(charge));
    ApplyBuffsToAllLivingHeroes();
}

void LeaderSkillHuman::ApplyBuffsToAllLivingHeroes() {
    if (!CoreGameInstance) return;
    for (HeroScript* hero : CoreGameInstance->AllLivingHeroes()) AddHeroBuffs(hero);
}

// One shared tag is enough to qualify. A resurrected hero gets the amount for the current charge,
// since buffParams still holds the last one computed.
void LeaderSkillHuman::AddHeroBuffs(HeroScript* hero) {
    if (!hero) return;
    const std::vector<std::string> tags = ApplicableTags();
    const auto& heroTags = hero->Tags();
    if (std::none_of(tags.begin(), tags.end(), [&heroTags](const std::string& tag) { return heroTags.contains(tag); }))
        return;
    HeroEffects& kept = EffectsOf(hero);
    ShowGlow(*hero, kept);
    ReplaceEffect(hero, kept.buff, BuffEffectScript::ClassName, buffParams);
    ReplaceEffect(hero, kept.refund, RefundManaEffect::ClassName, refundManaParams);
}

// Returns the hero's record, adding an empty one on first use, so a hero has one record however
// often it is buffed.
LeaderSkillHuman::HeroEffects& LeaderSkillHuman::EffectsOf(HeroScript* hero) {
    auto found = std::find_if(heroEffects.begin(), heroEffects.end(),
                              [hero](const HeroEffects& each) { return each.hero == hero; });
    if (found != heroEffects.end()) return *found;
    return heroEffects.emplace_back(HeroEffects{.hero = engine::Handle<HeroScript>(hero)});
}

void LeaderSkillHuman::ReplaceEffect(HeroScript* hero, engine::Handle<Effect>& kept, std::string_view type,
                                     const engine::Dictionary& parameters) {
    // The old effect goes first, through the owner that holds it; otherwise each change of charge
    // would leave another one on the hero.
    if (Effect* old = kept.Get(); old && old->Owner()) old->Owner()->RemoveEffect(old, true);
    // The effect gets its own copy of the parameters, so a later write to buffParams does not
    // reach it. That is why a new amount needs a new effect.
    kept = Effect::CreateEffect(type, EffectRequest{.target = hero,
                                                    .source = Source,
                                                    .duration = -1,
                                                    .removeOnSourceKilled = false,
                                                    .parameters = std::make_shared<engine::Dictionary>(parameters)});
}

void LeaderSkillHuman::ShowGlow(HeroScript& hero, HeroEffects& kept) {
    // Glows are made in the first pass only: a hero that becomes eligible later gets no glow.
    if (isGameStart && !kept.glow) {
        // Without a HUD or a button for this hero no glow is made, and the rest of the buff still
        // applies. Of several buttons only the first gets one.
        const CoreGameHUD* hud = Session() ? Session()->Hud() : nullptr;
        const std::vector<HeroActiveSkillButtonScript*> buttons =
            hud ? hud->GetAllHeroSkillButtons(hero.HeroId()) : std::vector<HeroActiveSkillButtonScript*>{};
        if (!buttons.empty() && buttons.front())
            kept.glow = engine::Handle<engine::GameObject>(CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance,
                std::string(SkillButtonGlow), buttons.front()->transform().Position() + SkillButtonGlowOffset, 0, {},
                SkillButtonGlowScale, SkillButtonGlowScale));
    }
    // Also brings back the glow that OnHeroDeath switched off, when a resurrected hero is buffed
    // again.
    if (engine::GameObject* glow = kept.glow.Get()) glow->SetActive(true);
}

// Null both for a hero without a record and for one whose glow was not made or is gone.
engine::GameObject* LeaderSkillHuman::GlowOf(const HeroScript* hero) const {
    for (const HeroEffects& each : heroEffects)
        if (each.hero.Get() == hero) return each.glow.Get();
    return nullptr;
}

// The glow is switched off, not destroyed, because none is created after the first pass and a
// resurrected hero needs it again. The hero's record stays too, so its effect handles can be
// replaced then.
void LeaderSkillHuman::OnHeroDeath(HeroScript* hero) {
    for (HeroEffects& each : heroEffects)
        if (each.hero.Get() == hero)
            if (engine::GameObject* glow = each.glow.Get()) glow->SetActive(false);
}

std::string LeaderSkillHuman::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int,
                                                     const HeroData*, const HeroScript*) {
    // The parameters hold fractions and the text shows percentages: 0.25 is passed on as 25. A
    // missing key shows as 0.
    const auto percent = [&cumulativeParameters](std::string_view key) {
        return HeroSkill::FormatSkillValueForDisplay(ZVTool::GetValueOrDefault(key, cumulativeParameters, 0.0f) * 100,
                                                     true);
    };
    return LocalizationModel::GetFormattedString("SKILL_DESC_LeaderSkillHuman", percent("Amount"),
                                                 percent("BuffDamageMult"), percent("ActivationChance"));
}
