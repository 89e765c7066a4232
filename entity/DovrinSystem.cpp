// Module DovrinSystem: out-of-line members, range checks and factories.
#include "entity/DovrinSystem.h"

namespace System {

NameServerId::NameServerId(unsigned char value) : value_(value) {
  if (static_cast<unsigned char>(value - 1) > 2) {
    Vok::throwRangeException(
        "NameServerId::value < NameServerId::min or > NameServerId::max not allowed");
  }
}

DOVRIN_MODULE_DEFINITIONS(DOVRIN_SYSTEM_TYPES);

}  // namespace System
