// Module NetworkUrl: the text form of Mgmt::NetworkUrl::Protocol.
#pragma once

#include "entity/NetworkUrl.h"
#include "reflection/TextForm.h"

namespace Mgmt::NetworkUrl {

DOVRIN_ENUMERATION_TEXT(Protocol);

}  // namespace Mgmt::NetworkUrl
