// Module MgmtDefaults: the logged attribute of the management defaults, written by hand.
// AttrLogGolden.h gives the row shapes.
#pragma once

#include "tests/attrlog/golden/AttrLogGolden.h"

namespace golden::attrlog {

// clang-format off
inline constexpr LoggedAttribute defaultsConfigLogged[] = {
    {258, "hashAlgorithm", 1, LogKind::enumeration, "Mgmt::Defaults::HashAlgorithm", "", 1, 0, "", "onHashAlgorithm()", 0},
};

inline constexpr LoggedEntity mgmtDefaultsLogged[] = {
    {"Mgmt::Defaults::Config", defaultsConfigLogged, {}, 0x2},
};
// clang-format on

}  // namespace golden::attrlog
