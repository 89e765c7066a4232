// Module Telnet: out-of-line members and factories.
#include "entity/Telnet.h"

namespace Mgmt::Telnet {

DOVRIN_ENTITY_DEFINITIONS(VrfConfig);
DOVRIN_ENTITY_DEFINITIONS(Config);

DOVRIN_FACTORY(Config, configFactory);
DOVRIN_FACTORY(VrfConfig, vrfConfigFactory);

}  // namespace Mgmt::Telnet
