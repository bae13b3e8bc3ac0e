/*
 * Runs a turtle boss through its entrance, its wander over the board and its change between a
 * shielded state, with plugs along both sides, and a dizzy one with the tail out. Init hides the
 * boss and holds a battle wait, and a chain of callbacks builds the plugs, roars and lets the wait
 * go. One list holds the plugs still whole, another those drawn from it to fire; hits, reloads and
 * resets must keep both in step with the sprite type stored in the plug. Changing state also swaps
 * the collider outline and the placeholder on the tail's cell. Delayed steps look the boss up
 * through a handle, as it may be gone by then.
 */
#include "src/battle/enemies/kinds/TurtleBossEnemies.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "src/battle/abilities/AnimationCallbacks.h"
#include "src/battle/abilities/TurtleBossAbilities.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemySource.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/battle/presentation/DummyGridObjectScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/model/ServerVarsModel.h"

using Trigger = EnemyAbilityTrigger;

void RegisterTurtleBossKinds() { EnemyScript::RegisterClass<TurtleBossEnemyScript>(); }

namespace {

constexpr engine::Color kShown{1, 1, 1, 1};
constexpr engine::Color kHidden{0, 0, 0, 0};
// Short enough to act as a switch: sprites are shown and hidden through FadeSprite, not by turning
// objects on and off.
constexpr float kSpriteFade = 0.01f;
constexpr engine::Color kFlashWhite{1, 1, 1, 1};
constexpr engine::Color kNoTint{0, 0, 0, 1};
constexpr float kPlugFlashDuration = 0.4f;
constexpr float kAllPlugsFlashDuration = 1;
constexpr float kPlugEffectDepth = 5;
constexpr float kPlugExplodeLifetime = 3;
constexpr float kPlugSecondExplodeLifetime = 2;
constexpr float kStompShake = 0.1f;
constexpr float kStompShakeDuration = 1;
// The wander's box on the board: the left edge within columns 0 to 5 - width, the bottom
// within rows 2 to 7 - height.
constexpr int kBoxRight = 5;
constexpr int kBoxTop = 7;
// Both are upper bounds on one draw, not separate odds: 0.2 gives -1, 0.45 gives 1 and 0.8 gives
// 0, so 30, 30 and 40 percent.
constexpr float kStayLeft = 0.3f;
constexpr float kStayRight = 0.6f;
// The tail sits above the body, one column right of the anchor.
constexpr int kTailColumn = 1;
// Counted from the anchor cell: a turtle at column 2, row 1 has its tail at column 3, row 4.
constexpr int kTailRow = 3;

// The gameplay generator is used because the step decides where the boss stands.
int RandomStep() {
    const float r = engine::Engine::Current().gameplayRandom().Value();
    if (r < kStayLeft) return -1;
    if (r < kStayRight) return 1;
    return 0;
}

}  // namespace

// ---- plugs ------------------------------------------------------------------------------------

HitPlug::HitPlug(int plugNumber, engine::Vec3 position, int maxHits)
    : Position(position), PlugNumber(plugNumber), maxHits(maxHits) {
    // The names are built once as prefix, state and number, so plug 3 ends in "Destroyed3" or
    // "Shielded3". FadeSprite is given these names, so they must match the sprites.
    const std::string number = std::to_string(plugNumber);
    const std::string base(prefix);
    PlugDestroyedName = base + "Destroyed" + number;
    PlugHeavyAttackName = base + "HeavyAttack" + number;
    PlugLightAttackName = base + "LightAttack" + number;
    PlugShieldedName = base + "Shielded" + number;
}

// With a limit of 3, two single hits leave the plug whole and the third breaks it, as does one
// call with 5. This sets the flag only; lists, sprite and effects follow when the caller runs
// DestroyPlug.
void HitPlug::Hit(int n) {
    hitCount += n;
    if (hitCount >= maxHits) IsDestroyed = true;
}

