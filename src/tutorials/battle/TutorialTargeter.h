#pragma once
// The aim-snap marker of the tutorial battles: a pulsing ring on the spot (or the enemy) the
// lesson wants hit. Red and pulsing fast while the aim is off it; white, pulsing slowly, with a
// sparkle and the snap sound once as the aim comes onto it. The aiming lesson hears the aimer's
// snap events; the skill lesson reports the pick's aim over an enemy or an empty cell.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class ScalePulseAnimationScript;

namespace Tutorials {

class TutorialTargeter : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Prefabs/Tutorial/TutorialTargeter";
    static constexpr std::string_view SelectedTemplatePath = "Prefabs/Tutorial/TutorialTargetSelectedPS";
    static constexpr engine::Color OffColour{1, 0, 0, 1}, SnappedColour{1, 1, 1, 1};
    static constexpr float FastPulseSpeed = 8.0f, SlowPulseSpeed = 4.0f;
    /// How long the sparkle of a snap stays.
    static constexpr float SelectedSeconds = 1.5f;

    engine::Handle<engine::SpriteRenderer> ring;
    engine::Handle<ScalePulseAnimationScript> pulse;

    /// The aim came onto the marker: white, the slow pulse, the sparkle and the sound; only
    /// once until the aim leaves again.
    void SnapEntered();
    /// The aim is off the marker: red and the fast pulse.
    void SnapExited();

    bool Snapped() const { return !snapExited_; }
    engine::Color Colour() const;
    float PulseSpeed() const;
    /// The sparkles of snaps still showing.
    int Sparkles() const;

protected:
    void Awake() override;

private:
    bool snapExited_ = true;
    std::vector<engine::Handle<engine::GameObject>> sparkles_;  // under the battle's root
};

/// Registers the marker's template and its sparkle's.
void RegisterTutorialTargeterTemplates();

}  // namespace Tutorials
