// Module MgmtDefaults: the default hash algorithm of the management plane.
#pragma once

#include "entity/AttrLogDeclarations.h"
#include "entity/Enumeration.h"
#include "entity/Members.h"

// The module's types in registration order (entity/TypeRows.h).
// clang-format off
#define DOVRIN_MGMT_DEFAULTS_TYPES(TYPE) \
  TYPE(ENUMERATION, Mgmt::Defaults, HashAlgorithm) \
  TYPE(ENTITY,      Mgmt::Defaults, Config,        DOVRIN_MGMT_DEFAULTS_CONFIG_ATTRIBUTES, configFactory)
// clang-format on

DOVRIN_MODULE_TYPE_DECLARATIONS(DOVRIN_MGMT_DEFAULTS_TYPES)

namespace Mgmt::Defaults {

// clang-format off
#define DOVRIN_MGMT_DEFAULTS_HASH_ALGORITHM_ENUMERATORS(ENUMERATOR) \
  ENUMERATOR(md5) ENUMERATOR(sha512)

// hashAlgorithmIs is the one virtual setter of the library: a derived configuration may
// replace it.
//      KIND     ID   NAME           CALLBACK       TYPE                           DEFAULT
#define DOVRIN_MGMT_DEFAULTS_CONFIG_ATTRIBUTES(ROW) \
  ROW(VIRTUAL, 258, hashAlgorithm, HashAlgorithm, Mgmt::Defaults::HashAlgorithm, Mgmt::Defaults::HashAlgorithm::sha512)
// clang-format on

DOVRIN_ENUMERATION(HashAlgorithm, DOVRIN_MGMT_DEFAULTS_HASH_ALGORITHM_ENUMERATORS);

class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(Config, DOVRIN_MGMT_DEFAULTS_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;

  static Vok::Ptr<Config> ConfigIs(Vok::Name name);
};

DOVRIN_MODULE_FACTORY_DECLARATIONS(DOVRIN_MGMT_DEFAULTS_TYPES)

}  // namespace Mgmt::Defaults
