// Module DovrinSystem on the attribute log: the input side, the decoders of its value types.
#include <vok/NboAttrLog.h>

#include "entity/DovrinSystem.h"

namespace System {

// The readers check a slot themselves, through the checking constructor.
NameServerId::NameServerId(Vok::NboAttrLog::In* in, Vok::StreamBogon) : value_(in->nextU8()) {}

NetConfig::DomainListMetadata::DomainListMetadata(Vok::NboAttrLog::In* in, Vok::StreamBogon)
    : first_(in->nextU32()), next_(in->nextU32()) {}

}  // namespace System
