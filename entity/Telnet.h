// Module Telnet: the Telnet server, globally and per VRF.
#pragma once

#include <acl/ServiceAclTypeVrfMap.h>

#include "entity/AttrLogDeclarations.h"
#include "entity/DovrinSystem.h"
#include "entity/DscpValue.h"
#include "entity/Members.h"
#include "entity/SessionTimeout.h"

// The module's types in registration order (entity/TypeRows.h).
// clang-format off
#define DOVRIN_TELNET_TYPES(TYPE) \
  TYPE(ENTITY, Mgmt::Telnet, VrfConfig, DOVRIN_TELNET_VRF_CONFIG_ATTRIBUTES, vrfConfigFactory, keyedChild) \
  TYPE(ENTITY, Mgmt::Telnet, Config,    DOVRIN_TELNET_CONFIG_ATTRIBUTES,     configFactory)
// clang-format on

DOVRIN_MODULE_TYPE_DECLARATIONS(DOVRIN_TELNET_TYPES)

namespace Mgmt::Telnet {

// clang-format off
//      KIND      ID   NAME                  CALLBACK              TYPE or KEY                               DEFAULT or ELEMENT, CHECK
#define DOVRIN_TELNET_VRF_CONFIG_ATTRIBUTES(ROW) \
  ROW(SCALAR,   258, serverState,          ServerState,          System::ServerState,                      System::ServerState::globalDefault)

#define DOVRIN_TELNET_CONFIG_ATTRIBUTES(ROW) \
  ROW(CONSTANT, 258, serverStateDefault,   -,                    System::ServerState,                      System::ServerState::disabled) \
  ROW(SCALAR,   259, serverState,          ServerState,          System::ServerState,                      serverStateDefault) \
  ROW(SCALAR,   260, idleTimeout,          IdleTimeout,          Mgmt::SessionTimeout::IdleSessionTimeout, Mgmt::SessionTimeout::IdleSessionTimeout()) \
  ROW(CHILDREN, 261, vrfConfig,            VrfConfig,            Vok::Name,                                Mgmt::Telnet::VrfConfig) \
  ROW(CONSTANT, 262, dscpValueDefault,     -,                    unsigned int,                             0) \
  ROW(CHECKED,  263, dscpValue,            DscpValue,            unsigned int,                             dscpValueDefault, Dovrin::DscpValueCheck) \
  ROW(CHILD,    264, serviceAclTypeVrfMap, ServiceAclTypeVrfMap, Acl::ServiceAclTypeVrfMap)
// clang-format on

// The server state of one VRF; a child of Config.
class DOVRIN_EXPORT VrfConfig : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(VrfConfig, DOVRIN_TELNET_VRF_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

// Unlike the SSH server, the Telnet server starts disabled.
class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(Config, DOVRIN_TELNET_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

DOVRIN_MODULE_FACTORY_DECLARATIONS(DOVRIN_TELNET_TYPES)

}  // namespace Mgmt::Telnet
