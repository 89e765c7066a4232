// Module Ssh on the attribute log: the input side, with the decoders of its value types (an
// undefined key type of a known host is refused).
#include "attrlog/ValueCodec.h"

#include "attrlog/Ssh.h"
#include "attrlog/Transactions.h"

DOVRIN_SSH_TYPES(DOVRIN_ATTRLOG_INPUT_DEFINITIONS_ROW)
