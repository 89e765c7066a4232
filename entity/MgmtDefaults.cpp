// Module MgmtDefaults: the range check, out-of-line members and the factory.
#include "entity/MgmtDefaults.h"

namespace Mgmt::Defaults {

DOVRIN_FACTORY(Config, Config::ConfigIs);

DOVRIN_MODULE_DEFINITIONS(DOVRIN_MGMT_DEFAULTS_TYPES);

}  // namespace Mgmt::Defaults
