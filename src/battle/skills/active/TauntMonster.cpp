/*
 * Builds and animates the skull visual. RegisterTemplate registers a builder that assembles the
 * object tree while it is inactive, fills the component's handles and then activates it. Start
 * sets the first pose and launches Animate, a routine that runs on game time, poses the jaws
 * through PlaceJaws and finally destroys its own object. The parts are looked up through their
 * handles at each use, so one that has gone is skipped.
 */
#include "src/battle/skills/active/TauntMonster.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"

namespace {

constexpr const char* kSkillSprites = "SkillEffects";
constexpr engine::Vec2 kJawSize{1.2f, 0.6f};
constexpr BurstLook kRipple{"TauntRipple", {0.9f, 0.3f, 0.2f, 0.8f}, {0.6f, 0.1f, 0.1f, 0}, 1.5f, 0.25f, 0.8f, 12};

engine::GameObject* BuildTauntMonster(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TauntMonster", parent);
    root->SetActive(false);  // the component starts once its parts are set
    auto* monster = root->AddComponent<TauntMonster>();
    engine::GameObject* skull = engine::GameObject::Create("Skull", &root->transform());
    monster->skullParent = engine::Handle<engine::GameObject>(skull);
    monster->skullUpper = engine::Handle<engine::SpriteRenderer>(
        viewparts::SpritePart(skull->transform(), kSkillSprites, "tauntSkullUpper", kJawSize));
    monster->skullLower = engine::Handle<engine::SpriteRenderer>(
        viewparts::SpritePart(skull->transform(), kSkillSprites, "tauntSkullLower", kJawSize));
    monster->ripple = engine::Handle<engine::ParticleSystem>(
        BuildParticleBurst(kRipple, true, &root->transform())->GetComponent<engine::ParticleSystem>());
    root->SetActive(true);
    return root;
}

}  // namespace

void TauntMonster::RegisterTemplate() { engine::Templates::Register(TemplatePath, BuildTauntMonster); }

void TauntMonster::Start() {
    // Alpha 0 keeps the jaws unseen until the fade-in of Animate takes over.
    PlaceJaws(skullStartPos, 0);
    if (engine::GameObject* skull = skullParent.Get())
        skull->transform().SetLocalScale({skullStartScale, skullStartScale, skullStartScale});
    StartRoutine(Animate(this));
}

void TauntMonster::PlaceJaws(float distance, float alpha) {
    engine::Random& jitter = engine::Engine::Current().cosmeticRandom();
    // Each call draws anew, so axes and jaws shake independently. The offset is added to the
    // wanted distance, not to the last position, so it can't build up: at distance 0.3 the upper
    // jaw stays between 0.27 and 0.33.
    const auto offset = [&] { return jitter.Range(-jitterMaginitude, jitterMaginitude); };
    if (engine::SpriteRenderer* upper = skullUpper.Get()) {
        upper->transform().SetLocalPosition({offset(), distance + offset(), 0});
        upper->color.a = alpha;
    }
    if (engine::SpriteRenderer* lower = skullLower.Get()) {
        lower->transform().SetLocalPosition({offset(), offset() - distance, 0});
        lower->color.a = alpha;
    }
}

engine::Routine TauntMonster::Animate(TauntMonster* self) {
    // The routine runs on the component, so `self` lives as long as it does.
    const auto now = [] { return float(engine::Time::Current().GameTime()); };
    const float closeStart = now();
    // t is the elapsed share of the phase: 0.1 s into 0.25 s gives 0.4, a distance of 0.5 - 0.2 *
    // 0.4 = 0.42. A duration of zero or less ends the phase after one frame instead of dividing by
    // it.
    for (float t = 0; t < 1; t = self->jawCloseTime > 0 ? (now() - closeStart) / self->jawCloseTime : 1) {
        self->PlaceJaws(self->skullStartPos + (self->skullClosePos - self->skullStartPos) * t, t);
        co_await engine::WaitFrames(1);
    }
    // The loop ends without drawing t = 1, so the exact closed pose is set here.
    self->PlaceJaws(self->skullClosePos, 1);
    const float openStart = now();
    for (float t = 0; t < 1; t = self->jawOpenTime > 0 ? (now() - openStart) / self->jawOpenTime : 1) {
        self->PlaceJaws(self->skullClosePos + (self->skullOpenPos - self->skullClosePos) * t, 1 - t);
        const float scale = self->skullStartScale + (self->skullEndScale - self->skullStartScale) * t;
        if (engine::GameObject* skull = self->skullParent.Get()) skull->transform().SetLocalScale({scale, scale, scale});
        co_await engine::WaitFrames(1);
    }
    self->PlaceJaws(self->skullOpenPos, 0);
    // Only the emission stops; rings already out can fade before the object goes.
    if (engine::ParticleSystem* rings = self->ripple.Get()) rings->emissionRate = 0;
    co_await engine::WaitSeconds(LingerSeconds);
    engine::Destroy(&self->gameObject());
}
