// Module DovrinSystem: the text form of its enumerations and of System::NameServerId.
#pragma once

#include <ostream>

#include "entity/DovrinSystem.h"
#include "reflection/TextForm.h"

namespace System {

DOVRIN_ENUMERATION_TEXT(ServerState);
DOVRIN_NESTED_ENUMERATION_TEXT(CoredumpControlConfig, CoredumpConfigEnum);
DOVRIN_NESTED_ENUMERATION_TEXT(CoredumpControlStatus, CoredumpStatusEnum);

// The bare number.
DOVRIN_EXPORT Vok::String8 valueToStrep(NameServerId const& v);
DOVRIN_EXPORT std::ostream& operator<<(std::ostream& os, NameServerId const& v);

}  // namespace System
