// Module DovrinSystem: the text form of its enumerations and of System::NameServerId.
#pragma once

#include <ostream>

#include "entity/DovrinSystem.h"
#include "reflection/AttributeOp.h"
#include "reflection/TextForm.h"
#include "reflection/TypeRows.h"
#include "reflection/ValueGenericIf.h"

namespace System {

DOVRIN_REFLECTION_DECLARATIONS(DOVRIN_SYSTEM_TYPES);

}  // namespace System
