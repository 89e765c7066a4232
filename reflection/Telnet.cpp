// Module Telnet: the reflective interfaces of its entity types.
#include "entity/Telnet.h"
#include "reflection/EntityGenericIf.h"
#include "reflection/TypeRows.h"

DOVRIN_ENTITY_GENERIC_IFS(DOVRIN_TELNET_TYPES);
