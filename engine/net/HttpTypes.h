#pragma once
// Requests and replies of the HTTP client: plain values that no transport header leaks into.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post, Put, Delete };

/// Why a request brought no reply. A reply with any status, 404 and 500 included, is not an error.
enum class HttpError { None, Timeout, ConnectionFailed, Cancelled, TooLarge, Other };

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;                         ///< http:// or https:// only
    std::vector<HttpHeader> headers;         ///< sent in this order
    std::string body;                        ///< bytes sent as they are, '\0' included; not sent with GET
    double timeoutSeconds = 30;              ///< limit of the whole transfer, connecting included; > 0
    std::optional<size_t> maxResponseBytes;  ///< a longer reply body ends the transfer with TooLarge
    /// When set: once the client's clock (HttpClient::SetClock) passes it, Pump cancels the
    /// transfer and answers it with Timeout, whatever the worker is doing.
    std::optional<std::chrono::system_clock::time_point> deadline;
};

struct HttpResponse {
    int status = 0;                   ///< the final reply's status; 0 when error is not None
    std::string statusText;           ///< the final status line's reason phrase ("Not Found"), or empty
    std::vector<HttpHeader> headers;  ///< the final reply's headers, in arrival order
    std::string body;                 ///< empty when error is not None
    HttpError error = HttpError::None;
    std::string message;  ///< what failed, with method and URL; empty when error is None
};

/// The value of the first header called `name`, compared case-insensitively, or null. O(headers).
const std::string* FindHeader(const std::vector<HttpHeader>& headers, std::string_view name);

const char* ToString(HttpMethod method);
const char* ToString(HttpError error);

}  // namespace engine
