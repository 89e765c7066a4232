// Module NetworkUrl: the range check, out-of-line members and the factory.
#include "entity/NetworkUrl.h"

namespace Mgmt::NetworkUrl {

Protocol ProtocolInstance(unsigned int v) {
  return Dovrin::enumInstance(v, Protocol::telnet, "Protocol");
}

DOVRIN_ENTITY_DEFINITIONS(Config);

DOVRIN_FACTORY(Config, Config::ConfigIs);

DOVRIN_FACTORY(Config, configFactory);

}  // namespace Mgmt::NetworkUrl
