// Module DovrinSystem on the attribute log: the state adapters of its entities and the encoders
// of its value types.
#pragma once

#include <vok/NboAttrLog.h>

#include "attrlog/StateAdapter.h"
#include "entity/DovrinSystem.h"

namespace System {

// The id's value, one u8.
DOVRIN_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, NameServerId id);
// first, then next, each a u32.
DOVRIN_EXPORT Vok::Ptr<Vok::NboAttrLog::Out> const& operator<<(
    Vok::Ptr<Vok::NboAttrLog::Out> const& out, NetConfig::DomainListMetadata const& m);

}  // namespace System

// The module's entity types with their lists.
#define DOVRIN_ATTRLOG_SYSTEM_TYPES(TYPE)                                                \
  TYPE(System::HostAddr, DOVRIN_SYSTEM_HOST_ADDR_ATTRIBUTES);                            \
  TYPE(System::NetConfig, DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES);                          \
  TYPE(System::NetStatus, DOVRIN_SYSTEM_NET_STATUS_ATTRIBUTES);                          \
  TYPE(System::EmailConfig, DOVRIN_SYSTEM_EMAIL_CONFIG_ATTRIBUTES);                      \
  TYPE(System::BannerConfig, DOVRIN_SYSTEM_BANNER_CONFIG_ATTRIBUTES);                    \
  TYPE(System::CoredumpControlConfig, DOVRIN_SYSTEM_COREDUMP_CONTROL_CONFIG_ATTRIBUTES); \
  TYPE(System::CoredumpControlStatus, DOVRIN_SYSTEM_COREDUMP_CONTROL_STATUS_ATTRIBUTES); \
  TYPE(System::TraceControlConfig, DOVRIN_SYSTEM_TRACE_CONTROL_CONFIG_ATTRIBUTES);

DOVRIN_ATTRLOG_SYSTEM_TYPES(DOVRIN_ATTRLOG_ADAPTER)
