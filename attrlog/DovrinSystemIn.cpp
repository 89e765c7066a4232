// Module DovrinSystem on the attribute log: the input side, with the decoders of its value
// types.
#include "attrlog/DovrinSystem.h"
#include "attrlog/Transactions.h"

namespace System {

// The readers check a slot themselves, through the checking constructor.
NameServerId::NameServerId(Vok::NboAttrLog::In* in, Vok::StreamBogon) : value_(in->nextU8()) {}

NetConfig::DomainListMetadata::DomainListMetadata(Vok::NboAttrLog::In* in, Vok::StreamBogon)
    : first_(in->nextU32()), next_(in->nextU32()) {}

}  // namespace System

// A slot from the log is checked as any other.
template <>
struct Dovrin::attrlog::input::Decoder<System::NameServerId> {
  static System::NameServerId read(In& in) { return System::NameServerId(in.nextU8()); }
};

DOVRIN_SYSTEM_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
