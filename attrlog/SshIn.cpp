// Module Ssh on the attribute log: the input side, with the decoders of its value types.
#include "attrlog/ValueCodec.h"

#include <vok/NboAttrLog.h>
#include "entity/Ssh.h"

namespace Mgmt::Ssh {

ServerPort::ServerPort(Vok::NboAttrLog::In* in, Vok::StreamBogon b) : BoundedNumber(in, b) {}

// An undefined key type is refused.
KnownHost::KnownHost(Vok::NboAttrLog::In* in, Vok::StreamBogon)
    : KnownHost(Dovrin::attrlog::decodeFields<KnownHost>(*in)) {}

}  // namespace Mgmt::Ssh

#include "attrlog/Ssh.h"
#include "attrlog/Transactions.h"

DOVRIN_SSH_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
