// The potion skills: the shared skeleton, each potion's work and level text, and the potion
// effects' templates.

#include "src/battle/skills/active/PotionSkills.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effects.h"
#include "src/battle/effects/HealEffects.h"
#include "src/battle/effects/ShotBuffEffects.h"
#include "src/battle/effects/StatusEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/CooldownHourglass.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

namespace {

// Shared by ReadBuffDuration and the level texts, so the turns a potion uses and the turns its
// text names come from the same entry.
constexpr std::string_view kBuffDurationKey = "BuffDuration";
constexpr std::string_view kEffectDescriptionKey = "EffectDescription";
/// Percentages show one decimal below this.
constexpr float kPercentThreshold = 10;

// An absent key reads as 0, so a level text built from incomplete parameters shows a zero instead
// of failing.
float Number(const engine::Dictionary& parameters, std::string_view key) {
    return ZVTool::GetValueOrDefault(key, parameters, 0.0f);
}
std::string Shown(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }
std::string Percent(float fraction) {
    return HeroSkill::FormatSkillValueAsPercentageForDisplay(fraction, true, kPercentThreshold);
}
// The two multipliers are multiplied before formatting: a BaseHealMult of 0.5 and a HealMult of
// 1.5 give the fraction 0.75. If either key is absent the product is 0.
std::string HealPercent(const engine::Dictionary& parameters) {
    return Percent(Number(parameters, "BaseHealMult") * Number(parameters, "HealMult"));
}

// ---- the potion effects' looks ----

/// One potion's effect: a flask of its colour that rises from the hero and fades, in a burst.
struct PotionLook {
    // Joined with fileName, this forms the last part of the template's path. PotionSkill::Init
    // joins SkillID and EffectName() in the same way, so the two must agree letter for letter or
    // the spawn asks for a path that was never registered.
    const char* skillId;
    const char* fileName;
    const char* flaskSprite;  ///< in the "SkillEffects" collection
    BurstLook burst;
};

// The rise is measured in the effect root's local space. Both times handed to the fade are half of
// kFlaskSeconds, 0.4 s of 0.8 s, so a change of that constant keeps rise and fade in step.
constexpr float kFlaskRise = 0.7f;
constexpr float kFlaskSeconds = 0.8f;
constexpr engine::Vec2 kFlaskSize{0.55f, 0.55f};
constexpr int kFlaskOrder = 40;

// Only the colours differ between potions; the other burst values are shared here. The end colours
// in the table have alpha 0, so the sparkles fade out while they change tint.
constexpr BurstLook Splash(engine::Color start, engine::Color end) {
    return {"Sparkle", start, end, 1.6f, 0.16f, 0.6f, 14};
}

// Five rows share PotionEffectName, and their paths stay distinct because the skill id comes
// first. A new potion that shows an effect needs a row here besides its RegisterSkill line. The
// templates keep references to these rows, so the table must live as long as they do.
const PotionLook kPotionLooks[] = {
    {"ActiveSkillHealingPotion", PotionSkill::HealEffectName, "potionFlaskGreen",
     Splash({0.6f, 1, 0.6f, 1}, {0.2f, 0.9f, 0.4f, 0})},
    {"ActiveSkillCooldownPotion", PotionSkill::CooldownEffectName, "potionFlaskBlue",
     Splash({0.6f, 0.85f, 1, 1}, {0.3f, 0.5f, 1, 0})},
    {"ActiveSkillDamagePotion", PotionSkill::PotionEffectName, "potionFlaskRed",
     Splash({1, 0.6f, 0.5f, 1}, {0.9f, 0.2f, 0.1f, 0})},
    {"ActiveSkillPowerUpPotion", PotionSkill::PotionEffectName, "potionFlaskOrange",
     Splash({1, 0.85f, 0.4f, 1}, {1, 0.5f, 0.1f, 0})},
    {"ActiveSkillCelestialPotion", PotionSkill::PotionEffectName, "potionFlaskPurple",
     Splash({0.9f, 0.8f, 1, 1}, {0.6f, 0.4f, 1, 0})},
    {"ActiveSkillCleansePotion", PotionSkill::PotionEffectName, "potionFlaskWhite",
     Splash({0.9f, 1, 1, 1}, {0.5f, 0.9f, 1, 0})},
    {"ActiveSkillSnakeOilPotion", PotionSkill::PotionEffectName, "potionFlaskYellow",
     Splash({1, 1, 0.6f, 1}, {0.7f, 0.6f, 0.2f, 0})},
};

// Burst and flask hang under one root, which is what the template hands back, so moving or
// removing that root takes both along. The parent is passed on unchanged.
engine::GameObject* BuildPotionEffect(engine::Transform* parent, const PotionLook& look) {
    engine::GameObject* root = engine::GameObject::Create(std::string(look.skillId) + look.fileName, parent);
    BuildParticleBurst(look.burst, true, &root->transform());
    engine::GameObject* flask = engine::GameObject::Create("Flask", &root->transform());
    auto* sprite = flask->AddComponent<engine::SpriteRenderer>("SkillEffects", look.flaskSprite);
    sprite->size = kFlaskSize;
    sprite->sortingOrder = kFlaskOrder;
    // A local move keeps the flask rising relative to the root, even if the hero's view that
    // carries the root moves meanwhile.
    ZVTool::MoveLocal(flask, {0, 0, 0}, {0, kFlaskRise, 0}, kFlaskSeconds);
    ZVTool::Fade(flask, {1, 1, 1, 1}, {1, 1, 1, 0}, kFlaskSeconds / 2, kFlaskSeconds / 2);
    return root;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The skeleton

void PotionSkill::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The base Init comes first because the path is built from SkillID. For the damage potion the
    // path is the effect folder, then "ActiveSkillDamagePotion", then its effect name, the same
    // string RegisterPotionSkillTemplates registers.
    ActiveSkill::Init(heroSkillData, owner);
    potionEffectPath_ = std::string(SkillEffectFolder) + SkillID + EffectName();
}

// The frame around each potion: start is announced, the visuals begin, then Brew applies the
// potion's work at once, in the same call. Only the completion waits, so a Brew that returns
// early, for instance without an Owner, still lets the use complete.
void PotionSkill::Activate() {
    FireActiveSkillStartDelegate(SkillAnimation::SummonFast);
    if (view && Owner) view->Activate(Owner->Position());
    FadeInDarkScreen(DarkScreenFadeTime);
    Brew();
    // The callback holds a handle, not a bare pointer, because the skill may be gone when
    // VISUALS_DURATION has passed; in that case no completion is fired.
    ZVTool::ScheduleCallback(
        VISUALS_DURATION,
        [self = engine::Handle<PotionSkill>(this)] {
            if (PotionSkill* skill = self.Get()) skill->FireActiveSkillCompleteDelegate();
        },
        CoreGameInstance ? CoreGameInstance->State().CoreGameGO.Get() : nullptr);
}

// Reads the path composed in Init, so Init must have run. The effect is placed at the hero's
// position with the particle z offset and parented to that hero's view, which lets one skill show
// it on several heroes.
void PotionSkill::SpawnPotionEffect(HeroScript& hero) const {
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, potionEffectPath_,
                                                     hero.Position() + ZVConst::ParticleSystemZOffset,
                                                     PotionEffectSeconds, {}, 1, 1, &hero.ViewParent());
}

