/*
 * Turns effect parameters into bonuses on a hero, the team, an enemy or a ball, and takes them
 * back when the effect ends. Init reads a bonus type and amount, or a whole row of skill keys, and
 * LaidBonuses adds them to the carrier and remembers the objects it got back. Removal and
 * destruction both go through that same list, which is emptied on first use, so the two paths can
 * follow each other. For lasting hero buffs CreateOrRefreshBuffEffect first looks for an existing
 * effect to merge with.
 */
#include "src/battle/effects/BuffEffects.h"

#include <cctype>
#include <cmath>

#include "src/app/GameController.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/Source.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/EnemyDropEffects.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/skills/passive/SkillKeysToBonusType.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// Runs `action` with the carrier as the one of the four bonus holders it is; false for none.
template <class Action>
bool WithBonusHolder(IEffectable* owner, Action&& action) {
    // The comma discards whatever the action returns: true means that a holder was found, not that
    // the action succeeded. The casts run in order and the first match wins, so the action runs at
    // most once.
    if (auto* hero = dynamic_cast<HeroScript*>(owner)) return action(*hero), true;
    if (auto* team = dynamic_cast<Player*>(owner)) return action(*team), true;
    if (auto* enemy = dynamic_cast<EnemyScript*>(owner)) return action(*enemy), true;
    if (auto* ball = dynamic_cast<BallScript*>(owner)) return action(*ball), true;
    return false;
}

/// An existing buff's source accepts the new one: a hero source only another hero source, an
/// enemy-ability source only another enemy-ability source, any other (or none) anything.
bool SourcesFold(const Source* existing, const Source* incoming) {
    // The rule is not symmetrical: an existing buff without a source accepts one from a hero, but
    // an existing hero buff refuses a newcomer without a source.
    if (!existing) return true;
    const SourceType kind = existing->SourceType();
    if (kind != SourceType::Hero && kind != SourceType::EnemyAbility) return true;
    return incoming && incoming->SourceType() == kind;
}

// The type is stored as its enum name, the form in which BuffEffectScript::Init reads it back.
engine::Dictionary BuffParameters(BonusType type, float amount) {
    return engine::Dictionary{{std::string(BuffEffectScript::BonusTypeKey), ZVTool::GetEnumString(type)},
                              {std::string(BuffEffectScript::AmountKey), amount}};
}

}  // namespace

void RegisterBuffEffectClasses() {
    Effect::RegisterClass<BuffEffectScript>();
    Effect::RegisterClass<DamageTakenMultEffect>();
    Effect::RegisterClass<NoMoveBonusEffect>();
    Effect::RegisterClass<EnemyBuffEffect>();
    Effect::RegisterClass<PassiveHeroBuffEffect>();
    Effect::RegisterClass<EnemyEnragedEffect>();
    Effect::RegisterClass<HeroEnragedEffect>();
    Effect::RegisterClass<EnragedOldEffect>();
    // The enemy drop effects are registered from here too, so the caller needs no separate call
    // for them.
    RegisterEnemyDropEffectClasses();
}

// Writes into the dictionary it is given and leaves a type that is already named untouched.
void NameBonusTypeWhenMissing(engine::Dictionary& parameters, BonusType type) {
    if (!parameters.Contains(BuffEffectScript::BonusTypeKey))
        parameters.Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(type));
}

std::string BonusEffectIcon(BonusType type, bool isBuff) {
    const std::string& name = ZVTool::GetEnumString(type);
    return isBuff ? name : "Debuff" + name;
}

std::string BonusEffectName(BonusType type, bool isBuff) {
    std::string name = std::string(Effect::effectNameKeyPrefix) + (isBuff ? "" : "DEBUFF_");
    // The cast matters because toupper is undefined for negative char values. RootChance becomes
    // the prefix followed by ROOTCHANCE, or by DEBUFF_ROOTCHANCE for a debuff.
    for (char c : ZVTool::GetEnumString(type)) name.push_back(char(std::toupper(static_cast<unsigned char>(c))));
    return name;
}

// ---- laid bonuses -------------------------------------------------------------------------

bool LaidBonuses::Lay(IEffectable* owner, BonusType type, float amount) {
    // The returned bonus object is kept because TakeOff removes by object, not by type and amount;
    // another effect's equal bonus is thus not the one named for removal. Returns false, with
    // nothing recorded, when the carrier cannot hold bonuses.
    return WithBonusHolder(owner, [&](auto& holder) { bonuses_.push_back(holder.AddBonus(type, amount)); });
}

