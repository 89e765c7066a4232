// Module NetworkUrl: the text form of Mgmt::NetworkUrl::Protocol.
#pragma once

#include "entity/NetworkUrl.h"
#include "reflection/TextForm.h"
#include "reflection/TypeRows.h"
#include "reflection/ValueGenericIf.h"

namespace Mgmt::NetworkUrl {

DOVRIN_REFLECTION_DECLARATIONS(DOVRIN_NETWORK_URL_TYPES);

}  // namespace Mgmt::NetworkUrl
