// Module NetworkUrl: an enumeration with its value attribute, then a collection keyed by it.
// Written by hand; GoldenTrace.h gives the format of a line.
#pragma once

#include <string_view>

namespace golden {

// The order in which the registration makes the descriptors of the module.
inline constexpr std::string_view networkUrlCreation[] = {
    "Mgmt::NetworkUrl::Config",
    "Mgmt::NetworkUrl::Protocol",
    "Vok::Entity",
};

// One call per line, as the recorder prints it.
// clang-format off
inline constexpr std::string_view networkUrlCalls[] = {
    "derivedTypeQEnq Vok::Entity Mgmt::NetworkUrl::Config",
    "handleNameSpace Mgmt",
    "handleNameSpace NetworkUrl",
    // Mgmt::NetworkUrl::Protocol
    "handleType Mgmt::NetworkUrl::Protocol base=-",
    "sizeIs Mgmt::NetworkUrl::Protocol",
    "isValueIs Mgmt::NetworkUrl::Protocol 1",
    "isEnumTypeIs Mgmt::NetworkUrl::Protocol 1",
    "hasGenericIfSupportIs Mgmt::NetworkUrl::Protocol 1",
    "defNoninstantiatingAttr owner=Mgmt::NetworkUrl::Protocol name=ftp value=Mgmt::NetworkUrl::Protocol key=- flags=0x20001/0x40200400 intro=0 id=0",
    "defNoninstantiatingAttr owner=Mgmt::NetworkUrl::Protocol name=http value=Mgmt::NetworkUrl::Protocol key=- flags=0x20001/0x40200400 intro=0 id=1",
    "defNoninstantiatingAttr owner=Mgmt::NetworkUrl::Protocol name=ssh value=Mgmt::NetworkUrl::Protocol key=- flags=0x20001/0x40200400 intro=0 id=2",
    "defNoninstantiatingAttr owner=Mgmt::NetworkUrl::Protocol name=tftp value=Mgmt::NetworkUrl::Protocol key=- flags=0x20001/0x40200400 intro=0 id=3",
    "defNoninstantiatingAttr owner=Mgmt::NetworkUrl::Protocol name=telnet value=Mgmt::NetworkUrl::Protocol key=- flags=0x20001/0x40200400 intro=0 id=4",
    "attr owner=Mgmt::NetworkUrl::Protocol name=value",
    "valAttrIs Mgmt::NetworkUrl::Protocol -",
    "handleScopeExit",
    // Mgmt::NetworkUrl::Config
    "handleType Mgmt::NetworkUrl::Config base=Vok::Entity",
    "sizeIs Mgmt::NetworkUrl::Config",
    "isEntityIs Mgmt::NetworkUrl::Config 1",
    "hasGenericIfSupportIs Mgmt::NetworkUrl::Config 1",
    "constructorArgNameQEnq Mgmt::NetworkUrl::Config name",
    "constructorArgTypeQEnq Mgmt::NetworkUrl::Config Vok::Name",
    "inherited Mgmt::NetworkUrl::Config",
    "defNoninstantiatingAttr owner=Mgmt::NetworkUrl::Config name=vokHasAttrLogInterface value=Vok::Builtin<bool> key=- flags=0x22001/0x400 intro=8 id=154",
    "defNoninstantiatingAttr owner=Mgmt::NetworkUrl::Config name=srcIntfName value=Vok::Builtin<Vok::String8> key=Mgmt::NetworkUrl::Protocol flags=0x1a20143/0x1000400 intro=2 id=258",
    "handleScopeExit",
    "handleScopeExit",  // NetworkUrl
    "handleScopeExit",  // Mgmt
};
// clang-format on

}  // namespace golden
