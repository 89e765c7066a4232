// Module SessionTimeout on the attribute log: the encoders of the two timeouts.
#pragma once

#include <vok/NboAttrLog.h>

#include "entity/SessionTimeout.h"

namespace Mgmt::SessionTimeout {

// The timeout in seconds, a double.
DOVRIN_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, IdleSessionTimeout const& t);
DOVRIN_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, SuccessfulLoginTimeout const& t);

}  // namespace Mgmt::SessionTimeout
