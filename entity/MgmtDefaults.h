// Module MgmtDefaults: the default hash algorithm of the management plane.
#pragma once

#include "entity/Enumeration.h"
#include "entity/Members.h"

namespace Mgmt::Defaults {

enum class HashAlgorithm : int { md5, sha512 };
DOVRIN_EXPORT HashAlgorithm HashAlgorithmInstance(unsigned int v);

class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<Config, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(HashAlgorithm);
  };

  static Vok::Ptr<Config> ConfigIs(Vok::Name name);

  // The one virtual setter of the library: a derived configuration may replace it.
  DOVRIN_VIRTUAL_SCALAR(258, hashAlgorithm, HashAlgorithm, Mgmt::Defaults::HashAlgorithm,
                        Mgmt::Defaults::HashAlgorithm::sha512);

  DOVRIN_ENTITY(Config);
};

DOVRIN_EXPORT Vok::Ptr<Config> configFactory(Vok::Name name);

}  // namespace Mgmt::Defaults
