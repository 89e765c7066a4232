// Module NetworkUrl: the range check, out-of-line members and the factory.
#include "entity/NetworkUrl.h"

namespace Mgmt::NetworkUrl {

DOVRIN_FACTORY(Config, Config::ConfigIs);

DOVRIN_MODULE_DEFINITIONS(DOVRIN_NETWORK_URL_TYPES);

}  // namespace Mgmt::NetworkUrl
