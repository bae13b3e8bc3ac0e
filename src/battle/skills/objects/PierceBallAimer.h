#pragma once
// The ring aimer of the piercing shot: rings that pop in on the battle's aimer one by one,
// pulse to an amber tint and turn (two holders in opposite directions) while the skill is
// armed, and peel away when the balls are fired. Armed and fired many times; its two
// routine handles keep one arming and one firing at a time.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class PierceBallAimer : public engine::Component {
public:
    static constexpr const char* TemplatePath = "CoreGame/ActiveSkill/PierceBallAimer";

    /// Builds the aimer under `parent`: its rings on the two turning holders and the pulse.
    static engine::GameObject* Build(engine::Transform* parent);

    /// Arms the aimer: with `onComplete` the rings pop in one by one and it runs once the
    /// pulse began; without, the rings are there at once. Then the holders turn until Shoot.
    void ActivateAimer(std::function<void()> onComplete);
    /// Stops the arming and peels the rings away, one after another.
    void Shoot();
    /// Whether the holders are turning (armed and not yet fired).
    bool IsArmed() const { return armed_; }

    std::vector<engine::Handle<engine::SpriteRenderer>> circleParts;
    engine::Handle<engine::GameObject> clockwise, counterClockwise;
    engine::Handle<engine::ParticleSystem> pulse;
    float rotationSpeed = 1, spawnOffsetTime = 0.1f, spawnTime = 0.1f, pulseTime = 1, exitOffsetTime = 0.08f;
    engine::Color aimerColor{1, 0.72f, 0.4f, 1};

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Arm(std::function<void()> onComplete);
    engine::Routine Fire();
    void SetRings(engine::Vec3 scale, engine::Color colour);

    engine::RoutineHandle activateHandle, shootHandle;
    bool armed_ = false;
};
