// Module Telnet on the attribute log: the input side.
#include "attrlog/Telnet.h"
#include "attrlog/Transactions.h"

DOVRIN_TELNET_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
