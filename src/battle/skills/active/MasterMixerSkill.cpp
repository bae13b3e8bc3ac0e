/*
 * Runs a hero skill that gathers coloured ingredients in a bottle and spends them as a potion. Two
 * stores must agree: ingredientQueue keeps the order of arrival, currentIngredients the count per
 * colour, and the bottle's picture follows them. A use goes from Activate through the manual pick
 * to OnTargetsSelected and Brew, which pays the mana at once and sends the potion; PotionActs
 * applies the heal and the damage buff on landing. On both the mana-only path and the potion path
 * the bottle is emptied before completion is reported. The purity passive may be absent, so its
 * bonuses are optional throughout.
 */
#include "src/battle/skills/active/MasterMixerSkill.h"

#include <memory>
#include <string>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/BuffEffects.h"
#include "src/battle/effects/HealEffects.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/skills/active/HeroSkillView.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/battle/skills/active/MasterMixerBottle.h"
#include "src/battle/skills/passive/PassiveSkillCatalogue.h"
#include "src/battle/skills/passive/PassiveSkillPurePotions.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/audio/AudioController.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/BonusType.h"
#include "src/model/PowerUpModel.h"
#include "src/model/ServerVarsModel.h"

namespace {

constexpr const char* kClass = "ActiveSkillMasterMixer";
constexpr const char* kNoHeroTargeted = "Somehow don't have a hero targeted.  Ending skill.";
constexpr std::string_view kIngredientType = "IngredientType";
constexpr std::string_view kAmount = "Amount";

constexpr BurstLook kImpact{"Sparkle", {1, 0.9f, 0.6f, 1}, {0.8f, 0.4f, 1, 0}, 1.6f, 0.18f, 0.6f, 18};
constexpr BurstLook kTrail{"Trail", {0.9f, 0.7f, 1, 1}, {0.6f, 0.3f, 1, 0}, 0.4f, 0.18f, 0.4f, 10};
// The second colour repeats the first with alpha 0, so the ingredient bursts differ from one
// another just in colour and speed.
constexpr BurstLook kIngredientLook(engine::Color colour, float speed) {
    return {"Sparkle", colour, {colour.r, colour.g, colour.b, 0}, speed, 0.14f, 0.5f, 12};
}

std::string Shown(float value) { return HeroSkill::FormatSkillValueForDisplay(value, true); }

}  // namespace

ActiveSkillMasterMixer::Ingredient ActiveSkillMasterMixer::Successor(Ingredient ingredient) {
    switch (ingredient) {
    case Ingredient::Blue:
        return Ingredient::Yellow;
    case Ingredient::Yellow:
        return Ingredient::Red;
    case Ingredient::Red:
        return Ingredient::Blue;
    }
    // Reached for a value outside the three enumerators; Blue puts it back into the cycle.
    return Ingredient::Blue;
}

// ---------------------------------------------------------------------------------------
// Life cycle

void ActiveSkillMasterMixer::Init(const ::HeroSkillData& heroSkillData, HeroScript* owner) {
    // The base goes first, since chargeCount, read next, belongs to it and not to this class.
    ActiveSkill::Init(heroSkillData, owner);
    capacity = chargeCount;
    if (capacity < 1) {
        ZVDebug::LogError(
            ZVTool::Format("Charge count of {0} must be a positive integer (was {1}).", kClass, chargeCount));
        // With a capacity of 0, AddIngredientValue would take an empty queue for a full one and
        // call front() on it, which is undefined. A capacity of at least 1 keeps that eviction
        // valid.
        capacity = 1;
    }
    // The bonus type is set once here. The two amounts start at zero, and PotionActs writes the
    // real ones before it creates an effect from them.
    ballDamageBuffParams->Set(BuffEffectScript::BonusTypeKey, ZVTool::GetEnumString(BonusType::DamageMultAdd));
    ballDamageBuffParams->Set(kAmount, 0.0f);
    healOverTimeParams->Set(HealOverTimeEffectScript::HealAmountKey, 0.0f);
    const PowerUpBaseInfo* ingredientInfo = PowerUpModel::instance()->GetPowerUpInfo(POWER_UP_ID);
    // Without an entry for the power-up the duration is 0, and that is what the search for a spawn
    // cell receives.
    powerUpDuration = ingredientInfo ? ingredientInfo->ExpiryTurnCount() : 0;
    currentBottleIngredient = Ingredient::Blue;
    // Without an owner there is nothing to hang the bottle on and bottle_ stays null. Users of
    // MasterMixerBottle() test for that, so ingredients can still be counted with no picture.
    if (Owner) {
        if (engine::GameObject* made =
                engine::Templates::Instantiate(MasterMixerBottleScript::TemplatePath, &Owner->transform())) {
            // The bottle is a child of the owner, so this offset is relative to the hero and the
            // bottle moves along with it.
            made->transform().SetLocalPosition(bottleOffset);
            bottle_ = engine::Handle<MasterMixerBottleScript>(made->GetComponent<MasterMixerBottleScript>());
            if (MasterMixerBottleScript* bottle = MasterMixerBottle()) bottle->Init(capacity, currentBottleIngredient);
            made->SetActive(false);
        }
    }
    // Comes after the bottle is made, so that queue, counts and picture start from the same empty
    // state.
    EmptyTheBottle();
}

