// libcurl, opened when the network is first used, not when the app starts: with its own
// dependencies (TLS, LDAP, SSH, IDN…) it is some 30 shared objects, whose loading cost every
// start-up about 10 ms before main, while a plain start sends nothing. Private to the network
// service; curl.h gives the functions' types (its compile-time option checks are macros, which
// calls through pointers cannot use).
#pragma once

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

namespace qv::net {

#define QV_CURL_FUNCTIONS(X)    \
    X(curl_easy_cleanup)        \
    X(curl_easy_escape)         \
    X(curl_easy_getinfo)        \
    X(curl_easy_init)           \
    X(curl_easy_setopt)         \
    X(curl_easy_strerror)       \
    X(curl_free)                \
    X(curl_global_init)         \
    X(curl_multi_add_handle)    \
    X(curl_multi_cleanup)       \
    X(curl_multi_info_read)     \
    X(curl_multi_init)          \
    X(curl_multi_perform)       \
    X(curl_multi_poll)          \
    X(curl_multi_remove_handle) \
    X(curl_multi_wakeup)        \
    X(curl_url)                 \
    X(curl_url_cleanup)         \
    X(curl_url_get)             \
    X(curl_url_set)             \
    X(curl_url_strerror)

struct CurlLibrary {
#define QV_CURL_FIELD(name) decltype(&::name) name = nullptr;
    QV_CURL_FUNCTIONS(QV_CURL_FIELD)
#undef QV_CURL_FIELD
};

// Opens libcurl on the first call (once for the process, whatever the thread); null, and
// `error` saying why, when it cannot be.
const CurlLibrary* openCurl(std::string& error);
// libcurl once openCurl() has succeeded.
const CurlLibrary& curlLib();

}  // namespace qv::net
