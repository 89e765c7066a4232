// Module NetworkUrl on the attribute log: the input side.
#include "attrlog/NetworkUrl.h"
#include "attrlog/Transactions.h"

DOVRIN_NETWORK_URL_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
