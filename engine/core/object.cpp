// The object table: a slot array with generations. A destroyed object's slot gets a new
// generation, so every old handle to it reads empty from then on.
#include "engine/core/object.h"

#include <cassert>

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

Object::~Object() { retire(); }

void Object::retire() {
    if (retired_) return;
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
    Table& t = table();
    if (h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

int Object::liveCount() { return table().live; }

std::string Object::describe() const { return "object " + std::to_string(id_); }

}  // namespace qv
