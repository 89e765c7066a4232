// Module Time: two entity types; the one module that asks for Vok::Entity's descriptor first.
// Written by hand; GoldenTrace.h gives the format of a line.
#pragma once

#include <string_view>

namespace golden {

// The order in which the registration makes the descriptors of the module.
inline constexpr std::string_view timeCreation[] = {
    "Vok::Entity",
    "Time::Zone::Config",
    "Time::Zone::Status",
};

// One call per line, as the recorder prints it.
// clang-format off
inline constexpr std::string_view timeCalls[] = {
    "derivedTypeQEnq Vok::Entity Time::Zone::Config",
    "derivedTypeQEnq Vok::Entity Time::Zone::Status",
    "handleNameSpace Time",
    "handleNameSpace Zone",
    // Time::Zone::Config
    "handleType Time::Zone::Config base=Vok::Entity",
    "sizeIs Time::Zone::Config",
    "isEntityIs Time::Zone::Config 1",
    "hasGenericIfSupportIs Time::Zone::Config 1",
    "constructorArgNameQEnq Time::Zone::Config name",
    "constructorArgTypeQEnq Time::Zone::Config Vok::Name",
    "inherited Time::Zone::Config",
    "defNoninstantiatingAttr owner=Time::Zone::Config name=vokHasAttrLogInterface value=Vok::Builtin<bool> key=- flags=0x22001/0x400 intro=8 id=154",
    "defNoninstantiatingAttr owner=Time::Zone::Config name=zone value=Vok::Builtin<Vok::String8> key=- flags=0x220143/0x1000400 intro=2 id=258",
    "defNoninstantiatingAttr owner=Time::Zone::Config name=defaultZone value=Vok::Builtin<Vok::String8> key=- flags=0x220001/0x40000410 intro=0 id=259",
    "handleScopeExit",
    // Time::Zone::Status
    "handleType Time::Zone::Status base=Vok::Entity",
    "sizeIs Time::Zone::Status",
    "isEntityIs Time::Zone::Status 1",
    "hasGenericIfSupportIs Time::Zone::Status 1",
    "constructorArgNameQEnq Time::Zone::Status name",
    "constructorArgTypeQEnq Time::Zone::Status Vok::Name",
    "inherited Time::Zone::Status",
    "defNoninstantiatingAttr owner=Time::Zone::Status name=vokHasAttrLogInterface value=Vok::Builtin<bool> key=- flags=0x22001/0x400 intro=8 id=154",
    "defNoninstantiatingAttr owner=Time::Zone::Status name=zone value=Vok::Builtin<Vok::String8> key=- flags=0x220143/0x1000400 intro=2 id=258",
    "handleScopeExit",
    "handleScopeExit",  // Zone
    "handleScopeExit",  // Time
};
// clang-format on

}  // namespace golden
