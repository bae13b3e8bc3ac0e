#include "src/battle/presentation/MovraParses.h"

#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

struct Parsed {
    std::vector<uint8_t> bytes;
    std::shared_ptr<MovraData> data;
};

using Key = std::tuple<std::string, float, float>;

struct Kept {
    std::mutex guard;
    std::map<Key, Parsed> parsed;
};

// A cache of files that do not change, which the process keeps (its entries check their bytes).
Kept& Process() {
    static Kept kept;
    return kept;
}

}  // namespace

engine::Result<std::shared_ptr<MovraData>> MovraParses::Parse(const std::string& path, std::vector<uint8_t> bytes,
                                                             float centreX, float centreY) {
    Kept& kept = Process();
    Key key{path, centreX, centreY};
    {
        std::lock_guard lock(kept.guard);
        auto found = kept.parsed.find(key);
        if (found != kept.parsed.end() && found->second.bytes == bytes) return found->second.data;
    }
    // Parsed unlocked: two threads parsing one file at once both parse it, and the later keeps its own.
    engine::Result<MovraData> parsed = MovraData::Parse(bytes, centreX, centreY);
    if (!parsed) return engine::Result<std::shared_ptr<MovraData>>::Fail(parsed.Error());
    auto data = std::make_shared<MovraData>(std::move(parsed).Value());
    std::lock_guard lock(kept.guard);
    kept.parsed.insert_or_assign(std::move(key), Parsed{std::move(bytes), data});
    return data;
}
