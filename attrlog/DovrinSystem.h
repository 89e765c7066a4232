// Module DovrinSystem on the attribute log: the state adapters of its entities and the encoders
// of its value types (from its type list) and of the domain list's metadata.
#pragma once

#include <vok/NboAttrLog.h>

#include "attrlog/StateAdapter.h"
#include "attrlog/TypeRows.h"
#include "entity/DovrinSystem.h"

namespace System {

// first, then next, each a u32.
DOVRIN_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, NetConfig::DomainListMetadata const& m);

}  // namespace System

DOVRIN_SYSTEM_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)
