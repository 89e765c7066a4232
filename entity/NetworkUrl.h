// Module NetworkUrl: the source interface name of each network-URL protocol.
#pragma once

#include "entity/AttrLogDeclarations.h"
#include "entity/Enumeration.h"
#include "entity/Members.h"

// The module's types in registration order (entity/TypeRows.h).
// clang-format off
#define DOVRIN_NETWORK_URL_TYPES(TYPE) \
  TYPE(ENUMERATION, Mgmt::NetworkUrl, Protocol) \
  TYPE(ENTITY,      Mgmt::NetworkUrl, Config,   DOVRIN_NETWORK_URL_CONFIG_ATTRIBUTES, configFactory)
// clang-format on

DOVRIN_MODULE_TYPE_DECLARATIONS(DOVRIN_NETWORK_URL_TYPES)

namespace Mgmt::NetworkUrl {

// clang-format off
#define DOVRIN_NETWORK_URL_PROTOCOL_ENUMERATORS(ENUMERATOR) \
  ENUMERATOR(ftp) ENUMERATOR(http) ENUMERATOR(ssh) ENUMERATOR(tftp) ENUMERATOR(telnet)

//      KIND   ID   NAME         CALLBACK     KEY                         ELEMENT
#define DOVRIN_NETWORK_URL_CONFIG_ATTRIBUTES(ROW) \
  ROW(KEYED, 258, srcIntfName, SrcIntfName, Mgmt::NetworkUrl::Protocol, Vok::String8)
// clang-format on

DOVRIN_ENUMERATION(Protocol, DOVRIN_NETWORK_URL_PROTOCOL_ENUMERATORS);

class DOVRIN_EXPORT Config : public Vok::Entity {
 public:
  DOVRIN_ENTITY_TYPE(Config, DOVRIN_NETWORK_URL_CONFIG_ATTRIBUTES);
  DOVRIN_ENTITY_ATTRLOG_DECLARATIONS;

  static Vok::Ptr<Config> ConfigIs(Vok::Name name);
};

DOVRIN_MODULE_FACTORY_DECLARATIONS(DOVRIN_NETWORK_URL_TYPES)

}  // namespace Mgmt::NetworkUrl
