// Module Time: its type objects, its registration and its start-up.
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitTime, tables::time);

DOVRIN_ENTITY_TYPE_OBJECT(Time::Zone::Config, tables::zoneConfig, vokInitTime);
DOVRIN_ENTITY_TYPE_OBJECT(Time::Zone::Status, tables::zoneStatus, vokInitTime);
