#pragma once
// DES in CBC mode with PKCS7 padding, for the data formats that still use it.
//
// DES is weak; it is here because those formats need it, not for new secrets. It is written
// from the standard (FIPS 46-3) and tested on its published vectors: the library DES of a
// system loads a whole provider at the first call, which a start would wait for.

#include <cstddef>
#include <string>

#include "engine/crypto/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

class DesCbc {
public:
    static constexpr size_t kKeySize = 8;
    static constexpr size_t kIvSize = 8;
    static constexpr size_t kBlockSize = 8;

    /// Encrypts and pads to the next multiple of 8 (a full block is added when already aligned).
    /// Fails on a key or IV that is not 8 bytes; the key's parity bits are ignored. O(n).
    static Result<Bytes> Encrypt(ByteView plain, ByteView key, ByteView iv);

    /// Decrypts and strips the padding. Fails on a length that is not a positive multiple of 8,
    /// on bad padding (a wrong key or damaged bytes, almost always), and as Encrypt does. O(n).
    static Result<Bytes> Decrypt(ByteView cipher, ByteView key, ByteView iv);
    /// Decrypt into text, its bytes unchanged (they need not be UTF-8), without a copy. O(n).
    static Result<std::string> DecryptText(ByteView cipher, ByteView key, ByteView iv);
};

}  // namespace engine
