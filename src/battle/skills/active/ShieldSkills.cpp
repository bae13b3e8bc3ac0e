/*
 * Runs two hero-targeted skills from parameter loading to effect creation, and writes their
 * tooltip and level texts. Init copies the skill's values into effectParams, Activate opens the
 * hero pick, and the pick's callback raises the start delegate, lays effects on the heroes from
 * GetTargets and raises the complete delegate. Effects get their own copy of effectParams, so a
 * later cast does not alter the parameters of one already laid. The spell shield keeps a table of
 * its effects to refill them on a recast, while the mirror shield keeps only per-column flags that
 * limit how often the strike is shown.
 */
#include "src/battle/skills/active/ShieldSkills.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "src/app/LocalizationModel.h"
#include "src/battle/board/HeroTargets.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BallChanceEffects.h"
#include "src/battle/effects/DeathPreventionEffects.h"
#include "src/battle/effects/DodgeEffects.h"
#include "src/battle/effects/ShieldEffects.h"
#include "src/battle/effects/WizardGuardEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/EssenceTransferSkill.h"
#include "src/battle/skills/active/HeightenedSensesSkill.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/active/ShieldViews.h"
#include "src/battle/skills/active/SpiritLinkSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr double kShortThreshold = 10;

// A missing key reads as 0, so a level text shows a zero for it.
float Value(const engine::Dictionary& parameters, std::string_view key) {
    return ZVTool::GetValueOrDefault(key, parameters, 0.0f);
}

std::string Highlighted(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }

// The cast yields null both for a null target and for a target that is not a hero, so callers can
// pass either without a check of their own.
bool IsLivingHero(ITarget* target) {
    const auto* hero = dynamic_cast<const HeroScript*>(target);
    return hero && !hero->IsDead();
}

}  // namespace

void RegisterShieldSkillClasses() {
    RegisterBallChanceEffectClasses();
    RegisterShieldEffectClasses();
    RegisterDeathPreventionEffectClasses();
    RegisterWizardGuardEffectClasses();
    RegisterDodgeEffectClasses();
    RegisterSkill<ActiveSkillSpellShield>("ActiveSkillSpellShield");
    RegisterSkill<ActiveSkillMirrorShield>("ActiveSkillMirrorShield");
    RegisterSkill<ActiveSkillSpiritLink>("ActiveSkillSpiritLink");
    RegisterSkill<ActiveSkillEssenceTransfer>("ActiveSkillEssenceTransfer");
    RegisterSkill<ActiveSkillHeightenedSenses>("ActiveSkillHeightenedSenses");
}

// A target that is null, dead or no hero gives an empty list. The chosen hero goes in first, so
// the final cut takes neighbours before it: with two living neighbours and a count of 2, three
// entries shrink to the chosen hero and the first neighbour.
std::vector<ITarget*> ChosenHeroAndNeighbours(ITarget* target, int count) {
    std::vector<ITarget*> targets;
    auto* hero = dynamic_cast<HeroScript*>(target);
    if (!IsLivingHero(hero)) return targets;
    targets.push_back(hero);
    // Dead neighbours are dropped before the cut, so they do not use up a place that a living one
    // could take.
    for (ITarget* neighbour : Targeting::GetAdjacentHeroes(hero, false, nullptr))
        if (IsLivingHero(neighbour)) targets.push_back(neighbour);
    // Without the floor at 0 a negative count would turn into a huge size_t. A count of 0 or less
    // empties the list, the chosen hero included.
    if (int(targets.size()) > std::max(count, 0)) targets.resize(size_t(std::max(count, 0)));
    return targets;
}

// ---------------------------------------------------------------------------------------
// Spell shield

void ActiveSkillSpellShield::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The base Init comes first because the values copied below are inherited members. They are
    // copied by value, so a member changed later reaches new effects only after another Init.
    ActiveSkill::Init(heroSkillData, owner);
    effectParams->Set("Amount", amount);
    effectParams->Set("BonusType", ZVTool::GetEnumString(bonusType));
    effectParams->Set("ShieldMult", shieldMult);
    effectParams->Set("MaxShieldMult", maxShieldMult);
}

bool ActiveSkillSpellShield::IsValidTarget(ITarget* target) const { return IsLivingHero(target); }

std::vector<ITarget*> ActiveSkillSpellShield::GetTargets(ITarget* target) const {
    return ChosenHeroAndNeighbours(target, targetCount);
}

void ActiveSkillSpellShield::Activate() {
    OpenLivingHeroPick([this](const std::vector<ITarget*>& targets) { OnTargetsSelected(targets); });
}

