/*
 * Keeps standing buffs on a skill's owner for as long as a passive is in force, and builds the
 * texts that describe them. Init turns the skill's data into parameters or a stat type and amount;
 * PutEffectInForce creates the effect from these, so Init has to run first. The created effect is
 * held by handle in buffEffects, and TakeEffectOutOfForce removes what is left of it through that
 * list. The description functions are separate from this path: they read the parameters handed to
 * them and touch no running effect.
 */
#include "src/battle/skills/passive/PassiveSkillBuff.h"

#include <algorithm>
#include <array>

#include "src/app/LocalizationModel.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/model/HeroSkillBaseInfo.h"

namespace {

constexpr float kPercentThreshold = 10;
constexpr std::string_view kStatKeyError = "Bad Parameter Stat Key for PassiveSkillStatBuff";
constexpr std::string_view kStatLocalizationError = "Error finding proper skillKey for PassiveSkillStatBuff Localization";

/// A standing buff of `type` on the skill's owner; null without an owner or when refused.
Effect* CreateStandingBuff(HeroScript* owner, std::string_view type, std::shared_ptr<Source> source,
                           const engine::Dictionary& parameters) {
    if (!owner) return nullptr;
    // Each effect gets a Dictionary object of its own, made from the caller's, so the caller may
    // pass a local one that ends with the call.
    return Effect::CreateEffect(type, EffectRequest{.target = owner,
                                                    .source = std::move(source),
                                                    .duration = -1,
                                                    .removeOnSourceKilled = true,
                                                    .parameters = std::make_shared<engine::Dictionary>(parameters)});
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The effects a skill keeps

void SkillEffects::Add(Effect* effect) {
    // A creation that gave no effect arrives here as null and is dropped, which lets callers pass
    // the result of CreateStandingBuff straight in.
    if (effect) effects_.emplace_back(effect);
}

void SkillEffects::RemoveAll() {
    // The list is emptied before the first removal, so anything a removal sets off finds no old
    // entries here and cannot disturb the loop.
    const std::vector<engine::Handle<Effect>> kept = std::move(effects_);
    effects_.clear();
    // An effect may have gone or lost its owner since it was added. Such a handle is skipped, so
    // calling this twice or on an empty list does nothing.
    for (const engine::Handle<Effect>& handle : kept)
        if (Effect* effect = handle.Get(); effect && effect->Owner()) effect->Owner()->RemoveEffect(effect, true);
}

// Counts the handles that still lead to an effect with an owner. Ended effects stay in the list
// until RemoveAll, so its size can be larger than this number.
size_t SkillEffects::LiveCount() const {
    return size_t(std::count_if(effects_.begin(), effects_.end(), [](const engine::Handle<Effect>& handle) {
        return handle.Get() && handle.Get()->Owner();
    }));
}

// ---------------------------------------------------------------------------------------
// PassiveSkillBuff

void PassiveSkillBuff::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    // These three go into the skill's own parameters, which PutEffectInForce hands to the effect
    // whole. They must be set before that, as the effect's dictionary is made at creation.
    SetParameter("EffectDescription", effectDescription());
    SetParameter("IconKey", iconKey());
    SetParameter("EffectType", ZVTool::GetEnumString(effectType()));
}

void PassiveSkillBuff::OnGameStart() {
    HeroSkill::OnGameStart();
    ApplyPassiveEffect();
}

void PassiveSkillBuff::PutEffectInForce() {
    buffEffects.Add(CreateStandingBuff(Owner, PassiveHeroBuffEffect::ClassName, Source, Parameters));
}

void PassiveSkillBuff::TakeEffectOutOfForce() { buffEffects.RemoveAll(); }

std::string PassiveSkillBuff::GetCumulativeLevelDesc(const engine::Dictionary&, int, const HeroData*,
                                                     const HeroScript*) {
    return LocalizationModel::GetLocalizedString("SKILL_DESC_PassiveHeroBuffEffect");
}

std::string LocalizedSkillName(std::string_view skillId) {
    return LocalizationModel::GetLocalizedString("SKILL_NAME_" + std::string(skillId));
}

// Fills at most two places in the text. Further values are ignored, and a place without a value
// gets an empty string.
std::string BuffSkillDescription(std::string_view skillId, std::span<const BuffDescriptionValue> values,
                                 const engine::Dictionary& cumulativeParameters) {
    std::array<std::string, 2> shown;
    for (size_t i = 0; i < values.size() && i < shown.size(); ++i) {
        const BuffDescriptionValue& value = values[i];
        // With offset 1, sign -1 and a parameter of 0.25, the number shown is 1 - 0.25 = 0.75. A
        // missing key counts as 0 and leaves the offset alone.
        const float number = value.offset + value.sign * ZVTool::GetValueOrDefault(value.key, cumulativeParameters, 0.0f);
        shown[i] = value.percent ? HeroSkill::FormatSkillValueAsPercentageForDisplay(number, true, kPercentThreshold)
                                 : HeroSkill::FormatSkillValueForDisplay(number, true);
    }
    return LocalizationModel::GetFormattedString("SKILL_DESC_" + std::string(skillId), shown[0], shown[1]);
}

// ---------------------------------------------------------------------------------------
// PassiveSkillStatBuff

void PassiveSkillStatBuff::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PassiveSkill::Init(heroSkillData, owner);
    const ::BonusType type = GetParameter("BonusType", ::BonusType::None);
    // Returning here leaves bonusTypeStat unset, and PutEffectInForce takes that as the sign to
    // create no buff.
    if (type == ::BonusType::None) {
        ZVDebug::LogError(std::string(kStatKeyError));
        return;
    }
    bonusTypeStat = type;
    statBuffAmount = GetParameter("Amount", 0.0f);
    heroSkillSource = std::make_shared<HeroSkillSource>(this);
}

