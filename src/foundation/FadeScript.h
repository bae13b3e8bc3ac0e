#pragma once
// Fades every colour-bearing component of its object from one colour to another over
// scaled game time, once or back and forth for ever.
//
// It lives only for the length of the fade: ZVTool::Fade and FadeTo add it and it removes
// itself after its last leg, so "is this object fading" is "does it carry a FadeScript".
// The colour-bearing components are the engine's sprite renderer (plain or sliced) and text
// renderer; they are looked up once, when the component wakes or is first told to fade.

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Component.h"

class FadeScript final : public engine::Component {
public:
    using Callback = std::function<void()>;

    /// Added by code: does nothing until told to Fade.
    FadeScript() = default;
    /// Set up by a template: fades to `targetColor` by itself as soon as it wakes.
    FadeScript(float duration, float delay, engine::Color targetColor, bool looped);

    float duration = 0;           ///< seconds of one leg
    float delay = 0;              ///< seconds before each leg starts
    engine::Color targetColor;    ///< the colour a leg ends at
    bool looped = false;          ///< after a leg, run the reverse leg, endlessly

    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    engine::Handle<engine::TextRenderer> rendererText;

    /// Fades from the current colour: the sprite's, else the text's, else white.
    void Fade(engine::Color targetColor, float duration, float delay, bool looped, Callback onStart = {},
              Callback onComplete = {});
    /// Fades from `startColor`; with no delay the start colour shows at once. The callbacks
    /// join any already stored (all run, once each).
    void Fade(engine::Color startColor, engine::Color targetColor, float duration, float delay, bool looped,
              Callback onStart = {}, Callback onComplete = {});

protected:
    void Awake() override;
    void Update() override;

private:
    void FindColourComponents();
    engine::Color CurrentColour() const;
    void Apply(engine::Color colour);

    engine::Color startColor_;
    double startTime_ = 0;  // game time of the leg's start and end
    double endTime_ = 0;
    Callback onStart_;
    Callback onComplete_;
    bool startsItself_ = false;
    bool componentsFound_ = false;
};