// An empty pick becomes a null target and so an empty hero list: no shield is laid, yet the start
// and complete delegates are both still raised.
void ActiveSkillSpellShield::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    // Both amounts depend on the caster alone, so they are worked out once for all heroes. With
    // 1000 maximum HP, a maxShieldMult of 0.5 and a shieldMult of 0.2, each shield gets a maximum
    // of 500 and a refill of 200.
    const float maximum = Owner ? Owner->TrueMaxHP() * maxShieldMult : 0;
    const float refill = Owner ? Owner->TrueMaxHP() * shieldMult : 0;
    for (ITarget* target : GetTargets(targets.empty() ? nullptr : targets.front())) {
        // The static cast holds because GetTargets lists only targets that passed the dynamic cast
        // to HeroScript.
        auto* hero = static_cast<HeroScript*>(target);
        SpellShieldEffect* shield = ShieldOn(hero);
        if (!shield) {
            // The dictionary is copied because effectParams is a shared pointer; passing it
            // directly would make all shields and the skill share one set of values.
            shield = Effect::CreateEffect<SpellShieldEffect>(
                {.target = hero, .source = Source, .parameters = std::make_shared<engine::Dictionary>(*effectParams)});
            // A hero whose effect could not be created gets no table entry, and the loop goes on
            // with the next.
            if (!shield) continue;
            Entry& entry = effectTable.emplace_back();
            entry.hero = hero;
            entry.effect = shield;
            // The subscription is stored in the entry it serves, so erasing the entry also ends
            // the listening.
            entry.removed = shield->EffectRemovedDelegate.Subscribe([this](HeroScript* gone) { RemoveEffectForHero(gone); });
        }
        // New and already standing shields both come through here. The maximum is set first, so
        // this cast's limit is in place when the refill is added.
        shield->SetMaxShieldHealth(maximum);
        shield->AddShieldHealth(refill);
    }
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillSpellShield);
    FireActiveSkillCompleteDelegate();
}

SpellShieldEffect* ActiveSkillSpellShield::ShieldOn(const HeroScript* hero) const {
    // An entry whose effect is gone is passed over, which makes the caster lay a new shield
    // instead of refilling a dead handle.
    for (const Entry& entry : effectTable)
        if (entry.hero.Get() == hero && entry.effect) return entry.effect.Get();
    return nullptr;
}

void ActiveSkillSpellShield::RemoveEffectForHero(HeroScript* hero) {
    // An event raise walks a snapshot of its handlers: dropping the running one is safe.
    std::erase_if(effectTable, [hero](const Entry& entry) { return !entry.hero || entry.hero.Get() == hero; });
}

std::string ActiveSkillSpellShield::GetToolTipDesc() const {
    // Computed from the caster's current maximum HP with the same formula as the cast, so the
    // tooltip follows HP changes; without an owner it shows 0.
    const float refill = Owner ? Owner->TrueMaxHP() * shieldMult : 0;
    return ZVTool::Format(HeroSkill::GetToolTipDesc(), Highlighted(float(targetCount)),
                          FormatSkillValueForDisplay(ZVTool::GetShortStringHeroHP(refill, kShortThreshold), true));
}

std::string ActiveSkillSpellShield::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int /*skillLevel*/,
                                                           const HeroData* /*heroData*/, const HeroScript* /*heroScript*/) {
    // The bonus type is stored as a value but shown by name: its enum string completes the
    // localization key. A missing type falls back to None.
    const BonusType type = ZVTool::GetValueOrDefault("BonusType", cumulativeParams, BonusType::None);
    // The argument order must match the placeholders of the localized text. Multipliers are stored
    // as fractions and shown as percentages, so 0.25 is printed as 25.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillSpellShield", Highlighted(Value(cumulativeParams, "TargetCount")),
        Highlighted(Value(cumulativeParams, "ShieldMult") * 100), Highlighted(Value(cumulativeParams, "Amount") * 100),
        FormatSkillValueForDisplay(LocalizationModel::GetLocalizedString("SKILL_BONUS_NAME_" + ZVTool::GetEnumString(type)), true),
        Highlighted(Value(cumulativeParams, "MaxShieldMult") * 100));
}

// ---------------------------------------------------------------------------------------
// Mirror shield

void ActiveSkillMirrorShield::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    ActiveSkill::Init(heroSkillData, owner);
    effectParams->Set("GrowthRate", growthRate);
    effectParams->Set("BaseDamageMult", baseDamageMult);
    effectParams->Set("DamageMult", damageMult);
    effectParams->Set("DamageReductionMult", damageReductionMult);
    // If the board does not exist yet, this leaves the flags empty, and PlayDamagePSInColumn sizes
    // them on first use.
    SizeColumnFlags();
}

void ActiveSkillMirrorShield::SizeColumnFlags() {
    const StageScript* stage = StageScript::Of(CoreGameInstance);
    // Assigning also clears flags that were set, so calling this in the middle of an enemy turn
    // would let columns show their strike again.
    damagePSPlayed.assign(size_t(stage ? std::max(stage->Columns, 0) : 0), false);
}

void ActiveSkillMirrorShield::OnTurnStartEnemy() { std::fill(damagePSPlayed.begin(), damagePSPlayed.end(), false); }

bool ActiveSkillMirrorShield::IsValidTarget(ITarget* target) const { return IsLivingHero(target); }

std::vector<ITarget*> ActiveSkillMirrorShield::GetTargets(ITarget* target) const {
    return ChosenHeroAndNeighbours(target, targetCount);
}

