/*
 * Runs three power-up kinds on top of PowerUpScript, whose Init each kind calls and gives up on
 * when it fails. The cask works in a cycle: Trigger spends the turn and sends a draught, Drink
 * applies it when the flight ends, and CollectPowerUp opens the cask again. The coin waits for
 * TurnSolid before a contact can collect it, and a subscription can also trigger it without a
 * ball. The ingredient finds its skill through the creation source and reports to it twice, at the
 * contact and when the trail arrives. What happens after a flight goes through handles, so an
 * object that has died meanwhile is skipped.
 */
#include "src/battle/powerups/SkillPowerUps.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpObjects.h"
#include "src/battle/powerups/PowerUpSource.h"
#include "src/battle/presentation/effects/CoinPickupAnimation.h"
#include "src/battle/skills/active/MasterMixerBottle.h"
#include "src/battle/skills/active/MasterMixerSkill.h"
#include "src/battle/skills/passive/HeroSkillSource.h"
#include "src/model/BonusType.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/DictionaryReaders.h"

namespace {

constexpr std::string_view kBuffEffect = "BuffEffectScript";
constexpr std::string_view kCaskBaseType = "Cask";
constexpr std::string_view kAmountKey = "Amount";
constexpr std::string_view kMixerPath = "ParticleSystem/Heroes/Skills/ActiveSkillMasterMixer/";

float MissingHP(const HeroScript* hero) { return hero->MaxHP() - hero->CurrentHP(); }

/// The first buff on `hero` that a cask laid.
Effect* CaskBuffOn(HeroScript* hero) {
    // The class name and the base type of the source must both match, so buffs from skills or from
    // other power-up kinds are passed over. The test is on the kind and not on one cask: a second
    // cask finds and grows the buff that the first one laid.
    for (Effect* effect : hero->AttachedEffects().GetAllEffects(EffectType::Buff)) {
        const auto* laidBy = dynamic_cast<const PowerUpSource*>(effect->GetSource().get());
        if (effect->ClassName() == kBuffEffect && laidBy && laidBy->BaseType == kCaskBaseType) return effect;
    }
    return nullptr;
}

/// A child of `parent` from `path` at local depth `depth`; null when the template is missing.
template <class T>
T* AddCarried(std::string_view path, engine::Transform& parent, float depth) {
    engine::GameObject* object = engine::Templates::Instantiate(std::string(path), &parent);
    if (!object) return nullptr;
    object->transform().SetLocalPosition({0, 0, depth});
    return object->GetComponent<T>();
}

}  // namespace

// ---- the ale cask -------------------------------------------------------------------------------

bool CaskPowerUpScript::InitKind() {
    collectImmediately = false;
    UseWait = false;
    projectilePsTemplate = std::string(TrailPs);
    return true;
}

bool CaskPowerUpScript::Init(::BoardPosition position, const PowerUpBaseInfo& info,
                             const engine::Dictionary& extraParams, SourcePtr creator) {
    if (!PowerUpScript::Init(position, info, extraParams, std::move(creator))) return false;
    // The tuning is read after the base Init has succeeded; a key missing from the parameters
    // leaves the default given here.
    healAmount = ZVTool::GetValueOrDefault<float>(CaskParamTags::HealAmount, extraParams, 10);
    ballDamageMult = ZVTool::GetValueOrDefault<float>(CaskParamTags::DamageMult, extraParams, 1.05f);
    damageMax = ZVTool::GetValueOrDefault<float>(CaskParamTags::DamageMax, extraParams, 2);
    if (engine::GameObject* icon = PowerUpIconObject()) icon->SetActive(false);
    // The handle stays empty when the template gives no DwarvenAle. Each later use checks for
    // that, so the cask still heals and counts down without its picture.
    cask = engine::Handle<DwarvenAle>(AddCarried<DwarvenAle>(DwarvenAle::TemplatePath, transform(), -1));
    if (DwarvenAle* ale = Cask()) ale->SpawnAle();
    if (engine::SpriteRenderer* icon = PowerUpIcon())
        icon->SetSprite(std::string(SpriteCollection), std::string(DwarvenAle::FullBottle));
    return true;
}

