/*
 * Plays a bit-packed flip-book by stepping through a parsed list of frames and colours and writing
 * each step into a material of the object's own. Build fills in the fields while the object is
 * inactive, and waking it makes Awake load the steps, create the material and set `ready_`.
 * OnEnable then starts the step routine, which reaches the renderer only through SetValues. If a
 * needed part is absent, Awake removes the object and leaves `ready_` false, so playback does not
 * start.
 */
#include "src/battle/presentation/effects/BitwiseAnimationScript.h"

#include <charconv>
#include <string>

#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/foundation/ZVDebug.h"

namespace {

constexpr int kStepFields = 5;
constexpr std::string_view kCollection = "Bitwise";
constexpr std::string_view kFolder = "Sprites/Bitwise/";
constexpr std::string_view kStepsSuffix = "_steps.txt";

// The result is a view into the caller's text, so it lives only as long as that text. Dropping
// '\r' lets files with Windows line ends parse.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The number must fill the whole trimmed field: "3" reads, while "3x" and an empty field fail.
template <class T>
bool ReadNumber(std::string_view field, T& out) {
    field = Trim(field);
    const char* end = field.data() + field.size();
    auto [at, error] = std::from_chars(field.data(), end, out);
    return error == std::errc() && at == end;
}

}  // namespace

BitwiseAnimationScript* BitwiseAnimationScript::Build(const BitwiseLook& look, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string(look.flipBook), parent);
    root->SetActive(false);  // the script reads its fields as it wakes
    auto* renderer = root->AddComponent<engine::MeshRenderer>();
    renderer->mesh = engine::Mesh::Quad({look.size, look.size});
    auto* script = root->AddComponent<BitwiseAnimationScript>();
    script->meshRenderer = engine::Handle<engine::MeshRenderer>(renderer);
    script->texture2d = engine::SpriteLibrary::Key(kCollection, look.flipBook);
    script->colorFile = std::string(kFolder) + std::string(look.flipBook) + std::string(kStepsSuffix);
    script->Looped = look.looped;
    script->FrameRate = look.frameRate;
    script->DestroyTime = look.destroyTime;
    // Under an active parent the script wakes here, so a refusal in Awake has already marked the
    // object for removal when Build returns.
    root->SetActive(true);
    return script;
}

float BitwiseAnimationScript::FrameSegmentValue(int frame) {
    // Frame 1 gives 1/256 and frame 8 gives 128/256; frame 9 starts over at 1/256 in the next
    // channel. The frame must be at least 1, since 0 would make the shift count invalid.
    return float(1u << unsigned((frame - 1) % FramesPerChannel)) / 256.0f;
}

std::vector<bitwiseAnimationData> BitwiseAnimationScript::ParseSteps(std::string_view text, std::string_view context) {
    std::vector<bitwiseAnimationData> steps;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // A last line without a newline leaves `end` at npos; emptying `text` then ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Blank lines are counted too, so the number in a warning matches the line in the file.
        ++lineNumber;
        if (line.empty()) continue;
        std::string_view fields[kStepFields];
        int count = 0;
        // A sixth field is counted but not stored, which is enough for an overlong line to fail
        // the count check below.
        for (std::string_view rest = line; count < kStepFields + 1;) {
            const size_t comma = rest.find(',');
            if (count < kStepFields) fields[count] = rest.substr(0, comma);
            ++count;
            if (comma == std::string_view::npos) break;
            rest = rest.substr(comma + 1);
        }
        bitwiseAnimationData step;
        bool ok = count == kStepFields && ReadNumber(fields[0], step.Frame) && ReadNumber(fields[1], step.FrameColor.r) &&
                  ReadNumber(fields[2], step.FrameColor.g) && ReadNumber(fields[3], step.FrameColor.b) &&
                  ReadNumber(fields[4], step.FrameColor.a);
        if (ok && (step.Frame < 1 || step.Frame > MaxFrameCount)) ok = false;
        if (!ok) {
            ZVDebug::LogWarning("Step " + std::to_string(lineNumber) + " of the color file of " + std::string(context) +
                                " is not a frame of 1 to 32 and four colour values: " + std::string(line));
            continue;
        }
        steps.push_back(step);
    }
    return steps;
}

