// Module Console: its type objects, its registration and its start-up.
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitConsole, tables::console);

DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::Console::Config, tables::consoleConfig, vokInitConsole);
