#pragma once
// libcurl's calls, loaded when the first request is sent. Most starts never send one (the
// game plays offline without a server address), and libcurl brings some twenty libraries
// (TLS, HTTP/2, Kerberos, LDAP, ...) that would otherwise be loaded before main.

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;

    /// libcurl, loaded and started (curl_global_init) by the first call of the process, from
    /// any thread; null when it cannot be, and then `*error` (when given) says why, on every
    /// call. O(1) after the first.
    static const CurlLibrary* Get(std::string* error = nullptr);
};

}  // namespace engine
