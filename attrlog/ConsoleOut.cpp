// Module Console on the attribute log: the output side.
#include "attrlog/Console.h"

DOVRIN_CONSOLE_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)