// Without an Owner neither effect nor sound is played. Potions that show something on more heroes
// call SpawnPotionEffect themselves instead.
void PotionSkill::ShowOnOwner(SoundEnum sound) const {
    if (!Owner) return;
    SpawnPotionEffect(*Owner);
    AudioManager::PlayOneSound(sound);
}

// The effect receives its own copy of Parameters, so whatever it needs must be set before this
// call; entries the skill sets later don't reach a buff that already exists.
void PotionSkill::BuffOwner(int turns) const {
    if (!Owner) return;
    Effect::CreateEffect(HeroBuffEffect::ClassName, {.target = Owner,
                                                     .source = Source,
                                                     .duration = turns,
                                                     .parameters = std::make_shared<engine::Dictionary>(Parameters)});
}

// An absent key gives 0. The complaint only logs: the value is returned as read, not raised to 1,
// so a caller that needs at least one turn has to test it, as the cleanse potion does.
int PotionSkill::ReadBuffDuration(bool complain) const {
    const int turns = GetParameter<int>(kBuffDurationKey, 0);
    if (complain && turns < 1) ZVDebug::LogError(ZVTool::Format("Buff duration is invalid: {0}", turns));
    return turns;
}

// ---------------------------------------------------------------------------------------
// Healing

bool ActiveSkillHealingPotion::CanUseActiveSkill() const {
    // Only the owner's state decides, though Brew heals all living heroes: with the owner at full
    // health or poisoned the potion can't be used, even if an ally is hurt.
    return ActiveSkill::CanUseActiveSkill() && Owner && !Owner->StatusEffects().IsPoisoned() &&
           Owner->CurrentHP() < Owner->MaxHP();
}

