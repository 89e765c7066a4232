// Module MgmtDefaults: the text form of Mgmt::Defaults::HashAlgorithm.
#pragma once

#include "entity/MgmtDefaults.h"
#include "reflection/TextForm.h"
#include "reflection/TypeRows.h"
#include "reflection/ValueGenericIf.h"

namespace Mgmt::Defaults {

DOVRIN_REFLECTION_DECLARATIONS(DOVRIN_MGMT_DEFAULTS_TYPES);

}  // namespace Mgmt::Defaults
