// Module MgmtDefaults: its type objects, its registration and its start-up.
#include "reflection/MgmtDefaults.h"
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitMgmtDefaults, tables::mgmtDefaults);

DOVRIN_TYPE_OBJECTS(DOVRIN_MGMT_DEFAULTS_TYPES);
