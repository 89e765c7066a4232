// Module Ssh on the attribute log: the state adapters of the SSH entities and the encoder of
// the server port.
#pragma once

#include <vok/NboAttrLog.h>

#include "attrlog/SessionTimeout.h"
#include "attrlog/StateAdapter.h"
#include "attrlog/TypeRows.h"
#include "entity/Ssh.h"

namespace Mgmt::Ssh {

// The port, one u16; logged with the header of a value type, not of a u16.
DOVRIN_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, ServerPort port);
// host and public key whole, the key type as its 32-bit value.
DOVRIN_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, KnownHost const& host);

}  // namespace Mgmt::Ssh

// A known host's addition is the host alone: its collection keys it by its own host.
template <>
struct Dovrin::attrlog::ValueCarriesKey<Mgmt::Ssh::KnownHost> : std::true_type {};

DOVRIN_SSH_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)
