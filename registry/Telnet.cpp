// Module Telnet: its type objects, its registration and its start-up.
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitTelnet, tables::telnet);

DOVRIN_TYPE_OBJECTS(DOVRIN_TELNET_TYPES);