void ActiveSkillHealingPotion::Brew() {
    // Computed once from the owner before the loop, so each hero is offered the same amount
    // whatever its own stats. Effect and sound follow per hero, also for one that refuses the
    // heal. Without a battle instance the list is empty and nothing happens.
    const float heal = GetSkillHealAmount(baseHealMult, healMult, growthRate, nullptr, Owner);
    for (HeroScript* hero : CoreGameInstance ? CoreGameInstance->AllLivingHeroes() : std::vector<HeroScript*>{}) {
        hero->Heal(heal, Source);  // a poisoned hero refuses it
        SpawnPotionEffect(*hero);
        AudioManager::PlayOneSound(SoundEnum::ActiveSkillHealImpact);
    }
}

std::string ActiveSkillHealingPotion::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                             const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillHealingPotion", HealPercent(cumulativeParams),
                                                 Shown(Number(cumulativeParams, "MaxUses")));
}

// ---------------------------------------------------------------------------------------
// Cooldown

bool ActiveSkillCooldownPotion::CanUseActiveSkill() const {
    // One other skill with a cooldown of at least 1 is enough. This potion's own cooldown is
    // skipped, since Brew doesn't reduce it either.
    if (!ActiveSkill::CanUseActiveSkill() || !Owner) return false;
    for (const ActiveSkill* other : Owner->ActiveSkills())
        if (other != this && other->CurrentCooldown() >= 1) return true;
    return false;
}

void ActiveSkillCooldownPotion::Brew() {
    if (!Owner) return;
    // A copy: a skill whose cooldown changes may change what the hero lists.
    const std::vector<ActiveSkill*> skills = Owner->ActiveSkills();
    // The amount is cut to whole turns, so 2.9 takes off 2. Each other skill is asked, with no
    // test here whether it has any cooldown left.
    for (ActiveSkill* other : skills)
        if (other != this) other->ReduceCooldown(int(amount), GENERIC_HOURGLASS_ICON, true);
    ShowOnOwner(SoundEnum::ActiveSkillHealImpact);
}

std::string ActiveSkillCooldownPotion::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                              const HeroData*, const HeroScript*) {
    // Amount goes through the same cut to an int as in Brew, so the text promises 2, not 2.9, for
    // a value of 2.9.
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillCooldownPotion",
                                                 Shown(float(int(Number(cumulativeParams, "Amount")))),
                                                 Shown(Number(cumulativeParams, "MaxUses")));
}

// ---------------------------------------------------------------------------------------
// The bonus potions: damage and power-up

