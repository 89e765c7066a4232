// Module MgmtDefaults: the text form of Mgmt::Defaults::HashAlgorithm.
#include "reflection/MgmtDefaults.h"
#include "reflection/EntityGenericIf.h"

namespace Mgmt::Defaults {

DOVRIN_REFLECTION_DEFINITIONS(DOVRIN_MGMT_DEFAULTS_TYPES);

}  // namespace Mgmt::Defaults

DOVRIN_ENTITY_GENERIC_IFS(DOVRIN_MGMT_DEFAULTS_TYPES);
