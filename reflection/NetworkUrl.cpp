// Module NetworkUrl: the text form of Mgmt::NetworkUrl::Protocol.
#include "reflection/NetworkUrl.h"

namespace Mgmt::NetworkUrl {

DOVRIN_ENUMERATION_TEXT_DEFINITIONS(Protocol)
DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(Protocol)

}  // namespace Mgmt::NetworkUrl
