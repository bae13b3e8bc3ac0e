#include "src/battle/skills/passive/SkillUtils.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/app/Engine.h"
#include "engine/physics/Collider2D.h"
#include "src/battle/board/BoardShapes.h"
#include "src/battle/board/GridObject.h"
#include "src/battle/board/StageCell.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/controller/CoreGameUtilities.h"
#include "src/battle/enemies/EnemyScript.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/heroes/Player.h"
#include "src/battle/skills/active/ActiveSkill.h"
#include "src/foundation/CharacterTags.h"
#include "src/foundation/TweenHelpers.h"

namespace SkillUtils {
namespace {

constexpr std::string_view kManaTrail = "ParticleSystem/ManaTrail";
constexpr std::string_view kCooldownTrail = "ParticleSystem/CooldownTrail";
constexpr float kThrowMinSeconds = 0.45f;
constexpr float kThrowMaxSeconds = 0.75f;
constexpr float kThrowHeight = 1.5f;

/// The projectile of a flight: the template's object, or a bare one that only carries the
/// timing; null outside a battle.
engine::GameObject* MakeProjectile(const std::string& path, engine::Vec3 start) {
    CoreGameController* controller = CoreGameController::instance();
    if (!controller || !controller->CoreGameGO) return nullptr;
    if (!path.empty() && engine::Templates::Contains(path))
        return CoreGameUtilities::SpawnParticleSystemInCoreGame(path, start, 0);
    engine::GameObject* bare = engine::GameObject::Create("Projectile", &controller->CoreGameGO->transform());
    bare->transform().SetPosition(start);
    return bare;
}

// ActiveSkill::ReduceCooldown (with its cooldown event and the icon over the skill button)
// comes with the active skills; until then the turns come off the skill's count here.
void ReduceCooldown(ActiveSkill& skill, int turns, std::string_view /*iconName*/) {
    skill.CurrentCooldown = std::max(skill.CurrentCooldown - turns, 0);
}

}  // namespace

bool CanAffectEnemyWithStatus(const EnemyScript* enemy) {
    static const std::vector<std::string> immune = {std::string(EnemyTags::Intangible),
                                                    std::string(EnemyTags::ImmuneAll),
                                                    std::string(EnemyTags::ImmuneStatusEffects)};
    return enemy && !enemy->IsDead && !enemy->HasAnyTag(immune);
}

void Fire(FireRequest request) {
    CoreGameController* controller = CoreGameController::instance();
    if (!request.firePs.empty() && engine::Templates::Contains(request.firePs))
        CoreGameUtilities::SpawnParticleSystemInCoreGame(request.firePs, request.start);
    engine::GameObject* projectile = MakeProjectile(request.projectilePs, request.start);
    if (!projectile) return;
    CoreGameController::WaitHandle arrived = request.useWait && controller ? controller->Wait() : [] {};
    ZVTool::MoveTo(projectile, request.end, request.duration, engine::Ease::Linear, {},
                   [endAction = std::move(request.endAction), arrived,
                    handle = engine::Handle<engine::GameObject>(projectile)] {
                       if (engine::GameObject* flown = handle.Get()) engine::Destroy(flown);
                       if (endAction) endAction();
                       arrived();
                   });
}

void FireAndGainMana(engine::Vec3 start, bool useWait, int extraCharges, std::function<void()> endAction,
                     float duration) {
    CoreGameController* controller = CoreGameController::instance();
    if (!controller) return;
    // The charge display comes with the battle presentation; until then the trail flies to
    // the launch point, where the heroes stand.
    Fire({.start = start,
          .end = {controller->LaunchPos(), start.z},
          .projectilePs = std::string(kManaTrail),
          .duration = duration,
          .useWait = useWait,
          .endAction = [extraCharges, endAction = std::move(endAction)] {
              CoreGameController* battle = CoreGameController::instance();
              if (::Player* team = battle ? battle->Player.Get() : nullptr) team->GainCharge(extraCharges);
              if (endAction) endAction();
          }});
}

void FireAndReduceCooldowns(engine::Vec3 start, HeroScript* hero, int turns, std::function<void()> endAction,
                            float duration, std::string_view iconName, bool useWait) {
    if (!hero || !hero->HasActiveSkills()) return;
    Fire({.start = start,
          .end = hero->Position(),
          .projectilePs = std::string(kCooldownTrail),
          .duration = duration,
          .useWait = useWait,
          .endAction = [target = engine::Handle<HeroScript>(hero), turns, icon = std::string(iconName),
                        endAction = std::move(endAction)] {
              if (HeroScript* receiver = target.Get())
                  for (ActiveSkill* skill : receiver->ActiveSkills()) ReduceCooldown(*skill, turns, icon);
              if (endAction) endAction();
          }});
}

std::vector<::BoardPosition> GetMostSurroundedEmptySpace(int count, const TargetFilter& filter) {
    struct Candidate {
        ::BoardPosition position;
        size_t surrounding;
        uint32_t key;
    };
    std::vector<Candidate> candidates;
    for (ITarget* target : Targeting::GetAllEmptyCells()) {
        const auto* cell = static_cast<const StageCell*>(target);
        const size_t around =
            Targeting::GetSurroundingTargets(cell->BoardPosition(), 1, TargetGroup::Enemies, &filter, false, nullptr, false)
                .size();
        candidates.push_back({cell->BoardPosition(), around, engine::Engine::Current().gameplayRandom().NextUInt()});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.surrounding != b.surrounding ? a.surrounding > b.surrounding : a.key < b.key;
    });
    std::vector<::BoardPosition> spaces;
    for (const Candidate& candidate : candidates) {
        if (int(spaces.size()) >= count) break;
        spaces.push_back(candidate.position);
    }
    return spaces;
}

void ThrowObject(GridObject* gridObject, engine::Collider2D* collider, engine::Vec3 startPosition,
                 const std::string& landingPs) {
    if (!gridObject) return;
    engine::GameObject* thrown = &gridObject->gameObject();
    const engine::Vec3 landing = thrown->transform().Position();
    // How long the arc takes is a look: a cosmetic draw.
    const float seconds = engine::Engine::Current().cosmeticRandom().Range(kThrowMinSeconds, kThrowMaxSeconds);
    if (collider) collider->SetEnabled(false);
    thrown->transform().SetPosition(startPosition);
    const float apex = std::max(startPosition.y, landing.y) + kThrowHeight;
    ZVTool::MoveToX(thrown, landing.x, seconds);
    ZVTool::MoveToZ(thrown, landing.z, seconds);
    ZVTool::MoveToY(thrown, apex, seconds / 2, engine::Ease::OutQuad, {},
                    [handle = engine::Handle<engine::GameObject>(thrown), landing, seconds,
                     colliderHandle = engine::Handle<engine::Collider2D>(collider), landingPs,
                     landed = gridObject->Wait()] {
                        engine::GameObject* object = handle.Get();
                        if (!object) return landed();
                        ZVTool::MoveToY(object, landing.y, seconds / 2, engine::Ease::InQuad, {},
                                        [colliderHandle, landingPs, landing, landed] {
                                            if (engine::Collider2D* box = colliderHandle.Get()) box->SetEnabled(true);
                                            if (engine::Templates::Contains(landingPs))
                                                CoreGameUtilities::SpawnParticleSystemInCoreGame(landingPs, landing);
                                            landed();
                                        });
                    });
}

}  // namespace SkillUtils
