/*
 * Carries out enemy reactions to a ball contact: swallowing the ball, making a swordfighter drop
 * its sword, or striking back at the ball's hero. The side helpers reduce a contact to the box
 * edge it lies on, which the swordfighter reaction passes on. A strike back runs from OnHit
 * through an optional cast effect to ApplyDamage, either at once or when a projectile lands. Init
 * has to run before OnHit, because the damage multiplier is read there and is 0 until then.
 */
#include "src/battle/abilities/OnHitAbilities.h"

#include <algorithm>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/battle/presentation/widgets/BlobAnimationScript.h"
#include "src/battle/skills/passive/SkillUtils.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVConst.h"
#include "src/foundation/ZVDebug.h"

namespace {

/// Dents the owner's blob (a BlobAnimationScript among its view's objects) at `localPoint`;
/// nothing for a view without one.
void ApplyBlobImpact(EnemyScript& owner, engine::Vec3 localPoint) {
    if (auto* blob = owner.gameObject().GetComponentInChildren<BlobAnimationScript>(true)) blob->ApplyImpact(localPoint.xy());
}

// Without a controller the answer is false, so AbsorbBallAbility then plays its effects.
bool InSimulation(const engine::Component& from) {
    const CoreGameController* controller = BattleLink::Of(from);
    return controller && controller->State().GameType == GameType::Simulation;
}

}  // namespace

// ---- side factors and edges ---------------------------------------------------------------------

SideFactors ReadSideFactors(const engine::Dictionary& parameters) {
    SideFactors factors;
    for (const auto& [key, value] : parameters) {
        ::Side side;
        if (!ZVTool::TryGetEnum(key, side)) continue;
        float factor = 1;
        // A failed conversion leaves the side out of the map instead of storing the default 1, so
        // a lookup finds it absent.
        if (!ZVTool::TryConvert(value, factor)) {
            ZVDebug::LogError("[OnHitAbilities] side " + key + " needs a number; it stays unarmoured");
            continue;
        }
        factors[side] = factor;
    }
    return factors;
}

std::optional<HitBounds> HitBounds::Of(const engine::CastHit2D& hit) {
    if (!hit.collider) return std::nullopt;
    const engine::Rect b = BallScript::ColliderWorldBounds(*hit.collider);
    HitBounds bounds{.left = b.x, .right = b.x + b.width, .bottom = b.y, .top = b.y + b.height};
    // A contact slightly outside the box is pulled onto it: with b.x = 2 and width = 1, a contact
    // at x = 3.02 gives p.x = 3, which ExactEdgeSide can match with the right edge. A contact
    // inside the box stays unchanged.
    bounds.p = {std::clamp(hit.point.x, bounds.left, bounds.right), std::clamp(hit.point.y, bounds.bottom, bounds.top)};
    return bounds;
}

::Side ExactEdgeSide(const engine::CastHit2D& hit) {
    const std::optional<HitBounds> b = HitBounds::Of(hit);
    if (!b) return ::Side::None;
    // The order of the tests decides corners, where two edges match: the bottom left corner counts
    // as Bottom, the top left one as Left.
    if (engine::Approximately(b->p.y, b->bottom)) return ::Side::Bottom;
    if (engine::Approximately(b->p.x, b->left)) return ::Side::Left;
    if (engine::Approximately(b->p.x, b->right)) return ::Side::Right;
    if (engine::Approximately(b->p.y, b->top)) return ::Side::Top;
    return ::Side::Hypotenuse;
}

// ---- absorber -----------------------------------------------------------------------------------

void AbsorbBallAbility::OnHit(BallHitInfo& hitInfo) {
    if (!InSimulation(*this)) PlayAbsorbEffects(hitInfo);
    if (hitInfo.Ball) engine::Destroy(&hitInfo.Ball->gameObject());
}

void AbsorbBallAbility::PlayAbsorbEffects(const BallHitInfo& hitInfo) {
    if (!Owner) return;
    const engine::Vec3 contact{hitInfo.Hit.point, 0};
    if (hitInfo.Hit.collider) ApplyBlobImpact(*Owner, hitInfo.Hit.collider->transform().InverseTransformPoint(contact));
    if (engine::GameObject* burst = CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                                                     std::string(AbsorbPsPath), contact,
                                                                  AbsorbPsLifetime, {}, 1, 1, &Owner->transform())) {
        // The angle is measured from straight up, so an owner directly above the contact gives 0.
        // Without a burst only the turn is skipped; the sound below still plays.
        const engine::Vec2 toOwner = Owner->Position().xy() - contact.xy();
        burst->transform().SetRotation(engine::Vec2::SignedAngle({0, 1}, toOwner));
    }
    AudioManager::PlayOneSound(SoundEnum::AbsorberHit);
}

