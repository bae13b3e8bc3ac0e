#pragma once
// gzip compression, and decompression with a cap on the inflated size.
//
// The cap is the caller's statement of the largest output it expects: data from the network
// or disk that inflates beyond it is refused before more than cap + 1 bytes are allocated,
// so a small "zip bomb" cannot exhaust memory.

#include <cstddef>

#include "engine/crypto/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

class Gzip {
public:
    /// `data` in gzip format (RFC 1952) at zlib's default level. Fails only when zlib cannot
    /// allocate its state. O(n).
    static Result<Bytes> Compress(ByteView data);

    /// Inflates gzip, zlib (RFC 1950) or raw deflate (RFC 1951), told apart by their first
    /// bytes. Fails on empty, corrupt or truncated input, on bytes after the end of the stream,
    /// and when the output would be longer than `maxSize`. O(input + output).
    static Result<Bytes> Decompress(ByteView data, size_t maxSize);
};

}  // namespace engine
