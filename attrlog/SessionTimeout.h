// Module SessionTimeout on the attribute log: the encoders of the two timeouts (each the
// timeout in seconds, a double), from its type list.
#pragma once

#include <vok/NboAttrLog.h>

#include "attrlog/TypeRows.h"
#include "entity/SessionTimeout.h"

DOVRIN_SESSION_TIMEOUT_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)
