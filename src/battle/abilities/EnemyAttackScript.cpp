/*
 * Flies the objects enemies throw and registers the templates they are built from. Init comes
 * first, then one of the Activate forms; the arrow moves itself with tweens, the fireball hands
 * its flight to SkillUtils, and both end in a Land that damages a target still present and reports
 * the hit through the callback given to Init. Update turns the picture along the path flown until
 * Land switches that off. RegisterEnemyAttackTemplates wires up the children that the arrow's
 * flight and landing use.
 */
#include "src/battle/abilities/EnemyAttackScript.h"

#include <cmath>
#include <optional>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/abilities/CasterAttackAbilities.h"
#include "src/battle/abilities/DeathFamilyAbilities.h"
#include "src/battle/abilities/EnemyAbility.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/abilities/EnemyAttackAbility.h"
#include "src/battle/abilities/MagicCasterBossAbilities.h"
#include "src/battle/abilities/SupportAbilityCatalogue.h"
#include "src/battle/abilities/TurtleBossAbilities.h"
#include "src/battle/abilities/MeleeKindAbilities.h"
#include "src/battle/abilities/PusherBossAbilities.h"
#include "src/battle/abilities/NinjaBossAbilities.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/ITarget.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/ParticleScripts.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"

namespace {

// Joined with a table name to make the template path, as in Prefabs/EnemyAttack/IceArrow; a spawn
// by path has to use that same text.
constexpr const char* kAttackFolder = "Prefabs/EnemyAttack/";
constexpr const char* kPictureChild = "Arrow";
constexpr const char* kAttackSprites = "EnemyAttacks";

/// A thrown object's template and its picture, drawn pointing down, the rest pose it turns from.
struct AttackLook {
    const char* name;
    const char* sprite;
    engine::Vec2 size;
};
// Static storage matters here: the template builders keep references to these rows after
// registration has returned.
constexpr AttackLook kAttackTemplates[] = {
    {"BallistaArrow", "ballistaBolt", {0.36f, 1.15f}},  {"ClumsyArrow", "arrow", {0.28f, 0.9f}},
    {"SpinySplitterAttack", "quill", {0.22f, 0.85f}},    {"AcidArrow", "acidArrow", {0.28f, 0.9f}},
    {"PoisonArrow", "poisonArrow", {0.28f, 0.9f}},       {"IceArrow", "iceArrow", {0.28f, 0.9f}},
    {"NinjaWeakShuriken", "shuriken", {0.5f, 0.5f}},     {"NinjaMediumKunai", "kunai", {0.3f, 0.8f}},
    {"NinjaStrongSai", "sai", {0.35f, 0.8f}},            {"NinjaBossStrongSai", "bossSai", {0.42f, 0.95f}},
};

/// The placeholder looks of the attacks' effects.
constexpr BurstTemplate kAttackEffects[] = {
    {"ParticleSystem/Enemies/Death/SceneryHeavyDeathIce",
     {"DeathShard", {0.75f, 0.9f, 1, 1}, {0.3f, 0.5f, 0.9f, 0}, 2.8f, 0.26f, 0.6f, 24}},
    {"ParticleSystem/Enemies/Attack/TargetCell",
     {"SpawnDust", {1, 0.35f, 0.25f, 1}, {1, 0.2f, 0.1f, 0}, 0.4f, 0.3f, 0.8f, 10}},
    {"ParticleSystem/Enemies/Attack/OgreFrostMissile",
     {"SpawnDust", {0.6f, 0.85f, 1, 1}, {0.3f, 0.6f, 1, 0}, 0.5f, 0.3f, 0.5f, 12}},
    {"ParticleSystem/Enemies/Attack/OgreFrostNova2",
     {"DeathShard", {0.75f, 0.9f, 1, 1}, {0.3f, 0.5f, 0.9f, 0}, 2.2f, 0.3f, 0.6f, 20}},
};

// Over the board and its particles.
constexpr int kThrownOrder = 21;
constexpr BurstLook kArrowHit{"ArrowLand", {1, 0.95f, 0.8f, 1}, {0.7f, 0.55f, 0.35f, 0}, 1.8f, 0.2f, 0.3f, 8};
constexpr float kArrowHitLifetime = 1;
constexpr uint32_t kArrowHitSeed = 0xA770;
constexpr BurstLook kFireballFlames{"Flame", {1, 0.85f, 0.3f, 1}, {0.9f, 0.2f, 0.05f, 0}, 0.6f, 0.3f, 0.35f, 14};

/// The rest pose points straight down: the turn, in degrees, that points it along `moved`;
/// nothing for a standstill.
std::optional<float> FacingOf(engine::Vec3 moved) {
    // The second test covers a move along z alone, such as a first step measured from a
    // previousPosition set with the z offset: it has length but no direction on the board.
    if (std::hypot(moved.x, moved.y, moved.z) <= 0.00001f || (moved.x == 0 && moved.y == 0)) return std::nullopt;
    // Zero is down and angles grow toward the right: a move of (0, -1) gives 0, (1, -1) gives 45
    // and (1, 0) gives 90.
    return std::atan2(moved.x, -moved.y) * 180.0f / float(M_PI);
}

}  // namespace

