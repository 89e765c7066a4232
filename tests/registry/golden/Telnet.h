// Module Telnet: the child type is declared before its owner; a child collection and a single
// child.
// Written by hand; GoldenTrace.h gives the format of a line.
#pragma once

#include <string_view>

namespace golden {

// The order in which the registration makes the descriptors of the module.
inline constexpr std::string_view telnetCreation[] = {
    "Mgmt::Telnet::Config",
    "Mgmt::Telnet::VrfConfig",
    "Vok::Entity",
};

// One call per line, as the recorder prints it.
// clang-format off
inline constexpr std::string_view telnetCalls[] = {
    "derivedTypeQEnq Vok::Entity Mgmt::Telnet::Config",
    "derivedTypeQEnq Vok::Entity Mgmt::Telnet::VrfConfig",
    "handleNameSpace Mgmt",
    "handleNameSpace Telnet",
    // Mgmt::Telnet::VrfConfig
    "handleType Mgmt::Telnet::VrfConfig base=Vok::Entity",
    "sizeIs Mgmt::Telnet::VrfConfig",
    "isEntityIs Mgmt::Telnet::VrfConfig 1",
    "hasGenericIfSupportIs Mgmt::Telnet::VrfConfig 1",
    "constructorArgNameQEnq Mgmt::Telnet::VrfConfig name",
    "constructorArgTypeQEnq Mgmt::Telnet::VrfConfig Vok::Name",
    "inherited Mgmt::Telnet::VrfConfig",
    "defNoninstantiatingAttr owner=Mgmt::Telnet::VrfConfig name=vokHasAttrLogInterface value=Vok::Builtin<bool> key=- flags=0x22001/0x400 intro=8 id=154",
    "defNoninstantiatingAttr owner=Mgmt::Telnet::VrfConfig name=serverState value=System::ServerState key=- flags=0x220143/0x1000400 intro=2 id=258",
    "defNoninstantiatingAttr owner=Mgmt::Telnet::VrfConfig name=fwkKey value=Vok::Name key=- flags=0x200001/0x400 intro=0 id=0",
    "handleScopeExit",
    // Mgmt::Telnet::Config
    "handleType Mgmt::Telnet::Config base=Vok::Entity",
    "sizeIs Mgmt::Telnet::Config",
    "isEntityIs Mgmt::Telnet::Config 1",
    "hasGenericIfSupportIs Mgmt::Telnet::Config 1",
    "constructorArgNameQEnq Mgmt::Telnet::Config name",
    "constructorArgTypeQEnq Mgmt::Telnet::Config Vok::Name",
    "inherited Mgmt::Telnet::Config",
    "defNoninstantiatingAttr owner=Mgmt::Telnet::Config name=vokHasAttrLogInterface value=Vok::Builtin<bool> key=- flags=0x22001/0x400 intro=8 id=154",
    "defNoninstantiatingAttr owner=Mgmt::Telnet::Config name=serverStateDefault value=System::ServerState key=- flags=0x220001/0x40000410 intro=0 id=258",
    "defNoninstantiatingAttr owner=Mgmt::Telnet::Config name=serverState value=System::ServerState key=- flags=0x220143/0x1000400 intro=2 id=259",
    "defNoninstantiatingAttr owner=Mgmt::Telnet::Config name=idleTimeout value=Mgmt::SessionTimeout::IdleSessionTimeout key=- flags=0x220143/0x1000400 intro=2 id=260",
    "attrDel owner=Mgmt::Telnet::Config name=vrfConfig",
    "attr owner=Mgmt::Telnet::Config name=name",
    "attrIs owner=Mgmt::Telnet::Config name=vrfConfig element=Mgmt::Telnet::VrfConfig key=Mgmt::Telnet::Config.name second=- flags=0x9a20143/0x11000400 id=261",
    "op2 Mgmt::Telnet::Config.vrfConfig Vok::Name",
    "op7 Mgmt::Telnet::Config.vrfConfig name",
    "op6 Mgmt::Telnet::Config.vrfConfig Vok::Name",
    "op5 Mgmt::Telnet::Config.vrfConfig name",
    "op4 Mgmt::Telnet::Config.vrfConfig 0x0",
    "op3 Mgmt::Telnet::Config.vrfConfig 0x22",
    "attributeQEnq Mgmt::Telnet::Config Mgmt::Telnet::Config.vrfConfig",
    "handleAttr Mgmt::Telnet::Config.vrfConfig",
    "handleAttrContextExit",
    "defNoninstantiatingAttr owner=Mgmt::Telnet::Config name=dscpValueDefault value=Vok::Builtin<unsigned int> key=- flags=0x220001/0x40000410 intro=0 id=262",
    "defNoninstantiatingAttr owner=Mgmt::Telnet::Config name=dscpValue value=Vok::Builtin<unsigned int> key=- flags=0x220143/0x1000400 intro=2 id=263",
    "attrDel owner=Mgmt::Telnet::Config name=serviceAclTypeVrfMap",
    "attrIs owner=Mgmt::Telnet::Config name=serviceAclTypeVrfMap element=Acl::ServiceAclTypeVrfMap key=- second=- flags=0x8220143/0x11000400 id=264",
    "op7 Mgmt::Telnet::Config.serviceAclTypeVrfMap name",
    "op6 Mgmt::Telnet::Config.serviceAclTypeVrfMap Vok::Name",
    "op3 Mgmt::Telnet::Config.serviceAclTypeVrfMap 0x2",
    "attributeQEnq Mgmt::Telnet::Config Mgmt::Telnet::Config.serviceAclTypeVrfMap",
    "handleAttr Mgmt::Telnet::Config.serviceAclTypeVrfMap",
    "handleAttrContextExit",
    "handleScopeExit",
    "handleScopeExit",  // Telnet
    "handleScopeExit",  // Mgmt
};
// clang-format on

}  // namespace golden