MasterMixerBottleScript* ActiveSkillMasterMixer::MasterMixerBottle() const { return bottle_.Get(); }

// Walks the owner's passives and returns the first match. Nothing is cached: a caller sees the
// list as it is at that moment and must handle null.
PassiveSkillPurePotions* ActiveSkillMasterMixer::PurityPassive() const {
    if (!Owner) return nullptr;
    for (PassiveSkill* skill : Owner->PassiveSkills())
        if (auto* purity = dynamic_cast<PassiveSkillPurePotions*>(skill)) return purity;
    return nullptr;
}

void ActiveSkillMasterMixer::RegisterHandlers() {
    ActiveSkill::RegisterHandlers();
    if (!CoreGameInstance) return;
    // The event carries the hero concerned, who may not be the owner, so the handlers compare it
    // with Owner. The lambdas hold a bare this, which is why the subscriptions are kept as members
    // and dropped in UnregisterHandlers.
    heroDied_ = CoreGameInstance->Events().OnHeroDied.Subscribe([this](HeroScript* hero) { OnOwnerDied(hero); });
    heroResurrected_ =
        CoreGameInstance->Events().OnHeroResurrected.Subscribe([this](HeroScript* hero) { OnOwnerResurrected(hero); });
}

void ActiveSkillMasterMixer::UnregisterHandlers() {
    heroDied_.Reset();
    heroResurrected_.Reset();
    ActiveSkill::UnregisterHandlers();
}

void ActiveSkillMasterMixer::OnOwnerDied(HeroScript* hero) {
    if (hero != Owner) return;
    EmptyTheBottle();
    if (MasterMixerBottleScript* bottle = MasterMixerBottle()) bottle->gameObject().SetActive(false);
}

void ActiveSkillMasterMixer::OnOwnerResurrected(HeroScript* hero) {
    if (hero != Owner) return;
    if (MasterMixerBottleScript* bottle = MasterMixerBottle()) bottle->gameObject().SetActive(true);
}

void ActiveSkillMasterMixer::OnTurnStartPlayer() {
    ActiveSkill::OnTurnStartPlayer();
    // The flag is cleared even if the owner is dead on that first turn. The bottle then stays
    // hidden until OnOwnerResurrected shows it.
    if (isFirstTurn) {
        isFirstTurn = false;
        if (MasterMixerBottleScript* bottle = MasterMixerBottle(); bottle && Owner && !Owner->IsDead())
            bottle->gameObject().SetActive(true);
    }
    // Calls the base's test by name on purpose: this class's own override also demands an
    // ingredient in the bottle, so with it an empty bottle would get no power-up and could not
    // begin to fill this way.
    if (!CoreGameInstance || !ActiveSkill::CanUseActiveSkill()) return;
    StageCell* cell = CoreGameUtilities::GetPowerUpSpawnCell(CoreGameInstance, powerUpDuration, -1, -1, nullptr);
    // No cell was found for the power-up, so this turn goes without one; the next ready turn tries
    // again.
    if (!cell) return;
    // The power-up is given its colour by name at creation, so a later change of
    // currentBottleIngredient has to be matched by a new power-up with new parameters.
    powerUpParams.Set(kIngredientType, ZVTool::GetEnumString(currentBottleIngredient));
    CoreGameInstance->CreatePowerUp(POWER_UP_ID, cell->BoardPosition(), powerUpParams, Source, false);
}

