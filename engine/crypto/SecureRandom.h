#pragma once
// Unpredictable bytes from the kernel's generator (getrandom), for keys, nonces and
// identifiers; gameplay and cosmetics use the seedable engine::Random instead.

#include <cstddef>
#include <string>

#include "engine/crypto/Bytes.h"
#include "engine/core/Result.h"

namespace engine {

class SecureRandom {
public:
    /// `count` random bytes; fails only when the kernel refuses (it blocks until its pool is seeded, once after boot). Thread-safe. O(n).
    static Result<Bytes> Generate(size_t count);
    /// A random version-4 GUID as 36 lower-case characters, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"
    /// with y one of 8, 9, a, b. Fails as Generate does.
    static Result<std::string> Guid();
};

}  // namespace engine
