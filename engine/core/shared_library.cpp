// Shared libraries through the dynamic loader.
#include "engine/core/shared_library.h"

#include <dlfcn.h>

namespace qv {

// Wraps the dynamic loader, turning failures into text. Both functions return null and fill error
// on failure, and leave error untouched on success, so callers should test the pointer.
void* openSharedLibrary(const char* soname, std::string& error) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Read once, because dlerror clears its message.
        const char* why = dlerror();
        error = std::string(soname) + " cannot be loaded: " + (why ? why : "not found");
    }
    return handle;
}

void* sharedLibrarySymbol(void* library, const char* soname, const char* name, std::string& error) {
    void* symbol = dlsym(library, name);
    if (!symbol) error = std::string(soname) + " has no " + name;
    return symbol;
}

}  // namespace qv
