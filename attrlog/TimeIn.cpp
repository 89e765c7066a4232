// Module Time on the attribute log: the input side.
#include "attrlog/Time.h"
#include "attrlog/Transactions.h"

DOVRIN_TIME_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
