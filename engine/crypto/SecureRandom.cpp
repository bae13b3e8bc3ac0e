#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "engine/crypto/OpenSslError.h"

namespace engine {

Result<Bytes> SecureRandom::Generate(size_t count) {
    Bytes bytes(count);
    // RAND_bytes takes an int count; fill in pieces so any size works.
    for (size_t done = 0; done < count;) {
        size_t n = std::min(count - done, size_t(INT_MAX));
        if (RAND_bytes(bytes.data() + done, int(n)) != 1)
            return Result<Bytes>::Fail("SecureRandom: RAND_bytes failed: " + detail::TakeOpenSslErrors());
        done += n;
    }
    return bytes;
}

Result<std::string> SecureRandom::Guid() {
    Result<Bytes> random = Generate(16);
    if (!random) return Result<std::string>::Fail(random.Error());
    Bytes& b = random.Value();
    b[6] = uint8_t((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = uint8_t((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    std::string hex = ToHex(b);
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
           hex.substr(20);
}

}  // namespace engine
