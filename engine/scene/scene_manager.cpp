// Scene loading: a reader thread per asynchronous load, and the swap at the activation point.
#include "engine/scene/scene_manager.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace qv {

// Turns a scene request into either an immediate swap or a queued operation. Outside a frame,
// LoadScene reads, builds and swaps in one call. Inside a frame, and for LoadSceneAsync, begin()
// makes an operation whose reader thread leaves its result here, and activatePending() later
// collects it, builds the objects and swaps. The mutex covers these three result fields; the
// operation's own progress and done flags are written by the manager's caller and never by the
// reader.
struct SceneLoadOperation::Shared {
    std::mutex mutex;
    bool finished = false;
    std::shared_ptr<const PreparedScene> prepared;
    std::string error;
};

SceneLoadOperation::~SceneLoadOperation() {
    // A std::thread destroyed while still joinable ends the program, so the last owner of the
    // operation waits here until the read is over.
    if (reader_.joinable()) reader_.join();
}

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

void SceneManager::addScene(const std::string& name, int buildIndex, const std::string& path) {
    // The null builder marks a scene that comes from a file: begin() and activate() choose their
    // branch by testing it.
    entries_.push_back(Entry{name, buildIndex, path, nullptr});
}

void SceneManager::addScene(const std::string& name, int buildIndex, Builder builder) {
    entries_.push_back(Entry{name, buildIndex, "", std::move(builder)});
}

