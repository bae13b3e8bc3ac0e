/*
 * Shows short floating texts in two ways. The four preset kinds go through Show, which finds the
 * look in a parent's FadingTextPresets and runs the Fade routine; ShowText takes its whole look
 * from the caller and leaves the motion to tweens. Both cancel what the object was still doing
 * before they start, and both end in RecycleMe, which hides the object and hands it back. running_
 * holds the one routine or delayed call that is pending, so a text shows one thing at a time.
 */
#include "src/battle/presentation/effects/FadingText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/app/Engine.h"
#include "engine/resources/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenEngine.h"
#include "src/foundation/TweenHelpers.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"

namespace {

/// The game's presets, in kind order: damage, critical, blocked, skill damage.
const FadingTextLook kPresetRows[] = {
    {"Damage", {0, 0.3f, 0}, {1, 1, 1, 1}, {1, 0.82f, 0.55f, 1}, -6, 0.8f, 0.8f, 3, 1},
    {"Critical", {0, 0.4f, 0}, {1, 0.55f, 0.1f, 1}, {0.9f, 0.2f, 0.05f, 1}, 0, 0, 1, 0.6f, 1.4f},
    {"Blocked", {0, 0, 0}, {0.82f, 0.86f, 0.92f, 1}, {0.5f, 0.55f, 0.66f, 1}, -5, 0.5f, 0.7f, 2.5f, 0.9f},
    {"SkillDamage", {0, 0.3f, 0}, {0.75f, 0.9f, 1, 1}, {0.35f, 0.55f, 1, 1}, 0, 0, 0.9f, 0.8f, 1.2f},
};
// The order must match kPresetRows, since Entry uses one index for the preset and for its name.
constexpr const char* kKindNames[] = {"damage", "critical", "blocked", "skill damage"};

/// A new number draws over the board, the characters and their overlays.
constexpr int kTextOrder = 40;
/// The tweened form ends this much deeper than it starts, so later texts draw over it.
constexpr float kEndDepthStep = 0.1f;
/// The tweened form recycles this long after its tweens end.
constexpr float kRecycleGrace = 0.01f;
/// The skill-damage number starts anywhere within this radius of its point.
constexpr float kSkillScatter = 0.15f;

/// Overshoots and settles at 1: 0 at progress 0, peaking just over 1 early in the life.
float Pop(float progress) {
    // A factor for the font size: 0 at progress 0, 1 at 0.1, 1.25 at 0.2, about 0.94 at 0.4, then
    // ever smaller swings around 1.
    return std::pow(2.0f, -10 * progress) * std::sin((progress - 0.1f) * 2 * std::numbers::pi_v<float> / 0.4f) + 1;
}

engine::Vec3 RandomInUnitDisc(engine::Random& random) {
    // The square root spreads the points evenly over the area; a plain random radius would crowd
    // them at the centre. A roll of 0.25 gives radius 0.5, and the inner half of the radius does
    // hold a quarter of the area.
    const float radius = std::sqrt(random.Value());
    const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    return {radius * std::cos(angle), radius * std::sin(angle), 0};
}

engine::GameObject* BuildFadingText(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("FadingText", parent);
    auto* words = root->AddComponent<engine::TextRenderer>();
    words->alignment = engine::TextAlign::Center;
    words->sortingOrder = kTextOrder;
    // Added after the TextRenderer, because Awake looks that up on the same object.
    root->AddComponent<FadingText>();
    return root;
}

}  // namespace

// ---- the presets ---------------------------------------------------------------------------

void FadingTextPresets::Awake() {
    // Presets already in the list are kept; the built-in rows only fill an empty one.
    if (!TextPresets.empty()) return;
    for (const FadingTextLook& row : kPresetRows) {
        auto* preset = engine::GameObject::Create(row.text, &transform())->AddComponent<FadingTextPreset>();
        // The cast assigns just the look part of the preset and leaves its component part alone.
        static_cast<FadingTextLook&>(*preset) = row;
        TextPresets.emplace_back(preset);
    }
}

const FadingTextPreset* FadingTextPresets::Entry(size_t index) const {
    // A list that is too short and a preset that has been destroyed end the same way: an error is
    // logged and null returned. The index must stay below the four kind names, as the message uses
    // it too.
    const FadingTextPreset* preset = index < TextPresets.size() ? TextPresets[index].Get() : nullptr;
    if (!preset)
        ZVDebug::LogError(std::string("[FadingTextPresets] No ") + kKindNames[index] + " preset (entry " +
                              std::to_string(index) + " of " + std::to_string(TextPresets.size()) + ")",
                          this);
    return preset;
}

