// Module MgmtDefaults on the attribute log: the input side.
#include "attrlog/MgmtDefaults.h"
#include "attrlog/Transactions.h"

DOVRIN_ATTRLOG_MGMT_DEFAULTS_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS)
