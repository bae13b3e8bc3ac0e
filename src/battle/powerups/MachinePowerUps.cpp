/*
 * Drives two machine-like power-ups that stay on the board and react to ball contacts: one
 * relaunches balls, the other swallows them. The base Init runs each kind's InitKind, after which
 * the derived Init hides the ordinary icon. The machine drawn instead is a child object held
 * through a handle, so its pulses and tints stay separate from the rules here. Trigger advances
 * the contact counters, and the turn and move hooks reset a quota or end the power-up. Both kinds
 * finish in the base ExpirePowerUp, which clears the board and destroys the object; the mine deals
 * its explosion and cooldown rewards before handing over.
 */
#include "src/battle/powerups/MachinePowerUps.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "src/battle/controller/BattleLink.h"
#include "src/model/ServerVarsModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallPhysics.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/powerups/PowerUpObjects.h"
#include "src/battle/powerups/PowerUpViews.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/model/BonusType.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/ZVConst.h"
#include "src/model/EnemyModel.h"
#include "src/foundation/audio/AudioManager.h"

namespace {

constexpr std::string_view kBuffEffect = "BuffEffectScript";
constexpr std::string_view kLandingPs = "ParticleSystem/Enemies/Movement/LandPoof";
constexpr std::string_view kExplosionPs = "ParticleSystem/Enemies/Effect/BombExplosionAOE";
// Applied to x and y alone; the explosion's z scale stays 1.
constexpr float kExplosionScale = 2;
constexpr float kCooldownFlight = 0.5f;
/// The most a satchel's spawn may hold up the battle.
constexpr float kSatchelWait = 5;

engine::Random& GameplayRandom() { return engine::Engine::Current().gameplayRandom(); }

/// The carried object of `path` as a child of `parent` at the world `position`.
template <class T>
T* AddMachine(std::string_view path, engine::Transform& parent, engine::Vec3 position) {
    engine::GameObject* object = engine::Templates::Instantiate(std::string(path), &parent);
    // Null also comes back when the instance lacks a T, so callers keep the result in a handle and
    // test it before each use.
    if (!object) return nullptr;
    // Set in world space after parenting, so the machine stands at the given point whatever the
    // parent's own position is at that moment.
    object->transform().SetPosition(position);
    return object->GetComponent<T>();
}

/// A machine's sounds, each under its own minimum pause.
void PlayMachineSound(SoundEnum sound, float volume, float lowestPitch, float highestPitch, float pause) {
    // The pitch is given as a range; equal bounds, as in PlayExpireSound, leave no variation.
    AudioManager::PlaySoundWithMinimumPause(sound, volume, lowestPitch, highestPitch, pause);
}
// Shared by both machines: the bot plays it from ExpireWithSound, the mine from its ExpirePowerUp.
void PlayExpireSound() { PlayMachineSound(SoundEnum::ActiveSkillScatterBotExpire, 1, 1, 1, 0.05f); }

}  // namespace

// ---- scatter bot --------------------------------------------------------------------------------

bool ScatterBotPowerUpScript::InitKind() {
    // With UseWait off, the base expiry takes no wait, so the battle isn't held while the bot
    // shrinks away.
    UseWait = false;
    collectImmediately = false;
    MoveAnimationDelay = ServerVarsModel::ObjectMoveAnimationDelay;
    // Counted apart from the charges: turns run down here, while the badge's expiry count is used
    // for the charges left.
    turnDuration = ZVTool::GetValueOrDefault<int>(DurationKey, data, 0);
    const engine::Value* buff = data.Find(BuffDamageMultKey);
    if (!buff) return false;
    // Built once and kept as a template; Trigger copies it into a new dictionary for each buffed
    // ball.
    parameters = engine::Dictionary{{"BonusType", ZVTool::GetEnumString(BonusType::DamageMultAdd)}, {"Amount", *buff}};
    maxTotalBounces = ZVTool::GetValueOrDefault<int>(ChargeCountKey, data, 0);
    // The badge number is charges, not turns: with "ChargeCount" 3 it reads 3, then 2 and 1 after
    // the first two contacts.
    SetExpiryTurnCount(maxTotalBounces - totalBounceCount);
    return true;
}