// The sprite and the plug's place in the boss's lists are left to ResetBossAndPlugs.
void HitPlug::Reset() {
    IsDestroyed = false;
    hitCount = 0;
}

const std::string& HitPlug::SpriteName(PlugType type) const {
    // The result is a reference, so the case without a sprite needs a string that outlives the
    // call.
    static const std::string none;
    switch (type) {
        case PlugType::Destroyed: return PlugDestroyedName;
        case PlugType::HeavyAttack: return PlugHeavyAttackName;
        case PlugType::LightAttack: return PlugLightAttackName;
        case PlugType::Shielded: return PlugShieldedName;
        case PlugType::None: break;
    }
    return none;
}

// ---- set-up -----------------------------------------------------------------------------------

const std::vector<engine::Vec2>& TurtleBossEnemyScript::BOX_COLLIDER() {
    static const std::vector<engine::Vec2> outline = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    return outline;
}

const std::vector<engine::Vec2>& TurtleBossEnemyScript::TAIL_COLLIDER() {
    // The unit box with a peak in the middle of its top edge, rising from 0.5 to 0.8 between x
    // -0.2 and 0.2, where the tail stands out.
    static const std::vector<engine::Vec2> outline = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.2f, 0.5f},
                                                      {0, 0.8f},      {-0.2f, 0.5f}, {-0.5f, 0.5f}};
    return outline;
}

// Above the second-state share of health the missiles are light, at or below the third-state share
// heavy. In between, the first NUM_HEAVY_ATTACKS indexes are heavy and the rest light: were that
// number 2, indexes 0 and 1 would be heavy and 2 light. A share exactly on a threshold falls into
// the lower band.
PlugType TurtleBossEnemyScript::MissileTypeFor(float healthQuotient, int index) {
    if (healthQuotient > SECOND_STATE_HEALTH_PERCENT) return PlugType::LightAttack;
    if (healthQuotient > THIRD_STATE_HEALTH_PERCENT && index >= NUM_HEAVY_ATTACKS) return PlugType::LightAttack;
    return PlugType::HeavyAttack;
}

void TurtleBossEnemyScript::Init(const ::EnemyBaseInfo& enemyInfo, int level, int width, int height,
                                 ::BoardPosition position, const engine::Dictionary* parameters) {
    // Comes first, because the lines below change the parameters, data, UI and ability pointers of
    // the finished enemy.
    BossEnemyScript::Init(enemyInfo, level, width, height, position, parameters);
    // The turtle plays its own entrance.
    this->parameters.Set(EnemyParametersTags::SkipEnterAnimation, true);
    data->SkipEnterAnimation = true;
    // Named as the source whenever the turtle or its reset removes a grid object, so it must exist
    // before the landing clears the tail's cell.
    bossSource = std::make_shared<EnemySource>(this);
    HitPlugsReadyToShoot.clear();
    RemainingPlugs.clear();
    UseShellCollider();
    if (EnemyUI* ui = UI.Get()) {
        if (engine::GameObject* icons = ui->effectsViewContainer.Get())
            icons->transform().SetLocalPosition(effectsViewContainerPos);
        ui->SetHPTextPosition(hpTextPos);
    }
    if (attackAbility) {
        ShowCooldownBar(true);
        TrackAbilityCooldown(attackAbility);
    }
    // Hidden until the entrance; the battle waits for it.
    if (view) view->gameObject().SetActive(false);
    if (EnemyUI* ui = UI.Get()) ui->gameObject().SetActive(false);
    // Kept in a member because it is released several callbacks later, in OnRoarToIdleComplete.
    entranceWait = Wait();
    const engine::Handle<TurtleBossEnemyScript> self(this);
    ZVTool::ScheduleCallback(
        BOSS_ENTER_DELAY,
        [self] {
            if (TurtleBossEnemyScript* turtle = self.Get()) turtle->Enter();
        },
        &gameObject());
    // Health changes during the entrance are skipped here but not lost: OnRoarToIdleComplete sets
    // the covers from the health of that moment.
    hpSubscription_ = HPChangedDelegate.Subscribe([this](float, float current, float) {
        if (plugsBuilt && !IsEntering()) SetLightCoverSprite(current);
    });
}

