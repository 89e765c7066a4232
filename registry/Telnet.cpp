// Module Telnet: its type objects, its registration and its start-up.
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitTelnet, tables::telnet);

DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::Telnet::VrfConfig, tables::telnetVrfConfig, vokInitTelnet);
DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::Telnet::Config, tables::telnetConfig, vokInitTelnet);
