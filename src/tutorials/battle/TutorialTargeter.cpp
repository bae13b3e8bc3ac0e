/*
 * Builds the marker from a registered template and switches it between its on-target and
 * off-target looks. The builder gives the component handles to its ring and pulse, and both
 * switches write colour and speed through them. The flag snapExited_ decides whether an entry
 * counts. Registration has to come before the first spawn by path, and it also covers the sparkle
 * that an entry instantiates.
 */
#include "src/tutorials/battle/TutorialTargeter.h"

#include <string>

#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/AutoDestroy.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/VisualScripts.h"
#include "src/foundation/audio/AudioManager.h"
#include "src/tutorials/battle/TutorialUnparentPS.h"

namespace Tutorials {

namespace {

constexpr engine::Vec2 kRingSize{1.2f, 1.2f};
/// In front of the enemy it marks, behind the hand.
constexpr int kRingOrder = 30;
constexpr const char* kSparkleName = "Selected";
constexpr BurstLook kSparkle{"Sparkle", {1, 1, 0.85f, 1}, {1, 1, 1, 0}, 1.6f, 0.22f, 0.6f, 14};

engine::GameObject* BuildTargeter(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("TutorialTargeter", parent);
    root->SetActive(false);  // woken once its parts are in place
    engine::SpriteRenderer* look = viewparts::SpritePart(root->transform(), "Particles", "TauntRipple", kRingSize, kRingOrder);
    auto* pulse = look->gameObject().AddComponent<ScalePulseAnimationScript>();
    pulse->scaleMin = 0.85f;
    pulse->scaleMax = 1.1f;
    pulse->zAxis = false;
    auto* marker = root->AddComponent<TutorialTargeter>();
    // Awake writes through both handles, so they are set while the root is still inactive; set
    // later, the ring would miss its starting colour and speed.
    marker->ring = engine::Handle<engine::SpriteRenderer>(look);
    marker->pulse = engine::Handle<ScalePulseAnimationScript>(pulse);
    root->SetActive(true);
    return root;
}

}  // namespace

void TutorialTargeter::Awake() { SnapExited(); }

void TutorialTargeter::SnapEntered() {
    // Repeated entries stop here: enter, enter, exit, enter gives two sounds, not three.
    if (!snapExited_) return;
    snapExited_ = false;
    if (engine::SpriteRenderer* look = ring.Get()) look->color = SnappedColour;
    if (ScalePulseAnimationScript* beat = pulse.Get()) beat->SetScaleSpeed(SlowPulseSpeed);
    if (engine::GameObject* sparkle =
            engine::Templates::Instantiate(std::string(SelectedTemplatePath), &transform())) {
        sparkle->SetName(kSparkleName);
        sparkle->AddComponent<AutoDestroy>()->Time = SelectedSeconds;
        // The first shot takes the marker away: the sparkle plays out under the battle.
        sparkle->AddComponent<TutorialUnparentPS>();
        // Handles of sparkles already gone are dropped first, so the list does not grow with every
        // snap.
        std::erase_if(sparkles_, [](const engine::Handle<engine::GameObject>& gone) { return !gone; });
        sparkles_.push_back(sparkle->handle());
    }
    AudioManager::PlayOneSound(SoundEnum::TutorialSnapToPosition);
}

void TutorialTargeter::SnapExited() {
    // There is no guard here: a repeated exit writes the same values again, which lets Awake use
    // it for the starting look.
    snapExited_ = true;
    if (engine::SpriteRenderer* look = ring.Get()) look->color = OffColour;
    if (ScalePulseAnimationScript* beat = pulse.Get()) beat->SetScaleSpeed(FastPulseSpeed);
}

engine::Color TutorialTargeter::Colour() const {
    const engine::SpriteRenderer* look = ring.Get();
    return look ? look->color : engine::Color::Clear();
}

float TutorialTargeter::PulseSpeed() const {
    const ScalePulseAnimationScript* beat = pulse.Get();
    return beat ? beat->scaleSpeed : 0;
}

int TutorialTargeter::Sparkles() const {
    int count = 0;
    // A sparkle whose destruction is requested may still resolve through its handle, so it is
    // excluded explicitly.
    for (const engine::Handle<engine::GameObject>& sparkle : sparkles_)
        if (const engine::GameObject* shown = sparkle.Get(); shown && !shown->IsDestroyRequested()) ++count;
    return count;
}

void RegisterTutorialTargeterTemplates() {
    engine::Templates::Register(std::string(TutorialTargeter::TemplatePath), BuildTargeter);
    RegisterBurstTemplate(TutorialTargeter::SelectedTemplatePath, kSparkle);
}

}  // namespace Tutorials
