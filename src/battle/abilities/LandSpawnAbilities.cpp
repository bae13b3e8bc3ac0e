/*
 * Drops a spawned board object onto its cell and, for totems, hands over an effect at touchdown.
 * Activate takes a wait on the owner and passes its release function along the tween to OnLanded,
 * which completes the ability and then calls it. The totem variant wraps both ends of that path:
 * it hangs trails on the owner before the fall, then stops them and creates the effect on landing.
 * Init has to run first, since it reads the skip flag and the parameters handed to the effect.
 */
#include "src/battle/controller/BattleLink.h"
#include "src/battle/abilities/LandSpawnAbilities.h"

#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "src/battle/abilities/EnemyAbilitySource.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/effects/Effect.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/MainCameraScript.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/battle/presentation/effects/TotemDropEffects.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/foundation/TweenHelpers.h"
#include "src/model/ServerVarsModel.h"

// AddEffectToTotemsAbility is absent because it is abstract; only its four concrete kinds can be
// created.
void RegisterLandSpawnAbilityClasses() {
    EnemyAbility::RegisterClass<LandSpawnAbility>();
    EnemyAbility::RegisterClass<LandSpawnAbilityTotem>();
    EnemyAbility::RegisterClass<AddGroundingEffectToTotemsAbility>();
    EnemyAbility::RegisterClass<AddLightningEffectToTotemsAbility>();
    EnemyAbility::RegisterClass<AddStompEffectToTotemsAbility>();
    EnemyAbility::RegisterClass<AddWindFuryEffectToTotemsAbility>();
}

namespace {

constexpr float kPuffLifetime = 2;

}  // namespace

// ---- landing ----------------------------------------------------------------------------------

void LandSpawnAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    EnemyAbility::Init(owner, parameters);
    skipSpawnAbility = ParseFromParameters("SkipSpawnAbility", false);
}

void LandSpawnAbility::PlayEnterSound() { AudioManager::PlayOneSound(SoundEnum::BossEnters); }

// The ability is completed before the callback runs, so whoever waited on the landing finds it
// finished.
void LandSpawnAbility::OnLanded(std::function<void()> onComplete) {
    Complete();
    if (onComplete) onComplete();
}

void LandSpawnAbility::Activate() {
    CallActivateDelegate();
    if (!Owner) {
        Complete();
        return;
    }
    // Every path from here has to end in a call to this function, or the owner's wait would stay
    // open; the skipped drop passes it straight to OnLanded.
    std::function<void()> done = Owner->Wait();
    if (skipSpawnAbility) {
        OnLanded(std::move(done));
        return;
    }
    const engine::Vec3 rest = Owner->transform().Position();
    // The resting place is read before the tween moves the object, and it is the tween's end
    // point: a rest height of 3 gives a start at 23. InExpo begins slowly and is fastest at the
    // end, so the object slams down.
    const engine::Vec3 above = rest + engine::Vec3{0, START_HEIGHT_OFFSET, 0};
    // The ability may be gone before the tween ends, so the callback holds a handle and looks it
    // up again instead of capturing this.
    const engine::Handle<LandSpawnAbility> self(this);
    ZVTool::Move(&Owner->gameObject(), above, rest, ENTRANCE_TIME, engine::Ease::InExpo, {}, [self, done] {
        LandSpawnAbility* ability = self.Get();
        // With the ability or its owner gone there is nothing to show, but the wait is still
        // released.
        if (!ability || !ability->Owner) {
            if (done) done();
            return;
        }
        EnemyScript& owner = *ability->Owner;
        // PsPath is virtual, so totems get their own puff from this same code; the owner's width
        // and height go along with it.
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*ability), ability->PsPath(),
                                                         owner.EnemyViewCenter() + engine::Vec3{0, 0, 1},
                                                         kPuffLifetime, {}, float(owner.Width()), float(owner.Height()));
        if (MainCameraScript* camera = MainCameraScript::instance())
            camera->ApplyCameraShakeTrauma(LANDING_IMPACT, LANDING_IMPACT);
        ability->PlayEnterSound();
        ability->OnLanded(done);
    });
}

// ---- empowerment ------------------------------------------------------------------------------

void AddEffectToTotemsAbility::Init(EnemyScript* owner, const engine::Dictionary* parameters) {
    LandSpawnAbilityTotem::Init(owner, parameters);
    // The dictionary is rebuilt whole, so the effect finds all nine keys even when the parameters
    // name none. The growth rate falls back to the server variable, the others to zero.
    totemParameters = engine::Dictionary{
        {"AreaX", ParseFromParameters("AreaX", 0)},
        {"AreaY", ParseFromParameters("AreaY", 0)},
        {"BaseDamageMult", ParseFromParameters("BaseDamageMult", 0.0f)},
        {"DamageMult", ParseFromParameters("DamageMult", 0.0f)},
        {"DamageTakenMult", ParseFromParameters("DamageTakenMult", 0.0f)},
        {"Duration", ParseFromParameters("Duration", 0)},
        {"GrowthRate", ParseFromParameters("GrowthRate", float(ServerVarsModel::SkillGrowthRate))},
        {"ProjectileCount", ParseFromParameters("ProjectileCount", 0)},
        {"TargetCount", ParseFromParameters("TargetCount", 0)},
    };
}

void AddEffectToTotemsAbility::Activate() {
    // Cleared first, so a landing without a drop does not reach for trails left from an earlier
    // one.
    trails = {};
    // The trails are parented to the owner and so fall with it. They must exist before the base
    // call at the end, which starts the drop.
    if (Owner && !skipSpawnAbility)
        if (engine::GameObject* made = CoreGameUtilities::SpawnObjectInCoreGame(
                BattleLink::Of(*this), std::string(TotemDropEffects::TrailsPath), Owner->EnemyViewCenter(), 1, 1, 1,
                &Owner->transform())) {
            trails = engine::Handle<TotemTrailsPSStop>(made->GetComponent<TotemTrailsPSStop>());
            const std::string* kind = EnumTableOf<::EffectType>().NameOf(int(effectType()));
            engine::Transform* icon = made->transform().Find(std::string(TotemDropEffects::IconName));
            // A missing child, renderer or kind name just leaves the icon as the prefab has it. A
            // kind named StompTotem selects "effectIconStompTotem".
            if (auto* sprite = icon ? icon->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr; sprite && kind)
                sprite->SetSprite("EffectIcons", "effectIcon" + *kind);
        }
    LandSpawnAbilityTotem::Activate();
}

// Replaces the base version without calling it, because the callback must come later here;
// Complete is therefore called directly.
void AddEffectToTotemsAbility::OnLanded(std::function<void()> onComplete) {
    if (TotemTrailsPSStop* stop = trails.Get()) stop->StopAllAnimations();
    // A totem that died during the fall gets no effect, yet the ability still completes and the
    // callback still runs.
    if (Owner && !Owner->IsDead)
        Effect::CreateEffect(effectClassName(), {.target = Owner,
                                                 .source = Source,
                                                 .parameters = std::make_shared<engine::Dictionary>(totemParameters)});
    Complete();
    // The placing skill hears of the landing on the next pass, once the effect has settled.
    Invoke(
        [onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
        },
        0);
}
