// Module SessionTimeout: two value types, no entity type, no value attribute.
// Written by hand; GoldenTrace.h gives the format of a line.
#pragma once

#include <string_view>

namespace golden {

// The order in which the registration makes the descriptors of the module.
inline constexpr std::string_view sessionTimeoutCreation[] = {
    "Mgmt::SessionTimeout::IdleSessionTimeout",
    "Mgmt::SessionTimeout::SuccessfulLoginTimeout",
};

// One call per line, as the recorder prints it.
// clang-format off
inline constexpr std::string_view sessionTimeoutCalls[] = {
    "handleNameSpace Mgmt",
    "handleNameSpace SessionTimeout",
    // Mgmt::SessionTimeout::IdleSessionTimeout
    "handleType Mgmt::SessionTimeout::IdleSessionTimeout base=-",
    "sizeIs Mgmt::SessionTimeout::IdleSessionTimeout",
    "isValueIs Mgmt::SessionTimeout::IdleSessionTimeout 1",
    "hasGenericIfSupportIs Mgmt::SessionTimeout::IdleSessionTimeout 1",
    "defNoninstantiatingAttr owner=Mgmt::SessionTimeout::IdleSessionTimeout name=timeout value=Vok::Builtin<double> key=- flags=0x220107/0x400 intro=2 id=2",
    "defNoninstantiatingAttr owner=Mgmt::SessionTimeout::IdleSessionTimeout name=defaultTimeout value=Vok::Builtin<double> key=- flags=0x220001/0x40000410 intro=0 id=3",
    "handleScopeExit",
    // Mgmt::SessionTimeout::SuccessfulLoginTimeout
    "handleType Mgmt::SessionTimeout::SuccessfulLoginTimeout base=-",
    "sizeIs Mgmt::SessionTimeout::SuccessfulLoginTimeout",
    "isValueIs Mgmt::SessionTimeout::SuccessfulLoginTimeout 1",
    "hasGenericIfSupportIs Mgmt::SessionTimeout::SuccessfulLoginTimeout 1",
    "defNoninstantiatingAttr owner=Mgmt::SessionTimeout::SuccessfulLoginTimeout name=timeout value=Vok::Builtin<double> key=- flags=0x220107/0x400 intro=2 id=2",
    "defNoninstantiatingAttr owner=Mgmt::SessionTimeout::SuccessfulLoginTimeout name=defaultTimeout value=Vok::Builtin<double> key=- flags=0x220001/0x40000410 intro=0 id=3",
    "handleScopeExit",
    "handleScopeExit",  // SessionTimeout
    "handleScopeExit",  // Mgmt
};
// clang-format on

}  // namespace golden
