// Module MgmtDefaults: its type objects, its registration and its start-up.
#include "reflection/MgmtDefaults.h"
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitMgmtDefaults, tables::mgmtDefaults);

DOVRIN_ENUMERATION_TYPE_OBJECT(Mgmt::Defaults, HashAlgorithm__Type, Mgmt::Defaults::HashAlgorithm,
                               Mgmt::Defaults::_fwkType_HashAlgorithm, tables::hashAlgorithm,
                               vokInitMgmtDefaults);
DOVRIN_ENTITY_TYPE_OBJECT(Mgmt::Defaults::Config, tables::defaultsConfig, vokInitMgmtDefaults);