// Clears queue, counts and picture together. Clearing one alone would make Count disagree with
// Queue, or the bottle show liquid that is no longer held.
void ActiveSkillMasterMixer::EmptyTheBottle() {
    ingredientQueue.clear();
    currentIngredients.fill(0);
    if (MasterMixerBottleScript* bottle = MasterMixerBottle()) bottle->EmptyBottle();
}

// ---------------------------------------------------------------------------------------
// Ingredients

bool ActiveSkillMasterMixer::CanActivelyAddIngredient() const { return Owner && !Owner->IsDead(); }

bool ActiveSkillMasterMixer::CanPassivelyAddIngredient() const {
    // With a capacity of 3, two ingredients held allow a passive addition and three do not. The
    // active test has no such limit, because AddIngredientValue makes room by itself.
    return CanActivelyAddIngredient() && int(ingredientQueue.size()) != capacity;
}

void ActiveSkillMasterMixer::AddIngredientValue(Ingredient ingredient) {
    // The oldest entry leaves both stores before the new one enters. With capacity 3 and Blue,
    // Blue, Yellow held, adding Red drops the first Blue: the queue becomes Blue, Yellow, Red and
    // the counts 1, 1, 1. The sum of the counts thus stays equal to the queue's size.
    if (int(ingredientQueue.size()) >= capacity) {
        --currentIngredients[size_t(ingredientQueue.front())];
        ingredientQueue.pop_front();
    }
    ++currentIngredients[size_t(ingredient)];
    ingredientQueue.push_back(ingredient);
    // Asked after both stores are updated, so that the visuals are refreshed with the new
    // ingredient already counted.
    if (const PassiveSkillPurePotions* purity = PurityPassive()) purity->SetPotionPurityVisuals();
}

// Changes neither queue nor counts. A caller may run it later than AddIngredientValue, so the
// picture can lag behind the values, but one call of each belongs to one ingredient.
void ActiveSkillMasterMixer::AddIngredientVisually(Ingredient ingredient) {
    AudioController::PlaySound(SoundEnum::ActiveSkillMasterMixerIngredientAdded);
    if (MasterMixerBottleScript* bottle = MasterMixerBottle()) bottle->AddLiquid(ingredient);
}

void ActiveSkillMasterMixer::AddCurrentIngredient() {
    AddIngredientValue(currentBottleIngredient);
    AddIngredientVisually(currentBottleIngredient);
}

// ---------------------------------------------------------------------------------------
// Use

bool ActiveSkillMasterMixer::CanUseActiveSkill() const {
    return ActiveSkill::CanUseActiveSkill() && !ingredientQueue.empty();
}

bool ActiveSkillMasterMixer::IsValidTarget(ITarget* target) const {
    const auto* hero = dynamic_cast<const HeroScript*>(target);
    // A null target ends here as well, since dynamic_cast of a null pointer gives null.
    if (!hero) return false;
    if (!hero->IsDead()) return true;
    const PassiveSkillPurePotions* purity = PurityPassive();
    // Purity is judged on the bottle's present content, so the same dead hero can be a valid
    // target now and stop being one after the next ingredient.
    return purity && purity->IsPotionIngredientPure(Ingredient::Yellow);
}

void ActiveSkillMasterMixer::Activate() {
    std::vector<ITarget*> pool;
    // The pool is built once, when the pick opens, with the same test that decides on single
    // targets. Dead heroes therefore appear in it just when pure Yellow could raise them.
    if (CoreGameInstance)
        for (HeroScript* hero : CoreGameInstance->AllHeroes())
            if (IsValidTarget(hero)) pool.push_back(hero);
    OpenManualPick({.pool = std::move(pool)},
                   [this](const std::vector<ITarget*>& targets) { OnTargetsSelected(targets); });
}

