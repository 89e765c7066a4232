// Module SessionTimeout on the attribute log: the input side, the decoders of the two timeouts.
#include "attrlog/ValueCodec.h"
#include "entity/SessionTimeout.h"

namespace Mgmt::SessionTimeout {

IdleSessionTimeout::IdleSessionTimeout(Vok::NboAttrLog::In* in, Vok::StreamBogon)
    : IdleSessionTimeout(Dovrin::attrlog::decodeFields<IdleSessionTimeout>(*in)) {}

SuccessfulLoginTimeout::SuccessfulLoginTimeout(Vok::NboAttrLog::In* in, Vok::StreamBogon)
    : SuccessfulLoginTimeout(Dovrin::attrlog::decodeFields<SuccessfulLoginTimeout>(*in)) {}

}  // namespace Mgmt::SessionTimeout
