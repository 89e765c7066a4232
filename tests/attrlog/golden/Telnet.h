// Module Telnet: the logged attributes of the Telnet configuration and of its per-VRF children,
// written by hand. AttrLogGolden.h gives the row shapes.
#pragma once

#include "tests/attrlog/golden/AttrLogGolden.h"

namespace golden::attrlog {

// clang-format off
inline constexpr LoggedAttribute telnetConfigLogged[] = {
    {259, "serverState",          1, LogKind::enumeration, "System::ServerState",                      "",          1, 0, "",                       "onServerState()",          0},
    {260, "idleTimeout",          2, LogKind::value,       "Mgmt::SessionTimeout::IdleSessionTimeout", "",          1, 0, "",                       "onIdleTimeout()",          0},
    {261, "vrfConfig",            3, LogKind::children,    "Mgmt::Telnet::VrfConfig",                  "Vok::Name", 1, 0, "VokVokIsVrfConfigDirty", "onVrfConfig(Vok::Name)",   261},
    {263, "dscpValue",            4, LogKind::u32,         "unsigned int",                             "",          0, 4, "",                       "onDscpValue()",            0},
    {264, "serviceAclTypeVrfMap", 5, LogKind::singleChild, "Acl::ServiceAclTypeVrfMap",                "",          1, 0, "",                       "onServiceAclTypeVrfMap()", 264},
};

// A constant takes the very first id here, so serverState is 259 with bit 1, and the bit is not
// the id less 257 even in the first logged row. With these two, the ids run from 258 to 264
// without a gap.
inline constexpr UnloggedConstant telnetConfigConstants[] = {
    {258, "serverStateDefault"},
    {262, "dscpValueDefault"},
};

// serverState has bit 1 here as in Mgmt::Telnet::Config, but id 258 and not 259, since no constant
// comes before it in this type.
inline constexpr LoggedAttribute telnetVrfConfigLogged[] = {
    {258, "serverState", 1, LogKind::enumeration, "System::ServerState", "", 1, 0, "", "onServerState()", 0},
};

// 0x36 is bits 1, 2, 4 and 5. Bit 3 (0x8) is left out because vrfConfig is a children collection,
// whose bit syncedBits() reports.
inline constexpr LoggedEntity telnetLogged[] = {
    {"Mgmt::Telnet::Config",    telnetConfigLogged,    telnetConfigConstants, 0x36},
    {"Mgmt::Telnet::VrfConfig", telnetVrfConfigLogged, {},                    0x2},
};
// clang-format on

}  // namespace golden::attrlog