void TurtleBossEnemyScript::CreateAllAbilities() {
    hitAbility = CreateAbility<TurtleBossHitAbility>(Trigger::OnHit);
    attackAbility = CreateAbility<TurtleBossAttackAbility>(Trigger::OnAction);
}

const EnumTable& TurtleBossEnemyScript::AnimationEnumType() const { return EnumTableOf<TurtleBossAnim>(); }

void TurtleBossEnemyScript::UseShellCollider() {
    // A polygon is needed because its outline is swapped between shell and tail. One that is
    // already there keeps its own points for now.
    if (auto* polygon = gameObject().GetComponentInChildren<engine::PolygonCollider2D>(true)) {
        turtleCollider = polygon;
        return;
    }
    auto* box = gameObject().GetComponentInChildren<engine::BoxCollider2D>(true);
    // With neither collider the handle stays empty, and SetColliderOutline then does nothing.
    if (!box) return;
    // The holder is taken before the box is destroyed, since the polygon goes on the same object.
    engine::GameObject& holder = box->gameObject();
    engine::Destroy(box);
    turtleCollider = holder.AddComponent<engine::PolygonCollider2D>(BOX_COLLIDER());
}

void TurtleBossEnemyScript::SetColliderOutline(const std::vector<engine::Vec2>& outline) {
    if (engine::PolygonCollider2D* collider = turtleCollider.Get()) collider->SetPoints(outline);
}

// ---- entrance ---------------------------------------------------------------------------------

void TurtleBossEnemyScript::Enter() {
    if (view) view->gameObject().SetActive(true);
    if (EnemyUI* ui = UI.Get()) ui->gameObject().SetActive(true);
    // The plugs read the size and the hit ability set up in Init, and they must exist before
    // ShowShieldedPlugs goes through them.
    InitPlugs();
    ShowShieldedPlugs();
    const engine::Handle<TurtleBossEnemyScript> self(this);
    // Each step runs also when its animation is cut, and once only: the entrance always ends.
    PlayAnimation(ZVTool::GetEnumString(TurtleBossAnim::EnterStart), PlayType::PlayOnce, 0, -1, true, 1,
                  AbilityCallbacks::OnceOnly([self] {
                      if (TurtleBossEnemyScript* turtle = self.Get()) turtle->OnEnterStartComplete();
                  }));
}

void TurtleBossEnemyScript::OnEnterStartComplete() {
    AudioController::PlaySound(SoundEnum::BossEnters);
    DestroyGridObjectWhereTailIs();
    MainCameraScript::ShakeMain(BOSS_LANDING_CAMERA_SHAKE_VALUE);
    const engine::Handle<TurtleBossEnemyScript> self(this);
    PlayAnimation(ZVTool::GetEnumString(TurtleBossAnim::EnterEnd), PlayType::PlayOnce, 0, -1, true, 1,
                  AbilityCallbacks::OnceOnly([self] {
                      if (TurtleBossEnemyScript* turtle = self.Get()) turtle->OnEnterEndComplete();
                  }));
    // The spawn comes after the tail's cell has been cleared; the other way round the landing
    // could kill an enemy that had just appeared.
    if (attackAbility) attackAbility->SpawnEnemies();
}

