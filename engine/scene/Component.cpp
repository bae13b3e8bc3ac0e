/*
 * Turns the object's activation and the component's own enabled flag into Awake, OnEnable and
 * OnDisable calls, keeps the world's schedule in step with them, and passes routines to the
 * running engine's scheduler. enableCalled_ pairs each OnEnable with one OnDisable, whichever of
 * the two switches changes.
 */
#include "engine/scene/Component.h"

#include "engine/core/Guard.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::Name() const { return owner_->Name(); }

void Component::SetName(std::string name) { owner_->SetName(std::move(name)); }

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake or on an inactive object only the flag changes; SetActiveState reads it on
    // activation.
    if (!owner_ || !owner_->ActiveInHierarchy() || !awoken_ || destroyCalled_) return;
    if (enabled && !enableCalled_) {
        RunOnEnable();
    } else if (!enabled && enableCalled_) {
        RunOnDisable();
    }
}

void Component::SetActiveState(bool active) {
    if (destroyCalled_) return;
    if (active) {
        if (!awoken_) {
            // Set first, so that an activation from within Awake does not run it twice.
            awoken_ = true;
            Guarded(Name(), [this] { Awake(); });
        }
        // Awake may have disabled, enabled or destroyed the component, so its state is read afresh
        // here.
        if (enabled_ && !enableCalled_ && !IsDestroyRequested()) RunOnEnable();
    } else if (enableCalled_) {
        RunOnDisable();
    }
}

void Component::RunOnEnable() {
    enableCalled_ = true;
    owner_->world().schedule_.Add(*this);
    EnlistInWorld();
    Guarded(Name(), [this] { OnEnable(); });
}

void Component::RunOnDisable() {
    // Cleared before OnDisable, so that a nested switch off does not call it again.
    enableCalled_ = false;
    owner_->world().schedule_.Remove(*this);
    Guarded(Name(), [this] { OnDisable(); });
}

void Component::MarkUnused(FrameHook hook) {
    unusedHooks_ |= uint8_t(hook);
    owner_->world().schedule_.Unused(*this, hook);
}

void Component::SetHookAwake(FrameHook hook, bool awake) {
    // Returns when the hook is already in the wanted state, so the XOR below always flips the bit
    // the right way.
    if (HookAsleep(hook) != awake) return;
    asleepHooks_ ^= uint8_t(hook);
    // Unlisted, it joins the passes as it next becomes enabled, by what it is then.
    if (!enableCalled_ || !UsesHook(hook)) return;
    ComponentSchedule& schedule = owner_->world().schedule_;
    if (awake)
        schedule.Wake(*this, hook);
    else
        schedule.Sleep(*this, hook);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string tag) {
    // Set before Start, whose first step may already call StopAllRoutines.
    ownsRoutines_ = true;
    return RoutineScheduler::Current().Start(std::move(routine), this, std::move(tag));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Current().Stop(handle); }

void Component::StopAllRoutines() {
    if (ownsRoutines_) RoutineScheduler::Current().StopOwner(this);
}

RoutineHandle Component::Invoke(std::function<void()> action, double seconds) {
    ownsRoutines_ = true;
    return RoutineScheduler::Current().Delay(seconds, std::move(action), this);
}

}  // namespace engine
