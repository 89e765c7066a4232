// Module NetworkUrl on the attribute log: the state adapter of the source interfaces of the
// URL protocols.
#pragma once

#include "attrlog/StateAdapter.h"
#include "attrlog/TypeRows.h"
#include "entity/NetworkUrl.h"

DOVRIN_NETWORK_URL_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)