void ActiveSkillMasterMixer::OnTargetsSelected(const std::vector<ITarget*>& targets) {
    // The skill acts on one hero, so the first target counts and further ones are ignored.
    auto* hero = targets.empty() ? nullptr : dynamic_cast<HeroScript*>(targets.front());
    // Checked before the commit, so a pick without a hero costs nothing: no use counted, no
    // cooldown, no mana, and the button is free again at once.
    if (!hero) {
        ZVDebug::LogError(kNoHeroTargeted);
        FireActiveSkillCancelledDelegate();
        return;
    }
    // From here on the use is committed, and one of the paths in Brew has to end it with the
    // completion delegate.
    FireActiveSkillStartDelegate(SkillAnimation::Summon);
    if (view && Owner) view->Activate(Owner->Position());
    AudioController::PlaySound(SoundEnum::ActiveSkillMasterMixerSkillUsed);
    Brew(*hero);
}

void ActiveSkillMasterMixer::Brew(HeroScript& hero) {
    PassiveSkillPurePotions* purity = PurityPassive();
    // The passive is signalled while the ingredients are still in the bottle; after EmptyTheBottle
    // there would be no purity left to find.
    if (purity && purity->IsAnyPotionIngredientPure()) purity->SignalPassiveActivated();
    MasterMixerBottleScript* bottle = MasterMixerBottle();
    if (bottle) bottle->HandleSkillUsed();
    // The colour advances when the potion leaves, not when it lands. After a use with Yellow the
    // next power-up is Red, while the counts of the potion in flight stay as they are for
    // PotionActs.
    currentBottleIngredient = Successor(currentBottleIngredient);
    if (bottle) bottle->ColourBottle(currentBottleIngredient);
    // True when neither Yellow nor Red is held, so there is nothing for a flying potion to
    // deliver.
    const bool manaOnly = Count(Ingredient::Yellow) == 0 && Count(Ingredient::Red) == 0;
    // The callbacks run after a flight of about a second. The handle lets them find out whether
    // the skill still exists, where a captured this could dangle.
    const engine::Handle<ActiveSkillMasterMixer> self(this);
    if (const int blues = Count(Ingredient::Blue); blues > 0) {
        std::function<void()> done;
        // Just the mana-only use completes when the mana lands. With Blue 2 and Yellow 1, done
        // stays empty and the potion's arrival completes the use; setting it there too would empty
        // the bottle early and report completion twice.
        if (manaOnly)
            done = [self] {
                if (ActiveSkillMasterMixer* skill = self.Get()) {
                    skill->EmptyTheBottle();
                    skill->FireActiveSkillCompleteDelegate();
                }
            };
        SkillUtils::FireAndGainMana(CoreGameInstance,
                                    (Owner ? Owner->Position() : engine::Vec3{}) + ZVConst::ParticleSystemZOffset, true,
                                    blues, std::move(done), ManaTrailSeconds);
    }
    if (manaOnly) {
        // No potion flies for mana alone: pure Blue acts on the chosen hero at once.
        if (purity) purity->TryTriggerPotionPassive(&hero, Ingredient::Blue, nullptr);
        // The bottle still holds its Blues at this point; the done callback empties it when the
        // mana arrives.
        return;
    }
    // The potion starts at the bottle, or at the target's own position if there is no bottle.
    const engine::Vec3 from =
        (bottle ? bottle->transform().Position() : hero.Position()) + ZVConst::ParticleSystemZOffset;
    SkillUtils::FireAtHeroes({.battle = CoreGameInstance,
                              .start = from,
                              .end = hero.Position() + skillTrailOffset,
                              .endAction =
                                  [self, target = engine::Handle<HeroScript>(&hero)] {
                                      ActiveSkillMasterMixer* skill = self.Get();
                                      if (!skill) return;
                                      // The target is resolved again on landing, because the hero
                                      // may have been removed during the flight.
                                      if (HeroScript* arrived = target.Get()) {
                                          skill->PotionActs(*arrived);
                                      } else {
                                          // Nobody is left to receive the potion, yet the use
                                          // still has to end: without these two calls the
                                          // ingredients would stay and the skill would not report
                                          // completion.
                                          skill->EmptyTheBottle();
                                          skill->FireActiveSkillCompleteDelegate();
                                      }
                                  },
                              .projectilePs = TrailPath,
                              .duration = TRAIL_DURATION});
}

