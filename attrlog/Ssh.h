// Module Ssh on the attribute log: the state adapters of the SSH entities and the encoders of
// its value types, from its type list.
#pragma once

#include <vok/NboAttrLog.h>

#include "attrlog/SessionTimeout.h"
#include "attrlog/StateAdapter.h"
#include "attrlog/TypeRows.h"
#include "entity/Ssh.h"

// A known host's addition is the host alone: its collection keys it by its own host.
template <>
struct Dovrin::attrlog::ValueCarriesKey<Mgmt::Ssh::KnownHost> : std::true_type {};

DOVRIN_SSH_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)
