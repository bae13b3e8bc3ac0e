/*
 * Drives two independent view motions. The spin adds to the object's current rotation each frame,
 * while the pulse computes its scale afresh from the one stored at Init. Both reach their object
 * through a handle and do nothing once it is empty.
 */
#include "src/battle/presentation/widgets/EnemyViewMotions.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace {

double Now() { return engine::Time::Current().GameTime(); }

}  // namespace

void EnemyMeshRotateScript::Update() {
    engine::GameObject* spun = rotationTransform.Get();
    if (!spun) return;
    engine::Transform& t = spun->transform();
    t.SetLocalRotation(t.LocalRotation() + rotationVector.z * rotationSpeed);
}

void ReadyToAttackScale::Init(engine::Transform& view, float frequency) {
    enemyViewTransform = view.gameObject().handle();
    pulseFrequency = frequency;
    initialScale = view.LocalScale();
}

void ReadyToAttackScale::Awake() { SetEnabled(false); }

// Restarting the clock makes each pulse begin at cos(0) = 1, the full initial scale, so enabling
// causes no jump.
void ReadyToAttackScale::OnEnable() { startTime = Now(); }

void ReadyToAttackScale::Update() {
    engine::Transform* view = View();
    if (!view) return;
    // The times are subtracted as doubles before narrowing, which keeps the pulse smooth late in a
    // long game. At frequency 10 the low point of 0.9 comes after about 0.31 s.
    const float pulse = 0.95f + 0.05f * std::cos(float(Now() - startTime) * pulseFrequency);
    view->SetLocalScale(initialScale * pulse);
}

void ReadyToAttackScale::OnDisable() {
    if (engine::Transform* view = View()) view->SetLocalScale(initialScale);
}

engine::Transform* ReadyToAttackScale::View() const {
    engine::GameObject* view = enemyViewTransform.Get();
    return view ? &view->transform() : nullptr;
}
