// Module DovrinSystem: out-of-line members, range checks and factories.
#include "entity/DovrinSystem.h"

namespace System {

DOVRIN_ENUMERATION_INSTANCE(ServerState)

NameServerId::NameServerId(unsigned char value) : BoundedNumber(value) {}

DOVRIN_NESTED_ENUMERATION_INSTANCE(CoredumpControlConfig, CoredumpConfigEnum)
DOVRIN_NESTED_ENUMERATION_INSTANCE(CoredumpControlStatus, CoredumpStatusEnum)

DOVRIN_ENTITY_DEFINITIONS(HostAddr, DOVRIN_SYSTEM_HOST_ADDR_ATTRIBUTES);
DOVRIN_ENTITY_DEFINITIONS(NetConfig, DOVRIN_SYSTEM_NET_CONFIG_ATTRIBUTES);
DOVRIN_ENTITY_DEFINITIONS(NetStatus, DOVRIN_SYSTEM_NET_STATUS_ATTRIBUTES);
DOVRIN_ENTITY_DEFINITIONS(EmailConfig);
DOVRIN_ENTITY_DEFINITIONS(BannerConfig);
DOVRIN_ENTITY_DEFINITIONS(CoredumpControlConfig);
DOVRIN_ENTITY_DEFINITIONS(CoredumpControlStatus);
DOVRIN_ENTITY_DEFINITIONS(TraceControlConfig);

DOVRIN_FACTORY(NetConfig, netConfigFactory);
DOVRIN_FACTORY(NetStatus, netStatusFactory);
DOVRIN_FACTORY(EmailConfig, emailConfigFactory);
DOVRIN_FACTORY(BannerConfig, bannerConfigFactory);
DOVRIN_FACTORY(CoredumpControlConfig, coredumpControlConfigFactory);
DOVRIN_FACTORY(CoredumpControlStatus, coredumpControlStatusFactory);
DOVRIN_FACTORY(TraceControlConfig, traceControlConfigFactory);

}  // namespace System
