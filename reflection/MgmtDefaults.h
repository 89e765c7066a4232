// Module MgmtDefaults: the text form of Mgmt::Defaults::HashAlgorithm.
#pragma once

#include "entity/MgmtDefaults.h"
#include "reflection/TextForm.h"

namespace Mgmt::Defaults {

DOVRIN_ENUMERATION_TEXT(HashAlgorithm);

}  // namespace Mgmt::Defaults
