#pragma once
// Whether two values print the same compact JSON text, without printing either: for a check
// that a text already written (a save file) holds a state. Defined beside the printer, whose
// forms it follows.

#include "engine/core/Value.h"

namespace engine {

/// Whether ToJson(a) == ToJson(b). Stricter than ==: an int and a double differ (1 against
/// 1.0), as do 0.0 and -0.0; a non-finite double and an object print as null. O(size).
bool SameJson(const Value& a, const Value& b);
bool SameJson(const Dictionary& a, const Dictionary& b);

}  // namespace engine
