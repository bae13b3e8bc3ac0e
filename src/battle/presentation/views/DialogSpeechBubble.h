#pragma once
// The speech bubble of the dialogue screens and the portrait of a speaker. Both are passive:
// the dialogue systems decide what is said, when and where things go, and drive them. A line
// runs BeginRollingText (the prompt hidden) -> the text types itself out, one character a
// frame, until it ends or FinishRollEarly shows the rest -> BlinkPromptIcon -> the next line,
// or ClearText when the dialogue leaves.
// Its driver is the story dialogs' box (DialogSystem, under src/features/events/dialogs); the
// tutorials' guide dialogue would drive it the same way.

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "src/foundation/UIAdjusters.h"
#include "src/foundation/ZVText.h"

class DialogSystemCharacter;

class DialogSpeechBubble : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Dialog/DialogSpeechBubble";

    engine::Handle<ZVText> rollingText;                  ///< typed out letter by letter
    engine::Handle<engine::RectTransform> textTransform;  ///< the text area
    engine::Handle<engine::RectTransform> backgroundTransform;
    engine::Handle<engine::SpriteRenderer> tail;          ///< points at the speaker
    engine::Handle<UI::SpriteRectTransformAdjuster> tailRectTransformAdjuster;  ///< mirrors the tail
    engine::Handle<engine::GameObject> promptToClickIcon;  ///< invites a tap to go on

    /// True while the text is still typing out.
    bool IsRolling() const;
    /// Hides the prompt and types out the localized `text`.
    void BeginRollingText(std::optional<std::string> text);
    /// Shows the whole text at once and ends the typing; nothing once it has ended.
    void FinishRollEarly();
    /// Empties the shown text.
    void ClearText();
    /// Shows the prompt icon.
    void BlinkPromptIcon();
    /// The text area's height, its anchors kept.
    void SetHeight(float height);
    /// The text's automatic-size bounds, in points.
    void SetMinTextSize(float fontSize);
    void SetMaxTextSize(float fontSize);
    /// The background's rectangle, in its own local units.
    engine::Rect GetSize() const;
    /// Puts the tail under `character`: a quarter of the portrait's width right of its centre
    /// and mirrored when `flip`, a quarter left and unmirrored when not; the tail's y and z stay.
    void PositionTail(const DialogSystemCharacter& character, bool flip);
    /// Moves the bubble and its active descendants to the render layer `layer`, then the
    /// prompt icon, hidden or not.
    void UpdateLayer(int layer);

    /// Registers kTemplate and DialogSystemCharacter::kTemplate.
    static void RegisterTemplates();
};

/// A speaker's portrait: a sprite of the "Dialogue" collection in its rectangle.
class DialogSystemCharacter : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Dialog/DialogSystemCharacter";
    static constexpr const char* DIALOG_SPRITE_PREFIX = "dialogue";
    static constexpr const char* kSpriteCollection = "Dialogue";

    engine::Handle<engine::SpriteRenderer> characterSprite;
    engine::Handle<engine::RectTransform> RectTransform;

    /// Shows the sprite named DIALOG_SPRITE_PREFIX followed by `spriteID`.
    void LoadSprite(const std::string& spriteID);
};
