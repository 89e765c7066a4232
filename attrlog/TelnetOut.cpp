// Module Telnet on the attribute log: the output side.
#include "attrlog/Telnet.h"

DOVRIN_TELNET_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)
