#pragma once
// The text inputs of the panels: a white box that takes the focus on a tap, the typed text and
// its hint.

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class InputField;
class RectTransform;
}  // namespace engine

namespace panelparts {

struct InputBox {
    engine::InputField* field;
    engine::RectTransform* rect;
};
struct InputLook {
    engine::Color ink;      ///< the typed text's
    engine::Color hintInk;  ///< the hint's, a little paler
    float points;           ///< the largest size of both, shrinking to fit the box
};
/// A text input of `size` at (x, y) with the hint `hintId` (localized) while it is empty and
/// unfocused.
InputBox MakeInput(const char* name, engine::GameObject& parent, engine::Vec2 size, float x, float y, const char* hintId,
                   InputLook look);

}  // namespace panelparts
