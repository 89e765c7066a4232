// Module Ssh: the text form of its enumerations and of the value types ServerPort (the bare
// number) and KnownHost, whose form is the record
//   Value('Mgmt::Ssh::KnownHost', ** {'host': H, 'type': 'rsa', 'publicKey': K})
// with H and K in the framework's string form. The reader takes the keys in any order, a
// repeated key's last value, and white space wherever the printer puts a blank and before
// the punctuation; an absent key keeps its default (empty host, rsa, empty key).
#pragma once

#include <ostream>

#include "entity/Ssh.h"
#include "reflection/AttributeOp.h"
#include "reflection/TextForm.h"
#include "reflection/TypeRows.h"
#include "reflection/ValueGenericIf.h"

namespace Mgmt::Ssh {

DOVRIN_REFLECTION_DECLARATIONS(DOVRIN_SSH_TYPES);

}  // namespace Mgmt::Ssh
