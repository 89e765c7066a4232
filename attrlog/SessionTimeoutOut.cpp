// Module SessionTimeout on the attribute log: the output side.
#include "attrlog/SessionTimeout.h"

namespace Mgmt::SessionTimeout {

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 IdleSessionTimeout const& t) {
  return out << t.timeout();
}

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 SuccessfulLoginTimeout const& t) {
  return out << t.timeout();
}

}  // namespace Mgmt::SessionTimeout
