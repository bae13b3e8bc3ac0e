#include "engine/crypto/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace engine {

Result<Bytes> SecureRandom::Generate(size_t count) {
    Bytes bytes(count);
    // The kernel's generator gives at most 32 MiB per call, and a signal may cut a call short.
    for (size_t done = 0; done < count;) {
        const ssize_t got = getrandom(bytes.data() + done, count - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Result<Bytes>::Fail(std::string("SecureRandom: getrandom failed: ") + std::strerror(errno));
        }
        done += size_t(got);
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
