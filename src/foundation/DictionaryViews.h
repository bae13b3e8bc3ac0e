#pragma once
// Reads of the lists and dictionaries inside a dictionary in place, for loads that only walk
// them: GetValueOrEmpty answers with a copy, which a large save section pays for in full.

#include <string_view>
#include <type_traits>

#include "engine/core/Value.h"
#include "src/foundation/DictionaryReaders.h"

namespace ZVTool {

/// GetValueOrEmpty without its copy, for a list or a dictionary: the value under `key` read in
/// place; nullptr when the key is absent or the value is null, and when it is of another kind,
/// which is logged as GetValueOrEmpty logs it. O(1) indexed.
template <class T>
    requires std::is_same_v<T, engine::List> || std::is_same_v<T, engine::Dictionary>
const T* GetInPlace(std::string_view key, const engine::Dictionary& dictionary) {
    const engine::Value* stored = dictionary.Find(key);
    if (!stored || stored->IsNull()) return nullptr;
    if (const T* held = stored->TryGet<T>()) return held;
    T ignored;
    if (!TryConvert(*stored, ignored)) detail::ConversionFailedUnder(key);
    return nullptr;
}

}  // namespace ZVTool
