// Module DovrinSystem on the attribute log: the input side, with the decoder of the domain
// list's metadata (its value types' come from its type list).
#include "attrlog/ValueCodec.h"

#include "attrlog/DovrinSystem.h"
#include "attrlog/Transactions.h"

namespace System {

NetConfig::DomainListMetadata::DomainListMetadata(Vok::NboAttrLog::In* in, Vok::StreamBogon)
    : first_(in->nextU32()), next_(in->nextU32()) {}

}  // namespace System

DOVRIN_SYSTEM_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
