// Module NetworkUrl on the attribute log: the output side.
#include "attrlog/NetworkUrl.h"

DOVRIN_NETWORK_URL_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)
