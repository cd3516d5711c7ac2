// Registers every component, record and enumeration of the app with the engine's type
// registry, one subsystem after another. Called once at start-up, after the engine's types.
#pragma once

namespace qv::app {

void registerTypes();

namespace shell {
void registerTypes();
}
namespace state {
void registerTypes();
}
namespace guidance {
void registerTypes();
}
namespace localisation {
void registerTypes();
}
namespace rites {
void registerTypes();
}
namespace tawaf {
void registerTypes();
}
namespace cameras {
void registerTypes();
}
namespace push {
void registerTypes();
}
namespace quiz {
void registerTypes();
}
namespace recording {
void registerTypes();
}

}  // namespace qv::app
