// Module Ssh on the attribute log: the output side.
#include "attrlog/Ssh.h"
#include "attrlog/ValueCodec.h"

DOVRIN_SSH_TYPES(DOVRIN_ATTRLOG_DEFINITIONS_ROW)
