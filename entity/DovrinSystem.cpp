// Module DovrinSystem: out-of-line members, range checks and factories.
#include "entity/DovrinSystem.h"

namespace System {

NameServerId::NameServerId(unsigned char value) : BoundedNumber(value) {}

DOVRIN_MODULE_DEFINITIONS(DOVRIN_SYSTEM_TYPES);

}  // namespace System
