// One HTTP GET as the network thread sees it: the libcurl easy handle, its options and the
// result handed back to the main thread. Private to engine/net.
#pragma once

#include "engine/net/http_request.h"

#include "engine/net/curl_library.h"

#include <atomic>
#include <string>

namespace qv::net {

struct Transfer {
    // Set before the transfer is queued; read-only afterwards.
    std::string url;       // checked and normalised
    std::string protocol;  // the only scheme allowed for the first request: https, http or file
    std::string filePath;  // file:// only, decoded
    HttpOptions options;

    // Set by the main thread when the request is dropped; the network thread then stops it.
    std::atomic<bool> cancelled{false};

    // The result. The network thread writes the plain fields and then sets `done` (release);
    // the main thread reads them only after seeing `done` set (acquire).
    std::atomic<bool> done{false};
    std::atomic<float> progress{0.0f};
    std::string body;
    long responseCode = 0;
    bool failed = false;
    std::string error;

    // Network thread only.
    CURL* easy = nullptr;
    bool overCap = false;
    char curlError[CURL_ERROR_SIZE] = {};
};

// Makes and configures the easy handle. On failure the transfer is finished with an error.
bool setUpTransfer(Transfer& t);
// Reads the outcome into the result, logs a failure, frees the handle and marks the transfer
// done. The handle must already be out of any multi handle.
void finishTransfer(Transfer& t, CURLcode code);
// Marks the transfer done with an error; `log` writes the failure to the engine log.
void failTransfer(Transfer& t, std::string reason, bool log = true);

}  // namespace qv::net
