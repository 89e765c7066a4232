// Module NetworkUrl: its type objects, its registration and its start-up.
#include "reflection/NetworkUrl.h"
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitNetworkUrl, tables::networkUrl);

DOVRIN_TYPE_OBJECTS(DOVRIN_NETWORK_URL_TYPES);
