/*
 * Drains OpenSSL's error queue into one line of text, oldest error first.
 */
#include "engine/crypto/OpenSslError.h"

#include <openssl/err.h>

namespace engine::detail {

std::string TakeOpenSslErrors() {
    std::string text;
    while (unsigned long code = ERR_get_error()) {
        char buffer[256];
        // Longer texts are cut to the buffer and still null-terminated, so the append below stays
        // in bounds.
        ERR_error_string_n(code, buffer, sizeof buffer);
        if (!text.empty()) text += "; ";
        text += buffer;
    }
    return text.empty() ? "no detail" : text;
}

}  // namespace engine::detail
