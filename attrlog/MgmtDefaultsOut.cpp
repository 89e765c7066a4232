// Module MgmtDefaults on the attribute log: the output side.
#include "attrlog/MgmtDefaults.h"

DOVRIN_MGMT_DEFAULTS_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)