template <class Keys>
void BonusPotionSkill<Keys>::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The order matters: the base Init comes before the reads of Parameters. The description is
    // filled in only when the data brings none, so one given there wins. It is stored in
    // Parameters because BuffOwner hands the buff a copy of them, and so it travels along.
    PotionSkill::Init(heroSkillData, owner);
    buffDuration = ReadBuffDuration(true);
    if (!Parameters.Contains(kEffectDescriptionKey))
        Parameters.Set(kEffectDescriptionKey,
                       LocalizationModel::GetFormattedString(
                           Keys::EffectDescription,
                           FormatSkillValueAsPercentageForDisplay(GetParameter<float>(Keys::Bonus, 0), false,
                                                                  kPercentThreshold)));
}

template <class Keys>
void BonusPotionSkill<Keys>::Brew() {
    // Uses the duration read in Init, where a value below 1 was already logged, so the log isn't
    // repeated with each use.
    if (!Owner) return;
    ShowOnOwner(SoundEnum::ActiveSkillHealImpact);
    BuffOwner(buffDuration);
}

template <class Keys>
std::string BonusPotionSkill<Keys>::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                           const HeroData*, const HeroScript*) {
    // Both bonus potions share this text code; Keys supplies the sentence and the name of the
    // bonus entry, while duration and uses have the same keys for both.
    return LocalizationModel::GetFormattedString(
        Keys::LevelDescription, Percent(Number(cumulativeParams, Keys::Bonus)),
        Shown(Number(cumulativeParams, kBuffDurationKey)), Shown(Number(cumulativeParams, "MaxUses")));
}

// The template's members are defined in this source file, so other sources can only link against
// the instantiations named here. A further Keys type needs its own line.
template class BonusPotionSkill<DamagePotionKeys>;
template class BonusPotionSkill<PowerUpPotionKeys>;

// ---------------------------------------------------------------------------------------
// Celestial

void ActiveSkillCelestialPotion::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    PotionSkill::Init(heroSkillData, owner);
    // Read without the complaint, so a missing or non-positive duration passes here without a log
    // line.
    buffDuration = ReadBuffDuration(false);
}

// The buff goes to the owner alone, while the potion effect appears on each living hero. The sound
// is played once, outside the loop, and ShowOnOwner isn't used because it would give the owner a
// second effect.
void ActiveSkillCelestialPotion::Brew() {
    BuffOwner(buffDuration);
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillHealImpact);
    for (HeroScript* hero : CoreGameInstance ? CoreGameInstance->AllLivingHeroes() : std::vector<HeroScript*>{})
        SpawnPotionEffect(*hero);
}

std::string ActiveSkillCelestialPotion::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                               const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString(
        "SKILL_DESC_ActiveSkillCelestialPotion", Shown(Number(cumulativeParams, "RowsToSpawn")),
        Shown(Number(cumulativeParams, kBuffDurationKey)), Shown(Number(cumulativeParams, "MaxUses")));
}

// ---------------------------------------------------------------------------------------
// Cleanse

bool ActiveSkillCleansePotion::CanUseActiveSkill() const {
    // Either reason suffices: a debuff at full health, or lost health without a debuff. With
    // neither, the potion can't be used.
    return ActiveSkill::CanUseActiveSkill() && Owner &&
           (Owner->AttachedEffects().HasStatusEffectDebuffs() || Owner->CurrentHP() < Owner->MaxHP());
}