// The base Init must come first: it runs InitKind, which reads the settings and chooses which icon
// object PowerUpIconObject returns. If the machine can't be created the bot still works, only
// without its visual and with the badge left where it was.
bool ScatterBotPowerUpScript::Init(::BoardPosition position, const PowerUpBaseInfo& info,
                                   const engine::Dictionary& extraParams, SourcePtr creator) {
    if (!PowerUpScript::Init(position, info, extraParams, std::move(creator))) return false;
    if (engine::GameObject* icon = PowerUpIconObject()) icon->SetActive(false);
    const StageCell* cell = ParentCell();
    machine = engine::Handle<ScatterMachineScript>(
        AddMachine<ScatterMachineScript>(MachineTemplate, transform(), cell ? cell->transform().Position() : Position()));
    if (ScatterMachineScript* bot = machine.Get()) {
        // Half a unit below the machine, and 3 lower in z, the direction PositionInFront also uses
        // to bring things forward.
        if (auto* badge = gameObject().GetComponentInChildren<ExpiryUIScript>(true))
            badge->transform().SetPosition(bot->transform().Position() + engine::Vec3{0, -0.5f, -3});
        bot->StartEngine();
    }
    return true;
}

// Counts the contact, then either expires or relaunches the ball. With "ChargeCount" 3, contacts 1
// and 2 relaunch and contact 3 expires the bot before any shot or buff is applied; a count of 0 or
// 1 expires it on the first contact.
void ScatterBotPowerUpScript::Trigger(HeroScript*, BallScript* ball) {
    if (!ball || Gone()) return;
    if (++totalBounceCount >= maxTotalBounces) {
        ExpireWithSound();
        return;
    }
    PlayMachineSound(SoundEnum::ActiveSkillScatterBotFire, 0.45f, 0.75f, 1.25f, 0.1f);
    RandomizeShot(*ball);
    // The list lets a ball that returns be relaunched again without stacking a second buff from
    // this bot.
    if (!effectedBalls.Contains(ball)) {
        Effect::CreateEffect(kBuffEffect, {.target = ball,
                                           .source = source,
                                           .duration = 1,
                                           .parameters = std::make_shared<engine::Dictionary>(parameters)});
        effectedBalls.Add(ball);
    }
    if (ScatterMachineScript* bot = machine.Get()) bot->LaunchBall();
    SetExpiryTurnCount(maxTotalBounces - totalBounceCount);
}

// Draws a direction, scales it to the ball's present speed and moves the ball to the launch point.
// For a draw of (0.3, 0.4) at speed 10, the normalized direction is (0.6, 0.8) and the new
// velocity (6, 8).
void ScatterBotPowerUpScript::RandomizeShot(BallScript& ball) {
    BallPhysics* physics = ball.Physics();
    if (!physics) return;
    const float x = GameplayRandom().Range(-0.5f, 0.5f);
    // The lower bound of 0.35 keeps the shot at least about 35 degrees above the horizontal, even
    // at x = ±0.5, and means the vector to normalize is never zero.
    const float y = GameplayRandom().Range(0.35f, 1.0f);
    physics->SetVelocity(engine::Vec2{x, y}.Normalized() * physics->Velocity().Length());
    const engine::Vec3 at = Position();
    physics->SetBallPosition({at.x, at.y + LaunchOffset});
}

void ScatterBotPowerUpScript::OnTurnStart() {
    // Decrements before testing: a "Duration" of 2 survives the first turn start and expires on
    // the second, while 0 expires on the first.
    if (--turnDuration <= 0) ExpireWithSound();
}

void ScatterBotPowerUpScript::OnMove() {
    // Tested here although the base OnMove also expires on row 0, because the base path would skip
    // the expiry sound.
    if (BoardPosition().Row() == 0) {
        ExpireWithSound();
        return;
    }
    PowerUpScript::OnMove();
}

engine::Vec3 ScatterBotPowerUpScript::GetStartPositionMovementVector(const StageCell* startCell,
                                                                      const StageCell* endCell) const {
    // Goes straight to the GridObject version, bypassing the water-to-water case in PowerUpScript.
    return GridObject::GetStartPositionMovementVector(startCell, endCell);
}

engine::Vec3 ScatterBotPowerUpScript::GetEndPositionMovementVector(const StageCell* endCell) const {
    // Without an end cell the result is the zero vector, not the current position.
    return endCell ? endCell->transform().Position() : engine::Vec3{};
}

void ScatterBotPowerUpScript::ExpireWithSound() {
    PlayExpireSound();
    ExpirePowerUp();
}

// ---- ore mine -----------------------------------------------------------------------------------