void EnemyAttackScript::Init(EnemyAbility* enemyAbility, float damage, OnComplete complete,
                             const engine::Dictionary* attackParameters) {
    OwnerAbility = enemyAbility;
    Damage = damage;
    onComplete = std::move(complete);
    // Copied, so the caller's dictionary need not outlive the call; null leaves an empty one.
    parameters = attackParameters ? *attackParameters : engine::Dictionary();
}

// ---- arrow ----------------------------------------------------------------------------------

void EnemyArrowProjectile::Activate(ITarget* target, float /*delay*/) { Fly(target, transform().Position(), false); }

// The end point counts only when the target is null; otherwise Fly aims at the target's centre.
void EnemyArrowProjectile::Activate(ITarget* target, engine::Vec3 endPos, float /*delay*/) { Fly(target, endPos, false); }

void EnemyArrowProjectile::ActivateIgnoreEvasion(ITarget* target, engine::Vec3 endPos) {
    Fly(target, endPos, true);
}

// Without a target there is no damage, yet Land still wakes the hit effect and reports a default
// hit, so the callback runs.
void EnemyArrowProjectile::ShootArrowToPosition(engine::Vec3 endPos) { Fly(nullptr, endPos, false); }

void EnemyArrowProjectile::Fly(ITarget* target, engine::Vec3 endPos, bool ignoreEvasion) {
    previousPosition = transform().Position() + ZVConst::ParticleSystemZOffset;
    engine::Vec3 end = target ? CoreGameUtilities::GetTargetCenterPosition(target) : endPos;
    // The picture, not the root, arrives on the end point.
    if (engine::GameObject* child = childContainerTransform.Get()) end = end - child->transform().LocalPosition();
    const engine::Vec3 start = transform().Position();
    // Only x and y count: 3 across and 4 down make a length of 5, so the flight takes 5 x
    // TravelTimeMult seconds whatever the depth.
    const float duration = std::hypot(end.x - start.x, end.y - start.y) * TravelTimeMult;

    CoreGameController* controller = BattleLink::Of(*this);
    CoreGameController::WaitHandle wait = controller ? controller->Wait() : CoreGameController::WaitHandle();
    // The bare pointer cannot tell whether the target still exists at landing; this handle can. A
    // target that is no engine object gives an empty handle and takes no damage.
    const engine::Handle<engine::Object> targetLife(dynamic_cast<engine::Object*>(target));
    const engine::Handle<EnemyArrowProjectile> self(this);
    // Two tweens of equal duration bend the path: at half the time y has covered 50% of its way
    // and x 25%, since InQuad squares the time.
    ZVTool::MoveToX(&gameObject(), end.x, duration, engine::Ease::InQuad);
    // Landing and release happen at the end of the vertical leg; a release at the latest when
    // the arrow goes with its battle.
    ZVTool::MoveToY(&gameObject(), end.y, duration, engine::Ease::Linear, {},
                    [self, target, targetLife, ignoreEvasion, wait] {
                        // Land comes before the release, so the damage is dealt while the battle
                        // is still held.
                        if (EnemyArrowProjectile* arrow = self.Get()) arrow->Land(target, targetLife, ignoreEvasion);
                        if (wait) wait();
                    });
}

