// Module Console: the console's idle timeout.
#pragma once

#include "entity/AttrLogDeclarations.h"
#include "entity/Members.h"
#include "entity/SessionTimeout.h"

namespace Mgmt::Console {

// clang-format off
//      KIND    ID   NAME         CALLBACK     TYPE                                      DEFAULT
#define DOVRIN_CONSOLE_CONFIG_ATTRIBUTES(ROW) \
  ROW(SCALAR, 258, idleTimeout, IdleTimeout, Mgmt::SessionTimeout::IdleSessionTimeout, Mgmt::SessionTimeout::IdleSessionTimeout())
// clang-format on

class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(Config, DOVRIN_CONSOLE_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;

  // Every creation of a console configuration goes through here.
  static Vok::Ptr<Config> ConfigIs(Vok::Name name);
};

DOVRIN_EXPORT Vok::Ptr<Config> configFactory(Vok::Name name);

}  // namespace Mgmt::Console
