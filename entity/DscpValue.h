// The check of the dscpValue attributes of the Telnet and SSH server configurations.
#pragma once

#include <vok/Exception.h>

namespace Dovrin {

// A DSCP value is 6 bits: 0 to 63.
struct DscpValueCheck {
  void operator()(unsigned int v) const {
    if (v > 63) Vok::throwRangeException("Config::dscpValue < 0 or > 63 not allowed");
  }
};

}  // namespace Dovrin
