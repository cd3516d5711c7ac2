// Registers the localisation subsystem's components, records and enumerations.
#include "app/register_types.h"

namespace qv::app::localisation {

void registerTypes() {}

}  // namespace qv::app::localisation
