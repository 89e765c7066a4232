// Module Time: the logged attribute of its two time-zone entity types, written by hand.
// AttrLogGolden.h gives the row shapes.
#pragma once

#include "tests/attrlog/golden/AttrLogGolden.h"

namespace golden::attrlog {

// clang-format off
inline constexpr LoggedAttribute zoneConfigLogged[] = {
    {258, "zone", 1, LogKind::piecedString, "Vok::String8", "", 1, 0, "", "onZone()", 0},
};

inline constexpr UnloggedConstant zoneConfigConstants[] = {
    {259, "defaultZone"},
};

inline constexpr LoggedAttribute zoneStatusLogged[] = {
    {258, "zone", 1, LogKind::piecedString, "Vok::String8", "", 1, 0, "", "onZone()", 0},
};

inline constexpr LoggedEntity timeLogged[] = {
    {"Time::Zone::Config", zoneConfigLogged, zoneConfigConstants, 0x2},
    {"Time::Zone::Status", zoneStatusLogged, {},                  0x2},
};
// clang-format on

}  // namespace golden::attrlog