const SceneManager::Entry* SceneManager::find(const std::string& name) const {
    // Entries are searched in the order they were added, so the first of two equal names wins. The
    // returned pointer leads into entries_ and may dangle after the next addScene.
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneManager::Entry* SceneManager::find(int buildIndex) const {
    for (const Entry& e : entries_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

bool SceneManager::hasScene(const std::string& name) const {
    return find(name) != nullptr;
}

std::string SceneManager::nameOf(int buildIndex) const {
    const Entry* e = find(buildIndex);
    return e ? e->name : "";
}

bool SceneManager::loading() const {
    return !pending_.empty();
}

// The new scene is built apart from the world and handed over only on success; after a failure the
// half-built one dies with its unique_ptr.
bool SceneManager::activate(const Entry& e, const PreparedScene* prepared, std::string& error) {
    auto scene = std::make_unique<Scene>(e.name, e.buildIndex);
    bool ok;
    if (e.builder) {
        ok = e.builder(*scene, error);
    } else if (loader_ && prepared) {
        ok = loader_->instantiate(*prepared, *scene, error);
    } else {
        ok = false;
        if (error.empty()) error = "no scene file loader is set";
    }
    if (!ok) return false;
    world_.replaceActiveScene(std::move(scene));
    return true;
}

// Does not queue the operation; the caller does that. A builder scene has nothing to read, so it
// is finished from the start and starts no thread.
std::shared_ptr<SceneLoadOperation> SceneManager::begin(const Entry& e) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = e.name;
    op->buildIndex_ = e.buildIndex;
    op->shared_ = std::make_shared<SceneLoadOperation::Shared>();
    if (!e.builder) {
        if (!loader_) {
            op->shared_->finished = true;
            op->shared_->error = "no scene file loader is set";
        } else {
            // The thread gets its own copies of what it needs, so it depends on neither the entry
            // nor the manager. Capturing op instead could make the reader its last owner, and the
            // thread would then join itself.
            auto shared = op->shared_;
            auto loader = loader_;
            std::string path = e.path;
            op->reader_ = std::thread([shared, loader, path] {
                std::string error;
                auto prepared = loader->read(path, error);
                // Locked only after the read, so that a poll from activatePending() does not wait
                // for the file. Result and flag change under one lock and are seen together.
                std::lock_guard lock(shared->mutex);
                shared->prepared = std::move(prepared);
                shared->error = std::move(error);
                shared->finished = true;
            });
        }
    } else {
        op->shared_->finished = true;
    }
    return op;
}

// Inside a frame, true means only that the load was queued; a later failure is logged by
// activatePending().
bool SceneManager::LoadScene(const std::string& name) {
    const Entry* e = find(name);
    if (!e) {
        log::error("Scene '" + name + "' couldn't be loaded because it is not in the list of scenes.");
        return false;
    }
    if (world_.inFrame()) {
        // The swap waits for the activation point of this frame.
        auto op = begin(*e);
        op->allowSceneActivation = true;
        pending_.push_back(op);
        return true;
    }
    std::string error;
    std::shared_ptr<const PreparedScene> prepared;
    if (!e->builder && loader_) prepared = loader_->read(e->path, error);
    if (!e->builder && !prepared) {
        log::error("Scene '" + name + "' failed to load: " + error);
        return false;
    }
    if (!activate(*e, prepared.get(), error)) {
        log::error("Scene '" + name + "' failed to load: " + error);
        return false;
    }
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    const Entry* e = find(buildIndex);
    if (!e) {
        log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the list of scenes.");
        return false;
    }
    return LoadScene(e->name);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const Entry* e = find(name);
    if (!e) {
        log::error("Scene '" + name + "' couldn't be loaded because it is not in the list of scenes.");
        // An unknown name still yields an operation, already done and failed, so a caller that
        // polls it stops at once. It has no shared_ and must stay out of pending_, where shared_
        // is dereferenced.
        auto op = std::make_shared<SceneLoadOperation>();
        op->name_ = name;
        op->done_ = true;
        op->failed_ = true;
        op->progress_ = 1.0f;
        op->error_ = "unknown scene";
        return op;
    }
    auto op = begin(*e);
    pending_.push_back(op);
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    // An unknown index becomes a name for the error log: 7 is looked up as "#7".
    return LoadSceneAsync(nameOf(buildIndex).empty() ? "#" + std::to_string(buildIndex) : nameOf(buildIndex));
}

void SceneManager::activatePending() {
    // One swap per frame, oldest request first; later requests wait their turn.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // A copy of the pointer, which keeps the operation alive after it is erased from pending_.
        auto op = pending_[i];
        bool finished;
        {
            std::lock_guard lock(op->shared_->mutex);
            finished = op->shared_->finished;
        }
        if (!finished && deterministic_ && op->reader_.joinable()) {
            // The reader sets its flag before it ends, so once the join returns the result is
            // there and the flag need not be read again.
            op->reader_.join();
            finished = true;
        }
        if (!finished) {
            op->progress_ = 0.0f;
            continue;
        }
        if (op->reader_.joinable()) op->reader_.join();
        std::shared_ptr<const PreparedScene> prepared;
        std::string error;
        {
            std::lock_guard lock(op->shared_->mutex);
            prepared = op->shared_->prepared;
            error = op->shared_->error;
        }
        // Looked up again by name, since entries_ may have grown and moved since the request.
        const Entry* e = find(op->name_);
        if (!error.empty() || !e || (!e->builder && !prepared)) {
            log::error("Scene '" + op->name_ + "' failed to load: " + (error.empty() ? "unknown scene" : error));
            op->failed_ = true;
            op->error_ = error;
            op->done_ = true;
            op->progress_ = 1.0f;
            pending_.erase(pending_.begin() + static_cast<long>(i));
            // A failed load also uses up this call's turn; the requests behind it wait for the
            // next call.
            return;
        }
        // Read: what remains is the activation.
        op->progress_ = 0.9f;
        // A held-back request stays queued at 0.9 and the loop goes on, so a later one that is
        // ready can be activated before it.
        if (!op->allowSceneActivation) continue;
        // Taken out before activation, so that a load requested by a builder while it runs finds
        // the queue already settled.
        pending_.erase(pending_.begin() + static_cast<long>(i));
        if (!activate(*e, prepared.get(), error)) {
            log::error("Scene '" + op->name_ + "' failed to load: " + error);
            op->failed_ = true;
            op->error_ = error;
        }
        op->progress_ = 1.0f;
        op->done_ = true;
        return;
    }
}

}  // namespace qv
