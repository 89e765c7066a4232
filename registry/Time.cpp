// Module Time: its type objects, its registration and its start-up.
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitTime, tables::time);

DOVRIN_TYPE_OBJECTS(DOVRIN_TIME_TYPES);
