#pragma once
// The pictures that "<sprite=N>" tags in a text show, by index.
//
// The engine knows no game art: the program that starts the engine makes one table, fills it
// and keeps it for the run; the text renderer draws each tag's sprite from the current one
// (InlineSpriteTable::Current). Without a table, or for an index the table lacks, a tag keeps
// its room and draws nothing; the table reports each unknown index once, so a label redrawn
// every frame does not flood the log.

#include <map>
#include <set>
#include <string>

#include "engine/core/CurrentInstance.h"

namespace engine {

class InlineSpriteTable : public CurrentInstance<InlineSpriteTable> {
public:
    InlineSpriteTable() = default;

    struct Entry {
        std::string key;         ///< sprite key, "collection/name"
        bool greyscale = false;  ///< drawn as its luminance (a greyed-out currency)
    };

    /// Shows `collection`/`name` for the tag of `index`, replacing what it showed. O(log n).
    void Set(int index, const std::string& collection, const std::string& name, bool greyscale = false);
    /// The sprite of `index`; null, with one logged warning per index, when none is set. O(log n).
    const Entry* Find(int index) const;

private:
    std::map<int, Entry> entries_;
    mutable std::set<int> reported_;  // unknown indices already logged
};

}  // namespace engine
