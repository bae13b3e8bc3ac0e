/*
 * Shows a status on its carrier and takes the visual away again. The enemy and hero bases run
 * Effect::Init first, because the carrier is null until then, and afterwards spawn the template
 * and keep only a handle to it. Derived classes add their reaction around those two steps, in
 * Init, at a turn event or at removal, and go through the base in both. The two registration
 * functions supply what this relies on: classes that can be created by name and templates that can
 * be spawned by path.
 */
#include "src/battle/effects/StatusEffectKinds.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/app/LocalizationModel.h"
#include "src/battle/board/StageScript.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/effects/IEffectable.h"
#include "src/battle/effects/IntangibleEffects.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/enemies/EnemyUtilities.h"
#include "src/battle/heroes/FiringScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/foundation/DictionaryReaders.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVConst.h"
#include "engine/render/ParticleSystem.h"
#include "src/foundation/ZVToolGeometry.h"
#include "src/model/EnemyBaseInfo.h"

namespace {

/// The sprite collection of the status placeholders.
constexpr const char* kSpriteCollection = "StatusEffects";

std::string Localized(std::string_view id) { return LocalizationModel::GetLocalizedString(id); }

/// A visual from `path` at `position` under `parent`, kept until its effect destroys it.
engine::GameObject* SpawnVisual(const std::string& path, engine::Vec3 position, engine::Transform& parent) {
    return ZVTool::SpawnParticleSystem(path, position, 0, {}, 1, 1, &parent);
}

// Works on a visual that never existed or has already gone, since the handle then yields null. The
// handle is cleared as well, so a second call does nothing.
void DestroyVisual(engine::Handle<engine::GameObject>& visual) {
    if (engine::GameObject* object = visual.Get()) engine::Destroy(object);
    visual = {};
}

/// The visual stops emitting after FadeDelay, lets its particles run out as long again and goes.
engine::Routine FadeAndDestroy(engine::Handle<engine::GameObject> visual) {
    // The handle is a by-value parameter, so it lives in the coroutine's frame across the waits.
    // It is resolved anew after each wait because the visual may have been destroyed meanwhile.
    // With a FadeDelay of 1, emission stops after 1 second and the object goes after 2.
    co_await engine::WaitSeconds(EnemyPushbackEffect::FadeDelay);
    if (engine::GameObject* object = visual.Get()) ZVTool::SetEmission(object->GetComponentInChildren<engine::ParticleSystem>(), false);
    co_await engine::WaitSeconds(EnemyPushbackEffect::FadeDelay);
    if (engine::GameObject* object = visual.Get()) engine::Destroy(object);
}

}  // namespace

// AddStatusEffect chooses a class by its name as text, so a new kind needs a row in kStatusClasses
// as well as a line here, and both must spell the name alike.
void RegisterStatusEffectClasses() {
    Effect::RegisterClass<EnemyStunEffect>();
    Effect::RegisterClass<EnemyRootEffect>();
    Effect::RegisterClass<EnemyPushbackEffect>();
    Effect::RegisterClass<EnemySilenceEffect>();
    Effect::RegisterClass<EnemyPoisonEffect>();
    Effect::RegisterClass<HeroStunEffect>();
    Effect::RegisterClass<HeroSleepEffect>();
    Effect::RegisterClass<HeroRootEffect>();
    Effect::RegisterClass<HeroSilenceEffect>();
    Effect::RegisterClass<HeroPoisonEffect>();
    Effect::RegisterClass<HeroAimerDisableEffect>();
    Effect::RegisterClass<IntangibleEffect>();
    Effect::RegisterClass<SubmergeEffect>();
}

