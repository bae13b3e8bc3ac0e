#pragma once
// The text of OpenSSL's pending errors, for messages of the crypto calls (internal to engine/crypto).

#include <string>

namespace engine::detail {

/// Takes every pending OpenSSL error of this thread and joins their texts ("; "); returns
/// "no detail" when there is none. Leaves the thread's error queue empty.
std::string TakeOpenSslErrors();

}  // namespace engine::detail
