// Module NetworkUrl: the text form of Mgmt::NetworkUrl::Protocol.
#include "reflection/NetworkUrl.h"
#include "reflection/EntityGenericIf.h"

namespace Mgmt::NetworkUrl {

DOVRIN_REFLECTION_DEFINITIONS(DOVRIN_NETWORK_URL_TYPES);

}  // namespace Mgmt::NetworkUrl

DOVRIN_ENTITY_GENERIC_IFS(DOVRIN_NETWORK_URL_TYPES);
