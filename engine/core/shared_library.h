// Libraries opened at their first use instead of with the program. A large library with a long
// tail of dependencies costs every start-up its loading, even in runs that never call it; one
// opened here costs only the run that needs it. Each set of functions is looked up once for the
// process, whatever the thread asks first, and kept until its end.
#pragma once

#include <cassert>
#include <string>

namespace qv {

// Opens the shared library `soname` (all its symbols bound now, none shared with others), or
// returns null with `error` saying why.
void* openSharedLibrary(const char* soname, std::string& error);
// The address of `name` in `library` (opened as `soname`), or null with `error` saying so.
void* sharedLibrarySymbol(void* library, const char* soname, const char* name, std::string& error);

// Functions filled by Load on first use; Load returns "" or what failed.
template <class Functions, std::string (*Load)(Functions&)>
class OnDemandLibrary {
public:
    // The functions, or null with `error` saying why they cannot be had.
    static const Functions* open(std::string& error) {
        const State& s = state();
        if (!s.error.empty()) {
            error = s.error;
            return nullptr;
        }
        return &s.functions;
    }
    // The functions once open() has succeeded.
    static const Functions& get() {
        assert(state().error.empty());
        return state().functions;
    }

private:
    struct State {
        Functions functions;
        std::string error;
    };
    static const State& state() {
        static const State s = [] {
            State loaded;
            loaded.error = Load(loaded.functions);
            return loaded;
        }();
        return s;
    }
};

}  // namespace qv
