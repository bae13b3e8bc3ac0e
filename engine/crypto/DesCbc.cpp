#include "engine/crypto/DesCbc.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <climits>
#include <memory>
#include <string>

#include "engine/crypto/OpenSslError.h"

namespace engine {

namespace {

struct CipherLookup {
    EVP_CIPHER* cipher = nullptr;
    std::string error;
};

// Loading a provider by hand turns off the automatic default one, so both are loaded. The
// providers and the fetched cipher live for the process; the static makes this thread-safe.
const CipherLookup& DesCipher() {
    static const CipherLookup lookup = [] {
        CipherLookup result;
        if (!OSSL_PROVIDER_load(nullptr, "legacy") || !OSSL_PROVIDER_load(nullptr, "default")) {
            result.error = "DES-CBC: failed to load the OpenSSL legacy provider: " + detail::TakeOpenSslErrors();
            return result;
        }
        result.cipher = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
        if (!result.cipher) result.error = "DES-CBC: OpenSSL offers no DES-CBC: " + detail::TakeOpenSslErrors();
        return result;
    }();
    return lookup;
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

Result<Bytes> Crypt(bool encrypt, ByteView input, ByteView key, ByteView iv) {
    const char* what = encrypt ? "DES-CBC encrypt" : "DES-CBC decrypt";
    if (key.size() != DesCbc::kKeySize || iv.size() != DesCbc::kIvSize)
        return Result<Bytes>::Fail(std::string(what) + ": key and IV must be 8 bytes, got " +
                                   std::to_string(key.size()) + " and " + std::to_string(iv.size()));
    if (!encrypt && (input.empty() || input.size() % DesCbc::kBlockSize != 0))
        return Result<Bytes>::Fail(std::string(what) + ": " + std::to_string(input.size()) +
                                   " bytes is not a positive multiple of 8");
    if (input.size() > size_t(INT_MAX) - DesCbc::kBlockSize)
        return Result<Bytes>::Fail(std::string(what) + ": input of " + std::to_string(input.size()) +
                                   " bytes is too large");
    const CipherLookup& lookup = DesCipher();
    if (!lookup.cipher) return Result<Bytes>::Fail(lookup.error);

    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex2(context.get(), lookup.cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1)
        return Result<Bytes>::Fail(std::string(what) + ": init failed: " + detail::TakeOpenSslErrors());

    Bytes output(input.size() + DesCbc::kBlockSize);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), int(input.size())) != 1)
        return Result<Bytes>::Fail(std::string(what) + ": " + detail::TakeOpenSslErrors());
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        detail::TakeOpenSslErrors();  // only "bad decrypt"; the message below says more
        return Result<Bytes>::Fail(std::string(what) + ": bad padding (wrong key or damaged data)");
    }
    output.resize(size_t(written) + size_t(finalWritten));
    return output;
}

}  // namespace

Result<Bytes> DesCbc::Encrypt(ByteView plain, ByteView key, ByteView iv) { return Crypt(true, plain, key, iv); }

Result<Bytes> DesCbc::Decrypt(ByteView cipher, ByteView key, ByteView iv) { return Crypt(false, cipher, key, iv); }

}  // namespace engine
