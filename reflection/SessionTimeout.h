// Module SessionTimeout: the text form of the two session timeouts, the bare number of
// seconds.
#pragma once

#include <ostream>

#include "entity/SessionTimeout.h"
#include "reflection/AttributeOp.h"
#include "reflection/TextForm.h"
#include "reflection/TypeRows.h"
#include "reflection/ValueGenericIf.h"

namespace Mgmt::SessionTimeout {

DOVRIN_REFLECTION_DECLARATIONS(DOVRIN_SESSION_TIMEOUT_TYPES);

}  // namespace Mgmt::SessionTimeout