// ---- the text ------------------------------------------------------------------------------

void FadingText::Awake() { spriteText = engine::Handle<engine::TextRenderer>(GetComponent<engine::TextRenderer>()); }

// The tweens were started on this object, so they are stopped before it goes.
void FadingText::OnDestroy() { ZVTool::StopAnimation(&gameObject()); }

void FadingText::RegisterTemplates() { engine::Templates::Register(kTemplate, BuildFadingText); }

void FadingText::Init() {
    // Only the renderer is switched off; the object stays active, and the next show enables the
    // words again.
    if (engine::TextRenderer* mesh = spriteText.Get()) mesh->SetEnabled(false);
}

void FadingText::ShowTextDamage(const std::string& displayStr, engine::Vec3 startPosition) {
    Show(Kind::Damage, displayStr, startPosition);
}
void FadingText::ShowTextCrit(const std::string& displayStr, engine::Vec3 startPosition) {
    Show(Kind::Crit, displayStr, startPosition);
}
void FadingText::ShowTextBlocked(const std::string& displayStr, engine::Vec3 startPosition) {
    Show(Kind::Blocked, displayStr, startPosition);
}
void FadingText::ShowTextSkillDamage(const std::string& displayStr, engine::Vec3 startPosition) {
    Show(Kind::SkillDamage, displayStr, startPosition);
}

void FadingText::Show(Kind kind, const std::string& displayStr, engine::Vec3 startPosition) {
    // The object may still be in an earlier fade or tween, which would go on moving it and recycle
    // it too early.
    CancelPending();
    // Looked up at each show, so the text must already sit below the presets' object when it is
    // called.
    const FadingTextPresets* presets = gameObject().GetComponentInParent<FadingTextPresets>();
    const FadingTextPreset* preset = nullptr;
    if (presets) switch (kind) {
            case Kind::Damage: preset = presets->GetDamagePreset(); break;
            case Kind::Crit: preset = presets->GetCritPreset(); break;
            case Kind::Blocked: preset = presets->GetBlockedPreset(); break;
            case Kind::SkillDamage: preset = presets->GetSkillDamagePreset(); break;
        }
    engine::TextRenderer* mesh = spriteText.Get();
    // With nothing to show, the object goes straight back instead of staying in the scene unused.
    if (!preset || !mesh) {
        RecycleMe();
        return;
    }
    mesh->text = displayStr;
    mesh->SetEnabled(true);
    running_ = StartRoutine(Fade(this, kind, *preset, startPosition));
}

// The look is taken by value: the routine runs over many frames, and its copy stays valid if the
// preset is changed or destroyed meanwhile.
engine::Routine FadingText::Fade(FadingText* self, Kind kind, FadingTextLook look, engine::Vec3 start) {
    engine::Random& random = engine::Engine::Current().cosmeticRandom();
    // Falling kinds get a random sideways speed and gravity; popping kinds drift straight at a
    // constant speed while their size springs.
    const bool falls = kind == Kind::Damage || kind == Kind::Blocked;
    const bool pops = kind == Kind::Crit || kind == Kind::SkillDamage;
    // Blocked texts start exactly at the given point, whatever offset their preset holds.
    engine::Vec3 position = kind == Kind::Blocked ? start : start + look.posOffset;
    if (kind == Kind::SkillDamage) position = position + RandomInUnitDisc(random) * kSkillScatter;
    // The absolute value keeps the lower bound of the range below the upper one even for a
    // negative xPos.
    const float spread = std::abs(look.xPos);
    engine::Vec3 velocity{falls ? random.Range(-spread, spread) : 0.0f, look.yVel, 0};
    const float baseSize = look.scale * defaultFontSize;
    if (!pops) self->SetFontSize(baseSize);
    self->transform().SetPosition(position);

    float elapsed = 0;
    float progress = 0;
    // Each pass draws with the progress reached before its own time step is added. With a life of
    // 1 second and steps of 0.25 it draws at 0, 0.25, 0.5, 0.75 and 1, then stops at 1.25.
    while (progress <= 1) {
        const float dt = engine::Time::Current().DeltaTime();
        if (falls) velocity.y += look.gravity * dt;
        position = position + velocity * dt;
        self->transform().SetPosition(position);
        const float blend = std::clamp(progress, 0.0f, 1.0f);
        switch (kind) {
            case Kind::Damage:
            case Kind::Blocked:
                // WithAlpha replaces the alpha, so these kinds start fully opaque whatever alpha
                // the preset's colours have.
                self->SetColours(look.col1.WithAlpha(1 - progress), look.col2.WithAlpha(1 - progress));
                break;
            case Kind::Crit:
                // Criticals do not fade out: they shift from the fixed start colours to the
                // preset's and vanish when the object is recycled.
                self->SetColours(engine::Color::Lerp(kCritStartTop, look.col1, blend),
                                 engine::Color::Lerp(kCritStartBottom, look.col2, blend));
                break;
            case Kind::SkillDamage:
                // This fade starts from the preset's own alpha, unlike the one for damage and
                // blocked texts.
                self->SetColours(engine::Color::Lerp(look.col1, look.col1.WithAlpha(0), blend),
                                 engine::Color::Lerp(look.col2, look.col2.WithAlpha(0), blend));
                break;
        }
        if (pops) self->SetFontSize(Pop(progress) * baseSize);
        elapsed += dt;
        // A life of no length is over after its first frame.
        progress = look.duration > 0 ? elapsed / look.duration : 2;
        co_await engine::WaitFrames(1);
    }
    // Recycling also stops the routine in running_, which is this one, so nothing may follow this
    // call.
    self->RecycleMe();
}

