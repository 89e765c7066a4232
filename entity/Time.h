// Module Time: the configured time zone and the one in effect. Zone names are free text.
#pragma once

#include "entity/AttrLogDeclarations.h"
#include "entity/Members.h"

namespace Time::Zone {

// clang-format off
//      KIND           ID   NAME         CALLBACK TYPE          DEFAULT
#define DOVRIN_TIME_ZONE_CONFIG_ATTRIBUTES(ROW) \
  ROW(SCALAR,        258, zone,        Zone, Vok::String8, defaultZone) \
  ROW(TEXT_CONSTANT, 259, defaultZone, -,    "UTC")

#define DOVRIN_TIME_ZONE_STATUS_ATTRIBUTES(ROW) \
  ROW(SCALAR,        258, zone,        Zone, Vok::String8, "")
// clang-format on

class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(Config, DOVRIN_TIME_ZONE_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

class DOVRIN_EXPORT Status : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(Status, DOVRIN_TIME_ZONE_STATUS_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;
};

DOVRIN_EXPORT Vok::Ptr<Config> configFactory(Vok::Name name);
DOVRIN_EXPORT Vok::Ptr<Status> statusFactory(Vok::Name name);

}  // namespace Time::Zone
