// The push-back's wind tunnel: its template, its timers and its fade.

#include "src/battle/skills/objects/WindTunnelEffectScript.h"

#include <algorithm>
#include <memory>

#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/controller/BattleLink.h"
#include "src/battle/controller/CoreGameController.h"
#include "src/battle/presentation/effects/ParticleStopComponents.h"
#include "src/battle/presentation/effects/SpritePulseComponents.h"
#include "src/model/ServerVarsModel.h"

namespace {

// The column's width at scale 1; SetTunnelSize multiplies it, so a width of 3 gives 2.7.
constexpr float kColumnWidth = 0.9f;

engine::SpriteRenderer* AddSprite(engine::GameObject& object, const char* name, engine::Vec2 size, engine::Color tint) {
    auto* sprite = object.AddComponent<engine::SpriteRenderer>("BoardSkills", name);
    sprite->size = size;
    sprite->color = tint;
    return sprite;
}

}  // namespace

// Column, gusts and glow all hang under the Tunnel object and not under the root, so moving or
// scaling that one object carries them along. The script's handles to the tunnel and the glow are
// set last, and the setters below work through them.
engine::GameObject* WindTunnelEffectScript::Build(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("WindTunnelEffect", parent);
    auto* script = root->AddComponent<WindTunnelEffectScript>();
    const float height = float(ServerVarsModel::StageHeight);

    engine::GameObject* tunnel = engine::GameObject::Create("Tunnel", &root->transform());
    engine::GameObject* column = engine::GameObject::Create("Column", &tunnel->transform());
    // Raised by half its height, so that a centred sprite stands with its foot at the tunnel's
    // origin.
    column->transform().SetLocalPosition({0, height / 2, 0});
    AddSprite(*column, "windColumn", {kColumnWidth, height}, {1, 1, 1, 0.7f});
    auto* jitter = column->AddComponent<JitterFadeScript>();
    jitter->baseValue = 0.7f;
    jitter->magnitude = 0.25f;
    jitter->speed = 2;
    // Gusts along the column: small emitters a few rows apart, their puffs drifting outward.
    for (float y = 0.5f; y < height; y += 2) {
        // The rows run 0.5, 2.5, 4.5 and so on below the stage height; a height of 9 would give
        // five gusts.
        engine::GameObject* gust = engine::GameObject::Create("Gust", &tunnel->transform());
        gust->transform().SetLocalPosition({0, y, -0.1f});
        auto* particles = gust->AddComponent<engine::ParticleSystem>();
        particles->emissionRate = 8;
        particles->startLifetime = 0.8f;
        particles->startSpeed = 0.5f;
        particles->startSize = 0.35f;
        particles->colorStart = {1, 1, 1, 0.8f};
        particles->colorEnd = {0.75f, 0.9f, 1, 0};
        particles->spriteName = "WindHit";
    }
    // The glow sits at the tunnel's foot and moves with it.
    engine::GameObject* glow = engine::GameObject::Create("BottomGlow", &tunnel->transform());
    AddSprite(*glow, "windFoot", {2, 1}, {1, 1, 1, 0.8f});

    script->tunnelTransform = engine::Handle<engine::GameObject>(tunnel);
    script->bottomGlow = engine::Handle<engine::GameObject>(glow);
    return root;
}

void WindTunnelEffectScript::Start() { Collect(); }

// Called from both Start and Activate, since Activate may come before Start. The flag lets only
// the first call fill the lists; particle systems or faders added after it are not picked up.
void WindTunnelEffectScript::Collect() {
    if (collected_) return;
    collected_ = true;
    for (engine::ParticleSystem* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        pS.emplace_back(system);
    for (JitterFadeScript* fader : gameObject().GetComponentsInChildren<JitterFadeScript>(true)) jFS.emplace_back(fader);
}

// Sets three timers counted from the call. For a duration of 3 s the emission stops at 2 s, the
// fade starts at 2.5 s and the object goes at 3 s. Call it once per tunnel: each call adds its own
// timers and cancels none.
void WindTunnelEffectScript::Activate(float duration) {
    Collect();
    // The timers outlive the tunnel's own routines: they run on the battle's link, else on
    // the tunnel itself outside a battle.
    engine::Component* host = this;
    if (const CoreGameController* battle = BattleLink::Of(*this))
        if (engine::GameObject* root = battle->State().CoreGameGO.Get())
            if (auto* link = root->GetComponent<BattleLink>()) host = link;
    // The callbacks get copies of the handle lists, not `this`, because the tunnel may be gone by
    // the time they run.
    const auto systems = pS;
    host->Invoke([systems] {
        for (const auto& system : systems) StopEmissions(system.Get());
    }, std::max(duration - EMISSION_DISABLE_TIME, 0.0f));
    const auto faders = jFS;
    host->Invoke([host, faders, duration] {
        // A duration under half a second shortens the fade to fit: 0.3 s starts it at once and
        // lets it run 0.3 s. At a duration of 0 the loop body does not run, so nothing is divided
        // by zero.
        const float fadeTime = std::min(duration, JITTER_FADE_TIME);
        // The routine takes its data as parameters, not captures. Parameters are copied into the
        // coroutine's frame, while captures would die with the temporary lambda at the first wait.
        host->StartRoutine([](std::vector<engine::Handle<JitterFadeScript>> faders, float fadeTime) -> engine::Routine {
            for (float elapsed = 0; elapsed < fadeTime;) {
                // Each fader loses a share of its initial base in proportion to the frame time, so
                // faders with different bases reach zero together. From 0.7 over 0.5 s, a frame of
                // 0.1 s takes off 0.14.
                const float dt = engine::Time::Current().DeltaTime();
                for (const auto& handle : faders)
                    if (JitterFadeScript* fader = handle.Get())
                        fader->SetBaseValue(fader->BaseValue() - dt * fader->InitialBaseValue() / fadeTime);
                elapsed += dt;
                co_await engine::WaitFrames(1);
            }
        }(faders, fadeTime));
    }, std::max(duration - JITTER_FADE_TIME, 0.0f));
    // A handle, so the last timer does nothing if the tunnel was removed earlier.
    const engine::Handle<engine::GameObject> self(&gameObject());
    host->Invoke([self] {
        if (engine::GameObject* tunnel = self.Get()) engine::Destroy(tunnel);
    }, duration);
}

void WindTunnelEffectScript::SetTunnelPosition(engine::Vec3 tunnelPosition) {
    if (engine::GameObject* tunnel = tunnelTransform.Get()) tunnel->transform().SetPosition(tunnelPosition);
}

// The base must move first: the tunnel is its child and would be dragged along if its own world
// position were set before.
void WindTunnelEffectScript::SetPosition(engine::Vec3 basePosition, engine::Vec3 tunnelPosition) {
    transform().SetPosition(basePosition);
    SetTunnelPosition(tunnelPosition);
}

// Only x changes, so the height stays as it is. The gusts and the foot glow are children of the
// tunnel and are stretched with it.
void WindTunnelEffectScript::SetTunnelSize(int width) {
    if (engine::GameObject* tunnel = tunnelTransform.Get()) {
        const float s = tunnel->transform().LocalScale().y;
        tunnel->transform().SetLocalScale({float(width), s, s});
    }
}

void WindTunnelEffectScript::DisableBottomGlow() {
    if (engine::GameObject* glow = bottomGlow.Get()) glow->SetActive(false);
}
