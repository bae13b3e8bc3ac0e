/*
 * Finds or builds a hero's badge and moves it between a lit and a dim look. Two kinds of tween
 * work on the icon at once: a colour fade for the look and an additive fade for the flash, while
 * the background has only the colour fade. Going active stops what is running, sets the colours
 * directly and starts the flash; going inactive fades from the colours on screen. The badge is
 * built switched off, and Init switches it on, which wakes it before the icon is chosen. The part
 * handles are checked before use, so a missing part is skipped.
 */
#include "src/battle/presentation/PassiveSkillDisplayScript.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "src/battle/heroes/HeroScript.h"
#include "src/battle/presentation/ViewParts.h"
#include "src/foundation/ParticleBurst.h"
#include "src/foundation/TweenHelpers.h"

namespace {
// Both the name given to the built object and the name Of searches for; if the two differed, Of
// would build another badge on each call.
constexpr const char* kBadgeName = "PassiveSkillDisplay";
constexpr engine::Color kWhite{1, 1, 1, 1};

/// Whether the icon's picture exists, asked without the library's missing-sprite warning: a
/// skill without an icon of its own is expected and shows the default.
bool IconExists(const std::string& name) {
    // Empty when the library has no path for the key, which counts as no icon.
    const std::optional<std::filesystem::path> path =
        engine::SpriteLibrary::PathOf(engine::SpriteLibrary::Key(PassiveSkillDisplayScript::IconCollection, name));
    // With an error code, a failed file check returns false instead of throwing.
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}
}  // namespace

PassiveSkillDisplayScript* PassiveSkillDisplayScript::Of(HeroScript* hero) {
    if (!hero) return nullptr;
    // A child of this name counts only if it carries the script; otherwise a new badge is built.
    if (engine::Transform* found = hero->transform().Find(kBadgeName))
        if (auto* badge = found->gameObject().GetComponent<PassiveSkillDisplayScript>()) return badge;
    PassiveSkillDisplayScript* badge = BuildPassiveSkillDisplay(hero->transform());
    // Placed once, in world space; as a child of the hero it moves along afterwards. A hero at (2,
    // 0, 0) with a figure offset of 0 gets its badge at (1.6, -1.185, -11).
    badge->transform().SetPosition(hero->transform().Position() + engine::Vec3{hero->FigureOffset(), 0, 0} + positionOffset);
    return badge;
}

void PassiveSkillDisplayScript::Awake() {
    // The inactive look, ring empty, until a skill says otherwise.
    if (engine::SpriteRenderer* icon = sprite.Get()) icon->color = dimmedColor;
    if (engine::SpriteRenderer* background = backgroundSprite.Get()) background->color = inactiveColor;
    // Waking happens at the first Init, so progress set on the ring before that is reset to empty
    // here.
    SetProgressBar(0.0f);
}

void PassiveSkillDisplayScript::Init(const std::string& skillID) {
    gameObject().SetActive(true);
    if (engine::SpriteRenderer* icon = sprite.Get()) {
        const std::string name = "icon" + skillID;
        // An ID of "12" asks for "icon12". A later Init with another ID swaps the picture only;
        // the look and the ring stay as they are.
        icon->SetSprite(IconCollection, IconExists(name) ? name : DefaultIcon);
    }
    initted_ = true;
}

void PassiveSkillDisplayScript::SetProgressBar(float progress) {
    if (RadialBarScript* bar = progressBar.Get()) bar->SetProgress(progress);
}

void PassiveSkillDisplayScript::SetProgressBar(int currentCount, int activationCount) {
    // Both counts become floats before the division, as whole numbers would give 0 until the ring
    // is full: 3 of 4 gives 0.75. The check keeps a count of 0 from dividing.
    SetProgressBar(activationCount > 0 ? float(currentCount) / float(activationCount) : 0.0f);
}

void PassiveSkillDisplayScript::SetProgressForTesting(float progress) {
    if (RadialBarScript* bar = progressBar.Get()) bar->SetProgressForTesting(progress);
}

void PassiveSkillDisplayScript::SetSkillAsActive(bool isActive) {
    if (!isActive) {
        FadeToInactiveLook(FADE_TIME);
        return;
    }
    // A fade still running towards the dim look would overwrite the colours set below. It also has
    // to come before the flash, which it would otherwise stop.
    StopFades();
    ZVTool::FadeAdditiveColor(sprite.Get(), kWhite, nearBlack, FADE_TIME);
    SetActiveLook();
    PlayBurst();
}