void RegisterStatusEffectTemplates() {
    struct Placeholder {
        const char* path;
        const char* sprite;
    };
    // The hero paths must match what the visualEffectPrefabString of the hero classes returns,
    // character for character; the enemy paths are matched against the enemy's own answer for the
    // kind.
    static constexpr Placeholder kPlaceholders[] = {
        {"Prefabs/CoreGame/EnemyStatusEffects/StunSquare", "Stunned"},
        {"Prefabs/CoreGame/EnemyStatusEffects/RootSquare", "Rooted"},
        {"Prefabs/CoreGame/EnemyStatusEffects/Silence", "Silenced"},
        {"Prefabs/CoreGame/EnemyStatusEffects/EnemyPushback", "Pushback"},
        {"Prefabs/CoreGame/HeroStatusEffects/Stun", "Stunned"},
        {"Prefabs/CoreGame/HeroStatusEffects/Root", "Rooted"},
        {"Prefabs/CoreGame/HeroStatusEffects/Silence", "Silenced"},
        {"ParticleSystem/Heroes/ActiveSkills/SleepFX", "Sleep"},
    };
    // Each factory captures its own copy of the sprite name, as it runs long after this loop has
    // ended.
    for (const Placeholder& p : kPlaceholders)
        engine::Templates::Register(p.path, [sprite = std::string(p.sprite)](engine::Transform* parent) {
            engine::GameObject* object = engine::GameObject::Create(sprite, parent);
            auto* renderer = object->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(kSpriteCollection, sprite);
            renderer->size = {0.5f, 0.5f};
            renderer->sortingOrder = 5;
            return object;
        });
}

// ---------------------------------------------------------------------------------------
// Enemy statuses

EnemyScript* EnemyStatusEffect::Enemy() const { return dynamic_cast<EnemyScript*>(Owner()); }

// The `owner` argument is cast here because Enemy() has no carrier before the base Init.
// VisualKind() may differ from the reported kind, which is how a pushback gets its own template.
void EnemyStatusEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                             bool showInUI) {
    // The template is the enemy's answer for the kind, known before the base loads it.
    if (auto* enemy = dynamic_cast<EnemyScript*>(owner)) prefab_ = enemy->GetStatusEffectPrefab(VisualKind());
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    EnemyScript* enemy = Enemy();
    // An enemy without a template for this kind still holds the status; nothing is spawned and the
    // handle stays null.
    if (!enemy || visualEffectPrefab.empty()) return;
    engine::GameObject* visual = SpawnVisual(visualEffectPrefab, GetSpawnPosition(), enemy->ViewParent());
    if (!visual) return;
    engine::Transform& t = visual->transform();
    // Added to the place the spawn gave it, so the offset from GetSpawnPosition is kept. Under an
    // unscaled, unrotated view a root's z is -0.1 - 0.2 = -0.3.
    t.SetLocalPosition(t.LocalPosition() + engine::Vec3{0, -0.01f, -0.2f});
    engine::Vec3 scale = enemy->transform().LocalScale();
    // Mirroring negates x of the enemy's own scale: (2, 2, 1) becomes (-2, 2, 1). The stun does
    // this for two triangle colliders, the root for one of them.
    if (FlipEffect()) scale.x = -scale.x;
    t.SetLocalScale(scale);
    visual_ = engine::Handle<engine::GameObject>(visual);
}

void EnemyStatusEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    DestroyVisual(visual_);
}

// Without an enemy the result is the offset from the world origin.
engine::Vec3 EnemyStatusEffect::ViewCenterPlus(engine::Vec3 offset) const {
    EnemyScript* enemy = Enemy();
    return (enemy ? enemy->ViewParent().Position() : engine::Vec3{}) + offset;
}

bool EnemyStatusEffect::ColliderIsOneOf(std::initializer_list<std::string_view> names) const {
    const EnemyScript* enemy = Enemy();
    if (!enemy) return false;
    const std::string& collider = enemy->EnemyBaseInfo().Collider();
    return std::find(names.begin(), names.end(), collider) != names.end();
}

// Once the handle is cleared, OnEffectRemoved finds nothing to destroy, so a caller that drops the
// result leaves the visual in the scene. Null when there was no visual.
engine::GameObject* EnemyStatusEffect::ReleaseVisual() {
    engine::GameObject* visual = visual_.Get();
    visual_ = {};
    return visual;
}

std::string EnemyStunEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Stunned"); }

void EnemyStunEffect::OnEffectAttached() {
    if (EnemyScript* enemy = Enemy()) enemy->StopAnimation();
}

// Freezes the view again, so that an animation started since the status was attached does not run
// through the enemy turn.
void EnemyStunEffect::OnTurnStartEnemy() { OnEffectAttached(); }

