#pragma once
// Every animation file the run has parsed, by path and centre, kept until the run ends. The
// shared cache (ResourcesCache) lets a file go once its last figure is gone, and a battle
// destroys and spawns figures of the same kinds all along: each would parse the file again.
// A run shows a bounded set of kinds, so keeping them costs a bounded amount of memory.
//
//   ParsedMovraFiles& files = engine::RunState::CurrentOrProcess().Get<ParsedMovraFiles>();

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "src/battle/presentation/MovraData.h"

struct ParsedMovraFiles {
    /// The file as parsed for (centreX, centreY); null when this run has not parsed it. O(log files).
    std::shared_ptr<MovraData> Find(const std::string& path, float centreX, float centreY) const {
        auto found = parsed.find(Key{path, centreX, centreY});
        return found == parsed.end() ? nullptr : found->second;
    }
    void Keep(const std::string& path, float centreX, float centreY, std::shared_ptr<MovraData> data) {
        parsed.insert_or_assign(Key{path, centreX, centreY}, std::move(data));
    }

private:
    using Key = std::tuple<std::string, float, float>;
    std::map<Key, std::shared_ptr<MovraData>> parsed;
};