void ActiveSkillMirrorShield::Activate() {
    OpenLivingHeroPick([this](const std::vector<ITarget*>& targets) { OnTargetsSelected(targets); });
}

// Scores each column by the summed distance from its row-0 cell to the shielded heroes and returns
// the lowest scores, nearest first rather than left to right. With one hero below column 2, cells
// 1 apart and the row 2 above it, column 2 scores 2, columns 1 and 3 about 2.24, and columns 0 and
// 4 about 2.83, giving 2, 1, 3.
std::vector<int> ActiveSkillMirrorShield::ChooseColumns(const std::vector<ITarget*>& shielded) const {
    std::vector<int> columns;
    const StageScript* stage = StageScript::Of(CoreGameInstance);
    if (!stage) return columns;
    std::vector<std::pair<float, int>> scored;
    for (int column = 0; column < stage->Columns; ++column) {
        const StageCell* cell = stage->GetCell(column, 0);
        // A column without a row-0 cell cannot be chosen, so the result may hold fewer columns
        // than the limit.
        if (!cell) continue;
        const engine::Vec3 at = cell->Position();
        float score = 0;
        for (ITarget* each : shielded) {
            const engine::Vec3 hero = each->Position();
            score += std::hypot(hero.x - at.x, hero.y - at.y);
        }
        scored.emplace_back(score, column);
    }
    // Only the score is compared, so the sort must be stable for ties to stay in column order.
    // With no shielded heroes all scores are 0 and the leftmost columns win.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < scored.size() && int(i) < COLUMNS_TARGETED; ++i) columns.push_back(scored[i].second);
    return columns;
}

void ActiveSkillMirrorShield::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    const std::vector<ITarget*> shielded = GetTargets(targets.empty() ? nullptr : targets.front());
    engine::List chosenColumns;
    for (int column : ChooseColumns(shielded)) chosenColumns.emplace_back(column);
    // The columns must be stored before the loop, because each effect copies effectParams as it is
    // created. The next cast replaces this entry, while effects already laid keep the columns of
    // their own cast.
    effectParams->Set(MirrorShieldEffect::ColumnsKey, engine::Value(std::move(chosenColumns)));
    for (ITarget* target : shielded) {
        Effect::CreateEffect<MirrorShieldEffect>({.target = static_cast<HeroScript*>(target),
                                                  .source = Source,
                                                  .duration = duration,
                                                  .parameters = std::make_shared<engine::Dictionary>(*effectParams)});
        AudioManager::PlayOneSound(SoundEnum::BuffEffect);
    }
    FireActiveSkillCompleteDelegate();
}

void ActiveSkillMirrorShield::PlayDamagePSInColumn(int column) {
    if (damagePSPlayed.empty()) SizeColumnFlags();  // made before its board
    // A column off the board, or one that has already shown its strike this enemy turn, is
    // ignored.
    if (column < 0 || column >= int(damagePSPlayed.size()) || damagePSPlayed[size_t(column)]) return;
    const StageCell* cell = StageScript::Of(CoreGameInstance) ? StageScript::Of(CoreGameInstance)->GetCell(column, 0) : nullptr;
    if (!cell) return;
    // The flag is set only once the cell is found, so a failed lookup does not use up the column's
    // one showing.
    damagePSPlayed[size_t(column)] = true;
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, shieldviews::MirrorShieldAttackPath,
                                                     cell->Position() + ZVConst::ParticleSystemZOffset, StrikeSeconds);
}

std::string ActiveSkillMirrorShield::GetToolTipDesc() const {
    const float strike = GetSkillDamageAmount(baseDamageMult, damageMult, growthRate, nullptr, Owner);
    // The placeholders run target count, reduction, strike damage, duration. The level text below
    // puts the duration second, so the two argument lists cannot be swapped.
    return ZVTool::Format(HeroSkill::GetToolTipDesc(), Highlighted(float(targetCount)),
                          FormatSkillValueForDisplay(ZVTool::GetShortString(damageReductionMult * 100, kShortThreshold), true),
                          FormatSkillValueForDisplay(ZVTool::GetShortStringHeroDamage(strike, kShortThreshold), true),
                          Highlighted(float(duration)));
}

std::string ActiveSkillMirrorShield::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int /*skillLevel*/,
                                                            const HeroData* heroData, const HeroScript* heroScript) {
    // The growth rate falls back to the server variable when the parameters lack it, unlike the
    // other values, which fall back to 0.
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillMirrorShield", Highlighted(Value(cumulativeParams, "TargetCount")),
        Highlighted(Value(cumulativeParams, "Duration")), Highlighted(Value(cumulativeParams, "DamageReductionMult") * 100),
        GetFormattedSkillDamageAmount(
            Value(cumulativeParams, "BaseDamageMult"), Value(cumulativeParams, "DamageMult"),
            ZVTool::GetValueOrDefault("GrowthRate", cumulativeParams, float(ServerVarsModel::SkillGrowthRate)), heroData,
            heroScript, false));
}