// Counterpart of the StopAnimation above: without it the enemy's view would stay frozen after the
// stun.
void EnemyStunEffect::OnEffectRemoved() {
    EnemyStatusEffect::OnEffectRemoved();
    if (EnemyScript* enemy = Enemy()) enemy->PlayDefaultAnimation();
}

std::string EnemyRootEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Rooted"); }

std::string EnemyPushbackEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Pushback"); }

// The effect still reports Root as its kind; only its icon, text and template are its own.
// Whatever asks for roots by kind therefore meets pushbacks too.
void EnemyPushbackEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                               const engine::Dictionary& parameters, bool showInUI) {
    EnemyRootEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    // Read from Parameters(), which the base Init fills, so this has to come after it. A missing
    // "Amount" pushes by 1 row.
    pushbackAmount = ZVTool::GetValueOrDefault<int>("Amount", Parameters(), 1);
}

// The wait taken from the enemy is released only when the tween completes, so every path after
// taking it must reach `done`. The return for a missing enemy comes before it for that reason.
void EnemyPushbackEffect::OnTurnEndPlayer() {
    EnemyScript* enemy = Enemy();
    if (!enemy) return;
    CoreGameController::WaitHandle done = enemy->Wait();
    bool collided = false;
    const BoardPosition end = EnemyUtils::GetEndPosition(*enemy, pushbackAmount, collided, 1);
    // The board position changes at once, before the view moves: rules that run during the 0.5
    // second tween already find the enemy at `end`.
    enemy->SetBoardPosition(end, false);
    // No shake is shown yet (ShakeDuration, ShakeMagnitude); the move below is what the battle sees.
    engine::Vec3 target = enemy->transform().Position();
    // Only y comes from the cell; x and z stay as they are. Without a stage or a cell the target
    // is the present position, and the tween still runs and releases the wait.
    if (const StageCell* cell = enemy->currentStage ? enemy->currentStage->GetCell(end) : nullptr)
        target.y = enemy->GetEndPositionMovementVector(cell).y;
    ZVTool::MoveTo(&enemy->gameObject(), target, MoveDuration, engine::Ease::InExpo, {},
                   [done] { done(); });
}

// The visual is taken before the base runs, because EnemyStatusEffect::OnEffectRemoved destroys
// whatever the handle still holds.
void EnemyPushbackEffect::OnEffectRemoved() {
    EnemyScript* enemy = Enemy();
    engine::GameObject* visual = ReleaseVisual();
    EnemyRootEffect::OnEffectRemoved();
    if (!visual) return;
    CoreGameController* controller = BattleLink::Of(*this);
    // The fade needs a controller to run it and a battle object to hang the visual on. Lacking
    // either, the visual is destroyed at once, since the effect has already given it up and
    // nothing else would remove it.
    if (!enemy || !controller || !controller->State().CoreGameGO) {
        engine::Destroy(visual);
        return;
    }
    // The visual outlives its enemy for its fade.
    visual->transform().SetParent(&controller->State().CoreGameGO->transform(), true);
    // Run by the controller and not by this effect, which is on its way out; the routine uses
    // nothing of the effect but the handle passed to it.
    controller->StartRoutine(FadeAndDestroy(engine::Handle<engine::GameObject>(visual)));
}

std::string EnemySilenceEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Silenced"); }

// The lift follows the enemy's size: 0.4 for one cell of height, 0.8 for two.
engine::Vec3 EnemySilenceEffect::GetSpawnPosition() const {
    const EnemyScript* enemy = Enemy();
    return ViewCenterPlus({0, enemy ? 0.4f * float(enemy->Height()) : 0, -0.3f});
}

std::string EnemyPoisonEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Poison"); }

// ---------------------------------------------------------------------------------------
// Hero statuses

HeroScript* HeroStatusEffect::Hero() const { return dynamic_cast<HeroScript*>(Owner()); }

