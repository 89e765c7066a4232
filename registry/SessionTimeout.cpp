// Module SessionTimeout: its type objects, its registration and its start-up.
#include "reflection/SessionTimeout.h"
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitSessionTimeout, tables::sessionTimeout);

DOVRIN_VALUE_TYPE_OBJECT(Mgmt::SessionTimeout::IdleSessionTimeout, tables::idleSessionTimeout,
                         vokInitSessionTimeout);
DOVRIN_VALUE_TYPE_OBJECT(Mgmt::SessionTimeout::SuccessfulLoginTimeout,
                         tables::successfulLoginTimeout, vokInitSessionTimeout);