void TurtleBossEnemyScript::OnEnterEndComplete() {
    MainCameraScript::ShakeMain(BOSS_ROAR_CAMERA_SHAKE_VALUE);
    // A loop has no end of its own, so the second timer below is what leads out of the roar and on
    // to the release of the battle.
    PlayAnimation(ZVTool::GetEnumString(TurtleBossAnim::RoarLoop), PlayType::Loop);
    const engine::Handle<TurtleBossEnemyScript> self(this);
    ZVTool::ScheduleCallback(
        BOSS_ROAR_DELAY,
        [self] {
            TurtleBossEnemyScript* turtle = self.Get();
            if (CoreGameController* battle = turtle ? BattleLink::Of(*turtle) : nullptr) battle->ShowBossFightBanner();
        },
        &gameObject());
    ZVTool::ScheduleCallback(
        BOSS_ROAR_DURATION,
        [self] {
            TurtleBossEnemyScript* turtle = self.Get();
            if (!turtle) return;
            turtle->PlayAnimation(ZVTool::GetEnumString(TurtleBossAnim::RoarToIdle), PlayType::PlayOnce, 0, -1, true,
                                  1, AbilityCallbacks::OnceOnly([self] {
                                      if (TurtleBossEnemyScript* roared = self.Get()) roared->OnRoarToIdleComplete();
                                  }));
        },
        &gameObject());
}

void TurtleBossEnemyScript::OnRoarToIdleComplete() {
    // The wait is let go before PlayDefaultAnimation, which does nothing while the boss is
    // entering, and emptied so that it is released once.
    if (entranceWait) {
        (*entranceWait)();
        entranceWait.reset();
    }
    PlayDefaultAnimation();
    // Without the parameter a dizzy spell starts from 1. MakeVulnerable copies this value into the
    // running count.
    dizzyCooldown = ZVTool::GetValueOrDefault(EnemyPlugTags::DIZZY_COOLDOWN, Parameters(), 1);
    // The first missiles are drawn here, so the plugs stay shielded through the whole entrance.
    SetNextMissilesToShoot();
    SetLightCoverSprite(CurrentHP());
}

void TurtleBossEnemyScript::InitPlugs() {
    const float width = float(Width()), height = float(Height());
    // The plugs of a side spread evenly from the bottom height to the top one, with one gap fewer
    // than there are plugs, so PLUGS_PER_SIDE must be above 1.
    const float spacing = height * (PLUG_TOP_HEIGHT - PLUG_BOTTOM_HEIGHT) / float(PLUGS_PER_SIDE - 1);
    // Half the gap, scaled: at a scaler of 1 the hit circles of two neighbours on a side would
    // just touch.
    plugHitRadius = spacing * 0.5f * PLUGS_HIT_RADIUS_SCALER;
    const int hits = hitAbility ? hitAbility->HitsPerPlug : TurtleBossHitAbility::DEFAULT_HITS_PER_PLUG;
    for (int n = 0; n < NUM_PLUGS; ++n) {
        // The first PLUGS_PER_SIDE numbers go up the left side, the later ones up the right.
        const float side = n < PLUGS_PER_SIDE ? -PLUG_SIDE_POSITION_SCALER : PLUG_SIDE_POSITION_SCALER;
        // The origin is the middle of the anchor cell, hence the half-cell shifts. With a width of
        // 3 the body's middle is at x = 1, and the two sides lie 1.5 times the scaler to its left
        // and right.
        const engine::Vec3 local{side * width / 2 + (width - 1) / 2,
                                 height * PLUG_BOTTOM_HEIGHT + spacing * float(n % PLUGS_PER_SIDE) - 0.5f, 0};
        hitPlugs[size_t(n)] = HitPlug(n, local, hits);
    }
    plugsBuilt = true;
    // Fills RemainingPlugs and puts the shielded sprites on; until then the new plugs are in no
    // list.
    ResetBossAndPlugs();
}

// ---- animation and display --------------------------------------------------------------------

void TurtleBossEnemyScript::PlayDefaultAnimation() {
    // The entrance plays its own chain; an idle now would cut it.
    if (IsEntering() || IsDead) return;
    // Dizzy comes before idle, and a dizzy loop already playing is not started over, so repeated
    // calls do not make it jump.
    if (IsVulnerable) {
        const std::string& dizzy = ZVTool::GetEnumString(TurtleBossAnim::Dizzy);
        const MovraSprite* sprite = GetSprite();
        const std::optional<std::string> playing = sprite ? sprite->CurrentAnimationName() : std::nullopt;
        if (!playing || *playing != dizzy) PlayAnimation(dizzy, PlayType::Loop);
        return;
    }
    if (ShouldPlayIdleAnimation()) PlayAnimation(IDLE_ANIMATION_STRING, PlayType::Loop);
}

