// Scenes by name and build number, loaded at once or in the background. A scene comes from a
// data file (through the scene file loader) or, in tests, from a builder function.
//
// Asynchronous loads: the file is read and checked off the main thread; the objects are made
// on the main thread at the fixed scene-activation point of the frame. With activation held
// back, progress stops at 0.9; once allowed, the new scene replaces the old one there and the
// operation reports done.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/async.h"
#include "engine/scene/scene.h"

namespace qv {

class World;

// What reading a scene file produces before any object exists.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
};

class SceneFileLoader {
public:
    virtual ~SceneFileLoader() = default;
    // Any thread: read and check the file. Null with `error` set when the data is broken.
    virtual std::shared_ptr<const PreparedScene> read(const std::string& path, std::string& error) = 0;
    // Main thread: make every object of the scene, inactive and detached, with all fields set.
    // On failure nothing of the scene is left behind.
    virtual bool instantiate(const PreparedScene& prepared, Scene& into, std::string& error) = 0;
};

class SceneLoadOperation : public AsyncOperation {
public:
    bool isDone() const override { return done_; }
    float progress() const override { return progress_; }
    bool allowSceneActivation = true;
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0.0f;
    std::string error_;
    // Filled by the reader thread.
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread reader_;

public:
    ~SceneLoadOperation() override;
};

class SceneManager {
public:
    using Builder = std::function<bool(Scene& into, std::string& error)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    void addScene(const std::string& name, int buildIndex, const std::string& path);
    void addScene(const std::string& name, int buildIndex, Builder builder);
    void setFileLoader(std::shared_ptr<SceneFileLoader> loader) { loader_ = std::move(loader); }
    SceneFileLoader* fileLoader() const { return loader_.get(); }
    // Headless runs wait for the reader at the activation point, so that every run of the same
    // input changes scene in the same frame.
    void setDeterministic(bool d) { deterministic_ = d; }

    bool hasScene(const std::string& name) const;
    std::string nameOf(int buildIndex) const;

    // Loads now, replacing the current scene. Inside a frame the replacement happens at the
    // frame's activation point, so that the caller's own objects are not destroyed under it.
    bool LoadScene(const std::string& name);
    bool LoadScene(int buildIndex);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);

    // Phase 6 of the frame.
    void activatePending();
    bool loading() const;

private:
    struct Entry {
        std::string name;
        int buildIndex;
        std::string path;
        Builder builder;
    };
    const Entry* find(const std::string& name) const;
    const Entry* find(int buildIndex) const;
    std::shared_ptr<SceneLoadOperation> begin(const Entry& e);
    // Builds the scene and swaps it in; false (and the old scene kept) on failure.
    bool activate(const Entry& e, const PreparedScene* prepared, std::string& error);

    World& world_;
    std::vector<Entry> entries_;
    std::shared_ptr<SceneFileLoader> loader_;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
    bool deterministic_ = true;
};

}  // namespace qv
