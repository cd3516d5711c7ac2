// Registers the shell subsystem's components, records and enumerations.
#include "app/register_types.h"

namespace qv::app::shell {

void registerTypes() {}

}  // namespace qv::app::shell
