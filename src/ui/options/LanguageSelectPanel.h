#pragma once
// The language picker: one row per language that has its own text document, in the order of
// Language, stacked from the list's top (the game has a few; the list does not scroll), each showing the language's name in that language. A tap on a row asks first; YES
// chooses the language, which saves and restarts the game so that every text is read anew
// (LocalizationModel::SetLanguage); the language already in use only closes the question.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/foundation/LocalizationLanguages.h"
#include "src/ui/PanelScript.h"

namespace engine {
class Clickable;
class RectTransform;
class SpriteRenderer;
}  // namespace engine
class ZVText;

/// A row of the picker.
class LanguageListItemScript : public engine::Component {
public:
    static constexpr const char* kTemplate = "Moulds/LanguageListItem";
    /// The row backgrounds, alternating: odd positions, then even ones.
    static constexpr engine::Color kOddColour{0.969f, 0.941f, 0.902f, 1};
    static constexpr engine::Color kEvenColour{0.917f, 0.878f, 0.813f, 1};
    /// The id whose text in each language is that language's own name.
    static constexpr const char* kNameId = "LANGUAGE_NAME";

    // ---- set by the template ----
    engine::Handle<engine::Clickable> button;
    engine::Handle<engine::SpriteRenderer> background;
    engine::Handle<ZVText> nameText;

    /// Shows `language` at row `positionIndex` (0 first).
    void Init(Language language, int positionIndex);
    Language GetLanguage() const { return language_; }
    /// The confirmation, whose YES sets the language.
    void OnClick();

protected:
    void Awake() override;

private:
    Language language_ = Language::English;
    engine::Subscription click_;
};

class LanguageSelectPanel : public PanelScript {
public:
    static constexpr const char* kTemplate = "Moulds/LanguageSelectPanel";

    // ---- set by the template ----
    engine::Handle<engine::RectTransform> contentParent;
    engine::Handle<ZVText> headerText;
    /// The distance between two rows' centres, stacked from the list's top.
    float rowStep = 1;

    /// Fills the title, the header and one row per language with texts.
    void Init();
    const std::vector<engine::Handle<LanguageListItemScript>>& Rows() const { return rows_; }

private:
    std::vector<engine::Handle<LanguageListItemScript>> rows_;
};

/// The picker's and its rows' templates.
void RegisterLanguageSelectTemplates();
