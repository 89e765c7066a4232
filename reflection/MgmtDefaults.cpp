// Module MgmtDefaults: the text form of Mgmt::Defaults::HashAlgorithm.
#include "reflection/MgmtDefaults.h"

namespace Mgmt::Defaults {

DOVRIN_ENUMERATION_TEXT_DEFINITIONS(HashAlgorithm)

}  // namespace Mgmt::Defaults
