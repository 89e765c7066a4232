// Module NetworkUrl: the text form of Mgmt::NetworkUrl::Protocol.
#include "reflection/NetworkUrl.h"

namespace Mgmt::NetworkUrl {

DOVRIN_ENUMERATION_TEXT_DEFINITIONS(Protocol)

}  // namespace Mgmt::NetworkUrl