// ---- clumsy swordfighter ------------------------------------------------------------------------

void ClumsySwordfighterHitAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    OnHitAbility::Init(owner, parameters);
    if (parameters && Owner) Owner->AddTag(std::string(EnemyTags::Shielded), Source);
    DamageMult = ReadSideFactors(Parameters);
}

void ClumsySwordfighterHitAbility::OnHit(BallHitInfo& hitInfo) {
    // For an owner that is not a ClumsySwordfighter, or a null one, the cast gives null and the
    // hit has no effect.
    if (auto* clumsy = dynamic_cast<ClumsySwordfighter*>(Owner)) clumsy->InterruptSwordfighter(ExactEdgeSide(hitInfo.Hit));
}

// ---- counter-strike -----------------------------------------------------------------------------

void DamageOnHitAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    OnHitAbility::Init(owner, parameters);
    // A value that does not convert is logged by the reader and reads as 0.
    damageMultiplier = GetValueOrDefault("DamageMult", 0.0f);
}

// Computed anew on each call, so a projectile deals the damage the owner has when it lands, not
// when it was fired. With a current damage of 40 and a multiplier of 0.5 that is 20.
float DamageOnHitAbility::DamageToApply() const { return Owner ? Owner->CurrentDamage() * damageMultiplier : 0; }

std::vector<AbilityDisplayInfo> DamageOnHitAbility::GetAbilityDisplayInfos() const {
    const std::string text = LocalizationModel::GetFormattedString(
        "ENEMY_ABILITY_INFO_DamageOnHitAbility", ZVTool::GetShortStringEnemyDamage(DamageToApply()));
    return {AbilityDisplayInfo{.InfoIcon = "iconCoreEnemySkillMagicAbility", .Description = text}};
}

void DamageOnHitAbility::OnHit(BallHitInfo& hitInfo) {
    if (!Owner || !Owner->CanUseAbilities()) return;
    // A contact without a ball or a hero still shows the cast effect; only the strike is dropped.
    HeroScript* hero = hitInfo.Ball ? hitInfo.Ball->Owner() : nullptr;
    const engine::Vec3 start = Owner->EnemyViewCenter() + ZVConst::ParticleSystemZOffset;
    PlayCastEffect(start);
    if (projectilePsPath().empty()) {
        ApplyDamage(hero);
        return;
    }
    if (!hero) return;
    // The hero may die or leave during the flight: the arrival reads it through a handle.
    const engine::Vec3 end = hero->Position();
    // The end point keeps the start's z, so both ends of the flight share one depth. The ability
    // is held by a handle as well: if it is gone at arrival, no damage is dealt.
    SkillUtils::Fire(
        {.battle = BattleLink::Of(*this),
         .start = start,
         .end = {end.x, end.y, start.z},
         .projectilePs = std::string(projectilePsPath()),
         .duration = projectileTravelDuration(),
         .useWait = true,
         .endAction = [self = engine::Handle<DamageOnHitAbility>(this), target = engine::Handle<HeroScript>(hero)] {
             if (DamageOnHitAbility* ability = self.Get()) ability->ApplyDamage(target.Get());
         }});
}

void DamageOnHitAbility::PlayCastEffect(engine::Vec3 start) {
    // Owner is used unchecked below, so a caller must test it first, as OnHit does.
    if (enemyCastPsPath().empty()) return;
    engine::Transform* parent = Owner->view ? &Owner->view->transform() : &Owner->transform();
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(enemyCastPsPath()), start, PsLifetime, {}, float(Owner->Width()),
                                  float(Owner->Height()), parent);
}

void DamageOnHitAbility::ApplyDamage(HeroScript* heroToDamage) {
    // A hero that died during the flight is not struck again.
    if (!heroToDamage || heroToDamage->IsDead()) return;
    // The effect is spawned before the damage, while the hero is known to be alive, since the blow
    // may kill it.
    if (!heroDamagePsPath().empty())
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), std::string(heroDamagePsPath()), heroToDamage->Position() + heroDamagePsOffset(),
                                      PsLifetime, {}, 1, 1, &heroToDamage->ViewParent());
    heroToDamage->Damage({.amount = DamageToApply(), .source = Source, .playSound = false, .playHitAnimation = true});
}
