// Module DovrinSystem on the attribute log: the state adapters of its entities and the encoders
// of its value types.
#pragma once

#include <vok/NboAttrLog.h>

#include "attrlog/StateAdapter.h"
#include "attrlog/TypeRows.h"
#include "entity/DovrinSystem.h"

namespace System {

// The id's value, one u8.
DOVRIN_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, NameServerId id);
// first, then next, each a u32.
DOVRIN_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, NetConfig::DomainListMetadata const& m);

}  // namespace System

DOVRIN_SYSTEM_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)
