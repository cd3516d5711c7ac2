// Registers the guidance subsystem's components, records and enumerations.
#include "app/register_types.h"

namespace qv::app::guidance {

void registerTypes() {}

}  // namespace qv::app::guidance
