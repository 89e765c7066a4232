// Module DovrinSystem: its type objects, its registration and its start-up.
#include "reflection/DovrinSystem.h"
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitDovrinSystem, tables::dovrinSystem);

DOVRIN_ENUMERATION_TYPE_OBJECT(System, ServerState__Type, System::ServerState,
                               System::_fwkType_ServerState, tables::serverState,
                               vokInitDovrinSystem);
DOVRIN_ENUMERATION_TYPE_OBJECT(System, CoredumpControlConfig_CoredumpConfigEnum__Type,
                               System::CoredumpControlConfig::CoredumpConfigEnum,
                               System::CoredumpControlConfig::_fwkType_CoredumpConfigEnum,
                               tables::coredumpConfigEnum, vokInitDovrinSystem);
DOVRIN_ENUMERATION_TYPE_OBJECT(System, CoredumpControlStatus_CoredumpStatusEnum__Type,
                               System::CoredumpControlStatus::CoredumpStatusEnum,
                               System::CoredumpControlStatus::_fwkType_CoredumpStatusEnum,
                               tables::coredumpStatusEnum, vokInitDovrinSystem);
DOVRIN_VALUE_TYPE_OBJECT(System::NameServerId, tables::nameServerId, vokInitDovrinSystem);
DOVRIN_ENTITY_TYPE_OBJECT(System::HostAddr, tables::hostAddr, vokInitDovrinSystem);
DOVRIN_ENTITY_TYPE_OBJECT(System::NetConfig, tables::netConfig, vokInitDovrinSystem);
DOVRIN_ENTITY_TYPE_OBJECT(System::EmailConfig, tables::emailConfig, vokInitDovrinSystem);
DOVRIN_ENTITY_TYPE_OBJECT(System::NetStatus, tables::netStatus, vokInitDovrinSystem);
DOVRIN_ENTITY_TYPE_OBJECT(System::BannerConfig, tables::bannerConfig, vokInitDovrinSystem);
DOVRIN_ENTITY_TYPE_OBJECT(System::CoredumpControlConfig, tables::coredumpControlConfig,
                          vokInitDovrinSystem);
DOVRIN_ENTITY_TYPE_OBJECT(System::CoredumpControlStatus, tables::coredumpControlStatus,
                          vokInitDovrinSystem);
DOVRIN_ENTITY_TYPE_OBJECT(System::TraceControlConfig, tables::traceControlConfig,
                          vokInitDovrinSystem);
