#include "engine/crypto/Digest.h"

#include <openssl/evp.h>

#include <cassert>

namespace engine {

namespace {

// Both digests live in the default provider, which every OpenSSL 3 build has; a failure
// here is a broken installation, not an input the caller could handle.
Bytes Compute(const EVP_MD* type, ByteView data) {
    Bytes digest(size_t(EVP_MD_get_size(type)));
    unsigned int length = 0;
    [[maybe_unused]] int ok = EVP_Digest(data.data(), data.size(), digest.data(), &length, type, nullptr);
    assert(ok == 1 && length == digest.size() && "EVP_Digest failed: OpenSSL is missing its default provider");
    return digest;
}

}  // namespace

Bytes Digest::Sha256(ByteView data) { return Compute(EVP_sha256(), data); }

Bytes Digest::Md5(ByteView data) { return Compute(EVP_md5(), data); }

}  // namespace engine
