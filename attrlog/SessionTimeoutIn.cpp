// Module SessionTimeout on the attribute log: the input side, the decoders of the two timeouts.
#include "attrlog/ValueCodec.h"

#include "attrlog/SessionTimeout.h"

DOVRIN_SESSION_TIMEOUT_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
