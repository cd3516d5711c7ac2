// What the preference store holds, as plain values: the rows of the table in memory, and one
// change to them. The main thread reads its copy of the rows; the writer thread keeps its own
// copy of what the file should hold. Internal to engine/prefs; leans on nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace qv::prefs {

// SQLite's value types as the store keeps them: NULL (which this store never writes, but a
// foreign row may hold), integer, real and text.
using StoredValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using Rows = std::map<std::string, StoredValue, std::less<>>;

struct Change {
    enum class Kind { Set, Delete, DeleteAll };
    // Numbered from 1 in the order they were made; committed in that order.
    std::uint64_t number = 0;
    Kind kind = Kind::Set;
    std::string key;
    StoredValue value;
};

inline void applyChange(Rows& rows, const Change& change) {
    switch (change.kind) {
        case Change::Kind::Set:
            rows.insert_or_assign(change.key, change.value);
            break;
        case Change::Kind::Delete:
            rows.erase(change.key);
            break;
        case Change::Kind::DeleteAll:
            rows.clear();
            break;
    }
}

}  // namespace qv::prefs
