// Module SessionTimeout: the text form of the two session timeouts. Any number reads,
// negative, zero, infinite and NaN included, as any is a valid timeout.
#include "reflection/SessionTimeout.h"
#include "reflection/ValueText.h"

namespace Mgmt::SessionTimeout {

DOVRIN_REFLECTION_DEFINITIONS(DOVRIN_SESSION_TIMEOUT_TYPES);

}  // namespace Mgmt::SessionTimeout
