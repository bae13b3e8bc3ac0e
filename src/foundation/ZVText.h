#pragma once
// The label component: sits beside the engine's text component and shows a localization id
// translated into the current language, in that language's font, keeping the label's
// material preset. Code sets labels through SetText with an id, never on the text component.
//
// A label refreshes when it is enabled, when the game has loaded and when the language
// changes; a refresh before localization is ready (or before the text component has a
// material) is skipped silently, and a later one shows the text. SetText with the id already
// shown does nothing, so callers may set labels every frame.
//
// The reveal shows the text one character per frame (speech bubbles). The text component
// shows or hides characters from the start, so a character's opacity is 0 or full.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/render/TextRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/LocalizationLanguages.h"

class ZVText : public engine::Component {
public:
    /// Font sizes of labels are in points; ten points make one world unit.
    static constexpr float kWorldUnitsPerPoint = 0.1f;

    /// Set in templates: show cachedText as it is, untranslated (numbers, player names).
    bool skipLocalization = false;
    /// Set in templates: a system-table text, shown before localization is initialized and
    /// without the "not initialized" error.
    bool systemText = false;
    /// The current id (or raw text with skipLocalization); null until set or created.
    std::optional<std::string> cachedText;
    /// The label's font family, from its font asset's name when created.
    FontMaterialType cachedFontMaterial = FontMaterialType::None;
    engine::RoutineHandle rollingTextRoutine;
    bool IsRolling = false;

    /// Adds a text component with the label defaults (box 5 x 1, auto-sized between 2 and 4
    /// points, centred) holding `templateText`, and the label beside it.
    static ZVText* AddLabel(engine::GameObject& object, std::string_view templateText);
    /// Registers the game's fonts ("Font/" + font name) with the engine's font library, each
    /// drawn by the system family that has its script. Once at start-up.
    static void RegisterFonts();

    /// The text the component shows now (translated); empty without a component.
    std::string text() const;
    /// Stores `textString` and refreshes when it differs from cachedText (null and empty differ).
    void SetText(std::optional<std::string> textString);
    /// Shows the cached text in the current language's font (see the class comment).
    void RefreshText();
    /// Empties the shown text; cachedText stays, so SetText with the same id shows nothing
    /// until the next refresh.
    void ClearText();

    /// The text component on this object, looked up when not yet known; null without one.
    engine::TextRenderer* textComponent();
    const engine::TextRenderer* textComponent() const { return const_cast<ZVText*>(this)->textComponent(); }
    void SetTextComponent(engine::TextRenderer* component);

    // Pass-throughs to the text component; each does nothing without one.
    void SetColour(engine::Color colour);
    engine::Color GetColour() const;
    float GetRenderedHeight() const;
    float GetRenderedWidth() const;
    void SetLineSpacing(float lineSpace);
    /// The number of lines `iString` would take in this label.
    int GetLineCount(std::string_view iString) const;
    std::string GetFontName() const;
    void SetAutoSizingOption(bool shouldAutoSize);
    void SetMinFontSize(float iSize);
    void SetMaxFontSize(float iSize);
    void SetFontSize(float iSize);
    void SetTextAlignmentOptions(engine::TextAlign iAlign);
    void EnableVertexGradient(bool enable);
    void SetVertexColors(engine::Color topLeft, engine::Color topRight, engine::Color bottomLeft,
                         engine::Color bottomRight);
    void SetGradient(const engine::VertexGradient& grad);
    void SetFontMaterial(const std::string& sharedMaterial);
    /// Each corner moved toward white by `lerpAmount` (clamped to 0..1), as the gradient.
    void SetFadeGradient(engine::Color topLeft, engine::Color topRight, engine::Color bottomLeft,
                         engine::Color bottomRight, float lerpAmount);
    /// Sets one dimension of the label's box, keeping the other.
    void SetHeight(float height);
    void SetWidth(float width);

    /// SetText, then reveals the text one character per frame. A running reveal goes on.
    void BeginRollingText(std::optional<std::string> textString);
    /// Stops the reveal and shows the whole text; nothing when no reveal runs.
    void FinishRollEarly();
    /// Sets every character's opacity: 0 hides them all, any other value shows them.
    void UpdateText(int alpha);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine RollText();

    engine::Handle<engine::TextRenderer> textComponent_;
    engine::Subscription gameLoadedSubscription_;
    engine::Subscription languageChangedSubscription_;
};
