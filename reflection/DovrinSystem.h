// Module DovrinSystem: the text form of its enumerations and of System::NameServerId.
#pragma once

#include <ostream>

#include "entity/DovrinSystem.h"
#include "reflection/AttributeOp.h"
#include "reflection/TextForm.h"
#include "reflection/ValueGenericIf.h"

namespace System {

DOVRIN_ENUMERATION_TEXT(ServerState);
DOVRIN_NESTED_ENUMERATION_TEXT(CoredumpControlConfig, CoredumpConfigEnum);
DOVRIN_NESTED_ENUMERATION_TEXT(CoredumpControlStatus, CoredumpStatusEnum);

// The bare number.
DOVRIN_EXPORT Vok::String8 valueToStrep(NameServerId const& v);
DOVRIN_EXPORT std::ostream& operator<<(std::ostream& os, NameServerId const& v);

DOVRIN_ENUMERATION_GENERIC_IF(ServerState);
DOVRIN_NESTED_ENUMERATION_GENERIC_IF(CoredumpControlConfig, CoredumpConfigEnum);
DOVRIN_NESTED_ENUMERATION_GENERIC_IF(CoredumpControlStatus, CoredumpStatusEnum);
DOVRIN_VALUE_GENERIC_IF(NameServerId, DOVRIN_SYSTEM_NAME_SERVER_ID_FIELDS);

}  // namespace System
