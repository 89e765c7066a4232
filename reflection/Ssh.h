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
#include "reflection/ValueGenericIf.h"

namespace Mgmt::Ssh {

DOVRIN_ENUMERATION_TEXT(AuthenticationMode);
DOVRIN_ENUMERATION_TEXT(PermitEmptyPasswords);
DOVRIN_ENUMERATION_TEXT(RekeyUnit);
DOVRIN_ENUMERATION_TEXT(KeyType);
DOVRIN_ENUMERATION_TEXT(LogLevel);

DOVRIN_EXPORT Vok::String8 valueToStrep(ServerPort const& v);
DOVRIN_EXPORT std::ostream& operator<<(std::ostream& os, ServerPort const& v);
DOVRIN_EXPORT Vok::String8 valueToStrep(KnownHost const& v);
DOVRIN_EXPORT std::ostream& operator<<(std::ostream& os, KnownHost const& v);

DOVRIN_ENUMERATION_GENERIC_IF(AuthenticationMode);
DOVRIN_ENUMERATION_GENERIC_IF(PermitEmptyPasswords);
DOVRIN_ENUMERATION_GENERIC_IF(RekeyUnit);
DOVRIN_ENUMERATION_GENERIC_IF(KeyType);
DOVRIN_ENUMERATION_GENERIC_IF(LogLevel);
DOVRIN_VALUE_GENERIC_IF(ServerPort, DOVRIN_SSH_SERVER_PORT_FIELDS);
DOVRIN_VALUE_GENERIC_IF(KnownHost, DOVRIN_SSH_KNOWN_HOST_FIELDS);

}  // namespace Mgmt::Ssh
