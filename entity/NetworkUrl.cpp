// Module NetworkUrl: the range check, out-of-line members and the factory.
#include "entity/NetworkUrl.h"

namespace Mgmt::NetworkUrl {

DOVRIN_ENUMERATION_INSTANCE(Protocol)

DOVRIN_ENTITY_DEFINITIONS(Config, DOVRIN_NETWORK_URL_CONFIG_ATTRIBUTES);

DOVRIN_FACTORY(Config, Config::ConfigIs);

DOVRIN_FACTORY(Config, configFactory);

}  // namespace Mgmt::NetworkUrl