float ActiveSkillMasterMixer::YellowHeal(int count) const {
    // Scales the heal of a single Yellow by the count. If one Yellow heals 120, two give 240.
    return GetSkillHealAmount(baseHealMult, healMult, growthRate, nullptr, Owner) * float(count);
}

// Applies what the bottle holds in the order Yellow, Red, Blue. The counts are read here and not
// handed over by Brew, so the bottle must not be emptied while the potion flies.
void ActiveSkillMasterMixer::PotionActs(HeroScript& hero) {
    CoreGameUtilities::SpawnParticleSystemInCoreGame(CoreGameInstance, ImpactPath, hero.Position() + skillImpactOffset,
                                                     ImpactSeconds);
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillMasterMixerSkillComplete);
    PassiveSkillPurePotions* purity = PurityPassive();
    // Yellow first: a hero healed back from the brink (or raised by pure Yellow) takes the
    // rest as it is then.
    if (const int yellows = Count(Ingredient::Yellow); yellows > 0) {
        engine::Dictionary fullHeal;
        // The whole heal in one sum, for a passive that heals at once. With 240 from the Yellows
        // and a duration of 3 it is 720.
        fullHeal.Set(PassiveSkillPurePotions::PassiveSkillPurePotionsTags::FULL_HEAL_AMOUNT,
                     YellowHeal(yellows) * float(duration));
        healOverTimeParams->Set(HealOverTimeEffectScript::HealAmountKey, YellowHeal(yellows));
        // The passive can take the place of the heal over time: the effect is created just when
        // there is no passive or its trigger returns false. The effect gets its own copy of the
        // parameters, so a later potion that rewrites healOverTimeParams does not alter a heal
        // already running.
        if (!purity || !purity->TryTriggerPotionPassive(&hero, Ingredient::Yellow, &fullHeal))
            Effect::CreateEffect(HealOverTimeEffectScript::ClassName,
                                 {.target = &hero,
                                  .source = Source,
                                  .duration = duration,
                                  .parameters = std::make_shared<engine::Dictionary>(*healOverTimeParams)});
    }
    if (const int reds = Count(Ingredient::Red); reds > 0) {
        // The Reds add up into one buff: a buffDamageMult of 0.25 with two Reds gives 0.5. As with
        // the heal, the effect receives a copy of the dictionary.
        ballDamageBuffParams->Set(kAmount, buffDamageMult * float(reds));
        Effect::CreateEffect(BuffEffectScript::ClassName,
                             {.target = &hero,
                              .source = Source,
                              .duration = duration,
                              .parameters = std::make_shared<engine::Dictionary>(*ballDamageBuffParams)});
        // Unlike Yellow, the result is ignored: a Red bonus comes on top of the buff and does not
        // replace it.
        if (purity) purity->TryTriggerPotionPassive(&hero, Ingredient::Red, nullptr);
    }
    // The mana was already paid in Brew, so only the passive's share of Blue is left to do. A
    // potion of Blue alone does not come this way, as Brew handles it without a flight.
    if (purity && Count(Ingredient::Blue) > 0) purity->TryTriggerPotionPassive(&hero, Ingredient::Blue, nullptr);
    // Must follow the last use of Count and of the passive, since both depend on the content.
    // Completion comes after it, so listeners find an empty bottle.
    EmptyTheBottle();
    FireActiveSkillCompleteDelegate();
}

// ---------------------------------------------------------------------------------------
// Texts

