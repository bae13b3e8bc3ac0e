// The death bolt's jagged line and its fade.

#include "src/battle/presentation/effects/TargetEnemyDeathBoltScript.h"

#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/ViewParts.h"

void TargetEnemyDeathBoltScript::RunBolt(engine::Vec3 enemyPos, engine::Vec3 iconPos) {
    // The old routine must end first, or two runs would write the same line's width and colour.
    StopRoutine(c_);
    c_ = StartRoutine(Run(enemyPos, iconPos));
    if (engine::ParticleSystem* glow = targetGlow.Get()) {
        glow->transform().SetPosition(iconPos);
        glow->Stop();
        glow->Play();
    }
}

engine::Routine TargetEnemyDeathBoltScript::Run(engine::Vec3 enemyPos, engine::Vec3 iconPos) {
    engine::LineRenderer* line = bolt.Get();
    if (!line) co_return;
    line->useWorldSpace = true;
    line->points.clear();
    for (int i = 0; i < frequency; ++i) {
        const float c = float(i) / float(frequency);
        const engine::Vec3 along = engine::Vec3::Lerp(enemyPos, iconPos, c);
        // The sine scales the jitter: with 12 points, i = 3 allows about 0.21 of the 0.3 amplitude
        // and i = 6 all of it.
        const engine::Vec2 jitter = viewparts::InsideUnitCircle() * (amplitude * std::sin(c * std::numbers::pi_v<float>));
        line->points.push_back(along.xy() + jitter);
    }
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    float t = 0;
    while (true) {
        t += engine::Time::Current().DeltaTime();
        // Checked before the division below, so a lifeTime of 0 ends the loop without dividing.
        if (t >= lifeTime) break;
        // k falls from 1 to 0. At 0.25 s of 0.5 it is 0.5, giving a width of 0.04 and an alpha
        // between 0.35 and 0.65.
        const float k = (lifeTime - t) / lifeTime;
        line->width = boltWidth * k;
        engine::Color shown = color;
        shown.a = k + k * random.Range(-Flicker, Flicker);
        line->color = shown;
        line->endColor = shown;
        co_await engine::WaitFrames(1);
        // The object may be destroyed during the wait, so the pointer is fetched anew after each
        // one.
        line = bolt.Get();
        if (!line) co_return;  // the line went with its object
    }
    engine::Color gone = color;
    gone.a = 0;
    line->color = gone;
    line->endColor = gone;
}