bool TurtleBossEnemyScript::WillAttack() const {
    return CanUseAbilities() && attackAbility && attackAbility->CanActivate();
}

float TurtleBossEnemyScript::GetDisplayDamage() const {
    return attackAbility ? attackAbility->GetCurrentDamage() : CurrentDamage();
}

// A maximum of 0 gives 0 instead of a division by zero.
float TurtleBossEnemyScript::HealthQuotient() const { return MaxHP() > 0 ? CurrentHP() / MaxHP() : 0; }

// Takes the health as an argument because the change event brings the new value with it. Above the
// second-state share covers 2 and 3 show, between the thresholds cover 3 alone, and at or below
// the third-state share none.
void TurtleBossEnemyScript::SetLightCoverSprite(float currentHP) {
    const float quotient = MaxHP() > 0 ? currentHP / MaxHP() : 0;
    const bool second = quotient > SECOND_STATE_HEALTH_PERCENT;
    const bool third = quotient > THIRD_STATE_HEALTH_PERCENT;
    auto show = [this](std::string_view cover, bool shown) {
        // Start and end colour are the same, so the cover takes its state with no visible blend.
        FadeSprite(cover, shown ? kShown : kHidden, shown ? kShown : kHidden, kSpriteFade, 0, false);
    };
    show(LIGHT_COVER_1, false);
    show(LIGHT_COVER_2, second);
    show(LIGHT_COVER_3, third);
}

// One of the four sprites is shown and the others hidden; None matches none of them and hides all
// four. The type stored at the end decides whether the plug can be hit and how it explodes, so
// change sprites through this method.
void TurtleBossEnemyScript::SetPlugSprite(HitPlug& plug, PlugType type) {
    for (PlugType each : {PlugType::LightAttack, PlugType::HeavyAttack, PlugType::Destroyed, PlugType::Shielded}) {
        if (each == type)
            FadeSprite(plug.SpriteName(each), kHidden, kShown, kSpriteFade, 0, false);
        else
            FadeSprite(plug.SpriteName(each), kHidden, kHidden, kSpriteFade, 0, false);
    }
    plug.CurrentPlugType = type;
}

void TurtleBossEnemyScript::ShowAllPlugs(PlugType type) {
    for (HitPlug& plug : hitPlugs) SetPlugSprite(plug, type);
}

// Worked out on each call, because the stored position is local and the boss moves.
engine::Vec3 TurtleBossEnemyScript::PlugWorldPosition(const HitPlug& plug) const {
    return transform().TransformPoint(plug.Position);
}

// ---- plugs in battle --------------------------------------------------------------------------

void TurtleBossEnemyScript::TryDamagePlugs(engine::Vec2 hitPoint) {
    int nearest = -1;
    // Starting from the radius makes it the limit as well: with 0.4, plugs at 0.35 and 0.2 away
    // give the second, and one at 0.5 is not considered.
    float nearestDistance = plugHitRadius;
    for (int number : RemainingPlugs) {
        const HitPlug& plug = hitPlugs[size_t(number)];
        if (plug.IsDestroyed) continue;
        // A plug that shows no sprite, or the destroyed one, cannot take a hit; a shielded one
        // can.
        if (plug.CurrentPlugType != PlugType::HeavyAttack && plug.CurrentPlugType != PlugType::LightAttack &&
            plug.CurrentPlugType != PlugType::Shielded)
            continue;
        const engine::Vec3 at = PlugWorldPosition(plug);
        const float distance = std::hypot(at.x - hitPoint.x, at.y - hitPoint.y);
        // A later plug wins only when strictly closer.
        if (distance < nearestDistance) {
            nearest = number;
            nearestDistance = distance;
        }
    }
    if (nearest < 0) return;
    HitPlug& plug = hitPlugs[size_t(nearest)];
    plug.Hit(1);
    // The flash is for a plug that survived; DestroyPlug changes the sprite itself.
    if (plug.IsDestroyed)
        DestroyPlug(nearest);
    else
        FadeSprite(plug.SpriteName(plug.CurrentPlugType), kFlashWhite, kNoTint, kPlugFlashDuration, 0, true);
}

