// Module Console: out-of-line members and the factory.
#include "entity/Console.h"

namespace Mgmt::Console {

DOVRIN_ENTITY_DEFINITIONS(Config);

DOVRIN_FACTORY(Config, Config::ConfigIs);

// The console's factory is the one that goes through ConfigIs.
Vok::Ptr<Config> configFactory(Vok::Name name) { return Config::ConfigIs(std::move(name)); }

}  // namespace Mgmt::Console