void LaidBonuses::TakeOff(IEffectable* owner) {
    if (bonuses_.empty()) return;
    // The list is emptied before the first RemoveBonus, so a second call, or one that comes back
    // in during the removal, finds nothing left to take off.
    const std::vector<BonusPtr> laid = std::move(bonuses_);
    bonuses_.clear();
    WithBonusHolder(owner, [&](auto& holder) {
        for (const BonusPtr& bonus : laid) holder.RemoveBonus(bonus);
    });
}

void BonusEffect::OnEffectRemoved() {
    // Read before the base removal, so that TakeOff has the carrier whatever the base does to
    // Owner().
    IEffectable* owner = Owner();
    Effect::OnEffectRemoved();
    laid.TakeOff(owner);
}

void LaidBonuses::TakeOffOnDestroy(const Effect& effect) {
    // Bonuses are taken off here only when the effect goes while its game object stays. When the
    // game quits or that object is itself being destroyed, the carrier is left alone.
    if (!GameController::isGameQuitting() && !effect.gameObject().IsDestroyRequested()) TakeOff(effect.Owner());
}

void BonusEffect::OnDestroy() {
    Effect::OnDestroy();
    // After a normal removal the list is already empty and this does nothing; it matters for an
    // effect destroyed without OnEffectRemoved.
    laid.TakeOffOnDestroy(*this);
}

// ---- stat buff ----------------------------------------------------------------------------

void BuffEffectScript::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                            bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    // Lets a subclass supply its own bonus type. It must come before the type is read below, and
    // it gives way to a type already named in the parameters.
    if (MissingBonusType() != ::BonusType::None) NameBonusTypeWhenMissing(Parameters(), MissingBonusType());
    BonusType = ZVTool::GetValueOrDefault(BonusTypeKey, Parameters(), ::BonusType::None);
    // A missing amount falls back to the default of the type just read, so the type has to be
    // known first.
    BonusAmount = ZVTool::GetValueOrDefault(AmountKey, Parameters(), Bonuses::GetDefaultValue(BonusType));
    if (!laid.Lay(Owner(), BonusType, BonusAmount)) ZVDebug::LogError("Unsupported type in BuffEffectScript");
}

std::string BuffEffectScript::GetGroupingID() const {
    // The type leads the ID, so buffs that differ only in their bonus type get different grouping
    // IDs.
    return ZVTool::GetEnumString(BonusType) + "," + Effect::GetGroupingID();
}

std::string BuffEffectScript::GetIconString() const { return BonusEffectIcon(BonusType, IsBuff()); }

std::string BuffEffectScript::GetName() const { return BonusEffectName(BonusType, IsBuff()); }

std::string BuffEffectScript::GetDescriptionString() const {
    return Bonuses::GetBonusDescription(BonusType, BonusAmount);
}

// Adds a lasting bonus to a hero, merged into a matching one where possible. An existing buff of
// 0.1 and a new 0.2 give a request for 0.3. Returns null for a missing hero or when the parameters
// name no bonus type. The sum is written into the caller's dictionary, so pass a fresh one for
// each call.
Effect* BuffEffectScript::CreateOrRefreshBuffEffect(HeroScript* hero, const SourcePtr& source,
                                                    EffectParameters parameters, bool removeOnSourceKilled) {
    if (!hero) return nullptr;
    if (!parameters) parameters = std::make_shared<engine::Dictionary>();
    const ::BonusType type = ZVTool::GetEnum<::BonusType>(ZVTool::GetValueOrDefault(BonusTypeKey, *parameters, ""));
    if (type == ::BonusType::None) return nullptr;
    const float amount = ZVTool::GetValueOrDefault(AmountKey, *parameters, Bonuses::GetDefaultValue(type));
    const bool isBuff = Bonuses::IsBonusBuff(type, amount);

    BuffEffectScript* match = nullptr;
    for (Effect* effect : hero->AttachedEffects().GetAllEffects()) {
        auto* buff = dynamic_cast<BuffEffectScript*>(effect);
        // Only buffs with a Cooldown of -1, the duration requested below, are candidates, so timed
        // ones are left alone. A buff and a debuff of one type stay separate effects and are not
        // summed.
        if (buff && buff->Cooldown == -1 && buff->BonusType == type && buff->IsBuff() == isBuff &&
            SourcesFold(buff->GetSource().get(), source.get())) {
            match = buff;
            break;
        }
    }
    EffectRequest request{.target = hero,
                          .source = source,
                          .duration = -1,
                          .removeOnSourceKilled = removeOnSourceKilled,
                          .parameters = parameters};
    if (match) {
        // The request shares this dictionary by pointer, so it sees the new amount although it was
        // built earlier.
        parameters->Set(AmountKey, amount + match->BonusAmount);
        // Passed without a move, because the request is still needed below when the reapply
        // returns null.
        if (Effect* folded = ReapplyEffect(match, ClassName, request)) return folded;
    }
    return CreateEffect(ClassName, std::move(request));
}

