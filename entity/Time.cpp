// Module Time: out-of-line members and factories.
#include "entity/Time.h"

namespace Time::Zone {

DOVRIN_MODULE_DEFINITIONS(DOVRIN_TIME_TYPES);

}  // namespace Time::Zone
