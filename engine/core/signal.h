// Typed events. Signal<Args...> is what others subscribe to and unsubscribe from (the
// language-change event); Listeners<Args...> is the list behind a button's click or a field's
// end of edit. Both may be changed from inside a callback: a listener removed during an emit is
// not called afterwards, one added during an emit waits for the next emit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qv {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

private:
    std::uint64_t id_ = 0;
};

template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Connection connect(Callback cb) {
        entries_.push_back(Entry{++lastId_, std::move(cb), true});
        return Connection(lastId_);
    }

    void disconnect(Connection c) {
        for (Entry& e : entries_)
            if (e.id == c.id()) e.live = false;
        if (emitting_ == 0) compact();
    }

    void disconnectAll() {
        for (Entry& e : entries_) e.live = false;
        if (emitting_ == 0) compact();
    }

    void emit(Args... args) {
        ++emitting_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].live) continue;
            // Copy: the callback may add entries and reallocate the vector.
            Callback cb = entries_[i].cb;
            cb(args...);
        }
        if (--emitting_ == 0) compact();
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.live ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        std::uint64_t id;
        Callback cb;
        bool live;
    };

    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    }

    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
    int emitting_ = 0;
};

// The listener list of a UI event: add, remove, remove all, invoke.
template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    Connection AddListener(Callback cb) { return signal_.connect(std::move(cb)); }
    void RemoveListener(Connection c) { signal_.disconnect(c); }
    void RemoveAllListeners() { signal_.disconnectAll(); }
    void Invoke(Args... args) { signal_.emit(args...); }
    std::size_t listenerCount() const { return signal_.size(); }

private:
    Signal<Args...> signal_;
};

}  // namespace qv