std::string NoMoveBonusEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString("EFFECT_DESC_NoMoveBonusEffect",
                                                 Bonuses::GetBonusDescription(BonusType, BonusAmount));
}

// ---- enemy buff ---------------------------------------------------------------------------

void EnemyBuffEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                           bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    if (auto* enemy = dynamic_cast<EnemyScript*>(Owner())) LaySkillKeyBonuses(laid, enemy, Parameters());
    descriptionString = ZVTool::GetValueOrDefault(Tags::EffectDescription, Parameters(), "");
}

// Lays one bonus for each known skill key found in the parameters. A value equal to its type's
// default is skipped as it would change nothing: where the default is 0, a key set to 0 lays no
// bonus and one set to 0.2 lays 0.2. Lay's result is ignored, so callers check the carrier's type
// beforehand.
void LaySkillKeyBonuses(LaidBonuses& laid, IEffectable* owner, const engine::Dictionary& parameters) {
    for (const SkillKeysToBonusType::Row& row : SkillKeysToBonusType::Dict()) {
        if (!parameters.Contains(row.key)) continue;
        const float defaultValue = Bonuses::GetDefaultValue(row.bonusType);
        const float value = ZVTool::GetValueOrDefault(row.key, parameters, defaultValue);
        if (value != defaultValue) laid.Lay(owner, row.bonusType, value);
    }
}

void PassiveHeroBuffEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                 const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    if (auto* hero = dynamic_cast<HeroScript*>(Owner())) LaySkillKeyBonuses(laid, hero, Parameters());
    // Effect type and icon come from the parameters, so this one class can present itself in
    // different ways; the defaults are a plain buff with the default icon.
    effectType = ZVTool::GetValueOrDefault("EffectType", Parameters(), ::EffectType::Buff);
    iconKey = ZVTool::GetValueOrDefault("IconKey", Parameters(), std::string("Default"));
    descriptionString = ZVTool::GetValueOrDefault(EnemyBuffEffect::Tags::EffectDescription, Parameters(), "");
}

// ---- rage ---------------------------------------------------------------------------------

std::string EnragedMarkerEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_NAME_Enraged");
}

std::string EnragedOldEffect::GetDescriptionString() const {
    return LocalizationModel::GetFormattedString("EFFECT_DESC_Enraged");
}

// Lays no bonus itself but puts two BuffEffectScript effects on the same carrier, one for damage
// dealt and one for damage taken. Each has its own dictionary, as both use the same two keys.
void EnragedOldEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                            bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    damageMult = ZVTool::GetValueOrDefault("DamageMult", Parameters(), 0.0f);
    damageReductionMult = ZVTool::GetValueOrDefault("DamageReductionMult", Parameters(), 0.0f);
    // Turns a reduction into a multiplier rounded to two decimals: 0.25 gives 0.75, 0.333 gives
    // 0.67, and a missing reduction gives 1.
    const float damageTaken = std::nearbyint((1 - damageReductionMult) * 100) / 100;
    damageParameters = std::make_shared<engine::Dictionary>(BuffParameters(::BonusType::DamageMultAdd, damageMult));
    damageTakenParameters =
        std::make_shared<engine::Dictionary>(BuffParameters(::BonusType::DamageTakenMult, damageTaken));
    for (const EffectParameters& buff : {damageParameters, damageTakenParameters})
        CreateEffect<BuffEffectScript>(
            {.target = Owner(), .source = GetSource(), .removeOnSourceKilled = true, .parameters = buff});
}
