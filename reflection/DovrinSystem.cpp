// Module DovrinSystem: the text form of its enumerations and of System::NameServerId.
#include "reflection/DovrinSystem.h"
#include "reflection/EntityGenericIf.h"

namespace System {

DOVRIN_ENUMERATION_TEXT_DEFINITIONS(ServerState)
DOVRIN_NESTED_ENUMERATION_TEXT_DEFINITIONS(CoredumpControlConfig, CoredumpConfigEnum)
DOVRIN_NESTED_ENUMERATION_TEXT_DEFINITIONS(CoredumpControlStatus, CoredumpStatusEnum)

DOVRIN_ENUMERATION_GENERIC_IF_DEFINITIONS(ServerState)
DOVRIN_NESTED_ENUMERATION_GENERIC_IF_DEFINITIONS(CoredumpControlConfig, CoredumpConfigEnum)
DOVRIN_NESTED_ENUMERATION_GENERIC_IF_DEFINITIONS(CoredumpControlStatus, CoredumpStatusEnum)
DOVRIN_VALUE_GENERIC_IF_DEFINITIONS(NameServerId)

Vok::String8 valueToStrep(NameServerId const& v) {
  return Vok::valueToStrep(static_cast<unsigned long long>(v.value()));
}

std::ostream& operator<<(std::ostream& os, NameServerId const& v) {
  return Dovrin::writeText(os, valueToStrep(v));
}

// The whole number is range-tested: keeping only its low byte first would turn 257 into
// slot 1.
NameServerId::NameServerId(Vok::String8::IteratorConst& it, Vok::String8::IteratorConst const& end)
    : NameServerId(Dovrin::boundedNumberField<unsigned char>(
          it, end, min, max,
          "NameServerId::value < NameServerId::min or > NameServerId::max not allowed")) {}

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