void ActiveSkillCleansePotion::Brew() {
    if (!Owner) return;
    ShowOnOwner(SoundEnum::ActiveSkillMend);
    // The first use's heal stays for the battle's later uses.
    if (!Parameters.Contains(HealAmountKey))
        Parameters.Set(HealAmountKey, GetSkillHealAmount(baseHealMult, healMult, growthRate, nullptr, Owner));
    // Read before the cleansing but tested after it: with 0 turns the debuffs are still removed,
    // the error is logged and only the heal over time is left out.
    const int turns = ReadBuffDuration(false);
    Owner->RemoveAttachedStatusEffects({.removeDebuffs = true});
    if (turns < 1) {
        ZVDebug::LogError(
            ZVTool::Format("Max debuff status effect cooldown is not a positive integer: {0}\nHas status "
                           "effect debuffs: {1}",
                           turns, Owner->AttachedEffects().HasStatusEffectDebuffs() ? "True" : "False"));
        return;
    }
    // The copy is taken here, after HealAmountKey was set above, so the effect finds the stored
    // amount in its parameters. Moving that step below this call would leave the first use without
    // it.
    Effect::CreateEffect(HealOverTimeEffectScript::ClassName,
                         {.target = Owner,
                          .source = Source,
                          .duration = turns,
                          .parameters = std::make_shared<engine::Dictionary>(Parameters)});
}

std::string ActiveSkillCleansePotion::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                             const HeroData*, const HeroScript*) {
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillCleansePotion", HealPercent(cumulativeParams),
                                                 Shown(Number(cumulativeParams, kBuffDurationKey)),
                                                 Shown(Number(cumulativeParams, "MaxUses")));
}

// ---------------------------------------------------------------------------------------
// Snake oil

void ActiveSkillSnakeOilPotion::Brew() { ShowOnOwner(SoundEnum::ActiveSkillHealImpact); }

std::string ActiveSkillSnakeOilPotion::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                              const HeroData* heroData, const HeroScript*) {
    // Without hero data the plain sentence is returned before any number is drawn.
    if (!heroData) return LocalizationModel::GetLocalizedString("SKILL_DESC_ActiveSkillSnakeOilPotion_Core");
    // The menus' boast changes each time it is shown; a look, never the battle's draw.
    const int boast = engine::Engine::Current().cosmeticRandom().Range(10, 100);
    // A potion without a use limit (MaxUses 0, as the tonic's data gives) names no count.
    const float uses = Number(cumulativeParams, "MaxUses");
    // An absent MaxUses reads as 0 as well and so also gets the unlimited sentence.
    if (uses <= 0)
        return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillSnakeOilPotion_MetaUnlimited",
                                                     Percent(float(boast)));
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillSnakeOilPotion_Meta", Percent(float(boast)),
                                                 Shown(uses));
}

// ---------------------------------------------------------------------------------------
// Registration

void RegisterPotionSkillClasses() {
    // These ids must match the skillId column of kPotionLooks, since the effect paths are composed
    // from them.
    RegisterSkill<ActiveSkillHealingPotion>("ActiveSkillHealingPotion");
    RegisterSkill<ActiveSkillCooldownPotion>("ActiveSkillCooldownPotion");
    RegisterSkill<ActiveSkillDamagePotion>("ActiveSkillDamagePotion");
    RegisterSkill<ActiveSkillPowerUpPotion>("ActiveSkillPowerUpPotion");
    RegisterSkill<ActiveSkillCelestialPotion>("ActiveSkillCelestialPotion");
    RegisterSkill<ActiveSkillCleansePotion>("ActiveSkillCleansePotion");
    RegisterSkill<ActiveSkillSnakeOilPotion>("ActiveSkillSnakeOilPotion");
}

void RegisterPotionSkillTemplates() {
    // The loop variable must stay a reference: each lambda captures it and runs later, when a
    // template is built. It then refers to the table row itself, whereas a per-iteration copy
    // would be gone by that time.
    for (const PotionLook& look : kPotionLooks)
        engine::Templates::Register(std::string(PotionSkill::SkillEffectFolder) + look.skillId + look.fileName,
                                    [&look](engine::Transform* parent) { return BuildPotionEffect(parent, look); });
    // The hourglass animation has no row in the table, so its template is registered separately.
    CooldownReductionHourglassAnimation::RegisterTemplate();
}
