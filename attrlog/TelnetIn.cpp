// Module Telnet on the attribute log: the input side.
#include "attrlog/Reader.h"
#include "attrlog/Telnet.h"

DOVRIN_ATTRLOG_TELNET_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS)
