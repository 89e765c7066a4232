// Module DovrinSystem on the attribute log: the output side.
#include "attrlog/DovrinSystem.h"
#include "attrlog/ValueCodec.h"

namespace System {

Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(Vok::Ptr<Vok::NboAttrLog::Out> const& out,
                                                 NetConfig::DomainListMetadata const& m) {
  return out << m.first() << m.next();
}

}  // namespace System

DOVRIN_SYSTEM_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)
