// Module NetworkUrl: the source interface name of each network-URL protocol.
#pragma once

#include "entity/Enumeration.h"
#include "entity/Members.h"

namespace Mgmt::NetworkUrl {

enum class Protocol : int { ftp, http, ssh, tftp, telnet };
DOVRIN_EXPORT Protocol ProtocolInstance(unsigned int v);

class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<Config, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON_COLLECTION(SrcIntfName, srcIntfName, Protocol);
  };

  static Vok::Ptr<Config> ConfigIs(Vok::Name name);

  // 258 srcIntfName: value-keyed collection.

  DOVRIN_ENTITY(Config);
};

DOVRIN_EXPORT Vok::Ptr<Config> configFactory(Vok::Name name);

}  // namespace Mgmt::NetworkUrl
