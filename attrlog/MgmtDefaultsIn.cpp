// Module MgmtDefaults on the attribute log: the input side.
#include "attrlog/MgmtDefaults.h"
#include "attrlog/Transactions.h"

DOVRIN_MGMT_DEFAULTS_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
