// Module Console: out-of-line members and the factory.
#include "entity/Console.h"

namespace Mgmt::Console {

DOVRIN_FACTORY(Config, Config::ConfigIs);

DOVRIN_MODULE_DEFINITIONS(DOVRIN_CONSOLE_TYPES);

}  // namespace Mgmt::Console
