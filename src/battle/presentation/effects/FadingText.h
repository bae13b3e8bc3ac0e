#pragma once
// The older floating number: a pooled text that shows one damage, critical, blocked or
// skill-damage number and fades it out, each kind in its own motion, with its look from one of
// the four presets of the FadingTextPresets its pool's owner keeps on the object it pools the
// texts under (the text's nearest parent with presets); and a general form that moves, scales and colours the
// text by tweens. The battle shows its numbers through AnimTextGenerator; this one serves code
// that pools its own texts (RecycleQueue<FadingText> over kTemplate).
//
// The four kinds run one frame loop: each frame the text moves by its velocity, recolours (and
// resizes, for the popping kinds) by its progress, elapsed / the preset's duration, and once
// the progress passes 1 it recycles itself. A preset whose duration is 0 or less shows its text
// for one frame, never dividing by it.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "src/foundation/Recyclable.h"

/// The look and motion of one kind of fading number.
struct FadingTextLook {
    std::string text;          ///< a label for the preset
    engine::Vec3 posOffset{};  ///< added to the start (damage, critical and skill-damage texts)
    engine::Color col1 = engine::Color::White();  ///< top colour
    engine::Color col2 = engine::Color::White();  ///< bottom colour
    float gravity = 0;         ///< added to the vertical speed per second (damage and blocked)
    float xPos = 0;            ///< the horizontal start speed is drawn from -xPos..xPos (damage and blocked)
    float duration = 1;        ///< seconds the text lives
    float yVel = 0;            ///< vertical start speed
    float scale = 1;           ///< font size factor
};

/// One preset, as a component of the presets' object.
class FadingTextPreset : public engine::Component, public FadingTextLook {};

/// The four presets, by kind: damage, critical, blocked, skill damage. Made with the game's
/// own values as the component wakes, unless its list was filled before; the owner of a pool
/// of fading texts adds it to the object the texts live under.
class FadingTextPresets : public engine::Component {
public:
    std::vector<engine::Handle<FadingTextPreset>> TextPresets;

    /// Entries 0 to 3; null (with one logged error) when the list is shorter or the entry gone.
    const FadingTextPreset* GetDamagePreset() const { return Entry(0); }
    const FadingTextPreset* GetCritPreset() const { return Entry(1); }
    const FadingTextPreset* GetBlockedPreset() const { return Entry(2); }
    const FadingTextPreset* GetSkillDamagePreset() const { return Entry(3); }

protected:
    void Awake() override;

private:
    const FadingTextPreset* Entry(size_t index) const;
};

class FadingText : public Recyclable {
public:
    /// The template of a pooled text: a text mesh and this component.
    static constexpr const char* kTemplate = "Prefabs/FadingText";
    /// Font sizes are in label points (ZVText::kWorldUnitsPerPoint); a preset's scale multiplies this.
    static constexpr float defaultFontSize = 5;
    /// The warm colours a critical number starts from, top and bottom.
    static constexpr engine::Color kCritStartTop{1, 0.99f, 0.68f, 1};
    static constexpr engine::Color kCritStartBottom{1, 0.91f, 0.56f, 1};

    /// The text mesh on the same object, found when the component is made.
    engine::Handle<engine::TextRenderer> spriteText;

    /// Hides the text mesh.
    void Init();
    /// One number of a kind from `startPosition`, moving and fading frame by frame until its
    /// preset's duration has passed; then the text recycles itself. A new show replaces the
    /// one running. Without the kind's preset, the text recycles at once.
    void ShowTextDamage(const std::string& displayStr, engine::Vec3 startPosition);
    void ShowTextCrit(const std::string& displayStr, engine::Vec3 startPosition);
    void ShowTextBlocked(const std::string& displayStr, engine::Vec3 startPosition);
    void ShowTextSkillDamage(const std::string& displayStr, engine::Vec3 startPosition);
    /// The tweened form: over `time`, from `startPosition` to `endPosition` (the depth
    /// `zPriority`, then 0.1 further), from `startScale` to `endScale` and from `startColor` to
    /// `endColor`; recycled 0.01 s after. A new show cancels what an earlier one left pending.
    void ShowText(const std::string& displayStr, float fontSize, float time, engine::Vec3 startPosition,
                  engine::Vec3 endPosition, engine::Ease moveEasing, float startScale, float endScale,
                  engine::Ease scaleEasing, engine::Color startColor, engine::Color endColor, float zPriority);
    /// Cancels the text's tweens (without completing them) and its pending steps, deactivates
    /// it and recycles it.
    void RecycleMe();

    /// The font size shown now, in points.
    float FontSize() const;

    /// Registers kTemplate.
    static void RegisterTemplates();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Kind { Damage, Crit, Blocked, SkillDamage };
    void Show(Kind kind, const std::string& displayStr, engine::Vec3 startPosition);
    void CancelPending();
    void SetFontSize(float points);
    void SetColours(engine::Color top, engine::Color bottom);
    /// Runs one show with the preset's values copied as it starts: a preset changed meanwhile
    /// changes no text already on its way.
    static engine::Routine Fade(FadingText* self, Kind kind, FadingTextLook look, engine::Vec3 start);

    engine::RoutineHandle running_;
};
