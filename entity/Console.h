// Module Console: the console's idle timeout.
#pragma once

#include "entity/Members.h"
#include "entity/SessionTimeout.h"

namespace Mgmt::Console {

class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<Config, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(IdleTimeout);
  };

  // Every creation of a console configuration goes through here.
  static Vok::Ptr<Config> ConfigIs(Vok::Name name);

  DOVRIN_SCALAR(258, idleTimeout, IdleTimeout, SessionTimeout::IdleSessionTimeout,
                SessionTimeout::IdleSessionTimeout());

  DOVRIN_ENTITY(Config);
};

DOVRIN_EXPORT Vok::Ptr<Config> configFactory(Vok::Name name);

}  // namespace Mgmt::Console
