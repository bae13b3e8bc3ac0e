#include "src/battle/presentation/MovraParses.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/ByteHash.h"

namespace {

/// What tells one file's bytes from another's: their length and hash, taken a piece at a time.
/// The bytes themselves (a character's file is some 700 KB, many times its parse) are not kept.
struct Fingerprint {
    static constexpr size_t kPiece = size_t(64) << 10;
    size_t size = 0;
    uint64_t hash = 0;
    bool operator==(const Fingerprint&) const = default;

    void Add(std::span<const uint8_t> piece) {
        hash = std::rotl(hash, 17) ^ engine::ByteHash(piece);
        size += piece.size();
    }
};

/// The pieces of `source` hashed until its end; nothing when one cannot be read.
std::optional<Fingerprint> FingerprintOf(MovraSource& source) {
    Fingerprint fingerprint;
    while (source.Remaining() > 0) {
        std::optional<std::span<const uint8_t>> piece = source.Take(std::min(source.Remaining(), Fingerprint::kPiece));
        if (!piece) return std::nullopt;
        fingerprint.Add(*piece);
    }
    return fingerprint;
}

/// A file read ahead a block at a time, at the size it had when opened: a file that shrinks
/// meanwhile fails a read, never reads past its end. A piece is handed out of the block where
/// it lies whole; one that runs past the block's end is joined in the block's room first.
class FileSource final : public MovraSource {
public:
    static constexpr size_t kBlock = size_t(64) << 10;

    explicit FileSource(const std::string& file) : descriptor_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat info {};
        if (descriptor_ >= 0 && ::fstat(descriptor_, &info) == 0 && info.st_size > 0) size_ = size_t(info.st_size);
    }
    ~FileSource() override {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    std::optional<std::span<const uint8_t>> Take(size_t size) override {
        if (Remaining() < size) return std::nullopt;
        if (held_.size() - from_ < size && !Fill(size)) return std::nullopt;
        const std::span<const uint8_t> piece(held_.data() + from_, size);
        from_ += size;
        at_ += size;
        return piece;
    }
    size_t Remaining() const override { return size_ - at_; }
    size_t Size() const override { return size_; }
    void Rewind() override {
        at_ = 0;
        from_ = 0;
        held_.clear();
    }

private:
    // Keeps the bytes not handed out yet and reads on until `size` of them are held, a block or
    // the rest of the file at least.
    bool Fill(size_t size) {
        held_.erase(held_.begin(), held_.begin() + std::ptrdiff_t(from_));
        from_ = 0;
        const size_t have = held_.size();
        const size_t want = std::min(std::max(size, kBlock), Remaining());
        held_.resize(want);
        for (size_t filled = have; filled < want;) {
            const ssize_t got = ::pread(descriptor_, held_.data() + filled, want - filled, off_t(at_ + filled));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                held_.resize(filled);
                return false;
            }
            filled += size_t(got);
        }
        return true;
    }

    int descriptor_;
    size_t size_ = 0;
    size_t at_ = 0;    // bytes handed out
    size_t from_ = 0;  // where the next piece starts in held_
    std::vector<uint8_t> held_;
};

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

/// The kept parse of `source`'s bytes, else its parse from the start, kept.
engine::Result<std::shared_ptr<MovraData>> Shared(const std::string& path, MovraSource& source, float centreX,
                                                  float centreY) {
    Kept& kept = Process();
    Key key{path, centreX, centreY};
    const std::optional<Fingerprint> fingerprint = FingerprintOf(source);
    if (!fingerprint) return engine::Result<std::shared_ptr<MovraData>>::Fail("the file could not be read");
    {
        std::lock_guard lock(kept.guard);
        auto found = kept.parsed.find(key);
        if (found != kept.parsed.end() && found->second.bytes == *fingerprint) return found->second.data;
    }
    // Parsed unlocked: two threads parsing one file at once both parse it, and the later keeps its own.
    source.Rewind();
    engine::Result<MovraData> parsed = MovraData::Parse(source, centreX, centreY);
    if (!parsed) return engine::Result<std::shared_ptr<MovraData>>::Fail(parsed.Error());
    auto data = std::make_shared<MovraData>(std::move(parsed).Value());
    std::lock_guard lock(kept.guard);
    kept.parsed.insert_or_assign(std::move(key), Parsed{*fingerprint, data});
    return data;
}

}  // namespace

engine::Result<std::shared_ptr<MovraData>> MovraParses::Parse(const std::string& path, std::span<const uint8_t> bytes,
                                                             float centreX, float centreY) {
    MovraSpanSource source(bytes);
    return Shared(path, source, centreX, centreY);
}

engine::Result<std::shared_ptr<MovraData>> MovraParses::ParseFile(const std::string& path, const std::string& file,
                                                                 float centreX, float centreY) {
    FileSource source(file);
    if (!source.IsOpen()) return engine::Result<std::shared_ptr<MovraData>>::Fail("it cannot be opened");
    return Shared(path, source, centreX, centreY);
}
