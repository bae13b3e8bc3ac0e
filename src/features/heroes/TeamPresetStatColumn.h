#pragma once
// One hero slot's column of the team preset panel: five number fields (level, rank, stars,
// active skill level, passive skill level) over the slot's hero preset. An edit that ends on a
// whole number writes it into the preset; any other text puts the preset's number back. An
// empty slot shows "-" in every field and none can be edited.

#include <array>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "src/features/heroes/TeamPresetPanel.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

class TeamPresetStatColumn : public engine::Component {
public:
    static constexpr const char* DEFAULT_FIELD_TEXT = "-";
    static constexpr int kFieldCount = 5;
    /// Whole numbers only: digits, and a minus sign in front.
    static char32_t ValidateWholeNumber(const std::string& text, int charIndex, char32_t addedChar);

    // ---- set by the template, in field order ----
    std::array<engine::Handle<engine::InputField>, kFieldCount> stats;

    /// Shows `heroPreset` (none: "-" everywhere, the fields disabled). The preset is edited in
    /// place, so it must outlive the column's use of it.
    void Init(HeroPreset* heroPreset);
    /// The field's number as text; "-" without a preset or for an index out of range (logged).
    std::string GetStatText(int statIndex) const;
    /// Writes the field's number into the preset; nothing for an index out of range (logged).
    void SetStatValue(int statIndex, int value);
    /// The end of an edit of field `statIndex` with `text`.
    void OnEndEdit(int statIndex, const std::string& text);

protected:
    void Awake() override;

private:
    int* StatOf(int statIndex) const;
    bool CheckIndex(int statIndex) const;

    HeroPreset* heroPreset = nullptr;
    std::array<engine::Subscription, kFieldCount> endEdits;
};

/// A number field of `size` at (x, y) under `parent`, as the preset columns and the practice
/// panel make theirs: a bar to tap, the centred text, whole numbers only, at most
/// `characterLimit` characters.
engine::InputField* BuildNumberField(engine::GameObject& parent, const char* name, engine::Vec2 size, float x, float y,
                                     int characterLimit);
