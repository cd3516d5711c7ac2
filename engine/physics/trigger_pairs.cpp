// TriggerPairs: two sorted lists walked side by side.
#include "engine/physics/trigger_pairs.h"

#include <algorithm>
#include <tuple>

namespace qv::physics {
namespace {

// Turns the overlaps found in one step into events by comparing them with the pairs kept from the
// step before. Both lists are held in the same order, so each comparison is a single forward walk.
// A pair is identified by the index and generation of volume and visitor; user data takes no part,
// so a change in it alone causes no leave or enter.
auto key(const TriggerPairs::Pair& p) {
    return std::make_tuple(p.trigger.index, p.trigger.generation, p.other.index, p.other.generation);
}

bool before(const TriggerPairs::Pair& a, const TriggerPairs::Pair& b) {
    return key(a) < key(b);
}
bool same(const TriggerPairs::Pair& a, const TriggerPairs::Pair& b) {
    return key(a) == key(b);
}

TriggerEvent event(TriggerPhase phase, const TriggerPairs::Pair& p) {
    return TriggerEvent{phase, p.trigger, p.other, p.triggerUserData, p.otherUserData};
}

}  // namespace

void TriggerPairs::update(std::vector<Pair> found, std::vector<TriggerEvent>& events) {
    std::sort(found.begin(), found.end(), before);
    // unique() drops only neighbouring duplicates, hence the sort first; a duplicate left in would
    // give a second stay.
    found.erase(std::unique(found.begin(), found.end(), same), found.end());

    // Leaves: pairs of the last step that this one did not find.
    std::size_t j = 0;
    // With A, B kept and B, C found, the events are leave A, stay B, enter C, stay C.
    for (const Pair& old : pairs_) {
        while (j < found.size() && before(found[j], old)) ++j;
        if (j == found.size() || !same(found[j], old)) events.push_back(event(TriggerPhase::Leave, old));
    }
    // Enters (each with its first stay) and stays, in one pass over the new list.
    std::size_t i = 0;
    for (const Pair& now : found) {
        while (i < pairs_.size() && before(pairs_[i], now)) ++i;
        if (i == pairs_.size() || !same(pairs_[i], now)) events.push_back(event(TriggerPhase::Enter, now));
        events.push_back(event(TriggerPhase::Stay, now));
    }
    // Comes last, because both walks read the old pairs.
    pairs_ = std::move(found);
}

void TriggerPairs::remove(ColliderId id, std::vector<TriggerEvent>& leaves) {
    auto ends = [&](const Pair& p) { return p.trigger == id || p.other == id; };
    for (const Pair& p : pairs_)
        if (ends(p)) leaves.push_back(event(TriggerPhase::Leave, p));
    // Erasing keeps the sorted order that update() and contains() rely on.
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), ends), pairs_.end());
}

bool TriggerPairs::contains(ColliderId trigger, ColliderId other) const {
    const Pair probe{trigger, other};
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), probe, before);
    return it != pairs_.end() && same(*it, probe);
}

}  // namespace qv::physics
