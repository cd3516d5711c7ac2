// A persistent manager with no state of its own: its presence marks the start scene's object
// that must survive every scene load. Leans on the persistent manager rule.
#pragma once

#include "app/common/ManagerSingleton.h"

namespace qv::app {

class InstanceManager : public PersistentManager<InstanceManager> {};

}  // namespace qv::app
