// Drawers by kind of render instance. A drawable's module registers, once at start-up, how to
// make the drawer of its kind; each renderer then makes its own drawers from that (their GL
// objects belong to the renderer's context) when it first draws after a registration, and finds
// one by the kind's index. So a new drawable is drawn without the renderer being edited.
// Leans on the draw kinds of the render instances.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/scene/render_instances.h"

namespace qv::render {

// Process-wide: the makers of one family of drawers (the 3D pass's, the UI's), by kind, in the
// order they were registered.
template <class Drawer>
class DrawerKinds {
public:
    using Make = std::function<std::unique_ptr<Drawer>()>;

    static DrawerKinds& instance() {
        static DrawerKinds kinds;
        return kinds;
    }

    struct Maker {
        DrawKind kind;
        Make make;
        std::uint64_t version;  // the generation it was registered in
    };

    // A kind registered again gets the new maker; renderers make its drawer afresh.
    void add(DrawKind kind, Make make) {
        std::lock_guard lock(mutex_);
        const std::uint64_t version = generation_.fetch_add(1) + 1;
        for (Maker& m : makers_) {
            if (m.kind == kind) {
                m.make = std::move(make);
                m.version = version;
                return;
            }
        }
        makers_.push_back({kind, std::move(make), version});
    }
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }
    std::vector<Maker> makers() const {
        std::lock_guard lock(mutex_);
        return makers_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Maker> makers_;
    std::atomic<std::uint64_t> generation_{1};
};

// One renderer's drawers of a family, made from the registered makers.
template <class Drawer>
class DrawerSet {
public:
    // Makes the drawers registered since the last call; cheap when nothing was.
    void update() {
        DrawerKinds<Drawer>& kinds = DrawerKinds<Drawer>::instance();
        const std::uint64_t now = kinds.generation();
        if (now == seen_) return;
        seen_ = now;
        order_.clear();
        for (const auto& m : kinds.makers()) {
            if (byKind_.size() <= m.kind) byKind_.resize(std::size_t(m.kind) + 1);
            Entry& e = byKind_[m.kind];
            if (e.version != m.version) {
                e.drawer = m.make ? m.make() : nullptr;
                e.version = m.version;
            }
            if (e.drawer) order_.push_back({m.kind, e.drawer.get()});
        }
    }
    // The drawer of `kind`, or null when none is registered.
    Drawer* find(DrawKind kind) const { return kind < byKind_.size() ? byKind_[kind].drawer.get() : nullptr; }
    // Every drawer, in the order their kinds were registered.
    const std::vector<std::pair<DrawKind, Drawer*>>& inOrder() const { return order_; }

private:
    struct Entry {
        std::unique_ptr<Drawer> drawer;
        std::uint64_t version = 0;
    };
    std::vector<Entry> byKind_;
    std::vector<std::pair<DrawKind, Drawer*>> order_;
    std::uint64_t seen_ = 0;
};

}  // namespace qv::render