void CaskPowerUpScript::Trigger(HeroScript* owner, BallScript*) {
    // Further contacts in the same turn end here. The flag is set before the heroes are looked up,
    // so the turn is spent even when none of them is alive.
    if (collectedThisTurn) return;
    collectedThisTurn = true;
    if (DwarvenAle* ale = Cask()) ale->CollectAle();
    const std::vector<HeroScript*> living = cgc ? cgc->AllLivingHeroes() : std::vector<HeroScript*>{};
    if (living.empty()) return;
    HeroScript* choice = living[size_t(engine::Engine::Current().gameplayRandom().Range(0, int(living.size())))];
    // The comparison is strict, so an equally wounded hero does not replace the current choice.
    // With 30, 50 and 50 HP missing, a start at the third hero keeps the third, while a start at
    // the first ends at the second. When all are at full health the random start stands.
    for (HeroScript* hero : living)
        if (MissingHP(hero) > MissingHP(choice)) choice = hero;
    affectedHero = engine::Handle<HeroScript>(choice);
    // The heal and the buff wait for the end of the flight. The cask or the hero may be gone by
    // then, so the end action holds handles to both and does nothing unless both are still there.
    SkillUtils::Fire(
        {.battle = BattleLink::Of(*this),
         .start = PositionInFront(),
         .end = choice->Position(),
         .projectilePs = projectilePsTemplate,
         .firePs = std::string(FirePs),
         .duration = FlightDuration,
         .useWait = true,
         .endAction = [self = engine::Handle<CaskPowerUpScript>(this), target = engine::Handle<HeroScript>(choice)] {
             CaskPowerUpScript* powerUp = self.Get();
             if (HeroScript* hero = target.Get(); powerUp && hero) powerUp->Drink(hero);
         }});
    // cgc cannot be null here, because without it the list of living heroes is empty and the
    // method has already returned.
    CoreGameController::FireEvent(cgc->Events().OnPowerUpCollected, owner, this);
}

void CaskPowerUpScript::Drink(HeroScript* hero) {
    // The buff carries this source, and its base type is what lets CaskBuffOn recognise the buff
    // at the next draught.
    const SourcePtr caskSource = std::make_shared<PowerUpSource>(this);
    hero->Heal(healAmount, caskSource);
    Effect* found = CaskBuffOn(hero);
    // The old amount has to be read before ReapplyEffect replaces the buff; a hero without a cask
    // buff starts from 0.
    const float before = found ? ZVTool::GetValueOrDefault<float>(kAmountKey, found->Parameters(), 0) : 0;
    // Each draught adds the full ballDamageMult until the cap. With 1.05 and a cap of 2 the first
    // gives 1.05 and the second min(2.10, 2) = 2, where it stays; with 0.5 the steps are 0.5, 1,
    // 1.5 and 2.
    const float amount = std::min(ballDamageMult + before, damageMax);
    // Tuning that leads to zero or less lays no buff, but the heal above has already been given.
    if (amount > 0) {
        parameters = engine::Dictionary{{"BonusType", ZVTool::GetEnumString(BonusType::DamageMultAdd)},
                                        {std::string(kAmountKey), amount}};
        Effect::ReapplyEffect(found, kBuffEffect,
                              {.target = hero,
                               .source = caskSource,
                               .removeOnSourceKilled = true,
                               .parameters = std::make_shared<engine::Dictionary>(parameters)});
    }
    SpawnEffect(HealPs, hero->Position(), 2);
}

void CaskPowerUpScript::CollectPowerUp(HeroScript*, BallScript*) {
    // Clearing the flag is what lets Trigger work again next turn. The base CollectPowerUp is not
    // called here; the cask's remaining turns go down through CountDownExpiry instead.
    collectedThisTurn = false;
    if (DwarvenAle* ale = Cask()) ale->SpawnAle();
    CountDownExpiry();
}

// ---- the coin -----------------------------------------------------------------------------------

bool CoinPickupPowerUpScript::Init(::BoardPosition position, const PowerUpBaseInfo& info,
                                   const engine::Dictionary& extraParams, SourcePtr creator) {
    if (!PowerUpScript::Init(position, info, extraParams, std::move(creator))) return false;
    const auto enemyPosition =
        ZVTool::GetValueOrDefault<std::shared_ptr<engine::Vec3>>(SOURCE_ENEMY_POSITION_KEY, extraParams, nullptr);
    // Without a position there is nowhere for the coin to start, so Init fails before the coin
    // object or a subscription exists; the base Init has already run by then.
    if (!enemyPosition) return false;
    coin = engine::Handle<CoinPickupAnimation>(AddCarried<CoinPickupAnimation>(CoinPickupAnimation::TemplatePath,
                                                                               transform(), -1));
    if (CoinPickupAnimation* dropped = coin.Get()) dropped->SpawnCoin(*enemyPosition);
    canExpire = false;
    PickupExpired = false;
    UseWait = false;
    GoldValueInPickup = ZVTool::GetValueOrDefault<int>(INDIVIDUAL_GOLD_AMOUNT, extraParams, 0);
    ToggleVisuals(false);
    // A coin dropped while balls are active must not be collected by them at once, so it stays
    // uncollectable until the next player turn starts. Without active balls, or without a
    // controller, it becomes solid immediately.
    if (cgc && cgc->State().AreBallsActive) {
        collectImmediately = false;
        turnStart_ = cgc->Events().OnTurnStartPlayer.Subscribe([this] { TurnSolid(); });
    } else {
        TurnSolid();
    }
    if (cgc)
        enemyDestroyed_ = cgc->Events().OnEnemyDestroyed.Subscribe([this](EnemyScript*, const SourcePtr&) {
            // This runs at each enemy's death but acts only when none is left. Owner and ball are
            // null on this path, so Trigger and whatever it calls must not rely on them.
            if (cgc->AllEnemiesDead()) Trigger(nullptr, nullptr);
        });
    return true;
}

