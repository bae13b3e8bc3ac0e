#pragma once
// A flip-book of up to 32 frames in one texture: every texel keeps one bit per frame, eight
// frames in each of its red, green, blue and alpha bytes (frame n in byte (n - 1) / 8, bit
// (n - 1) % 8). The object's mesh shows the texels of the current frame in the current
// step's colour; the steps (frame and colour, played in order) come from a small text file
// beside the texture, one "frame,r,g,b,a" line each. The engine's mesh renderer makes the
// per-texel bit test from the material's "_Tex", "_ColorToParse", "_FrameValue" and
// "_MainColor", so one picture serves a whole looping effect.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

/// One step of a flip-book: which frame shows (1 to 32) and in which colour.
struct bitwiseAnimationData {
    int Frame = 1;
    engine::Color FrameColor;
    bool operator==(const bitwiseAnimationData&) const = default;
};

/// How an effect template plays a flip-book of the "Bitwise" collection, its steps beside it.
struct BitwiseLook {
    std::string_view flipBook;  ///< "SkillButtonGlow": Sprites/Bitwise/SkillButtonGlow{.png,_steps.txt}
    float size;                 ///< the square's side in local units
    bool looped;
    float frameRate;
    float destroyTime;          ///< 0: the object stays
};

class BitwiseAnimationScript : public engine::Component {
public:
    static constexpr int MaxFrameCount = 32;
    static constexpr int FramesPerChannel = 8;
    /// The material each flip-book copies (its name; the properties are its own).
    static constexpr std::string_view MaterialPath = "Materials/BitwiseAnimationMaterial";

    bool PlayOnEnable = true;
    bool Looped = false;
    /// Steps per second; 0 or less shows the first step and stays on it.
    float FrameRate = 30;
    /// Seconds after enabling until the object removes itself; 0 or less: never.
    float DestroyTime = 0;
    /// The bit-packed frames, a sprite key ("Bitwise/SkillButtonGlow").
    std::string texture2d;
    /// The step file, a resource path ("Sprites/Bitwise/SkillButtonGlow_steps.txt").
    std::string colorFile;
    /// Set: `overrideColor` replaces every step's colour.
    bool colorOverriden = false;
    engine::Color overrideColor;
    /// The parsed steps, in file order.
    std::vector<bitwiseAnimationData> colorList;
    engine::Handle<engine::MeshRenderer> meshRenderer;

    /// The bit weight of a frame within its channel: 2^((frame - 1) % 8) / 256. O(1).
    static float FrameSegmentValue(int frame);
    /// The steps of a step file: each non-empty line of five comma-separated fields (frame
    /// 1..32, then red, green, blue and alpha). A line that does not read so, or names a frame
    /// outside 1..32, is left out with a logged warning naming `context`. O(text).
    static std::vector<bitwiseAnimationData> ParseSteps(std::string_view text, std::string_view context);

    /// A new object under `parent` named after the flip-book: a square mesh playing it as
    /// the look says, from when it is made.
    static BitwiseAnimationScript* Build(const BitwiseLook& look, engine::Transform* parent);

    /// (Re)starts the steps from the first.
    void PlayAnimation();
    /// From now on every step shows `colour`.
    void SetColor(engine::Color colour);
    /// Shows `frame` (1..32; another is logged and ignored) in `colour`, or in the override
    /// colour while one is set.
    void SetValues(engine::Color colour, int frame);
    /// Stops its routines and removes the object at the end of the frame.
    void DestroyPS();

    /// The frame and colour shown now; none before the first step.
    std::optional<bitwiseAnimationData> Shown() const { return shown_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Logs `message` with the object's name and removes the object.
    void Refuse(std::string_view message);

    std::shared_ptr<engine::Material> material_;  // this object's own copy
    std::optional<bitwiseAnimationData> shown_;
    engine::RoutineHandle stepRoutine_;
    engine::RoutineHandle destroyRoutine_;
    bool ready_ = false;
};
