// Module Ssh on the attribute log: the output side.
#include "attrlog/Ssh.h"
#include "attrlog/ValueCodec.h"

namespace Mgmt::Ssh {

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 ServerPort port) {
  return Dovrin::attrlog::encodeFields(out, port);
}

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 KnownHost const& host) {
  return Dovrin::attrlog::encodeFields(out, host);
}

}  // namespace Mgmt::Ssh

DOVRIN_SSH_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)
