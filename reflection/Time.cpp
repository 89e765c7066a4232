// Module Time: the reflective interfaces of its entity types.
#include "entity/Time.h"
#include "reflection/EntityGenericIf.h"
#include "reflection/TypeRows.h"

DOVRIN_ENTITY_GENERIC_IFS(DOVRIN_TIME_TYPES);
