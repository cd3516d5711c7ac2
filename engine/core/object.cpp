// The object table: a slot array with generations. A destroyed object's slot gets a new
// generation, so every old handle to it reads empty from then on.
#include "engine/core/object.h"

#include <cassert>

#include "engine/core/main_thread.h"

namespace qv {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is "none"
    std::vector<std::uint32_t> free;
    int nextId = 1;
    int live = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

Object::Object() {
    QV_ASSERT_MAIN_THREAD("creating a scene object or component");
    Table& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    handle_ = ObjectHandle{index, t.slots[index].generation};
    id_ = t.nextId++;
    ++t.live;
}

Object::~Object() {
    retire();
}

void Object::retire() {
    if (retired_) return;
    QV_ASSERT_MAIN_THREAD("destroying a scene object or component");
    retired_ = true;
    Table& t = table();
    Slot& s = t.slots[handle_.index];
    assert(s.object == this);
    s.object = nullptr;
    // Generation 0 is reserved for "none"; skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(handle_.index);
    --t.live;
}

Object* Object::resolve(ObjectHandle h) {
    if (!h) return nullptr;
    // The object test itself is a scene call: the table changes under a frame that runs.
    QV_ASSERT_MAIN_THREAD("resolving a handle to a scene object or component");
    Table& t = table();
    // Handles are only ever taken from live objects, and slots are never given back to the
    // table's end, nor do generations go back (a slot would need four billion reuses to wrap):
    // a handle beyond either was not made by this table (garbage, or copied from another run).
    assert(h.index < t.slots.size() && "a handle names a slot the object table never had");
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    assert(h.generation <= s.generation && "a handle carries a generation its slot has not reached");
    return s.generation == h.generation ? s.object : nullptr;
}

int Object::liveCount() {
    return table().live;
}

std::string Object::describe() const {
    return "object " + std::to_string(id_);
}

}  // namespace qv
