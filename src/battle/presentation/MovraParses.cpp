#include "src/battle/presentation/MovraParses.h"

#include <functional>
#include <map>
#include <mutex>
#include <string_view>
#include <tuple>

namespace {

/// What tells one file's bytes from another's: their length and hash. The bytes themselves (a
/// character's file is some 700 KB, many times its parse) are not kept.
struct Fingerprint {
    size_t size = 0;
    size_t hash = 0;
    bool operator==(const Fingerprint&) const = default;
};

Fingerprint FingerprintOf(std::span<const uint8_t> bytes) {
    return {bytes.size(), std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))};
}

struct Parsed {
    Fingerprint bytes;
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

engine::Result<std::shared_ptr<MovraData>> MovraParses::Parse(const std::string& path, std::span<const uint8_t> bytes,
                                                             float centreX, float centreY) {
    Kept& kept = Process();
    Key key{path, centreX, centreY};
    const Fingerprint fingerprint = FingerprintOf(bytes);
    {
        std::lock_guard lock(kept.guard);
        auto found = kept.parsed.find(key);
        if (found != kept.parsed.end() && found->second.bytes == fingerprint) return found->second.data;
    }
    // Parsed unlocked: two threads parsing one file at once both parse it, and the later keeps its own.
    engine::Result<MovraData> parsed = MovraData::Parse(bytes, centreX, centreY);
    if (!parsed) return engine::Result<std::shared_ptr<MovraData>>::Fail(parsed.Error());
    auto data = std::make_shared<MovraData>(std::move(parsed).Value());
    std::lock_guard lock(kept.guard);
    kept.parsed.insert_or_assign(std::move(key), Parsed{fingerprint, data});
    return data;
}
