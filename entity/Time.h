// Module Time: the configured time zone and the one in effect. Zone names are free text.
#pragma once

#include "entity/Members.h"

namespace Time::Zone {

class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<Config, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(Zone);
  };

  DOVRIN_SCALAR(258, zone, Zone, Vok::String8, defaultZone);
  DOVRIN_TEXT_CONSTANT(259, defaultZone, "UTC");

  DOVRIN_ENTITY(Config);
};

class DOVRIN_EXPORT Status : public Vok::Entity {
 public:
  class DOVRIN_EXPORT NotifieeConst : public Dovrin::EntityReactor<Status, NotifieeConst> {
   public:
    ~NotifieeConst() override;
    DOVRIN_ON(Zone);
  };

  DOVRIN_SCALAR(258, zone, Zone, Vok::String8, "");

  DOVRIN_ENTITY(Status);
};

DOVRIN_EXPORT Vok::Ptr<Config> configFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<Status> statusFactory(Vok::Name name);

}  // namespace Time::Zone
