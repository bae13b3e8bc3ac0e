/*
 * Binds libcurl's functions at run time and starts the library once for the whole process. The
 * first Get constructs LoadedCurl, which fills the table of function pointers and then calls
 * curl_global_init; later calls reuse that outcome, whether success or failure.
 */
#include "engine/net/CurlLibrary.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

constexpr const char* kSoname = "libcurl.so.4";

struct LoadedCurl {
    // Held beside the pointers bound from it, so the library object lives as long as the table.
    SharedLibrary library{kSoname};
    CurlLibrary calls;
    std::string error;  // empty when `calls` can be used

    LoadedCurl() {
        library.Bind(calls.global_init, "curl_global_init");
        library.Bind(calls.easy_init, "curl_easy_init");
        library.Bind(calls.easy_cleanup, "curl_easy_cleanup");
        library.Bind(calls.easy_setopt, "curl_easy_setopt");
        library.Bind(calls.easy_getinfo, "curl_easy_getinfo");
        library.Bind(calls.easy_strerror, "curl_easy_strerror");
        library.Bind(calls.slist_append, "curl_slist_append");
        library.Bind(calls.slist_free_all, "curl_slist_free_all");
        library.Bind(calls.multi_init, "curl_multi_init");
        library.Bind(calls.multi_cleanup, "curl_multi_cleanup");
        library.Bind(calls.multi_add_handle, "curl_multi_add_handle");
        library.Bind(calls.multi_remove_handle, "curl_multi_remove_handle");
        library.Bind(calls.multi_perform, "curl_multi_perform");
        library.Bind(calls.multi_info_read, "curl_multi_info_read");
        library.Bind(calls.multi_poll, "curl_multi_poll");
        library.Bind(calls.multi_wakeup, "curl_multi_wakeup");
        // Checked once after all the binds, and before the first call through any of the pointers.
        if (!library.Complete()) {
            error = "libcurl could not be loaded: " + library.Error();
            return;
        }
        if (CURLcode code = calls.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
            error = std::string("libcurl did not start: ") + calls.easy_strerror(code);
        if (!error.empty()) Log::Error(error + "; every request fails", "HttpClient");
    }
};

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string* error) {
    static const LoadedCurl loaded;  // the process's one libcurl; the static makes it thread-safe
    // The constructor records a failure instead of throwing, so the static counts as built and
    // loading is not tried again. The returned pointer refers to this static; callers don't free
    // it.
    if (loaded.error.empty()) return &loaded.calls;
    if (error) *error = loaded.error;
    return nullptr;
}

}  // namespace engine
