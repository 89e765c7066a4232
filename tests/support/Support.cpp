// Out-of-line parts of the shared test helpers (none yet beyond the header).
#include "support/Support.h"
