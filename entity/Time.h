// Module Time: the configured time zone and the one in effect. Zone names are free text.
#pragma once

#include "entity/AttrLogDeclarations.h"
#include "entity/Members.h"

// The module's types in registration order (entity/TypeRows.h).
// clang-format off
#define DOVRIN_TIME_TYPES(TYPE) \
  TYPE(ENTITY, Time::Zone, Config, DOVRIN_TIME_ZONE_CONFIG_ATTRIBUTES, configFactory) \
  TYPE(ENTITY, Time::Zone, Status, DOVRIN_TIME_ZONE_STATUS_ATTRIBUTES, statusFactory)
// clang-format on

DOVRIN_MODULE_TYPE_DECLARATIONS(DOVRIN_TIME_TYPES)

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

DOVRIN_MODULE_FACTORY_DECLARATIONS(DOVRIN_TIME_TYPES)

}  // namespace Time::Zone
