// Module Telnet: out-of-line members and factories.
#include "entity/Telnet.h"

namespace Mgmt::Telnet {

DOVRIN_MODULE_DEFINITIONS(DOVRIN_TELNET_TYPES);

}  // namespace Mgmt::Telnet
