// The quit request: one flag, written and read on the main thread.
#include "engine/core/quit.h"

namespace qv {
namespace {
bool g_quit = false;
}

void requestQuit() {
    g_quit = true;
}

bool quitRequested() {
    return g_quit;
}
void clearQuitRequest() {
    g_quit = false;
}

}  // namespace qv
