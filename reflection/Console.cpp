// Module Console: the reflective interface of its entity type.
#include "entity/Console.h"
#include "reflection/EntityGenericIf.h"

DOVRIN_ENTITY_GENERIC_IF(Mgmt::Console::Config, DOVRIN_CONSOLE_CONFIG_ATTRIBUTES,
                         Mgmt::Console::configFactory);