// Reached directly from Init or from the turn-start event. Dropping the subscription makes the
// event path a single use; on the direct path there is none to drop.
void CoinPickupPowerUpScript::TurnSolid() {
    if (CoinPickupAnimation* dropped = coin.Get()) dropped->ShowCoin();
    collectImmediately = true;
    turnStart_.Reset();
}

void CoinPickupPowerUpScript::Trigger(HeroScript* owner, BallScript* ball) {
    // The coin object is only deactivated, before the base collection runs, so its picture is gone
    // while the collection is handled.
    if (CoinPickupAnimation* dropped = coin.Get()) dropped->gameObject().SetActive(false);
    PowerUpScript::CollectPowerUp(owner, ball);
}

void CoinPickupPowerUpScript::OnMove() {
    // The flag is set before the base move, so whatever that move sets off already sees the coin
    // as lost.
    if (BoardPosition().Row() == 0) PickupExpired = true;
    PowerUpScript::OnMove();
}

// ---- the master mixer's ingredient --------------------------------------------------------------

bool MasterMixerIngredientPowerUpScript::Init(::BoardPosition position, const PowerUpBaseInfo& info,
                                              const engine::Dictionary& extraParams, SourcePtr creator) {
    ingredientType = ZVTool::GetValueOrDefault<MixerIngredient>(MasterMixerIngredientPowerUpTags::INGREDIENT_TYPE,
                                                                extraParams, MixerIngredient::Blue);
    const std::string ingredient = ZVTool::GetEnumString(ingredientType);
    // The enum's name completes each path, so Blue gives "MasterMixerPowerUpSpawnBlue" under
    // kMixerPath. The paths are kept as member strings because spawnPsPath and collectPsPath
    // return views into them.
    spawnPs = std::string(kMixerPath) + "MasterMixerPowerUpSpawn" + ingredient;
    collectPs = std::string(kMixerPath) + "MasterMixerPowerUpCollect" + ingredient;
    if (!PowerUpScript::Init(position, info, extraParams, std::move(creator))) return false;
    projectilePsTemplate = std::string(kMixerPath) + "MasterMixerPowerUpTrail" + ingredient;
    if (engine::SpriteRenderer* icon = PowerUpIcon())
        icon->SetSprite(std::string(SpriteCollection),
                        std::string(MasterMixerIngredientPowerUpTags::INGREDIENT_SPRITE_PREFIX) + ingredient);
    return true;
}

ActiveSkillMasterMixer* MasterMixerIngredientPowerUpScript::Mixer() const {
    // Looked up at each call and not stored, so the answer follows the skill's life. A creator
    // that is no hero skill, a skill that is gone and a skill of another class all give null.
    const auto* creator = dynamic_cast<const HeroSkillSource*>(CreationSource().get());
    return creator ? dynamic_cast<ActiveSkillMasterMixer*>(creator->HeroSkill.Get()) : nullptr;
}

bool MasterMixerIngredientPowerUpScript::InitKind() {
    UseWait = false;
    return true;
}

void MasterMixerIngredientPowerUpScript::CollectPowerUp(HeroScript* owner, BallScript* ball) {
    // A second contact must not count the ingredient twice or run the base collection again.
    if (isCollected) return;
    isCollected = true;
    PlayCollectEffects();
    // The count changes at once; the bottle's picture when the trail arrives.
    if (ActiveSkillMasterMixer* mixer = Mixer(); mixer && mixer->CanActivelyAddIngredient()) {
        // CanActivelyAddIngredient is asked here for the count and again on arrival for the
        // picture, since the mixer's state can change during the 0.8 seconds of flight.
        mixer->AddIngredientValue(ingredientType);
        const MasterMixerBottleScript* bottle = mixer->MasterMixerBottle();
        // Without a bottle the trail ends where it starts, and the end action still runs against
        // the skill.
        SkillUtils::Fire({.battle = BattleLink::Of(*this),
                          .start = PositionInFront(),
                          .end = bottle ? bottle->transform().Position() : PositionInFront(),
                          .projectilePs = projectilePsTemplate,
                          .duration = IngredientFlightSeconds,
                          .endAction = [skill = engine::Handle<ActiveSkillMasterMixer>(mixer), ingredient = ingredientType] {
                              ActiveSkillMasterMixer* arrived = skill.Get();
                              if (arrived && arrived->CanActivelyAddIngredient()) arrived->AddIngredientVisually(ingredient);
                          }});
    }
    // The power-up is collected even when no mixer could take the ingredient; then there is just
    // no count and no trail.
    PowerUpScript::CollectPowerUp(owner, ball);
}
