// Module MgmtDefaults: the text form of Mgmt::Defaults::HashAlgorithm.
#include "reflection/MgmtDefaults.h"
#include "reflection/EntityGenericIf.h"

namespace Mgmt::Defaults {

DOVRIN_ENUMERATION_TEXT_DEFINITIONS(HashAlgorithm)
DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(HashAlgorithm)

}  // namespace Mgmt::Defaults

// The reflective interfaces of the module's entity types.
DOVRIN_ENTITY_GENERIC_IF(Mgmt::Defaults::Config, DOVRIN_MGMT_DEFAULTS_CONFIG_ATTRIBUTES,
                         Mgmt::Defaults::configFactory);