void FadingText::ShowText(const std::string& displayStr, float fontSize, float time, engine::Vec3 startPosition,
                          engine::Vec3 endPosition, engine::Ease moveEasing, float startScale, float endScale,
                          engine::Ease scaleEasing, engine::Color startColor, engine::Color endColor,
                          float zPriority) {
    // Needs no presets, so this form also works outside a FadingTextPresets parent.
    CancelPending();
    engine::TextRenderer* mesh = spriteText.Get();
    if (!mesh) {
        RecycleMe();
        return;
    }
    mesh->text = displayStr;
    // The caller's fontSize is a multiple of defaultFontSize, not a size in points: 1.5 gives one
    // and a half times the default.
    SetFontSize(fontSize * defaultFontSize);
    mesh->SetEnabled(true);
    // A reused text may still have the gradient on from a preset fade; this form colours the text
    // with a single tint.
    mesh->enableVertexGradient = false;
    mesh->color = startColor;
    engine::GameObject* object = &gameObject();
    ZVTool::Move(object, startPosition + engine::Vec3{0, 0, zPriority},
                 endPosition + engine::Vec3{0, 0, zPriority + kEndDepthStep}, time, moveEasing);
    ZVTool::Scale(object, {startScale, startScale, startScale}, {endScale, endScale, endScale}, time, scaleEasing);
    // The tween's functions capture a handle instead of the component, so a step after the
    // renderer is gone reads a default colour and writes nothing.
    const engine::Handle<engine::TextRenderer> tinted = spriteText;
    ZVTool::SetTween(engine::TweenEngine::Current().ColorTo(
                         [tinted] { return tinted ? tinted->color : engine::Color{}; },
                         [tinted](engine::Color colour) {
                             if (tinted) tinted->color = colour;
                         },
                         endColor, time, object),
                     engine::Ease::Linear);
    // The extra 0.01 seconds let the tweens reach their end values before RecycleMe stops them; a
    // time of 0.5 recycles after 0.51. Keeping the handle in running_ lets a new show cancel this
    // call.
    running_ = Invoke([this] { RecycleMe(); }, double(time) + kRecycleGrace);
}

void FadingText::RecycleMe() {
    // Cancelled first, so that a pending call cannot recycle the object a second time after it has
    // been handed back and perhaps reused.
    CancelPending();
    gameObject().SetActive(false);
    Recycle();
}

void FadingText::CancelPending() {
    ZVTool::StopAnimation(&gameObject());
    if (running_.IsValid()) StopRoutine(running_);
    // Cleared so that a later cancel does not try to stop a routine that has already ended.
    running_ = {};
}

float FadingText::FontSize() const {
    const engine::TextRenderer* mesh = spriteText.Get();
    // The inverse of SetFontSize: the renderer stores world units, while callers read and write
    // points. Without a renderer the size reads as 0.
    return mesh ? mesh->fontSize / ZVText::kWorldUnitsPerPoint : 0;
}

void FadingText::SetFontSize(float points) {
    if (engine::TextRenderer* mesh = spriteText.Get()) mesh->fontSize = points * ZVText::kWorldUnitsPerPoint;
}

void FadingText::SetColours(engine::Color top, engine::Color bottom) {
    engine::TextRenderer* mesh = spriteText.Get();
    if (!mesh) return;
    // Switched on at each call, because ShowText turns the gradient off on the same renderer.
    mesh->enableVertexGradient = true;
    mesh->colorGradient = engine::VertexGradient::Vertical(top, bottom);
}
