// Module Time on the attribute log: the input side.
#include "attrlog/Reader.h"
#include "attrlog/Time.h"

DOVRIN_ATTRLOG_TIME_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS)
