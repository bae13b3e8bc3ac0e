/*
 * Each hero buff here runs at OnBallsReady and gives the shot's balls a one-turn ball effect that
 * carries the buff's source and parameters. The ball effect changes the ball's look in its Init
 * and subscribes to the ball's contact events, so the rest happens when a contact is reported.
 * BallScript::DestroyedBySkill is the shared one-shot flag: the first contact handled sets it, and
 * a burst or blast does not start once it is set. Removal drops the subscriptions and then puts
 * the default look back.
 */
#include "src/battle/effects/ShotBallEffects.h"

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/Source.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/BallHitInfo.h"
#include "src/battle/heroes/BallScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr float kImpactTrauma = 0.1f;
constexpr float kExplosionScale = 1.5f;

void ShakeCamera() {
    if (MainCameraScript* camera = MainCameraScript::instance()) camera->ApplyCameraShakeTrauma(kImpactTrauma, 1);
}

/// The ball's look changed to the template's; the default look stays where the art is missing.
engine::Handle<engine::GameObject> ChangeBallLook(BallScript& ball, const char* path) {
    // The template is checked before the ball is touched. The empty handle returned for missing
    // art later tells RestoreBallLook that there is nothing to undo.
    if (!engine::Templates::Expect(path)) return {};
    return engine::Handle<engine::GameObject>(ball.UpdateBallVisuals(path));
}

// An empty or dead handle means no changed look is left, so the ball is not touched. The visual is
// destroyed even when the ball has gone first, and clearing the handle makes a second call do
// nothing.
void RestoreBallLook(BallScript* ball, engine::Handle<engine::GameObject>& look) {
    engine::GameObject* shown = look.Get();
    if (!shown) return;
    engine::Destroy(shown);
    look = {};
    if (ball) ball->DefaultBallVisuals();
}

/// One ball effect of the shot's buff on `ball`, for this turn.
template <class BallEffect>
void GiveBallEffect(BallScript* ball, const Effect& buff) {
    // The parameters come from the buff itself, so a value the buff has to pass to its balls must
    // be set before this call, as SplitShotHeroBuff does with the burst size.
    Effect::CreateEffect<BallEffect>({.target = ball,
                                      .source = buff.GetSource(),
                                      .duration = 1,
                                      .removeOnSourceKilled = true,
                                      .parameters = buff.SharedParameters()});
}

}  // namespace

// ---- explosive ball ---------------------------------------------------------------------------

std::string ExplosiveBallBallEffect::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("EFFECT_DESC_ExplosiveBallBallEffect");
}

std::string ExplosiveBallHeroBuff::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("SKILL_EFFECT_ActiveSkillExplosiveBall");
}

void ExplosiveBallHeroBuff::OnBallsReady() {
    const CoreGameController* controller = BattleLink::Of(*this);
    if (!controller) return;
    for (BallScript* ball : controller->State().AllBalls.Live()) GiveBallEffect<ExplosiveBallBallEffect>(ball, *this);
}

void ExplosiveBallBallEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                   const engine::Dictionary& parameters, bool showInUI) {
    // The base Init comes first because the owner and parameters are read back through its
    // accessors below. It also moves `source` away, so later code has to use GetSource().
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    auto* ball = dynamic_cast<BallScript*>(Owner());
    if (!ball) return;
    ball_ = ball;
    ballPS_ = ChangeBallLook(*ball, PS_PATH_BALL);
    enemyHit_ = ball->BallCollidedEnemyDelegate.Subscribe([this](BallHitInfo& hit) { OnEnemyHit(hit); });
    wallHit_ = ball->BallCollidedWallDelegate.Subscribe([this](BallScript*, WallScript*) { OnWallHit(); });
    areaX = ZVTool::GetValueOrDefault("AreaX", Parameters(), 1);
    areaY = ZVTool::GetValueOrDefault("AreaY", Parameters(), 1);
    // Integer division turns a full side into a reach on either side of the centre: a side of 1
    // gives 0, 3 gives 1 and 5 gives 2. An even side rounds down, so 4 also gives 1.
    columnRange = (areaX - 1) / 2;
    rowRange = (areaY - 1) / 2;
}

void ExplosiveBallBallEffect::OnEnemyHit(BallHitInfo& hitInfo) {
    BallScript* ball = ballOwner();
    if (!ball || ball->DestroyedBySkill) return;
    // Both fields are written through the reference, so whoever raised the event sees them. The
    // enemy touched gets its damage from the blast, which includes it as a target.
    hitInfo.DamageMult = 0;
    hitInfo.ShowBlockedDamage = false;
    // Set before the blast, so that a contact reported while the damage is being dealt returns at
    // the check above. The ball is used up even when the source check below fails and only a log
    // line follows.
    ball->DestroyedBySkill = true;
    if (GetSource() && GetSource()->SourceType() == SourceType::HeroSkill)
        Explode(hitInfo.Enemy);
    else
        ZVDebug::Log("ExplosiveBallBallEffect couldn't find a source to activate");
}

// A wall contact never explodes: the ball only goes.
void ExplosiveBallBallEffect::OnWallHit() {
    if (BallScript* ball = ballOwner()) ball->DestroyedBySkill = true;
}

