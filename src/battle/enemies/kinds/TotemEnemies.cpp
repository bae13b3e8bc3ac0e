/*
 * Turns the enemy life cycle into a countdown: one time-out ability feeds the counter, ends the
 * totem at a turn end and is fired early on row 0. Animation requests from the common enemy code
 * are answered at once and lead back to the idle, which keeps itself going through its own
 * completion callback; PlaySpecificAnimation is the one way past that. The derived kinds change
 * the abilities bound, the spawn sound and, for the cursed totem, the display. Init overrides what
 * the common Init set, so the base call has to come first.
 */
#include "src/battle/controller/BattleLink.h"
#include "src/battle/enemies/kinds/TotemEnemies.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/LandSpawnAbilities.h"
#include "src/battle/abilities/PresenceAbilities.h"
#include "src/battle/abilities/TotemAttackAbilities.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/presentation/widgets/ExpiryUIScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/model/ServerVarsModel.h"

using Trigger = EnemyAbilityTrigger;

// Each concrete kind needs its own line here; the abstract BeastTotemEnemyScript has none because
// it cannot be created.
void RegisterTotemKinds() {
    EnemyScript::RegisterClass<TotemEnemyScript>();
    EnemyScript::RegisterClass<EssenceDrainTotemEnemyScript>();
    EnemyScript::RegisterClass<GroundingTotemEnemyScript>();
    EnemyScript::RegisterClass<LightningTotemEnemyScript>();
    EnemyScript::RegisterClass<StompTotemEnemyScript>();
    EnemyScript::RegisterClass<WindFuryTotemEnemyScript>();
    EnemyScript::RegisterClass<CursedTotemEnemyScript>();
}

namespace {

constexpr std::string_view kIdle = "Idle";
constexpr std::string_view kIdleBlink = "IdleBlink";
constexpr float kPuffLifetime = 2;

}  // namespace

// ---- totem ------------------------------------------------------------------------------------

void TotemEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                            ::BoardPosition position, const engine::Dictionary* parameters) {
    EnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    MoveAnimationDelay = ServerVarsModel::ObjectMoveAnimationDelay;
    // The totem's own copy says so; the creator's dictionary stays as it was handed over.
    this->parameters.Set(EnemyParametersTags::SkipEnterAnimation, true);
    Data().SkipEnterAnimation = true;
    DisableUI();
    // The first count is read from the time-out ability, so that ability must exist by now;
    // without it the counter would start at 1.
    if (UI) expiryUI = UI->CreateExpiryUI(ExpiryCount());
}

void TotemEnemyScript::CreateAllAbilities() {
    landSpawnAbility = CreateAbility<LandSpawnAbilityTotem>(Trigger::OnSpawn);
    timeOutAbility = CreateAbility<TimeOutAbility>(Trigger::OnTurnEnd);
}

const EnumTable& TotemEnemyScript::AnimationEnumType() const { return EnumTableOf<TotemEnemyAnim>(); }

int TotemEnemyScript::ExpiryCount() const {
    // A timer of 2 shows 3; 2.5 rounds to 2 and also shows 3, while 3.5 rounds to 4 and shows 5.
    // With no ability the result is 1.
    const float timer = timeOutAbility ? timeOutAbility->CooldownTimer() : 0;
    // The default rounding mode rounds halves to the even neighbour.
    return int(std::nearbyint(timer)) + 1;
}

void TotemEnemyScript::OnSpawn() {
    EnemyScript::OnSpawn();
    // Bound to the totem: a totem gone within the second makes no sound.
    Invoke([this] { PlaySpawnSound(); }, SOUND_PAUSE_DURATION);
}

void TotemEnemyScript::PlaySpawnSound() { AudioManager::PlayOneSound(SoundEnum::ActiveSkillTotemBirdCall); }

void TotemEnemyScript::OnMove() {
    if (BoardPosition().Row() > 0) {
        EnemyScript::OnMove();
        return;
    }
    // The common move is not called here, so a totem without a time-out ability simply stays on
    // row 0.
    if (timeOutAbility) timeOutAbility->Activate();
}

