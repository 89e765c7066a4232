// Module Console: the logged attribute of the console configuration, written by hand.
// AttrLogGolden.h gives the row shapes.
#pragma once

#include "tests/attrlog/golden/AttrLogGolden.h"

namespace golden::attrlog {

// clang-format off
inline constexpr LoggedAttribute consoleConfigLogged[] = {
    {258, "idleTimeout", 1, LogKind::value, "Mgmt::SessionTimeout::IdleSessionTimeout", "", 1, 0, "", "onIdleTimeout()", 0},
};

inline constexpr LoggedEntity consoleLogged[] = {
    {"Mgmt::Console::Config", consoleConfigLogged, {}, 0x2},
};
// clang-format on

}  // namespace golden::attrlog
