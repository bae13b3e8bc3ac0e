/*
 * Plays a skill's particle effects and projectile flights from template paths held in the view.
 * Init fills those paths and has to run before the methods that play from them. Projectiles are
 * spawned, tinted through ColourProjectile and left to fly, with the caller's `endAction`
 * travelling along as the arrival callback. PlayEffect and ClearEnemyPsHash share enemyPsHash: one
 * adds an entry before its burst, the other drops it when the burst calls back. Lambdas that run
 * later reach the view, an enemy or a projectile through handles, since each can be gone by then.
 */
#include "src/battle/skills/active/HeroSkillView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/presentation/SkillEffectMarks.h"
#include "src/battle/skills/passive/SkillProjectiles.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVToolGeometry.h"

namespace {

constexpr float kActivateDrop = 0.45f;
constexpr float kLingerTime = 0.4f;
constexpr float kArcShake = 0.1f, kArcShakeMax = 1;
// FireAtSelf relies on this being 4: its offset formula 2 * i - 3 is centred for four projectiles,
// and its landing count compares against this value.
constexpr int kFanProjectiles = 4;

bool Exists(const std::string& path) { return !path.empty() && engine::Templates::Expect(path); }

}  // namespace

void HeroSkillView::Init(const std::string& skillSkinId, const std::string& attackPS, const std::string& activatePs,
                         const std::string& deactivatePs) {
    bannerBackgroundColor = {1, 0, 0, 1};
    bannerForegroundColor = {0, 0, 1, 1};
    enemyPsHash.clear();
    if (!skillSkinId.empty()) {
        SkillPs = SkillPsFolder + skillSkinId;
        // A skin whose effect does not exist is dropped here, and the emptied path makes
        // PlayEffect return at its first line.
        if (!Exists(SkillPs)) {
            ZVDebug::LogWarning("Skill PS not found: " + skillSkinId);
            SkillPs.clear();
        }
    }
    activatePsTemplate = activatePs.empty() ? DefaultActivatePs : activatePs;
    // `attackPS` is a name below the attack folder, whereas `activatePs` and `deactivatePs` are
    // full paths. The prefix keeps this path from being empty even for an empty name, so in
    // FireAtSelf the template lookup decides whether there is a burst.
    firePsTemplate = AttackPsFolder + attackPS;
    projectilePsTemplate = ProjectilePs;
    deactivatePsTemplate = deactivatePs;
    cardTemplate = CardPs;
}

void HeroSkillView::Activate(engine::Vec3 startPosition, std::optional<engine::Color> outerColour,
                             std::optional<engine::Color> midColour, std::optional<engine::Color> innerColour,
                             std::optional<engine::Color> underSquareColour) {
    if (!Exists(activatePsTemplate)) return;
    engine::GameObject* burst = CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
        activatePsTemplate, startPosition - engine::Vec3{0, kActivateDrop, 0}, BurstTime);
    auto* summon = burst ? burst->GetComponent<ActiveSkillSummonPSScript>() : nullptr;
    if (!summon) return;
    summon->Init(outerColour.value_or(defaultPSColor), midColour.value_or(defaultPSColor),
                 innerColour.value_or(defaultPSColor), underSquareColour.value_or(defaultPSColor));
}

// ---------------------------------------------------------------------------------------
// Projectiles

void HeroSkillView::ColourProjectile(engine::GameObject* projectile) const {
    ZVTool::SetParticleSystemColoursInChildren(projectile, bannerBackgroundColor, engine::Color::White(),
                                               bannerBackgroundColor, bannerBackgroundColor);
    ZVTool::SetTrailRendererColoursInChildren(projectile, bannerForegroundColor, bannerForegroundColor);
}

// `endAction` is moved into the launch and belongs to the flight from then on. The returned
// projectile is coloured at once, even when `delay` holds back its launch.
void HeroSkillView::Fire(engine::Vec3 startPosition, engine::Vec3 endPosition, std::function<void()> endAction,
                         int index, float delay) {
    ColourProjectile(SkillUtils::Fire({.battle = BattleLink::Of(*this),
                                       .start = startPosition,
                                       .end = endPosition,
                                       .projectilePs = projectilePsTemplate,
                                       .firePs = firePsTemplate,
                                       .duration = 1,
                                       .endAction = std::move(endAction),
                                       .index = index,
                                       .delay = delay,
                                       .shakeAmount = kArcShake,
                                       .shakeMax = kArcShakeMax,
                                       .destroyDelay = kLingerTime,
                                       .swingFromCentre = true}));
}

void HeroSkillView::FireAtHeroes(engine::Vec3 startPosition, engine::Vec3 endPosition,
                                 std::function<void()> endAction) {
    ColourProjectile(SkillUtils::FireAtHeroes({.battle = BattleLink::Of(*this),
                                               .start = startPosition,
                                               .end = endPosition,
                                               .endAction = std::move(endAction),
                                               .firePs = firePsTemplate,
                                               .projectilePs = projectilePsTemplate}));
}

