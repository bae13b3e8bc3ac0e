/*
 * Looks up a reply or request header and names the enum values for messages; nothing here keeps
 * state or allocates.
 */
#include "engine/net/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace engine {

// The result points into `headers`, so it lasts only until that vector changes or dies.
const std::string* FindHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
    auto sameLetter = [](char a, char b) {
        // std::tolower is undefined for negative values, which a plain char above 127 may be.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    for (const auto& header : headers)
        if (std::ranges::equal(header.name, name, sameLetter)) return &header.value;
    return nullptr;
}

const char* ToString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Delete: return "DELETE";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

const char* ToString(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::Timeout: return "timeout";
        case HttpError::ConnectionFailed: return "connection failed";
        case HttpError::Cancelled: return "cancelled";
        case HttpError::TooLarge: return "too large";
        case HttpError::Other: return "other";
    }
    return "?";
}

}  // namespace engine
