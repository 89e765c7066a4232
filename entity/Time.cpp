// Module Time: out-of-line members and factories.
#include "entity/Time.h"

namespace Time::Zone {

DOVRIN_ENTITY_DEFINITIONS(Config);
DOVRIN_ENTITY_DEFINITIONS(Status);

DOVRIN_FACTORY(Config, configFactory);
DOVRIN_FACTORY(Status, statusFactory);

}  // namespace Time::Zone
