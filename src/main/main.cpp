#include "engine/core/log.h"
int main() { qv::log::info("qorvath"); return 0; }
