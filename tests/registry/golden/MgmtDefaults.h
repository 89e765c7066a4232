// Module MgmtDefaults: an enumeration, and the one attribute with a virtual setter.
// Written by hand; GoldenTrace.h gives the format of a line.
#pragma once

#include <string_view>

namespace golden {

// The order in which the registration makes the descriptors of the module.
inline constexpr std::string_view mgmtDefaultsCreation[] = {
    "Mgmt::Defaults::Config",
    "Mgmt::Defaults::HashAlgorithm",
    "Vok::Entity",
};

// One call per line, as the recorder prints it.
// clang-format off
inline constexpr std::string_view mgmtDefaultsCalls[] = {
    "derivedTypeQEnq Vok::Entity Mgmt::Defaults::Config",
    "handleNameSpace Mgmt",
    "handleNameSpace Defaults",
    // Mgmt::Defaults::HashAlgorithm
    "handleType Mgmt::Defaults::HashAlgorithm base=-",
    "sizeIs Mgmt::Defaults::HashAlgorithm",
    "isValueIs Mgmt::Defaults::HashAlgorithm 1",
    "isEnumTypeIs Mgmt::Defaults::HashAlgorithm 1",
    "hasGenericIfSupportIs Mgmt::Defaults::HashAlgorithm 1",
    "defNoninstantiatingAttr owner=Mgmt::Defaults::HashAlgorithm name=md5 value=Mgmt::Defaults::HashAlgorithm key=- flags=0x20001/0x40200400 intro=0 id=0",
    "defNoninstantiatingAttr owner=Mgmt::Defaults::HashAlgorithm name=sha512 value=Mgmt::Defaults::HashAlgorithm key=- flags=0x20001/0x40200400 intro=0 id=1",
    "attr owner=Mgmt::Defaults::HashAlgorithm name=value",
    "valAttrIs Mgmt::Defaults::HashAlgorithm -",
    "handleScopeExit",
    // Mgmt::Defaults::Config
    "handleType Mgmt::Defaults::Config base=Vok::Entity",
    "sizeIs Mgmt::Defaults::Config",
    "isEntityIs Mgmt::Defaults::Config 1",
    "hasGenericIfSupportIs Mgmt::Defaults::Config 1",
    "constructorArgNameQEnq Mgmt::Defaults::Config name",
    "constructorArgTypeQEnq Mgmt::Defaults::Config Vok::Name",
    "inherited Mgmt::Defaults::Config",
    "defNoninstantiatingAttr owner=Mgmt::Defaults::Config name=vokHasAttrLogInterface value=Vok::Builtin<bool> key=- flags=0x22001/0x400 intro=8 id=154",
    "defNoninstantiatingAttr owner=Mgmt::Defaults::Config name=hashAlgorithm value=Mgmt::Defaults::HashAlgorithm key=- flags=0x222143/0x1000400 intro=2 id=258",
    "handleScopeExit",
    "handleScopeExit",  // Defaults
    "handleScopeExit",  // Mgmt
};
// clang-format on

}  // namespace golden
