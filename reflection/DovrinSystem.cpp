// Module DovrinSystem: the text form of its enumerations and of System::NameServerId.
#include "reflection/DovrinSystem.h"
#include "reflection/EntityGenericIf.h"
#include "reflection/ValueText.h"

namespace System {

DOVRIN_ENUMERATION_TEXT_DEFINITIONS(ServerState)
DOVRIN_NESTED_ENUMERATION_TEXT_DEFINITIONS(CoredumpControlConfig, CoredumpConfigEnum)
DOVRIN_NESTED_ENUMERATION_TEXT_DEFINITIONS(CoredumpControlStatus, CoredumpStatusEnum)

DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(ServerState)
DOVRIN_NESTED_ENUMERATION_GENERIC_IF_DEFINITIONS(CoredumpControlConfig, CoredumpConfigEnum)
DOVRIN_NESTED_ENUMERATION_GENERIC_IF_DEFINITIONS(CoredumpControlStatus, CoredumpStatusEnum)
DOVRIN_VALUE_GENERIC_IF_DEFINITIONS(NameServerId)

// The whole number is range-tested: keeping only its low byte first would turn 257 into
// slot 1.
DOVRIN_VALUE_TEXT_DEFINITIONS(System, NameServerId)

}  // namespace System

// The reflective interfaces of the module's entity types.
DOVRIN_ENTITY_GENERIC_IF(System::HostAddr, DOVRIN_SYSTEM_HOST_ADDR_ATTRIBUTES);
DOVRIN_ENTITY_GENERIC_IF(System::NetConfig, DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES,
                         System::netConfigFactory);
DOVRIN_ENTITY_GENERIC_IF(System::NetStatus, DOVRIN_SYSTEM_NET_STATUS_ATTRIBUTES,
                         System::netStatusFactory);
DOVRIN_ENTITY_GENERIC_IF(System::EmailConfig, DOVRIN_SYSTEM_EMAIL_CONFIG_ATTRIBUTES,
                         System::emailConfigFactory);
DOVRIN_ENTITY_GENERIC_IF(System::BannerConfig, DOVRIN_SYSTEM_BANNER_CONFIG_ATTRIBUTES,
                         System::bannerConfigFactory);
DOVRIN_ENTITY_GENERIC_IF(System::CoredumpControlConfig,
                         DOVRIN_SYSTEM_COREDUMP_CONTROL_CONFIG_ATTRIBUTES,
                         System::coredumpControlConfigFactory);
DOVRIN_ENTITY_GENERIC_IF(System::CoredumpControlStatus,
                         DOVRIN_SYSTEM_COREDUMP_CONTROL_STATUS_ATTRIBUTES,
                         System::coredumpControlStatusFactory);
DOVRIN_ENTITY_GENERIC_IF(System::TraceControlConfig, DOVRIN_SYSTEM_TRACE_CONTROL_CONFIG_ATTRIBUTES,
                         System::traceControlConfigFactory);
