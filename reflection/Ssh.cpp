// Module Ssh: the text form of its enumerations and of ServerPort and KnownHost.
#include "reflection/Ssh.h"
#include "reflection/EntityGenericIf.h"
#include "reflection/ValueText.h"

namespace Mgmt::Ssh {

DOVRIN_REFLECTION_DEFINITIONS(DOVRIN_SSH_TYPES);

}  // namespace Mgmt::Ssh

DOVRIN_ENTITY_GENERIC_IFS(DOVRIN_SSH_TYPES);