void TurtleBossEnemyScript::IncrementHitCount(int n) {
    if (n <= 0) return;
    // A copy, because DestroyPlug erases from RemainingPlugs while this loop runs. The hits go to
    // each plug still standing, wherever the blow landed.
    const std::vector<int> plugs = RemainingPlugs;
    for (int number : plugs) {
        HitPlug& plug = hitPlugs[size_t(number)];
        plug.Hit(n);
        if (plug.IsDestroyed) DestroyPlug(number);
    }
}

void TurtleBossEnemyScript::DestroyPlug(int plugNumber) {
    HitPlug& plug = hitPlugs[size_t(plugNumber)];
    // Read before SetPlugSprite overwrites it, since the sound and the second explosion depend on
    // what the plug was.
    const PlugType was = plug.CurrentPlugType;
    const engine::Vec3 at = PlugWorldPosition(plug) - engine::Vec3{0, 0, kPlugEffectDepth};
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(plugExplodePrefab), at, kPlugExplodeLifetime);
    SetPlugSprite(plug, PlugType::Destroyed);
    // Both lists are updated, so that a broken plug can neither be drawn again nor fire. This
    // comes before the test for an empty list, so the last plug gets the flash and sound for all
    // of them. The boss is not made dizzy here; that takes a call to MakeVulnerable.
    RemoveFrom(RemainingPlugs, plugNumber);
    RemoveFrom(HitPlugsReadyToShoot, plugNumber);
    if (RemainingPlugs.empty()) {
        FlashColour(enemyHitFlashColor, kAllPlugsFlashDuration, 0, true);
        AudioController::PlaySound(SoundEnum::BossTurtleWeakPointDestroyedAll);
    } else {
        AudioManager::PlaySoundWithMinimumPause(was == PlugType::LightAttack
                                                    ? SoundEnum::BossTurtleWeakPointDestroyedLight
                                                    : SoundEnum::BossTurtleWeakPointDestroyedHeavy,
                                                1, 0.8f, 3, 0.1f);
    }
    // A plug that was armed ends in a missile explosion, a shielded one in the plain explosion a
    // second time.
    const bool armed = was == PlugType::HeavyAttack || was == PlugType::LightAttack;
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(armed ? plugMissileExplodePrefab : plugExplodePrefab),
                                                     at, kPlugSecondExplodeLifetime);
}

// A number that is not in the list changes nothing, which DestroyPlug relies on for plugs that
// were not ready to shoot.
void TurtleBossEnemyScript::RemoveFrom(std::vector<int>& list, int plugNumber) {
    list.erase(std::remove(list.begin(), list.end(), plugNumber), list.end());
}

void TurtleBossEnemyScript::SetNextMissilesToShoot() {
    AudioController::PlaySound(SoundEnum::BossTurtleReload);
    HitPlugsReadyToShoot.clear();
    const int missiles = attackAbility ? attackAbility->MissileCount : 0;
    // With 5 missiles and 3 plugs left, 3 are drawn. Without an attack ability the count is 0 and
    // the remaining plugs are shielded.
    const int count = std::clamp(missiles, 0, int(RemainingPlugs.size()));
    std::vector<int> open = RemainingPlugs;
    engine::Random& random = engine::Engine::Current().gameplayRandom();
    const float quotient = HealthQuotient();
    for (int i = 0; i < count; ++i) {
        const size_t drawn = size_t(random.Range(0, int(open.size())));
        const int number = open[drawn];
        // Taken out once drawn, so no plug is picked twice, and what is left in `open` is the set
        // to shield.
        open.erase(open.begin() + std::ptrdiff_t(drawn));
        HitPlugsReadyToShoot.push_back(number);
        // The index is the order of the draw, so in the middle health band the plugs drawn first
        // are the heavy ones.
        SetPlugSprite(hitPlugs[size_t(number)], MissileTypeFor(quotient, i));
    }
    // Broken plugs are not in RemainingPlugs, so they keep their destroyed sprite through a
    // reload.
    for (int number : open) SetPlugSprite(hitPlugs[size_t(number)], PlugType::Shielded);
}

