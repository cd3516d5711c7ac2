// The table of published instances; filled once at start-up by the subsystems' registration.
#include "engine/scenario/instances.h"

#include <unordered_map>

namespace qv::scenario {
namespace {

std::unordered_map<std::string, InstanceGetter>& table() {
    static std::unordered_map<std::string, InstanceGetter> t;
    return t;
}

}  // namespace

void registerInstanceGetter(const std::string& typeName, InstanceGetter getter) {
    table()[typeName] = std::move(getter);
}

void unregisterInstanceGetter(const std::string& typeName) {
    table().erase(typeName);
}

const InstanceGetter* findInstanceGetter(const std::string& typeName) {
    auto it = table().find(typeName);
    return it == table().end() ? nullptr : &it->second;
}

}  // namespace qv::scenario