void TotemEnemyScript::OnTurnEnd() {
    // The base call goes first because the time-out is bound to the turn end: the counter must
    // read the timer after it, and a totem that has just expired must not be updated.
    EnemyScript::OnTurnEnd();
    if (expiryUI && !IsDead) expiryUI->SetExpiryTurnCount(ExpiryCount());
}

void TotemEnemyScript::PlaySpecificAnimation(std::string_view animation, PlayType playType,
                                             std::function<void()> onComplete) {
    // The call is qualified on purpose: a plain virtual call would land in the override below,
    // which drops the animation name.
    EnemyScript::PlayAnimation(animation, playType, 0, -1, false, 1, std::move(onComplete));
}

void TotemEnemyScript::PlayAnimation(std::string_view /*animation*/, PlayType /*playType*/, int /*frameOffset*/,
                                     int /*maxLoopCount*/, bool /*completeOnInterrupt*/, float /*animationSpeed*/,
                                     std::function<void()> onComplete) {
    PlayDefaultAnimation();
    // Callers may chain their next step on the completion, so it has to run although the requested
    // animation never plays.
    if (onComplete) onComplete();
}

void TotemEnemyScript::QueueAnimation(std::string_view /*animation*/, PlayType /*playType*/, int /*frameOffset*/,
                                      int /*maxLoopCount*/, bool /*completeOnInterrupt*/, float /*animationSpeed*/,
                                      std::function<void()> onComplete) {
    // Unlike PlayAnimation, this leaves the idle untouched.
    if (onComplete) onComplete();
}

void TotemEnemyScript::PlayDefaultAnimation() {
    const MovraSprite* sprite = GetSprite();
    // Without a player nothing idles (and the idle's completion would come at once, forever).
    if (!sprite || IsDead) return;
    const std::optional<std::string> playing = sprite->CurrentAnimationName();
    // PlayAnimation sends every request here, so without this test each one would restart the idle
    // from its beginning.
    if (playing && (*playing == kIdle || *playing == kIdleBlink)) return;
    // A roll of 0.2 is within BLINK_CHANCE and gives IdleBlink; 0.7 gives Idle.
    const bool blink = engine::Engine::Current().cosmeticRandom().Range(0.0f, 1.0f) <= BLINK_CHANCE;
    const std::string_view next = blink ? kIdleBlink : kIdle;
    // A set without that animation would complete at once and ask again forever: it loops.
    if (GetAnimationTime(next, 1) <= 0) {
        // Falls back to Idle even when IdleBlink is the one lacking, and passes no completion, so
        // no new roll follows from this loop.
        PlaySpecificAnimation(kIdle, PlayType::Loop, {});
        return;
    }
    // The completion may come after the totem is gone, so it holds a handle instead of this.
    const engine::Handle<TotemEnemyScript> self(this);
    PlaySpecificAnimation(next, PlayType::PlayOnce, [self] {
        if (TotemEnemyScript* totem = self.Get()) totem->PlayDefaultAnimation();
    });
}

void TotemEnemyScript::PlayDeathAnimation(std::function<void()> onComplete) {
    // The puff is spawned apart from the totem's sprite with its own lifetime, so the death need
    // not wait for it. A totem two cells wide and one high passes 2 and 1 as its scale.
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(DestroyPrefabPath),
                                                     EnemyViewCenter() + ZVConst::ParticleSystemZOffset,
                                                     kPuffLifetime, {}, float(Width()), float(Height()));
    if (onComplete) onComplete();
}

// ---- essence drain ----------------------------------------------------------------------------

void EssenceDrainTotemEnemyScript::CreateAllAbilities() {
    // The base call supplies the landing and the time-out; leaving it out would leave both
    // pointers null and the totem without an expiry.
    TotemEnemyScript::CreateAllAbilities();
    CreateAbility<EssenceDrainTotemAttackAbility>(Trigger::OnTurnStart);
}

