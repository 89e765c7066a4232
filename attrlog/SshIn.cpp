// Module Ssh on the attribute log: the input side, the decoders of its value types.
#include <vok/NboAttrLog.h>

#include "entity/Ssh.h"

namespace Mgmt::Ssh {

// The readers check a port themselves, through the checking constructor.
ServerPort::ServerPort(Vok::NboAttrLog::In* in, Vok::StreamBogon) : value_(in->nextU16()) {}

// The members are read in order, so the type is read between the two strings.
KnownHost::KnownHost(Vok::NboAttrLog::In* in, Vok::StreamBogon)
    : host_(in->nextString()),
      type_(KeyTypeInstance(in->nextU32())),
      publicKey_(in->nextString()) {}

}  // namespace Mgmt::Ssh

#include "attrlog/Ssh.h"
#include "attrlog/Transactions.h"

DOVRIN_ATTRLOG_SSH_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS)
