// Module Telnet: the Telnet server, globally and per VRF.
#pragma once

#include "entity/DovrinSystem.h"
#include "entity/Members.h"
#include "entity/SessionTimeout.h"

namespace Mgmt::Telnet {

// The server state of one VRF; a child of Config.
class DOVRIN_EXPORT VrfConfig : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<VrfConfig, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(ServerState);
  };

  DOVRIN_SCALAR(258, serverState, ServerState, System::ServerState,
                System::ServerState::globalDefault);

  DOVRIN_ENTITY(VrfConfig);
};

// Unlike the SSH server, the Telnet server starts disabled.
class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<Config, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(ServerState);
    DOVRIN_ON(IdleTimeout);
    DOVRIN_ON_COLLECTION(VrfConfig, vrfConfig, Vok::Name);
    DOVRIN_ON(DscpValue);
    DOVRIN_ON(ServiceAclTypeVrfMap);
  };

  DOVRIN_CONSTANT(258, serverStateDefault, System::ServerState, System::ServerState::disabled);
  DOVRIN_SCALAR(259, serverState, ServerState, System::ServerState, serverStateDefault);
  DOVRIN_SCALAR(260, idleTimeout, IdleTimeout, SessionTimeout::IdleSessionTimeout,
                SessionTimeout::IdleSessionTimeout());
  // 261 vrfConfig: child collection.
  DOVRIN_CONSTANT(262, dscpValueDefault, unsigned int, 0);
  DOVRIN_SCALAR_CHECKED(263, dscpValue, DscpValue, unsigned int, dscpValueDefault,
                        Dovrin::DscpValueCheck());
  // 264 serviceAclTypeVrfMap: single child.

  DOVRIN_ENTITY(Config);
};

DOVRIN_EXPORT Vok::Ptr<Config> configFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<VrfConfig> vrfConfigFactory(Vok::Name name);

}  // namespace Mgmt::Telnet