void EnemyArrowProjectile::Land(ITarget* target, const engine::Handle<engine::Object>& targetLife,
                                bool ignoreEvasion) {
    // Keeps its defaults when the target has gone or fallen, and is handed to the callback all the
    // same.
    TargetHitInfo hit;
    // The handle is tested before IsFallenHero, which reads through the pointer and would
    // otherwise touch a destroyed object.
    if (target && targetLife && !EnemyAttackAbility::IsFallenHero(target))
        hit = target->Damage({.amount = Damage,
                              .source = std::make_shared<EnemyAbilitySource>(OwnerAbility.Get()),
                              .playSound = true,
                              .ignoreEvasion = ignoreEvasion});
    // Woken while the picture still shows, so it wakes at all and leaves the picture.
    if (engine::GameObject* hit = hitEffect.Get()) hit->SetActive(true);
    hitEffect = {};
    if (engine::GameObject* picture = arrowImage.Get()) picture->SetActive(false);
    updateFacingDirection = false;
    // Moved out and cleared before the call, so the callback runs at most once even if it leads
    // back here.
    OnComplete done = std::move(onComplete);
    onComplete = nullptr;
    if (done) done(hit);
    DelayedDestroy(DESTROY_DELAY);
}

void EnemyArrowProjectile::Update() {
    if (!updateFacingDirection) return;
    const engine::Vec3 now = transform().Position();
    const engine::Vec3 moved = now - previousPosition;
    engine::GameObject* child = childContainerTransform.Get();
    // The child turns and not the root, because Fly allowed for the child's offset as it was at
    // launch and a turned root would swing it. A standstill keeps the last angle.
    if (const std::optional<float> angle = FacingOf(moved); child && angle) child->transform().SetLocalRotation(*angle);
    previousPosition = now;
}

void EnemyArrowProjectile::ShowProjectile(bool show) {
    if (engine::GameObject* child = childContainerTransform.Get()) child->SetActive(show);
}

void EnemyArrowProjectile::DelayedDestroy(float duration) {
    // A handle, since the arrow may be destroyed before the callback is due, which then does
    // nothing.
    const engine::Handle<engine::GameObject> object(&gameObject());
    ZVTool::ScheduleCallback(duration, [object] {
        if (engine::GameObject* arrow = object.Get()) engine::Destroy(arrow);
    });
}

// ---- fireball -------------------------------------------------------------------------------

void EnemyHatchlingProjectile::Activate(ITarget* target, float /*delay*/) {
    previousPosition = transform().Position() + ZVConst::ParticleSystemZOffset;
    if (!target) {
        // No target means no flight, but Land still runs so that the callback, and any wait it
        // carries, is let go.
        Land(nullptr, {});
        return;
    }
    const engine::Vec3 start = transform().Position() + ZVConst::ParticleSystemZOffset;
    const engine::Vec3 end = CoreGameUtilities::GetTargetCenterPosition(target) + ZVConst::ParticleSystemZOffset;
    const engine::Handle<engine::Object> targetLife(dynamic_cast<engine::Object*>(target));
    const engine::Handle<EnemyHatchlingProjectile> self(this);
    SkillUtils::EnemyFireAtHero(
        start, end,
        [self, target, targetLife] {
            if (EnemyHatchlingProjectile* fireball = self.Get()) fireball->Land(target, targetLife);
        },
        "", &gameObject(), 0, -1, EnemyArrowProjectile::TRAVEL_TIME_MULT);
}

void EnemyHatchlingProjectile::Activate(ITarget*, engine::Vec3, float) {}