void ExplosiveBallBallEffect::Explode(EnemyScript* enemy) {
    if (!enemy) {
        ZVDebug::Log("Trying to activate ExplosiveBall on null enemy");
        return;
    }
    // The target list is complete before the first enemy is damaged, so deaths during the blast do
    // not change who is in it. includeSelf keeps the touched enemy, the centre of the block, among
    // the targets.
    Targeting::TargetList targets = Targeting::GetSurroundingTargets(BattleLink::Of(*this), 
        enemy->BoardPosition(), columnRange, rowRange, {TargetGroup::Enemies}, nullptr, enemy, {.includeSelf = true});
    // A large enemy can be found through several of its cells; without this step it would be
    // damaged once for each entry.
    Targeting::RemoveDuplicateTargets(targets);
    ShakeCamera();
    const BallScript* ball = ballOwner();
    // Worked out once, so the targets share one amount: a ball damage of 20 with a multiplier of
    // 1.5 gives 30. If the ball is already gone the amount is 0.
    const float damage = ZVTool::GetValueOrDefault("BaseDamageMult", Parameters(), 1.0f) * (ball ? ball->Damage() : 0);
    // Read before the damage loop, since the loop may kill the enemy the position comes from.
    const engine::Vec3 impactAt = enemy->EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
    for (ITarget* target : targets)
        if (EnemyScript* hit = Targeting::GetEnemyFromTarget(target, true, nullptr))
            hit->Damage({.amount = damage, .source = GetSource(), .playSound = true});
    // The effect scales with the full sides, not with the halved ranges: a 3 by 1 block is drawn
    // at 4.5 by 1.5.
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     PS_PATH_IMPACT, impactAt, 2, {}, float(areaX) * kExplosionScale,
                                                     float(areaY) * kExplosionScale);
}

void ExplosiveBallBallEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    enemyHit_.Reset();
    wallHit_.Reset();
    RestoreBallLook(ballOwner(), ballPS_);
}

// ---- split shot -------------------------------------------------------------------------------

std::string SplitShotHeroBuff::GetDescriptionString() const {
    return LocalizationModel::GetLocalizedString("SKILL_EFFECT_ActiveSkillSplitShotHeroBuff");
}

void SplitShotHeroBuff::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                             bool showInUI) {
    ShotEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    splitBallCount = ZVTool::GetValueOrDefault(SplitBallCountKey, Parameters(), 0);
    // A missing key reads as 0 and ends here too. The return also keeps the bonus from being laid.
    if (splitBallCount < 1) {
        ZVDebug::LogError(ZVTool::Format("Splitter ball count was {0}", splitBallCount));
        // Turns left of 0 would never count down: the buff ends with this turn instead.
        SetDuration(1);
        return;
    }
    const float mult = ZVTool::GetValueOrDefault(SplitBallCountMultKey, Parameters(), 1.0f);
    // With a multiplier of 2 and 3 carriers, the bonus laid is 6.
    laid.Lay(heroOwner(), BonusType::StartingBallsMult, mult * float(splitBallCount));
}

void SplitShotHeroBuff::OnBallsReady() {
    const CoreGameController* controller = BattleLink::Of(*this);
    if (!controller || splitBallCount < 1) return;  // a count below 1 splits nothing
    const std::vector<BallScript*> balls = controller->State().AllBalls.Live();
    const HeroScript* hero = heroOwner();
    int ownBalls = 0;
    for (const BallScript* ball : balls)
        if (hero && ball->Owner() == hero) ++ownBalls;
    // This has to be set before the loop, because the carriers created there read it when they
    // burst. Only the owner's balls count, and the remainder is dropped: 32 own balls with 3
    // carriers give 10 per burst, while 2 own balls give 0 and the carriers burst into nothing.
    Parameters().Set(SplitShotBallEffect::Tags::BallCount, ownBalls / splitBallCount);
    for (size_t i = 0; i < balls.size(); ++i) {
        // Carriers are picked by place in the list, whoever owns them. With 40 balls and a count
        // of 3, balls 0 to 2 carry and 37 are held back; with fewer balls than the count, all of
        // them carry.
        if (int(i) < splitBallCount)
            GiveBallEffect<SplitShotBallEffect>(balls[i], *this);
        else
            balls[i]->SkipLaunch = true;
    }
}

void SplitShotBallEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                               const engine::Dictionary& parameters, bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    auto* ball = dynamic_cast<BallScript*>(Owner());
    if (!ball) {
        ZVDebug::LogError("ballOwner is null.  Canceling Init");
        return;  // it does nothing on another carrier
    }
    ball_ = ball;
    ballPS_ = ChangeBallLook(*ball, PS_PATH_BALL);
    collided_ = ball->BallCollidedDelegate.Subscribe([this](BallScript* hit) { SplitBalls(hit); });
}

void SplitShotBallEffect::SplitBalls(BallScript* ball) {
    if (!ball || ball->DestroyedBySkill) return;  // one burst per carrier
    ball->DestroyedBySkill = true;
    const engine::Vec2 velocity = ball->Velocity();
    // A ball that is almost at rest has no usable direction, so a zero vector stands in for it and
    // the burst starts exactly at the ball.
    const engine::Vec2 direction = velocity.Length() > 0.00001f ? velocity.Normalized() : engine::Vec2{};
    // Steps back along the path so that the new balls start clear of what was touched: a ball at
    // (2, 1) moving right bursts from (1.95, 1).
    const engine::Vec2 from = ball->transform().Position().xy() - direction * POSITION_OFFSET;
    ShakeCamera();
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     PS_PATH_IMPACT, ball->transform().Position() +
                                                                         ZVConst::ParticleSystemZOffset);
    const int count = ZVTool::GetValueOrDefault(Tags::BallCount, Parameters(), 0);
    // The range from -90 to 270 spans 360 degrees, which makes the ring complete. A count of 0
    // launches nothing, though the carrier is still spent.
    if (CoreGameController* controller = BattleLink::Of(*this); controller && count > 0)
        controller->LaunchAdditionalBalls(count, from, -90, 270, {.allowNegative = true, .evenlySpacedAngles = true});
}

void SplitShotBallEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    collided_.Reset();
    RestoreBallLook(ball_.Get(), ballPS_);
}
