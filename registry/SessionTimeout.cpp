// Module SessionTimeout: its type objects, its registration and its start-up.
#include "reflection/SessionTimeout.h"
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitSessionTimeout, tables::sessionTimeout);

DOVRIN_TYPE_OBJECTS(DOVRIN_SESSION_TIMEOUT_TYPES);