std::string ActiveSkillMasterMixer::GetToolTipDesc() const {
    std::vector<std::string> parts;
    const PassiveSkillPurePotions* purity = PurityPassive();
    // The texts follow the fixed order of IngredientsList, not the order in which the ingredients
    // were collected.
    for (Ingredient ingredient : IngredientsList) {
        const int n = Count(ingredient);
        if (n <= 0) continue;
        engine::Dictionary fullHeal;
        // Built the same way as in PotionActs, so the text quotes the sum the potion would hand to
        // the passive.
        fullHeal.Set(PassiveSkillPurePotions::PassiveSkillPurePotionsTags::FULL_HEAL_AMOUNT,
                     YellowHeal(n) * float(duration));
        const std::string id = TOOLTIP_LOCALIZATION_KEY_PREFIX + ZVTool::GetEnumString(ingredient);
        switch (ingredient) {
        case Ingredient::Blue:
            parts.push_back(LocalizationModel::GetFormattedString(id, manaRecover * n));
            break;
        case Ingredient::Yellow:
            parts.push_back(
                LocalizationModel::GetFormattedString(id, ZVTool::GetShortStringHeroHP(YellowHeal(n), 10), duration));
            break;
        case Ingredient::Red:
            // The buff is a fraction and the text wants a percentage: 0.25 with two Reds is shown
            // as 50.
            parts.push_back(LocalizationModel::GetFormattedString(
                id, HeroSkill::FormatSkillValueForDisplay(buffDamageMult * float(n) * 100, false), duration));
            break;
        }
        // The passive returns no text when it has nothing to add, and the ingredient's own text
        // then stands alone.
        if (purity)
            if (std::optional<std::string> text = purity->GetTooltipLocalization(ingredient, &fullHeal))
                parts.push_back(*text);
    }
    std::string joined;
    for (const std::string& part : parts) {
        // An empty part, or one made of spaces alone, is dropped, so a blank localized string
        // leaves no double space in the result.
        if (part.find_first_not_of(' ') == std::string::npos) continue;
        if (!joined.empty()) joined += ' ';
        joined += part;
    }
    return joined;
}

std::string ActiveSkillMasterMixer::GetCumulativeLevelDesc(const engine::Dictionary& cumulativeParams, int,
                                                           const HeroData* heroData, const HeroScript* heroScript) {
    // Works from the given parameters alone, since a static description has no skill instance to
    // ask. A missing key reads as 0, except the growth rate, which falls back to the server's
    // value.
    const auto number = [&](std::string_view key) { return ZVTool::GetValueOrDefault(key, cumulativeParams, 0.0f); };
    const std::string heal = GetFormattedSkillHealAmount(
        number("BaseHealMult"), number("HealMult"),
        ZVTool::GetValueOrDefault("GrowthRate", cumulativeParams, float(ServerVarsModel::SkillGrowthRate)), heroData,
        heroScript, false);
    // The order of the arguments has to match the placeholders of the localized text. Duration is
    // passed twice, once for the heal and once for the buff.
    return LocalizationModel::GetFormattedString("SKILL_DESC_ActiveSkillMasterMixer", Shown(number("ChargeCount")),
                                                 Shown(number("ManaRecover")), heal, Shown(number("Duration")),
                                                 Shown(number("BuffDamageMult") * 100), Shown(number("Duration")));
}

// ---------------------------------------------------------------------------------------
// Registration

void RegisterMasterMixerSkillClass() { RegisterSkill<ActiveSkillMasterMixer>("ActiveSkillMasterMixer"); }

void RegisterMasterMixerTemplates() {
    MasterMixerBottleScript::RegisterTemplates();
    RegisterBurstTemplate(ActiveSkillMasterMixer::ImpactPath, kImpact);
    RegisterBurstTemplate(ActiveSkillMasterMixer::TrailPath, kTrail);
    // The ingredient power-up's own effects, by its colour.
    const std::pair<MixerIngredient, engine::Color> colours[] = {{MixerIngredient::Blue, {0.55f, 0.78f, 1, 1}},
                                                                 {MixerIngredient::Yellow, {1, 0.93f, 0.55f, 1}},
                                                                 {MixerIngredient::Red, {1, 0.5f, 0.45f, 1}}};
    // The paths are put together from a prefix and the enumerator's name, such as
    // "MasterMixerPowerUpSpawn" with "Blue". Renaming an enumerator therefore changes the paths
    // under which these templates are found.
    for (const auto& [ingredient, colour] : colours) {
        const std::string name = ZVTool::GetEnumString(ingredient);
        RegisterBurstTemplate(std::string(ActiveSkillMasterMixer::BASE_PS_PATH) + "MasterMixerPowerUpSpawn" + name,
                              kIngredientLook(colour, 1.2f));
        RegisterBurstTemplate(std::string(ActiveSkillMasterMixer::BASE_PS_PATH) + "MasterMixerPowerUpCollect" + name,
                              kIngredientLook(colour, 2));
        RegisterBurstTemplate(std::string(ActiveSkillMasterMixer::BASE_PS_PATH) + "MasterMixerPowerUpTrail" + name,
                              kIngredientLook(colour, 0.4f));
    }
}
