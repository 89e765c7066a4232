// Module MgmtDefaults: the text form of Mgmt::Defaults::HashAlgorithm.
#pragma once

#include "entity/MgmtDefaults.h"
#include "reflection/TextForm.h"
#include "reflection/ValueGenericIf.h"

namespace Mgmt::Defaults {

DOVRIN_ENUMERATION_TEXT(HashAlgorithm);
DOVRIN_ENUMERATION_GENERIC_IF(HashAlgorithm);

}  // namespace Mgmt::Defaults
