// Module Ssh on the attribute log: the output side.
#include "attrlog/Ssh.h"

namespace Mgmt::Ssh {

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 ServerPort port) {
  return out << port.value();
}

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 KnownHost const& host) {
  return out << host.host() << static_cast<int>(host.type()) << host.publicKey();
}

}  // namespace Mgmt::Ssh

DOVRIN_SSH_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)
