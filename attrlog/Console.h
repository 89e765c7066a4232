// Module Console on the attribute log: the state adapter of the console configuration.
#pragma once

#include "attrlog/SessionTimeout.h"
#include "attrlog/StateAdapter.h"
#include "attrlog/TypeRows.h"
#include "entity/Console.h"

DOVRIN_CONSOLE_TYPES(DOVRIN_ATTRLOG_ADAPTER_ROW)
