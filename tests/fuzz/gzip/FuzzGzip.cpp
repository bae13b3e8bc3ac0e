// gzip inflation with its size cap (downloaded documents). Under the cap of the document
// updater and under a small one, the same bytes either inflate to the same output or are
// refused for the cap: the cap never changes what comes out, only whether it does.

#include "engine/crypto/Gzip.h"
#include "src/app/InfoDocsUpdater.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr size_t kSmallCap = 256;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ByteView bytes = fuzzsupport::Bytes(data, size);
    auto large = engine::Gzip::Decompress(bytes, InfoDocsUpdater::MAX_INFO_DOC_BYTES);
    auto small = engine::Gzip::Decompress(bytes, kSmallCap);
    if (small) {
        fuzzsupport::Promise(small.Value().size() <= kSmallCap, "the output keeps to the cap");
        fuzzsupport::Promise(large && large.Value() == small.Value(), "a larger cap inflates the same bytes");
    }
    if (!large) return 0;
    fuzzsupport::Promise(large.Value().size() <= InfoDocsUpdater::MAX_INFO_DOC_BYTES, "the output keeps to the cap");
    fuzzsupport::Promise(small.Ok() == (large.Value().size() <= kSmallCap), "only the cap refuses what inflates");
    auto packed = engine::Gzip::Compress(large.Value());
    auto unpacked = packed ? engine::Gzip::Decompress(packed.Value(), large.Value().size()) : packed;
    fuzzsupport::Promise(unpacked && unpacked.Value() == large.Value(), "inflated bytes compress and inflate back");
    return 0;
}
