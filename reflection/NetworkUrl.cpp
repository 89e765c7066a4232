// Module NetworkUrl: the text form of Mgmt::NetworkUrl::Protocol.
#include "reflection/NetworkUrl.h"
#include "reflection/EntityGenericIf.h"

namespace Mgmt::NetworkUrl {

DOVRIN_ENUMERATION_TEXT_DEFINITIONS(Protocol)
DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(Protocol)

}  // namespace Mgmt::NetworkUrl

// The reflective interfaces of the module's entity types.
DOVRIN_ENTITY_GENERIC_IF(Mgmt::NetworkUrl::Config, DOVRIN_NETWORK_URL_CONFIG_ATTRIBUTES,
                         Mgmt::NetworkUrl::configFactory);
