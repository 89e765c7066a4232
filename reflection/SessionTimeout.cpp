// Module SessionTimeout: the text form of the two session timeouts. Any number reads,
// negative, zero, infinite and NaN included, as any is a valid timeout.
#include "reflection/SessionTimeout.h"
#include "reflection/ValueText.h"

namespace Mgmt::SessionTimeout {

DOVRIN_VALUE_GENERIC_IF_DEFINITIONS(IdleSessionTimeout)
DOVRIN_VALUE_GENERIC_IF_DEFINITIONS(SuccessfulLoginTimeout)

DOVRIN_VALUE_TEXT_DEFINITIONS(Mgmt::SessionTimeout, IdleSessionTimeout)
DOVRIN_VALUE_TEXT_DEFINITIONS(Mgmt::SessionTimeout, SuccessfulLoginTimeout)

}  // namespace Mgmt::SessionTimeout
