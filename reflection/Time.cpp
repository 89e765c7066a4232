// Module Time: the reflective interfaces of its entity types.
#include "entity/Time.h"
#include "reflection/EntityGenericIf.h"

DOVRIN_ENTITY_GENERIC_IF(Time::Zone::Config, DOVRIN_TIME_ZONE_CONFIG_ATTRIBUTES,
                         Time::Zone::configFactory);
DOVRIN_ENTITY_GENERIC_IF(Time::Zone::Status, DOVRIN_TIME_ZONE_STATUS_ATTRIBUTES,
                         Time::Zone::statusFactory);