void EssenceDrainTotemEnemyScript::PlaySpawnSound() {
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillTotemBatChirp);
}

// ---- beast totems -----------------------------------------------------------------------------

void BeastTotemEnemyScript::CreateAllAbilities() {
    // The totem's own version is not called, as it would bind LandSpawnAbilityTotem under OnSpawn
    // beside the kind's landing. Both base pointers must therefore be filled here.
    timeOutAbility = CreateAbility<TimeOutAbility>(Trigger::OnTurnEnd);
    landSpawnAbility = CreateLandSpawnAbility();
}

LandSpawnAbility* GroundingTotemEnemyScript::CreateLandSpawnAbility() {
    // The caller stores the returned pointer as landSpawnAbility, the one placing skills listen
    // to.
    return CreateAbility<AddGroundingEffectToTotemsAbility>(Trigger::OnSpawn);
}

LandSpawnAbility* LightningTotemEnemyScript::CreateLandSpawnAbility() {
    return CreateAbility<AddLightningEffectToTotemsAbility>(Trigger::OnSpawn);
}

LandSpawnAbility* StompTotemEnemyScript::CreateLandSpawnAbility() {
    return CreateAbility<AddStompEffectToTotemsAbility>(Trigger::OnSpawn);
}

void StompTotemEnemyScript::PlaySpawnSound() { AudioManager::PlayOneSound(SoundEnum::ActiveSkillStompTotemSpawn); }

LandSpawnAbility* WindFuryTotemEnemyScript::CreateLandSpawnAbility() {
    return CreateAbility<AddWindFuryEffectToTotemsAbility>(Trigger::OnSpawn);
}

void WindFuryTotemEnemyScript::PlaySpawnSound() {
    AudioManager::PlayOneSound(SoundEnum::ActiveSkillWindFuryTotemSpawn);
}

BallHitInfo& WindFuryTotemEnemyScript::ProcessCollision(BallHitInfo& hitInfo) {
    if (!IsDying()) {
        static constexpr std::string_view kDamage[] = {"Damage1", "Damage2", "Damage3"};
        const engine::Handle<TotemEnemyScript> self(this);
        // Goes through PlaySpecificAnimation because PlayAnimation would ignore the name. The
        // completion asks for the idle again, since a one-shot would otherwise end with nothing
        // following it.
        PlaySpecificAnimation(kDamage[engine::Engine::Current().cosmeticRandom().Range(0, 3)], PlayType::PlayOnce,
                              [self] {
                                  if (TotemEnemyScript* totem = self.Get()) totem->PlayDefaultAnimation();
                              });
    }
    // The contact is processed for a dying totem too; only the animation is skipped.
    return TotemEnemyScript::ProcessCollision(hitInfo);
}

// ---- cursed totem -----------------------------------------------------------------------------

void CursedTotemEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                  ::BoardPosition position, const engine::Dictionary* parameters) {
    TotemEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // Must follow the totem's Init, whose DisableUI hides the number.
    ShowHPText(true);
    // Read from the totem's own parameters; a missing key gives 0.
    onDestroyDamage = ZVTool::GetValueOrDefault("OnDestroyDamage", Parameters(), 0);
}

const EnumTable& CursedTotemEnemyScript::AnimationEnumType() const {
    return EnumTableOf<CursedTotemEnemyAnimation>();
}

std::vector<AbilityDisplayInfo> CursedTotemEnemyScript::GetAllAbilityDisplayInfos() const {
    // The text is built at each call, so it shows the activationCount set by then. With 3 kills
    // and 50 damage, the string's first argument is 3 and its second 50.
    const std::string text = LocalizationModel::GetFormattedString(
        "ENEMY_ABILITY_INFO_" + std::string(ClassName), activationCount, onDestroyDamage);
    return {AbilityDisplayInfo::Make("iconCoreEnemySkillDeath", text, false, 0)};
}
