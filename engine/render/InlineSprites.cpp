/*
 * Maps tag indices to sprite entries and remembers which unknown indices were reported.
 */
#include "engine/render/InlineSprites.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

void InlineSpriteTable::Set(int index, const std::string& collection, const std::string& name, bool greyscale) {
    entries_[index] = {SpriteLibrary::Key(collection, name), greyscale};
    reported_.erase(index);
}

const InlineSpriteTable::Entry* InlineSpriteTable::Find(int index) const {
    // The pointer leads into a map node, so setting other indices leaves it valid; setting this
    // one changes the entry it shows.
    if (auto it = entries_.find(index); it != entries_.end()) return &it->second;
    if (reported_.insert(index).second)
        Log::Warning("No inline sprite for \"<sprite=" + std::to_string(index) + ">\": it draws nothing", "TextRenderer");
    return nullptr;
}

}  // namespace engine
