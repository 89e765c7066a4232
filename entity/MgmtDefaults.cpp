// Module MgmtDefaults: the range check, out-of-line members and the factory.
#include "entity/MgmtDefaults.h"

namespace Mgmt::Defaults {

DOVRIN_ENUMERATION_INSTANCE(HashAlgorithm)

DOVRIN_ENTITY_DEFINITIONS(Config);

DOVRIN_FACTORY(Config, Config::ConfigIs);

DOVRIN_FACTORY(Config, configFactory);

}  // namespace Mgmt::Defaults