bool OreMinePowerUpScript::InitKind() {
    collectImmediately = false;
    const StageCell* cell = ParentCell();
    // Created during the base Init, so the visual exists before the derived Init reads its tuning.
    // Trigger does nothing while this handle is empty.
    oreMineVisual = engine::Handle<OreMineScript>(AddMachine<OreMineScript>(
        std::string(activeSkillPSBasePath) + "OreMine", transform(), cell ? cell->transform().Position() : Position()));
    if (OreMineScript* mine = oreMineVisual.Get()) {
        mine->Init();
        mine->SpawnOreMine();
    }
    return true;
}

bool OreMinePowerUpScript::Init(::BoardPosition position, const PowerUpBaseInfo& info,
                                const engine::Dictionary& extraParams, SourcePtr creator) {
    // Lets the base expiry run without taking a wait, as for the scatter bot.
    UseWait = false;
    if (!PowerUpScript::Init(position, info, extraParams, std::move(creator))) return false;
    if (engine::GameObject* icon = PowerUpIconObject()) icon->SetActive(false);
    SetExpiryTurnCount(ZVTool::GetValueOrDefault<int>("Duration", extraParams, 0));
    activationCount = ZVTool::GetValueOrDefault<int>("ActivationCount", extraParams, 0);
    maxBallsToAbsorb = ZVTool::GetValueOrDefault<int>("CollectedBalls", extraParams, 0);
    ballBonus = ZVTool::GetValueOrDefault<int>("BallBonus", extraParams, 0);
    cooldownReduction = ZVTool::GetValueOrDefault<int>("CooldownReduction", extraParams, 0);
    damage = ZVTool::GetValueOrDefault<float>("Damage", extraParams, 0);
    hpMult = ZVTool::GetValueOrDefault<float>("HPMult", extraParams, 0);
    // Used by ThrowSatchel to judge how crowded a free cell is; enemies tagged NonEssential don't
    // count towards it.
    targetFilter = Targeting::TargetableEnemiesFilter();
    targetFilter.ExcludeTags.insert(std::string(EnemyTags::NonEssential));
    if (const EnemyModel* enemies = EnemyModel::instance())
        if (const EnemyBaseInfo* satchel = enemies->GetEnemyBaseInfo(specialSatchelEnemyId)) {
            // Works on a clone, so this mine's HP multiplier doesn't alter the entry held by the
            // shared enemy model.
            specialEnemyBaseInfo = satchel->Clone();
            specialEnemyBaseInfo->SetHpMult(hpMult);
        }
    // Filled after the tuning above because it takes "Damage" from it; the mine's own explosion
    // uses the same value, multiplied.
    specialEnemyParameters = engine::Dictionary{{"Damage", damage},    {"ManaRecover", MANA_RECOVER},
                                                {"Duration", DURATION}, {"AreaX", AREA_X},
                                                {"AreaY", AREA_Y},      {"SkipSpawnAbility", true}};
    return true;
}

// Checks the turn's quota, swallows the ball, then checks whether a satchel is due. A missing
// visual or an already destroyed ball leaves the counters untouched.
void OreMinePowerUpScript::Trigger(HeroScript*, BallScript* ball) {
    OreMineScript* mine = oreMineVisual.Get();
    if (!mine || !ball || ball->IsDestroyed) return;
    // Refused balls raise this counter too, until the player's turn end resets it. With
    // "CollectedBalls" 2, balls 1 and 2 are swallowed, and ball 3 fades the mine and passes.
    if (++numberOfBallsAbsorbedPerTurn > maxBallsToAbsorb) {
        mine->CanAbsorbBalls(false);
        return;
    }
    mine->OnBallAbsorb();
    ball->DestroyWithPS();
    PlayMachineSound(SoundEnum::ActiveSkillOreMineAbsorb, 1, 0.8f, 3, 0.05f);
    ++totalBallsAbsorbed;
    // Not reset between turns, so progress carries over: with "ActivationCount" 3, balls 3, 6 and
    // 9 each bring a throw. With 0 the count, already 1 on the first ball, never matches and
    // nothing is thrown.
    if (++ballsToSpawnPowerUp != activationCount) return;
    ballsToSpawnPowerUp = 0;
    // The throw waits for the mine's pulse to end. The mine may expire meanwhile, hence the handle
    // and the Gone() test.
    mine->OnPowerUpSpawn([self = engine::Handle<OreMinePowerUpScript>(this)] {
        if (OreMinePowerUpScript* powerUp = self.Get(); powerUp && !powerUp->Gone()) powerUp->ThrowSatchel();
    });
}

