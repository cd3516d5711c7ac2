// Opening libcurl by its soname, which has been libcurl.so.4 since 2006.
#include "engine/net/curl_library.h"

#include "engine/core/shared_library.h"

namespace qv::net {

namespace {

constexpr const char* kSoname = "libcurl.so.4";

// Returns an empty string on success, otherwise the reason. After a failure the table may be
// partly filled.
std::string load(CurlLibrary& f) {
    std::string error;
    void* handle = openSharedLibrary(kSoname, error);
    if (!handle) return "libcurl: " + error;
#define QV_CURL_FIND(name)                                                                            \
    f.name = reinterpret_cast<decltype(&::name)>(sharedLibrarySymbol(handle, kSoname, #name, error)); \
    if (!f.name) return "libcurl: " + error;
    // Each expansion can return from load(), so the first symbol not found ends the lookup and
    // leaves its field and those after it null.
    QV_CURL_FUNCTIONS(QV_CURL_FIND)
#undef QV_CURL_FIND
    return {};
}

using Library = OnDemandLibrary<CurlLibrary, load>;

}  // namespace

const CurlLibrary* openCurl(std::string& error) {
    return Library::open(error);
}

const CurlLibrary& curlLib() {
    return Library::get();
}

}  // namespace qv::net