// Removal waits for the end of the frame; until then the false `ready_` keeps OnEnable and
// PlayAnimation from doing anything.
void BitwiseAnimationScript::Refuse(std::string_view message) {
    ZVDebug::LogError(std::string(message) + gameObject().Name(), &gameObject());
    engine::Destroy(gameObject());
}

void BitwiseAnimationScript::Awake() {
    if (!meshRenderer) meshRenderer = engine::Handle<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
    if (texture2d.empty()) return Refuse("No texture for this bitwise animation, ");
    std::optional<std::string> steps = colorFile.empty() ? std::nullopt : engine::Resources::LoadText(colorFile);
    if (!steps) return Refuse("No color file for this bitwise animation, ");
    colorList = ParseSteps(*steps, gameObject().Name());
    if (colorList.empty()) return Refuse("No data in color file for this bitwise animation, ");
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (!renderer) return Refuse("No mesh renderer for this bitwise animation, ");
    // A texture that is not there draws the mesh's own colours, as every missing texture does
    // (the sprite library logs it once).
    material_ = std::make_shared<engine::Material>(engine::Material{std::string(MaterialPath), {}});
    material_->properties.SetTexture(engine::MeshRenderer::kBitTexture, texture2d);
    renderer->sharedMaterial = material_;
    // Set last, once steps, renderer and material all exist, because playback relies on all three.
    ready_ = true;
}

void BitwiseAnimationScript::OnEnable() {
    if (!ready_ || !PlayOnEnable) return;
    PlayAnimation();
    // The countdown belongs to automatic play: with PlayOnEnable off, DestroyTime has no effect.
    if (DestroyTime > 0) destroyRoutine_ = Invoke([this] { DestroyPS(); }, DestroyTime);
}

// Both routines end here, so enabling the object again plays from the first step with a full
// DestroyTime.
void BitwiseAnimationScript::OnDisable() {
    StopRoutine(stepRoutine_);
    StopRoutine(destroyRoutine_);
}

void BitwiseAnimationScript::PlayAnimation() {
    // Stopping the earlier run first keeps two routines from writing to the same material in turn.
    StopRoutine(stepRoutine_);
    if (!ready_) return;
    // `self` is a parameter, not a capture: a coroutine copies its parameters into its own frame,
    // whereas captures would vanish with the temporary lambda after the first suspension.
    stepRoutine_ = StartRoutine([](BitwiseAnimationScript* self) -> engine::Routine {
        for (size_t i = 0; i < self->colorList.size();) {
            const bitwiseAnimationData step = self->colorList[i];
            self->SetValues(step.FrameColor, step.Frame);
            // Leaving here keeps the first step on show and avoids dividing by zero below.
            if (self->FrameRate <= 0) co_return;
            co_await engine::WaitSeconds(1.0 / double(self->FrameRate));
            // With three steps, `i` reaches 3 and wraps to 0 when looped; otherwise the loop ends
            // and the last step stays visible.
            if (++i == self->colorList.size() && self->Looped) i = 0;
        }
    }(this));
}

// Only stores the colour; the material changes at the next SetValues, so a flip-book resting on
// its last step keeps its old colour until then.
void BitwiseAnimationScript::SetColor(engine::Color colour) {
    colorOverriden = true;
    overrideColor = colour;
}

void BitwiseAnimationScript::SetValues(engine::Color colour, int frame) {
    if (frame < 1 || frame > MaxFrameCount) {
        ZVDebug::LogWarning("Frame " + std::to_string(frame) + " is not a frame of this bitwise animation, " +
                            gameObject().Name());
        return;
    }
    if (!material_) return;
    const engine::Color shown = colorOverriden ? overrideColor : colour;
    material_->properties.SetColor(engine::MeshRenderer::kBitColor, shown);
    // Integer division picks the channel: frame 10 gives 9 / 8 = 1, the second channel, and its
    // bit value is 2/256.
    material_->properties.SetFloat(engine::MeshRenderer::kBitChannel, float((frame - 1) / FramesPerChannel));
    material_->properties.SetFloat(engine::MeshRenderer::kBitFrameValue, FrameSegmentValue(frame));
    shown_ = bitwiseAnimationData{frame, shown};
}

void BitwiseAnimationScript::DestroyPS() {
    StopAllRoutines();
    engine::Destroy(gameObject());
}
