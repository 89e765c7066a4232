// Module SessionTimeout on the attribute log: the input side, the decoders of the two timeouts.
#include <vok/NboAttrLog.h>

#include "entity/SessionTimeout.h"

namespace Mgmt::SessionTimeout {

IdleSessionTimeout::IdleSessionTimeout(Vok::NboAttrLog::In* in, Vok::StreamBogon)
    : TimeoutSeconds(in->nextSeconds()) {}

SuccessfulLoginTimeout::SuccessfulLoginTimeout(Vok::NboAttrLog::In* in, Vok::StreamBogon)
    : TimeoutSeconds(in->nextSeconds()) {}

}  // namespace Mgmt::SessionTimeout