void TurtleBossEnemyScript::MakeVulnerable() {
    IsVulnerable = true;
    RemainingDizzyCooldown = dizzyCooldown;
    SetColliderOutline(TAIL_COLLIDER());
    // The cell is emptied first, so that the placeholder can take its block layer. Off the stage
    // there is no cell and no placeholder, but the outline still changes.
    StageCell* tail = DestroyGridObjectWhereTailIs();
    CoreGameController* battle = BattleLink::Of(*this);
    if (tail && battle) tailDummyGridObject = battle->CreateDummyGridObject(tail->BoardPosition(), 1, 1, GridLayer::Block);
}

// Ends the dizzy state and also serves as first set-up, when there is no placeholder to remove
// yet. The ready list is left to SetNextMissilesToShoot, which clears it.
void TurtleBossEnemyScript::ResetBossAndPlugs() {
    AudioController::PlaySound(SoundEnum::BossTurtleInvulnerable);
    IsVulnerable = false;
    if (DummyGridObjectScript* tail = tailDummyGridObject.Get()) tail->KillOrDestroy(bossSource, false);
    tailDummyGridObject = {};
    RemainingDizzyCooldown = 0;
    // Rebuilt from the full set, so plugs broken earlier count again.
    RemainingPlugs.clear();
    for (HitPlug& plug : hitPlugs) {
        plug.Reset();
        RemainingPlugs.push_back(plug.PlugNumber);
        SetPlugSprite(plug, PlugType::Shielded);
    }
    // The first call comes from InitPlugs, before any tail outline was set, and leaves the
    // collider as UseShellCollider found or made it. Later calls put the box back.
    if (!isFirstTime) SetColliderOutline(BOX_COLLIDER());
    isFirstTime = false;
}

// Returns the tail's cell even when nothing stood on it, and null when it lies off the stage or
// there is no stage.
StageCell* TurtleBossEnemyScript::DestroyGridObjectWhereTailIs() {
    const ::BoardPosition here = BoardPosition();
    StageCell* cell = currentStage ? currentStage->GetCell(here.Column() + kTailColumn, here.Row() + kTailRow)
                                   : nullptr;
    if (!cell) return nullptr;
    // Handles: a death may take other objects with it.
    std::vector<engine::Handle<GridObject>> standing;
    for (GridLayer layer : BlockingLayers())
        if (GridObject* object = cell->GetGridObject(layer); object && object != this) standing.emplace_back(object);
    // A dying object leaves the cell at once, so the tail's placeholder can take it.
    for (const auto& handle : standing)
        if (GridObject* object = handle.Get(); object && object->KillOrDestroy(bossSource, false))
            object->ClearFromBoard();
    return cell;
}

// ---- the wander -------------------------------------------------------------------------------

::BoardPosition TurtleBossEnemyScript::GetNextMovePosition() const {
    // Each call may draw from the generator, column before row, so a second call can give another
    // answer; OnMove asks once and keeps the result.
    const ::BoardPosition here = BoardPosition();
    const int column = here.Column(), row = here.Row();
    int columnStep = 0;
    // Near an edge the step is forced, elsewhere drawn. With a width of 3, column 0 goes right,
    // and column 3 goes left since 3 + 3 = 6 is above 5. Columns 1 and 2 draw; from 2 the draw can
    // still reach 3, and the next move then leads back.
    if (column < 1)
        columnStep = 1;
    else if (column + Width() > kBoxRight)
        columnStep = -1;
    else
        columnStep = RandomStep();
    int rowStep = 0;
    if (row <= 1)
        rowStep = 1;
    else if (row + Height() > kBoxTop)
        rowStep = -1;
    else
        rowStep = RandomStep();
    return ::BoardPosition(StageScript::Of(*this), column + columnStep, row + rowStep);
}

