// Module DovrinSystem: its type objects, its registration and its start-up.
#include "reflection/DovrinSystem.h"
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitDovrinSystem, tables::dovrinSystem);

DOVRIN_TYPE_OBJECTS(DOVRIN_SYSTEM_TYPES);