// psOffset() is virtual and is called from Init, not from a constructor, so each status places the
// visual with its own offset. There is no scaling or mirroring as on enemies.
void HeroStatusEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                            bool showInUI) {
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    HeroScript* hero = Hero();
    if (!hero || visualEffectPrefab.empty()) return;
    if (engine::GameObject* visual =
            SpawnVisual(visualEffectPrefab, hero->Position() + psOffset(), hero->transform()))
        visual_ = engine::Handle<engine::GameObject>(visual);
}

void HeroStatusEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    DestroyVisual(visual_);
}

// Compares with the carrier, so the death of another hero leaves this status in place.
void HeroStatusEffect::OnHeroDeath(HeroScript* hero) {
    if (hero && hero == Hero()) hero->RemoveEffect(this, false);
}

// Raises the count-changed event although no ball was gained or lost, to make its listeners take
// up the hero's state again.
void HeroStatusEffect::RefreshBallCount() const {
    if (HeroScript* hero = Hero()) hero->HeroBallCountUpdatedDelegate.Invoke(hero->BallCount());
}

std::string HeroStunEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Stunned"); }

// Moves the visual that the base put at hero + psOffset() one unit up: for a hero at (3, 2, 0) the
// stun ends at (3, 3, 0). The sleep passes through here too and is raised alike, with its own
// offset on top.
void HeroStunEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                          bool showInUI) {
    HeroStatusEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    HeroScript* hero = Hero();
    if (engine::GameObject* visual = statusEffectPS(); visual && hero)
        visual->transform().SetPosition(hero->Position() + engine::Vec3{0, 1, 0} + psOffset());
}

void HeroStunEffect::OnEffectRemoved() {
    HeroStatusEffect::OnEffectRemoved();
    RefreshBallCount();
}

std::string HeroSleepEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Sleep"); }

engine::Vec3 HeroSleepEffect::psOffset() const { return ZVConst::ParticleSystemZOffset; }

void HeroSleepEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                           bool showInUI) {
    HeroStunEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    HeroScript* hero = Hero();
    if (!hero) return;
    // The callback captures `this`, so the subscription must not outlive the effect; damaged_
    // holds it for that purpose and UnregisterHandlers drops it.
    damaged_ = hero->HeroDamagedDelegate.Subscribe([this](HeroScript* damaged, float, float dealt, const SourcePtr&) {
        // A fully blocked hit (0) lets the hero sleep on.
        if (dealt <= 0) return;
        // Listeners are told while the effect is still attached. RemoveEffect stays the last
        // statement, as no member should be used once the hero has let the effect go.
        WokenByDamageDelegate.Invoke();
        damaged->RemoveEffect(this, false);
    });
}

void HeroSleepEffect::UnregisterHandlers() {
    HeroStunEffect::UnregisterHandlers();
    damaged_ = {};
}

std::string HeroRootEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Rooted"); }

// Refreshes the ball display from Init, where the stun does it from OnEffectAttached.
void HeroRootEffect::Init(IEffectable* owner, SourcePtr source, int duration, const engine::Dictionary& parameters,
                          bool showInUI) {
    HeroStatusEffect::Init(owner, std::move(source), duration, parameters, showInUI);
    RefreshBallCount();
}

void HeroRootEffect::OnEffectRemoved() {
    HeroStatusEffect::OnEffectRemoved();
    RefreshBallCount();
}

std::string HeroSilenceEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Silenced"); }

std::string HeroPoisonEffect::GetDescriptionString() const { return Localized("EFFECT_DESC_Poison"); }

// ---------------------------------------------------------------------------------------
// Aimer disable

void HeroAimerDisableEffect::Init(IEffectable* owner, SourcePtr source, int duration,
                                  const engine::Dictionary& parameters, bool showInUI) {
    // The base comes first because the firing script is looked up through this effect. When none
    // is found, the effect is held without switching anything.
    Effect::Init(owner, std::move(source), duration, parameters, showInUI);
    if (FiringScript* firing = FiringScript::Of(*this)) firing->DisableAimer();
}

// Gives the aimer back however the effect ends. Its kind is in StatusEffectsTypes, so a cleanse
// ends it too.
void HeroAimerDisableEffect::OnEffectRemoved() {
    Effect::OnEffectRemoved();
    if (FiringScript* firing = FiringScript::Of(*this)) firing->EnableAimer();
}