void PassiveSkillStatBuff::OnGameStart() {
    HeroSkill::OnGameStart();
    ApplyPassiveEffect();
}

void PassiveSkillStatBuff::PutEffectInForce() {
    if (!bonusTypeStat) return;
    // Only the stat and the amount reach this effect, not the skill's full parameters as in
    // PassiveSkillBuff.
    engine::Dictionary statBuffParams;
    statBuffParams.Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(*bonusTypeStat));
    statBuffParams.Set(BuffEffectScript::AmountKey, statBuffAmount);
    buffEffects.Add(CreateStandingBuff(Owner, BuffEffectScript::ClassName, heroSkillSource, statBuffParams));
}

void PassiveSkillStatBuff::TakeEffectOutOfForce() { buffEffects.RemoveAll(); }

namespace {

/// The shown amount of a stat buff's description, or nothing (logged) for a type it does not
/// describe.
std::optional<std::string> StatBuffValue(BonusType type, float amount, bool withPercentTypes) {
    // Chances are kept as fractions, so 0.15 is shown from 15. CritRateMult is kept as a whole
    // multiplier, so 1.25 is shown from its gain, 0.25. The types that depend on withPercentTypes
    // fall through to the error when it is false.
    switch (type) {
        case BonusType::BlockChance: case BonusType::CritChance:
            return HeroSkill::FormatSkillValueForDisplay(amount * 100, true);
        case BonusType::BlockRate: case BonusType::CritRate: case BonusType::DamageBase: case BonusType::HPBase:
            return HeroSkill::FormatSkillValueForDisplay(amount, true);
        case BonusType::Durability:
            if (withPercentTypes) return HeroSkill::FormatSkillValueForDisplay(amount, true);
            break;
        case BonusType::CritRateMult:
            if (withPercentTypes) return HeroSkill::FormatSkillValueAsPercentageForDisplay(amount - 1, true, kPercentThreshold);
            break;
        case BonusType::DamageMultAdd:
            if (withPercentTypes) return HeroSkill::FormatSkillValueAsPercentageForDisplay(amount, true, kPercentThreshold);
            break;
        default: break;
    }
    ZVDebug::LogError(std::string(kStatLocalizationError));
    return std::nullopt;
}

}  // namespace

std::string PassiveSkillStatBuff::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParameters, int,
                                                         const HeroData*, const HeroScript*) {
    const BonusType type = ZVTool::GetValueOrDefault("BonusType", cumulativeParameters, BonusType::None);
    const float amount = ZVTool::GetValueOrDefault("Amount", cumulativeParameters, 0.0f);
    // A type without a shown amount still gives a text, with an empty string in place of the
    // value.
    return LocalizationModel::GetFormattedString("SKILL_DESC_PassiveSkillStatBuff" + ZVTool::GetEnumString(type),
                                                 StatBuffValue(type, amount, true).value_or(""));
}

std::string PassiveSkillStatBuff::GetLevelDesc(const HeroSkillBaseInfo& info, int skillLevel) {
    // The type comes from the cumulative parameters but the amount from the level's own, so the
    // text shows that level's entry and not the running total.
    const BonusType type = ZVTool::GetValueOrDefault("BonusType", info.GetCumulativeParameters(skillLevel), BonusType::None);
    const float amount = ZVTool::GetValueOrDefault("Amount", info.GetLevelParameters(skillLevel), 0.0f);
    const int typeNumber = int(type);
    std::string text;
    // The range test relies on the order of the BonusType values: one inserted between BlockChance
    // and DamageBase would be accepted here too. HPBase is tested by itself. A refused type leaves
    // the text empty, and if StatBuffValue does not describe it either, the error is logged twice.
    if ((typeNumber >= int(BonusType::BlockChance) && typeNumber <= int(BonusType::DamageBase)) || type == BonusType::HPBase)
        text = LocalizationModel::GetLocalizedString("EFFECT_DESC_" + ZVTool::GetEnumString(type));
    else
        ZVDebug::LogError(std::string(kStatLocalizationError));
    return ZVTool::Format(text, StatBuffValue(type, amount, false).value_or(""));
}
