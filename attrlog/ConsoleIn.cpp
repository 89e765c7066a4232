// Module Console on the attribute log: the input side.
#include "attrlog/Console.h"
#include "attrlog/Transactions.h"

DOVRIN_CONSOLE_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
