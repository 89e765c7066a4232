// Module DovrinSystem: the text form of its enumerations and of System::NameServerId.
#pragma once

#include <ostream>

#include "entity/DovrinSystem.h"
#include "reflection/AttributeOp.h"
#include "reflection/TextForm.h"
#include "reflection/TypeRows.h"
#include "reflection/ValueGenericIf.h"

namespace System {

// The bare number.
DOVRIN_EXPORT Vok::String8 valueToStrep(NameServerId const& v);
DOVRIN_EXPORT std::ostream& operator<<(std::ostream& os, NameServerId const& v);

DOVRIN_REFLECTION_DECLARATIONS(DOVRIN_SYSTEM_TYPES);

}  // namespace System
