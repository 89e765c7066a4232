// Module SessionTimeout on the attribute log: the output side.
#include "attrlog/SessionTimeout.h"
#include "attrlog/ValueCodec.h"

namespace Mgmt::SessionTimeout {

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 IdleSessionTimeout const& t) {
  return Dovrin::attrlog::encodeFields(out, t);
}

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 SuccessfulLoginTimeout const& t) {
  return Dovrin::attrlog::encodeFields(out, t);
}

}  // namespace Mgmt::SessionTimeout
