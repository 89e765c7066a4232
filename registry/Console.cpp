// Module Console: its type objects, its registration and its start-up.
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitConsole, tables::console);

DOVRIN_TYPE_OBJECTS(DOVRIN_CONSOLE_TYPES);