void HeroSkillView::FireAtSelf(engine::Vec3 startPosition, std::function<void()> endAction) {
    if (Exists(firePsTemplate))
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                         firePsTemplate, startPosition, BurstTime);
    // The landings share one counter and one callback, and they happen after this method has
    // returned, so both live in shared_ptrs that the lambdas keep alive.
    auto returned = std::make_shared<int>(0);
    auto done = std::make_shared<std::function<void()>>(std::move(endAction));
    for (int i = 0; i < kFanProjectiles; ++i) {
        engine::GameObject* projectile =
            SkillUtils::SpawnProjectile(BattleLink::Of(*this), projectilePsTemplate, startPosition);
        if (!projectile) return;  // no battle to fly in
        ColourProjectile(projectile);
        // The offsets for i = 0 to 3 are -3, -1, 1 and 3, so two projectiles go to each side.
        const float offset = float(2 * i - 3);
        const engine::Handle<engine::GameObject> handle(projectile);
        // Sideways it takes 0.6 s out and 0.4 s back; vertically it takes 0.4 s up and 0.6 s down.
        // Both axes thus finish at the start position after 1 s, and their times must be changed
        // together.
        ZVTool::MoveToX(projectile, startPosition.x + offset, 0.6f, engine::Ease::InOutSine, {},
                        [handle, x = startPosition.x] {
                            if (engine::GameObject* out = handle.Get())
                                ZVTool::MoveToX(out, x, 0.4f, engine::Ease::InSine);
                        });
        // The inner projectiles rise higher than the outer ones: an offset of 1 gives (8 - 1) *
        // 0.5 = 3.5 units, an offset of 3 gives 2.5.
        const float height = startPosition.y + (8 - std::abs(offset)) * 0.5f;
        ZVTool::MoveToY(projectile, height, 0.4f, engine::Ease::OutSine, {},
                        [handle, y = startPosition.y, returned, done] {
                            engine::GameObject* up = handle.Get();
                            if (!up) return;
                            ZVTool::MoveToY(up, y, 0.6f, engine::Ease::InOutSine, {}, [handle, returned, done] {
                                SkillUtils::LandProjectile(handle.Get(), kLingerTime);
                                // The callback runs on the fourth landing alone; an empty
                                // `endAction` is allowed and skipped.
                                if (++*returned == kFanProjectiles && *done) (*done)();
                            });
                        });
    }
}

// ---------------------------------------------------------------------------------------
// Bursts

void HeroSkillView::FireAoE(float columnRange, float rowRange, engine::Vec3 startPosition, float autoDestroyTime,
                            const std::string& PSPath) {
    // The empty braces stand where PlayEffect passes its callback, and the two ranges take the
    // slots that an enemy's width and height take there.
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
                                                     PSPath, startPosition, autoDestroyTime, {}, columnRange, rowRange);
}

void HeroSkillView::PlaySkillUnlockedCard(engine::Vec3 startPosition) {
    // This goes through ZVTool directly, with no battle passed, unlike the bursts that use
    // CoreGameUtilities. Deactivate does the same.
    if (Exists(cardTemplate)) ZVTool::SpawnParticleSystem(cardTemplate, startPosition, BurstTime, {});
}

void HeroSkillView::Deactivate(engine::Vec3 startPosition) {
    if (Exists(deactivatePsTemplate)) ZVTool::SpawnParticleSystem(deactivatePsTemplate, startPosition, BurstTime, {});
}

void HeroSkillView::PlayEffect(engine::Vec3 startPosition, EnemyScript* enemy) {
    if (SkillPs.empty()) return;
    // Without an enemy the burst is neither tracked nor scaled, so repeated calls can overlap.
    if (!enemy) {
        CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this), SkillPs, startPosition, BurstTime);
        return;
    }
    const auto shown = [enemy](const engine::Handle<EnemyScript>& each) { return each.Get() == enemy; };
    if (std::any_of(enemyPsHash.begin(), enemyPsHash.end(), shown)) return;
    // Recorded before the spawn, so the entry is there whenever the callback comes; until then a
    // second call for the same enemy is ignored.
    enemyPsHash.emplace_back(enemy);
    CoreGameUtilities::SpawnParticleSystemInCoreGame(BattleLink::Of(*this),
        SkillPs, startPosition, BurstTime,
        [self = engine::Handle<HeroSkillView>(this), target = engine::Handle<EnemyScript>(enemy)] {
            if (HeroSkillView* view = self.Get()) view->ClearEnemyPsHash(target.Get());
        },
        float(enemy->Width()), float(enemy->Height()));
}

// Given null, as when the enemy vanished during its burst, this removes just the entries of gone
// enemies and keeps those of existing ones.
void HeroSkillView::ClearEnemyPsHash(const EnemyScript* enemy) {
    // A gone enemy's entry goes too: it can show nothing any more.
    std::erase_if(enemyPsHash,
                  [enemy](const engine::Handle<EnemyScript>& each) { return !each.Get() || each.Get() == enemy; });
}
