// Module NetworkUrl: the logged collection of the network-URL configuration, written by hand.
// AttrLogGolden.h gives the row shapes.
#pragma once

#include "tests/attrlog/golden/AttrLogGolden.h"

namespace golden::attrlog {

// clang-format off
inline constexpr LoggedAttribute networkUrlConfigLogged[] = {
    {258, "srcIntfName", 1, LogKind::keyed, "Vok::String8", "Mgmt::NetworkUrl::Protocol", 1, 0, "VokVokIsSrcIntfNameDirty", "onSrcIntfName(Mgmt::NetworkUrl::Protocol)", 0},
};

inline constexpr LoggedEntity networkUrlLogged[] = {
    {"Mgmt::NetworkUrl::Config", networkUrlConfigLogged, {}, 0x0},
};
// clang-format on

}  // namespace golden::attrlog
