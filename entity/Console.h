// Module Console: the console's idle timeout.
#pragma once

#include "entity/AttrLogDeclarations.h"
#include "entity/Members.h"
#include "entity/SessionTimeout.h"

// The module's types in registration order (entity/TypeRows.h).
// clang-format off
#define DOVRIN_CONSOLE_TYPES(TYPE) \
  TYPE(ENTITY, Mgmt::Console, Config, DOVRIN_CONSOLE_CONFIG_ATTRIBUTES, configFactory, madeByConfigIs)
// clang-format on

DOVRIN_MODULE_TYPE_DECLARATIONS(DOVRIN_CONSOLE_TYPES)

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

DOVRIN_MODULE_FACTORY_DECLARATIONS(DOVRIN_CONSOLE_TYPES)

}  // namespace Mgmt::Console
