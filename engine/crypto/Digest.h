#pragma once
// Message digests of bytes, as raw digest bytes (ToHex or Base64 make text of them), written
// from their standards (RFC 1321, FIPS 180-4) and tested on their published vectors.

#include <cstddef>

#include "engine/crypto/Bytes.h"

namespace engine {

class Digest {
public:
    static constexpr size_t kSha256Size = 32;
    static constexpr size_t kMd5Size = 16;

    /// The 32-byte SHA-256 of `data`. O(n).
    static Bytes Sha256(ByteView data);
    /// The 16-byte MD5 of `data` (for checksums that formats ask for, not for security). O(n).
    static Bytes Md5(ByteView data);
};

}  // namespace engine
