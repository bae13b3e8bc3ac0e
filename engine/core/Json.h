#pragma once
// Conversions between Value and nlohmann::ordered_json, for engine code that holds one.
// The rest of the game goes through Value::FromJson and ToJson and never sees nlohmann.

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Value.h"

namespace engine {

/// Deep copy of `json`: integers stay int64 (non-negative ones beyond it become double),
/// objects keep their key order; binary and discarded nodes become null. O(size).
Value ValueFromJson(const nlohmann::ordered_json& json);

/// Deep copy of `value`, keys in insertion order. O(size).
nlohmann::ordered_json JsonFromValue(const Value& value);

}  // namespace engine
