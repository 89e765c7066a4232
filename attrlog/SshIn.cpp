// Module Ssh on the attribute log: the input side, with the decoders of its value types.
#include <vok/NboAttrLog.h>

#include "attrlog/Reader.h"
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

// A port from the log is checked before anything is applied or answered: a u16 above 32767 is
// refused.
template <>
struct Dovrin::attrlog::input::Decoder<Mgmt::Ssh::ServerPort> {
  static Mgmt::Ssh::ServerPort read(In& in) { return Mgmt::Ssh::ServerPort(in.nextU16()); }
};

#include "attrlog/Ssh.h"
#include "attrlog/Transactions.h"

DOVRIN_SSH_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
