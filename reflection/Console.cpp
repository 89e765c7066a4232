// Module Console: the reflective interface of its entity type.
#include "entity/Console.h"
#include "reflection/EntityGenericIf.h"
#include "reflection/TypeRows.h"

DOVRIN_ENTITY_GENERIC_IFS(DOVRIN_CONSOLE_TYPES);
