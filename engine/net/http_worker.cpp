// The network thread. The main thread only queues transfers and sets their cancel flags; all
// libcurl handles are touched on this thread alone. A transfer is shared with its request, so
// dropping the request never pulls memory from under libcurl.
#include "engine/net/http_worker.h"

#include "engine/core/log.h"
#include "engine/net/http_transfer.h"

#include "engine/net/curl_library.h"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::net {
namespace {

using TransferPtr = std::shared_ptr<Transfer>;

class NetworkThread {
public:
    NetworkThread() {
        // Touch the log first: statics are destroyed in reverse order of construction, so the
        // log then outlives this thread, which may still write a failure while stopping.
        qv::log::lineCount();
        if (!openCurl(loadError_)) return;
        // Once per process, before any other libcurl call that needs it.
        initOk_ = curlLib().curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (initOk_) multi_ = curlLib().curl_multi_init();
        if (multi_) thread_ = std::thread([this] { run(); });
    }

    ~NetworkThread() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        if (multi_) curlLib().curl_multi_wakeup(multi_);
        if (thread_.joinable()) thread_.join();
        if (multi_) curlLib().curl_multi_cleanup(multi_);
        // curl_global_cleanup is left out: other static objects may still hold handles at exit.
    }

    void queue(TransferPtr t) {
        if (!multi_) {
            failTransfer(*t, !loadError_.empty() ? loadError_
                             : initOk_           ? "libcurl could not start its transfer engine"
                                                 : "libcurl failed to initialise");
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                failTransfer(*t, "the network thread has stopped", false);
                return;
            }
            incoming_.push_back(std::move(t));
        }
        curlLib().curl_multi_wakeup(multi_);
    }

    void wake() {
        if (multi_) curlLib().curl_multi_wakeup(multi_);
    }

private:
    void run() {
        for (;;) {
            std::vector<TransferPtr> incoming;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                incoming.swap(incoming_);
            }
            for (TransferPtr& t : incoming) {
                if (t->cancelled.load() || !setUpTransfer(*t)) continue;
                if (curlLib().curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
                    curlLib().curl_easy_cleanup(t->easy);
                    t->easy = nullptr;
                    failTransfer(*t, "libcurl could not start the transfer");
                    continue;
                }
                active_.push_back(std::move(t));
            }
            dropCancelled();

            int running = 0;
            curlLib().curl_multi_perform(multi_, &running);
            collectFinished();
            // Sleeps until a socket is ready, a libcurl timer is due or wake() is called.
            curlLib().curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // At exit nobody waits for the rest any more.
        for (TransferPtr& t : active_) {
            release(*t);
            failTransfer(*t, "the network thread has stopped", false);
        }
        active_.clear();
    }

    void release(Transfer& t) {
        curlLib().curl_multi_remove_handle(multi_, t.easy);
        curlLib().curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    void dropCancelled() {
        std::erase_if(active_, [this](const TransferPtr& t) {
            if (!t->cancelled.load()) return false;
            release(*t);
            return true;
        });
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curlLib().curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active_.begin(), active_.end(),
                                   [&](const TransferPtr& t) { return t->easy == message->easy_handle; });
            assert(it != active_.end());
            TransferPtr t = std::move(*it);
            active_.erase(it);
            const CURLcode code = message->data.result;
            curlLib().curl_multi_remove_handle(multi_, t->easy);
            if (t->cancelled.load()) {
                curlLib().curl_easy_cleanup(t->easy);
                t->easy = nullptr;
            } else {
                finishTransfer(*t, code);
            }
        }
    }

    bool initOk_ = false;
    std::string loadError_;
    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::mutex mutex_;
    bool stopping_ = false;
    std::vector<TransferPtr> incoming_;
    std::vector<TransferPtr> active_;  // network thread only
};

NetworkThread& networkThread() {
    static NetworkThread thread;
    return thread;
}

}  // namespace

void startTransfer(std::shared_ptr<Transfer> transfer) {
    networkThread().queue(std::move(transfer));
}

void wakeNetworkThread() {
    networkThread().wake();
}

}  // namespace qv::net
