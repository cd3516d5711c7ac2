// Registers the state subsystem's components, records and enumerations.
#include "app/register_types.h"

namespace qv::app::state {

void registerTypes() {}

}  // namespace qv::app::state
