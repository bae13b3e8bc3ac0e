/*
 * Edits the five numbers of one hero preset through a column of input fields. Init points the
 * column at a preset owned elsewhere and fills the fields; a finished edit goes through OnEndEdit,
 * which writes a valid number straight into that preset or puts the old text back. Reading and
 * writing both pass through CheckIndex and StatOf, so a field's index means the same stat in both
 * directions. BuildNumberField makes a field with the matching character filter.
 */
#include "src/features/heroes/TeamPresetStatColumn.h"

#include <charconv>

#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/InputField.h"
#include "src/foundation/Formatting.h"
#include "src/foundation/ZVDebug.h"
#include "src/foundation/ZVText.h"
#include "src/ui/PanelParts.h"

// Digits pass at any position and a minus only as the first character; everything else is answered
// with 0. A lone "-" gets through here, so OnEndEdit still has to check the whole text.
char32_t TeamPresetStatColumn::ValidateWholeNumber(const std::string&, int charIndex, char32_t addedChar) {
    if (addedChar >= U'0' && addedChar <= U'9') return addedChar;
    return charIndex == 0 && addedChar == U'-' ? addedChar : 0;
}

void TeamPresetStatColumn::Awake() {
    // Each handler captures its own copy of i, which ties the field to its stat index.
    for (int i = 0; i < kFieldCount; ++i)
        if (stats[size_t(i)])
            endEdits[size_t(i)] =
                stats[size_t(i)]->onEndEdit.Subscribe([this, i](const std::string& text) { OnEndEdit(i, text); });
}

// The pointer is kept, not the values, so the preset must stay in place until the next Init. With
// null the fields show the default text and cannot be clicked.
void TeamPresetStatColumn::Init(HeroPreset* preset) {
    heroPreset = preset;
    for (int i = 0; i < kFieldCount; ++i) {
        engine::InputField* field = stats[size_t(i)].Get();
        if (!field) continue;
        if (field->clickable) field->clickable->interactable = heroPreset != nullptr;
        field->SetText(heroPreset ? GetStatText(i) : DEFAULT_FIELD_TEXT);
    }
}

bool TeamPresetStatColumn::CheckIndex(int statIndex) const {
    if (statIndex >= 0 && statIndex < kFieldCount) return true;
    ZVDebug::LogError(ZVTool::Format("Team preset stat index {0} out of range (max is {1} currently).", statIndex,
                                     kFieldCount));
    return false;
}

// The one mapping from field order to stat. Rank is 1 and stars are 2, the reverse of their order
// in HeroPreset, so reordering the fields means changing this switch.
int* TeamPresetStatColumn::StatOf(int statIndex) const {
    if (!heroPreset) return nullptr;
    switch (statIndex) {
    case 0: return &heroPreset->HeroLevel;
    case 1: return &heroPreset->HeroRank;
    case 2: return &heroPreset->StarLevel;
    case 3: return &heroPreset->ActiveSkillLevel;
    case 4: return &heroPreset->PassiveSkillLevel;
    default: return nullptr;
    }
}

std::string TeamPresetStatColumn::GetStatText(int statIndex) const {
    if (!CheckIndex(statIndex)) return DEFAULT_FIELD_TEXT;
    const int* stat = StatOf(statIndex);
    return stat ? std::to_string(*stat) : DEFAULT_FIELD_TEXT;
}

// Without a preset the value is dropped.
void TeamPresetStatColumn::SetStatValue(int statIndex, int value) {
    if (!CheckIndex(statIndex)) return;
    if (int* stat = StatOf(statIndex)) *stat = value;
}

void TeamPresetStatColumn::OnEndEdit(int statIndex, const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [parsedTo, error] = std::from_chars(text.data(), end, value);
    // The number must use up the whole text and fit an int. "12" and "-3" pass; "", "-" and "12a"
    // do not, nor does a number too large for int.
    const bool whole = !text.empty() && error == std::errc() && parsedTo == end;
    if (whole) SetStatValue(statIndex, value);
    engine::InputField* field = statIndex >= 0 && statIndex < kFieldCount ? stats[size_t(statIndex)].Get() : nullptr;
    // Restores the stat's present value, so a refused entry does not stay on screen.
    if (!whole && field) field->SetText(GetStatText(statIndex));
}

engine::InputField* BuildNumberField(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                                     int characterLimit) {
    engine::RectTransform& rect = panelparts::Element(name, parent, size, x, y);
    panelparts::Sprite(rect, "barBackground");
    auto* field = rect.gameObject().AddComponent<engine::InputField>();
    // Init switches this clickable to allow or block editing.
    field->clickable = engine::Handle<engine::Clickable>(rect.gameObject().AddComponent<engine::Clickable>());
    engine::RectTransform& textRect = panelparts::Element("Text", rect.gameObject(), size);
    auto* text = textRect.gameObject().AddComponent<engine::TextRenderer>();
    text->alignment = engine::TextAlign::Center;
    text->maxWidth = size.x;
    text->maxHeight = size.y;
    text->autoSize = true;
    // The limits are given in points and converted to world units; the text sizes itself between
    // them to fit the field.
    text->fontSizeMin = 2.4f * ZVText::kWorldUnitsPerPoint;
    text->fontSizeMax = 3.4f * ZVText::kWorldUnitsPerPoint;
    text->color = engine::Color::White();
    field->textComponent = engine::Handle<engine::TextRenderer>(text);
    field->characterLimit = characterLimit;
    field->validator = &TeamPresetStatColumn::ValidateWholeNumber;
    return field;
}
