// Module Telnet on the attribute log: the output side.
#include "attrlog/Telnet.h"

DOVRIN_ATTRLOG_TELNET_TYPES(DOVRIN_ATTRLOG_DEFINITIONS)
