#include "src/ui/GateAnim.h"

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "src/foundation/TweenHelpers.h"

namespace {

engine::Routine GateRoutine(GateAnim& gate, engine::Transform& transform, std::function<void()> onOpenAction,
                            bool& isOpen) {
    // The lock: a short shake in place; then the gate slides up out of the bar.
    engine::Vec3 start = transform.LocalPosition();
    ZVTool::MoveLocal(&gate.gameObject(), start + engine::Vec3{0.05f, 0, 0}, start, GateAnim::LockBreakDuration,
                      engine::Ease::Linear);
    co_await engine::WaitSeconds(GateAnim::LockBreakDuration);
    ZVTool::MoveLocal(&gate.gameObject(), start, start + engine::Vec3{0, 1.5f, 0}, GateAnim::OpenDuration,
                      engine::Ease::Linear);
    co_await engine::WaitSeconds(GateAnim::OpenDuration);
    isOpen = true;
    if (onOpenAction) onOpenAction();
}

}  // namespace

void GateAnim::RunGateAnim(std::function<void()> onOpenAction) {
    StartRoutine(GateRoutine(*this, transform(), std::move(onOpenAction), isOpen_));
}
