// Module Time on the attribute log: the output side.
#include "attrlog/Time.h"

DOVRIN_TIME_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)
