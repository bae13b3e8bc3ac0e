/*
 * Hashes with MD5 and encodes the 16 raw digest bytes, not their hex text.
 */
#include "src/foundation/ZVEncryption.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"

std::string ZVEncryption::Md5Sum(std::string_view text) {
    return engine::Base64::Encode(engine::Digest::Md5(engine::AsBytes(text)));
}