void PassiveSkillDisplayScript::Pulse(bool fadeToInactive) {
    StopFades();
    if (fadeToInactive) {
        // Set as the fade starts, so IsShownActive is already false during the four seconds in
        // which the badge still dims.
        shownActive_ = false;
        // Starts from white even if the icon was dim, so a trigger on an inactive badge lights it
        // up before it fades.
        if (engine::SpriteRenderer* icon = sprite.Get()) ZVTool::Fade(&icon->gameObject(), kWhite, dimmedColor, PULSE_TIME);
        if (engine::SpriteRenderer* background = backgroundSprite.Get())
            ZVTool::Fade(&background->gameObject(), activeColor, inactiveColor, PULSE_TIME);
    } else {
        SetActiveLook();
    }
    // After the colour fades, which stop any additive fade of the sprites they start on.
    ZVTool::FadeAdditiveColor(sprite.Get(), kWhite, nearBlack, PULSE_TIME);
    PlayBurst();
}

// Writes the colours without a tween, so callers stop the running fades first.
void PassiveSkillDisplayScript::SetActiveLook() {
    shownActive_ = true;
    if (engine::SpriteRenderer* background = backgroundSprite.Get()) background->color = activeColor;
    if (engine::SpriteRenderer* icon = sprite.Get()) icon->color = kWhite;
}

void PassiveSkillDisplayScript::FadeToInactiveLook(float duration) {
    shownActive_ = false;
    if (engine::SpriteRenderer* icon = sprite.Get()) {
        // Only the target is given, so a call in the middle of a pulse goes on from the present
        // colour without a jump.
        ZVTool::FadeTo(&icon->gameObject(), dimmedColor, duration);
        // The fade stopped a running flash; it ends with the fade instead of staying lit.
        ZVTool::FadeAdditiveColor(icon, icon->addColor, nearBlack, duration);
    }
    if (engine::SpriteRenderer* background = backgroundSprite.Get())
        ZVTool::FadeTo(&background->gameObject(), inactiveColor, duration);
}

// Sets no colour itself; both callers give the icon and the background their colours right after.
void PassiveSkillDisplayScript::StopFades() {
    if (engine::SpriteRenderer* icon = sprite.Get()) ZVTool::StopAnimation(&icon->gameObject());
    if (engine::SpriteRenderer* background = backgroundSprite.Get()) ZVTool::StopAnimation(&background->gameObject());
}

void PassiveSkillDisplayScript::PlayBurst() {
    if (engine::ParticleSystem* burst = ps.Get()) burst->Play();
}

// ---- the parts -----------------------------------------------------------------------------

namespace {
// The ring's radius of 0.36 exceeds half the medallion's size, 0.31, so the ring runs around its
// edge.
constexpr float kBadgeSize = 0.62f, kIconSize = 0.46f, kRingRadius = 0.36f;
constexpr int kBackgroundOrder = 40, kIconOrder = 41, kRingOrder = 42;
constexpr BurstLook kBurst{"Sparkle", {1, 0.9f, 0.5f, 1}, {1, 0.7f, 0.2f, 0}, 1.5f, 0.08f, 0.4f, 12};
}  // namespace

PassiveSkillDisplayScript* BuildPassiveSkillDisplay(engine::Transform& parent) {
    engine::GameObject* root = engine::GameObject::Create(kBadgeName, &parent);
    root->SetActive(false);  // hidden until a skill shows it; the script reads its parts as it wakes
    engine::Transform& t = root->transform();
    engine::SpriteRenderer* background = viewparts::SpritePart(
        t, PassiveSkillDisplayScript::BadgeCollection, PassiveSkillDisplayScript::BackgroundSprite,
        {kBadgeSize, kBadgeSize}, kBackgroundOrder);
    engine::SpriteRenderer* icon = viewparts::SpritePart(t, PassiveSkillDisplayScript::IconCollection,
                                                         PassiveSkillDisplayScript::DefaultIcon, {kIconSize, kIconSize},
                                                         kIconOrder);
    // The small steps in z put the icon before the background and the ring before the icon, in
    // line with their sorting orders.
    icon->transform().SetLocalPosition({0, 0, -0.01f});
    RadialBarScript* ring = RadialBarScript::Build(t, kRingRadius, kRingOrder);
    ring->transform().SetLocalPosition({0, 0, -0.02f});
    engine::GameObject* burst = BuildParticleBurst(kBurst, false, &t);

    // Added while the root is off, so Awake runs only once the handles below are filled.
    auto* script = root->AddComponent<PassiveSkillDisplayScript>();
    script->progressBar = engine::Handle<RadialBarScript>(ring);
    script->sprite = engine::Handle<engine::SpriteRenderer>(icon);
    script->ps = engine::Handle<engine::ParticleSystem>(burst->GetComponent<engine::ParticleSystem>());
    script->backgroundSprite = engine::Handle<engine::SpriteRenderer>(background);
    return script;
}