void TurtleBossEnemyScript::OnMove() {
    // Set before the early returns, so the phase is marked even when the turtle stays.
    IsMovementPhase = true;
    if (WillAttack() || IsVulnerable || IsEntering()) return;
    const ::BoardPosition target = GetNextMovePosition();
    const ::BoardPosition oldPosition = BoardPosition();
    // Two corners stand for the whole body: for a target of column 2, row 2 and a size of 3 by 4,
    // the cells (2, 2) and (4, 5) must exist. Two zero steps end here as well.
    if (target == oldPosition || !currentStage || !currentStage->GetCell(target) ||
        !currentStage->GetCell(target.Column() + Width() - 1, target.Row() + Height() - 1))
        return;
    // Gathered before anything changes, because a boss among them calls the move off. Up to here
    // no timer, wait or flag has been set that would need undoing.
    std::vector<engine::Handle<GridObject>> landing;
    for (GridObject* object : EnemyUtils::GetLandingGridObjects(target, *this, false)) {
        // Another boss is never crushed: the turtle stays rather than stand on it.
        if (const auto* enemy = dynamic_cast<const EnemyScript*>(object); enemy && enemy->IsBoss()) return;
        landing.emplace_back(object);
    }
    const engine::Handle<TurtleBossEnemyScript> self(this);
    // By the time this runs, SetBoardPosition below has put the turtle on its target, so the cell
    // cleared is the one under the tail's new place.
    ZVTool::ScheduleCallback(
        BOSS_STOMP_SOUND_DELAY,
        [self] {
            if (TurtleBossEnemyScript* turtle = self.Get()) {
                AudioController::PlaySound(SoundEnum::BossTurtleStomp);
                turtle->DestroyGridObjectWhereTailIs();
            }
        },
        &gameObject());
    IsMoving = true;
    CoreGameController::WaitHandle handle = Wait();
    // The board changes at once and the sprite follows: what was landed on is removed now, while
    // the walk is still playing.
    SetBoardPosition(target, false);
    for (const auto& held : landing)
        if (GridObject* object = held.Get()) object->KillOrDestroy(bossSource, false);
    // A hit animation would cut the walk, so it stays off until the walk completes.
    AllowHitAnimation = false;
    PlayMovementAnimation(oldPosition, target, ServerVarsModel::EnemyMoveDuration, MoveAnimationSpeed,
                          [self, handle] {
                              if (TurtleBossEnemyScript* turtle = self.Get()) {
                                  turtle->IsMoving = false;
                                  turtle->AllowHitAnimation = true;
                              }
                              // Released even when the turtle is gone, or the battle would go on
                              // waiting.
                              handle();
                          });
    if (MainCameraScript* camera = MainCameraScript::instance())
        camera->ApplyCameraShakeDuration(kStompShake, kStompShakeDuration, 1, CameraShakeType::None);
}

// ---- debug ------------------------------------------------------------------------------------

void TurtleBossEnemyScript::DestroyCriticalPoints() {
    // A copy again, as DestroyPlug shortens the list. The flag is set by hand because DestroyPlug
    // does not set it.
    const std::vector<int> plugs = RemainingPlugs;
    for (int number : plugs) {
        hitPlugs[size_t(number)].IsDestroyed = true;
        DestroyPlug(number);
    }
}

void TurtleBossEnemyScript::LogPoint() const {
    const engine::PolygonCollider2D* collider = turtleCollider.Get();
    if (!collider) return;
    for (const engine::Vec2& point : collider->Points())
        engine::Log::Error(ZVTool::Format("point: {0}", ZVTool::Format("({0}, {1})", point.x, point.y)), ClassName);
}
