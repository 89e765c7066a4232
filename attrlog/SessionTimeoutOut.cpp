// Module SessionTimeout on the attribute log: the output side.
#include "attrlog/SessionTimeout.h"
#include "attrlog/ValueCodec.h"

DOVRIN_SESSION_TIMEOUT_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)
