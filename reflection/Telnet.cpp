// Module Telnet: the reflective interfaces of its entity types.
#include "entity/Telnet.h"
#include "reflection/EntityGenericIf.h"

DOVRIN_ENTITY_GENERIC_IF(Mgmt::Telnet::VrfConfig, DOVRIN_TELNET_VRF_CONFIG_ATTRIBUTES,
                         Mgmt::Telnet::vrfConfigFactory);
DOVRIN_ENTITY_GENERIC_IF(Mgmt::Telnet::Config, DOVRIN_TELNET_CONFIG_ATTRIBUTES,
                         Mgmt::Telnet::configFactory);