void OreMinePowerUpScript::OnTurnEndPlayerHandler() {
    PowerUpScript::OnTurnEndPlayerHandler();
    if (OreMineScript* mine = oreMineVisual.Get()) mine->CanAbsorbBalls(true);
    numberOfBallsAbsorbedPerTurn = 0;
}

// Picks the cell at the moment of the throw, not when the ball was swallowed. With no free cell
// the satchel is forfeited, as Trigger has already zeroed the count.
void OreMinePowerUpScript::ThrowSatchel() {
    if (!cgc || !specialEnemyBaseInfo) return;
    const std::vector<::BoardPosition> spaces = SkillUtils::GetMostSurroundedEmptySpace(BattleLink::Of(*this), 1, targetFilter);
    if (spaces.empty()) return;
    EnemyScript* satchel = cgc->CreateEnemy(spaces.front(), *specialEnemyBaseInfo, -1, false, &specialEnemyParameters,
                                            nullptr, kSatchelWait);
    if (satchel) SkillUtils::ThrowObject(satchel, satchel->Collider(), Position(), std::string(kLandingPs));
}

// Runs the final effects once, then the base expiry, which takes the mine off the board. The
// separate flag is needed because the base sets its own isExpiring only afterwards, so a second
// call during the explosion would otherwise repeat it.
void OreMinePowerUpScript::ExpirePowerUp() {
    if (Gone() || exploded) return;
    exploded = true;
    PlayExpireSound();
    if (OreMineScript* mine = oreMineVisual.Get()) mine->ExpireOreMine();
    Explode();
    // Integer division drops the remainder: 7 balls at "BallBonus" 3 give 2 extra, so 3 reductions
    // in all. A bonus of 0 gives no extras and avoids dividing by zero.
    HandOutCooldownReductions(ballBonus > 0 ? totalBallsAbsorbed / ballBonus : 0);
    PowerUpScript::ExpirePowerUp();
}

void OreMinePowerUpScript::Explode() {
    const float blast = damage * MINE_EXPLODE_DAMAGE_MULT;
    for (ITarget* target :
         Targeting::GetSurroundingTargets(BattleLink::Of(*this), this, MINE_EXPLODE_RANGE, TargetGroup::Enemies, nullptr))
        target->Damage({.amount = blast, .source = source, .playSound = true});
    if (engine::GameObject* explosion = SpawnEffect(kExplosionPs, Position(), 2))
        explosion->transform().SetLocalScale({kExplosionScale, kExplosionScale, 1});
}

// Fires extra + 1 reductions, choosing the target afresh each time. With a reduction of 2 and
// heroes A at 5 and B at 4, A goes first (to 3), then B (to 2), then A again (to 1).
void OreMinePowerUpScript::HandOutCooldownReductions(int extra) {
    // Each living hero's longest positive cooldown, the first of its skills on a tie.
    struct Noted {
        engine::Handle<HeroScript> hero;
        int cooldown;
    };
    std::vector<Noted> noted;
    for (HeroScript* hero : cgc ? cgc->AllLivingHeroes() : std::vector<HeroScript*>{}) {
        int longest = 0;
        for (const ActiveSkill* skill : hero->ActiveSkills()) longest = std::max(longest, skill->GetCooldown());
        if (longest > 0) noted.push_back({engine::Handle<HeroScript>(hero), longest});
    }
    for (int reduction = 0; reduction <= extra; ++reduction) {
        AudioController::PlaySound(SoundEnum::ProjectileFire);
        // Heroes are never removed from the list, so it can only be empty in the first round,
        // after one sound has played.
        if (noted.empty()) return;
        // The longest noted cooldown; on a tie the later hero in team order.
        Noted* next = &noted.front();
        for (Noted& entry : noted)
            if (entry.cooldown >= next->cooldown) next = &entry;
        SkillUtils::FireAndReduceCooldowns(Position() + ZVConst::ParticleSystemZOffset, next->hero.Get(),
                                           cooldownReduction, {}, kCooldownFlight, CooldownIcon, false);
        // Updates the local tally rather than rereading the skills, so the next choice doesn't
        // depend on when the fired reduction takes effect.
        next->cooldown -= cooldownReduction;
    }
}
