// Module DovrinSystem: the text form of its enumerations and of System::NameServerId.
#include "reflection/DovrinSystem.h"
#include "reflection/EntityGenericIf.h"

namespace System {

DOVRIN_REFLECTION_DEFINITIONS(DOVRIN_SYSTEM_TYPES);

Vok::String8 valueToStrep(NameServerId const& v) {
  return Vok::valueToStrep(static_cast<unsigned long long>(v.value()));
}

std::ostream& operator<<(std::ostream& os, NameServerId const& v) {
  return Dovrin::writeText(os, valueToStrep(v));
}

// The whole number is range-tested: keeping only its low byte first would turn 257 into
// slot 1.
NameServerId::NameServerId(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end)
    : NameServerId(Dovrin::boundedNumberField<unsigned char>(
          it, end, min, max,
          "NameServerId::value < NameServerId::min or > NameServerId::max not allowed")) {}

}  // namespace System

DOVRIN_ENTITY_GENERIC_IFS(DOVRIN_SYSTEM_TYPES);
