#pragma once
// Message digests of bytes, as raw digest bytes (ToHex or Base64 make text of them), written
// from their standards (RFC 1321, FIPS 180-4) and tested on their published vectors.
// SHA-256 runs on the processor's SHA instructions where it has them, else on portable rounds;
// the tests hold the two to the same digests.

#include <cstddef>

#include "engine/crypto/Bytes.h"

namespace engine {

class Digest {
public:
    static constexpr size_t kSha256Size = 32;
    static constexpr size_t kMd5Size = 16;

    /// Which rounds compute SHA-256: the portable ones, or the processor's SHA instructions.
    enum class Sha256Rounds { Portable, Processor };

    /// The 32-byte SHA-256 of `data`, on the processor's rounds when it has them. O(n).
    static Bytes Sha256(ByteView data);
    /// As Sha256 on the given rounds; asked for the processor's where it has none, the portable ones.
    static Bytes Sha256(ByteView data, Sha256Rounds rounds);
    /// Whether this processor runs the given rounds (the portable ones always). Checked once.
    static bool Sha256RoundsAvailable(Sha256Rounds rounds);
    /// The 16-byte MD5 of `data` (for checksums that formats ask for, not for security). O(n).
    static Bytes Md5(ByteView data);
};

}  // namespace engine
