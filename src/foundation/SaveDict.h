#pragma once
// The dictionary in which a saved model writes its state and from which it reads it back.
//
// T names the save category (ISavableGame, ISavableSettings) and adds no member: it only
// keeps the sections of the two save files apart at compile time.

#include <string_view>

#include "engine/core/Value.h"
#include "src/foundation/DictionaryReaders.h"

template <class T>
class SaveDict : public engine::Dictionary {
public:
    SaveDict() = default;
    /// A copy of `source`, pairs in its order.
    explicit SaveDict(const engine::Dictionary& source) : engine::Dictionary(source) {}

    /// The value under `key` converted to V, else `valueIfNotFound` (ZVTool::GetValueOrDefault).
    template <class V>
    V GetValueOrDefault(std::string_view key, V valueIfNotFound) const {
        return ZVTool::GetValueOrDefault<V>(key, *this, std::move(valueIfNotFound));
    }
    /// The value under `key` converted to V, else V's empty value: a new empty list or
    /// dictionary (a nested SaveDict included), zero or false (ZVTool::GetValueOrEmpty).
    template <class V>
    V GetValueOrEmpty(std::string_view key) const {
        return ZVTool::GetValueOrEmpty<V>(key, *this);
    }
};
