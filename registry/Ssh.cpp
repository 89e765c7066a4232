// Module Ssh: its type objects, its registration and its start-up.
#include "reflection/Ssh.h"
#include "registry/Startup.h"

using namespace Dovrin::registry;

DOVRIN_MODULE(vokInitSsh, tables::ssh);

DOVRIN_TYPE_OBJECTS(DOVRIN_SSH_TYPES);
