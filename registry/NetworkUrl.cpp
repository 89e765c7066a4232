// Module NetworkUrl: its type objects, its registration and its start-up.
#include "reflection/NetworkUrl.h"
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitNetworkUrl, tables::networkUrl);

DOVRIN_ENUMERATION_TYPE_OBJECT(Mgmt::NetworkUrl, Protocol__Type, Mgmt::NetworkUrl::Protocol,
                               Mgmt::NetworkUrl::_fwkType_Protocol, tables::protocol,
                               vokInitNetworkUrl);
DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::NetworkUrl::Config, tables::networkUrlConfig, vokInitNetworkUrl);
