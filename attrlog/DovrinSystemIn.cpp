// Module DovrinSystem on the attribute log: the input side, with the decoders of its value
// types.
#include "attrlog/ValueCodec.h"

#include "attrlog/DovrinSystem.h"
#include "attrlog/Transactions.h"

namespace System {

NameServerId::NameServerId(Vok::NboAttrLog::In* in, Vok::StreamBogon b) : BoundedNumber(in, b) {}

NetConfig::DomainListMetadata::DomainListMetadata(Vok::NboAttrLog::In* in, Vok::StreamBogon)
    : first_(in->nextU32()), next_(in->nextU32()) {}

}  // namespace System

DOVRIN_SYSTEM_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
