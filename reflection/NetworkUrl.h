// Module NetworkUrl: the text form of Mgmt::NetworkUrl::Protocol.
#pragma once

#include "entity/NetworkUrl.h"
#include "reflection/TextForm.h"
#include "reflection/ValueGenericIf.h"

namespace Mgmt::NetworkUrl {

DOVRIN_ENUMERATION_TEXT(Protocol);
DOVRIN_ENUMERATION_GENERIC_IF(Protocol);

}  // namespace Mgmt::NetworkUrl