void EnemyHatchlingProjectile::Land(ITarget* target, const engine::Handle<engine::Object>& targetLife) {
    TargetHitInfo hit;
    // The same guards in the same order as the arrow's Land. Neither sound nor evasion is set
    // here, so both take the defaults of the damage record.
    if (target && targetLife && !EnemyAttackAbility::IsFallenHero(target))
        hit = target->Damage({.amount = Damage, .source = std::make_shared<EnemyAbilitySource>(OwnerAbility.Get())});
    updateFacingDirection = false;
    OnComplete done = std::move(onComplete);
    onComplete = nullptr;
    if (done) done(hit);
}

void EnemyHatchlingProjectile::Update() {
    if (!updateFacingDirection) return;
    const engine::Vec3 now = transform().Position();
    // The root itself turns, as this picture sits on the root; the flames are its children and
    // follow.
    if (const std::optional<float> angle = FacingOf(now - previousPosition)) transform().SetLocalRotation(*angle);
    previousPosition = now;
}

void RegisterEnemyAttackTemplates() {
    // The other groups of templates are registered from here too, so this call has to run before
    // an attack object is spawned by path.
    RegisterSupportAbilityTemplates();
    RegisterMagicCasterBossTemplates();
    RegisterTurtleBossTemplates();
    RegisterPusherBossTemplates();
    for (const AttackLook& look : kAttackTemplates)
        engine::Templates::Register(std::string(kAttackFolder) + look.name, [&look](engine::Transform* parent) {
            engine::GameObject* root = engine::GameObject::Create(look.name, parent);
            auto* arrow = root->AddComponent<EnemyArrowProjectile>();
            // The child carries the picture and its facing.
            engine::GameObject* picture = engine::GameObject::Create(kPictureChild, &root->transform());
            auto* sprite = picture->AddComponent<engine::SpriteRenderer>(kAttackSprites, look.sprite);
            sprite->size = look.size;
            sprite->sortingOrder = kThrownOrder;
            // Splinters where it lands, at its tip: they leave the arrow as they wake and end
            // on their own after it has gone. Made under a sleeping picture, they do not play
            // before then.
            picture->SetActive(false);
            engine::GameObject* hit = BuildParticleBurst(kArrowHit, true, &picture->transform());
            // Half the picture's height down is the tip in the rest pose: 0.45 for an arrow 0.9
            // tall. As a child of the picture, the effect follows its facing.
            hit->transform().SetLocalPosition({0, -look.size.y / 2, 0});
            // Put to sleep on its own, so that waking the picture below does not start it; Land
            // wakes it.
            hit->SetActive(false);
            FixParticleSeeds(*hit, kArrowHitSeed);  // no cosmetic draw of the battle's looks moves
            picture->SetActive(true);
            hit->AddComponent<UnparentPS>();
            auto* ender = hit->AddComponent<ParticleSystemStopAndDestroy>();
            ender->particleStopTime = kArrowHit.lifetime;
            ender->particleDestroyTime = kArrowHitLifetime;
            // Land, Fly and Update reach their objects through these three fields. The last two
            // hold the same child, so ShowProjectile and Land switch the same picture that the
            // facing turns.
            arrow->hitEffect = hit;
            arrow->arrowImage = picture;
            arrow->childContainerTransform = picture;
            return root;
        });
    // The fireball's picture rests pointing down, the way it turns; flames lick about it.
    engine::Templates::Register(std::string(HatchlingAttackAbility::FlamePrefab), [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("DragonFireBall", parent);
        root->AddComponent<EnemyHatchlingProjectile>();
        auto* picture = root->AddComponent<engine::SpriteRenderer>("Particles", "DragonFireball");
        picture->size = {0.8f, 0.8f};
        picture->sortingOrder = kThrownOrder;
        BuildSteadyParticles(kFireballFlames, &root->transform());
        return root;
    });
    RegisterBurstTemplates(kAttackEffects);
    RegisterDeathFamilyEffectTemplates();
    RegisterMeleeKindAbilityTemplates();
    RegisterNinjaBossTemplates();
}
