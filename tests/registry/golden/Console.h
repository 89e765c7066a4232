// Module Console: one entity type, the smallest whole registration.
// Written by hand; GoldenTrace.h gives the format of a line.
#pragma once

#include <cstddef>
#include <string_view>

namespace golden {

// The order in which the registration makes the descriptors of the module.
inline constexpr std::string_view consoleCreation[] = {
    "Mgmt::Console::Config",
    "Vok::Entity",
};

// One call per line, as the recorder prints it.
// clang-format off
inline constexpr std::string_view consoleCalls[] = {
    "derivedTypeQEnq Vok::Entity Mgmt::Console::Config",
    "handleNameSpace Mgmt",
    "handleNameSpace Console",
    // Mgmt::Console::Config
    "handleType Mgmt::Console::Config base=Vok::Entity",
    "sizeIs Mgmt::Console::Config",
    "isEntityIs Mgmt::Console::Config 1",
    "hasGenericIfSupportIs Mgmt::Console::Config 1",
    "constructorArgNameQEnq Mgmt::Console::Config name",
    "constructorArgTypeQEnq Mgmt::Console::Config Vok::Name",
    "inherited Mgmt::Console::Config",
    "defNoninstantiatingAttr owner=Mgmt::Console::Config name=vokHasAttrLogInterface value=Vok::Builtin<bool> key=- flags=0x22001/0x400 intro=8 id=154",
    "defNoninstantiatingAttr owner=Mgmt::Console::Config name=idleTimeout value=Mgmt::SessionTimeout::IdleSessionTimeout key=- flags=0x220143/0x1000400 intro=2 id=258",
    "handleScopeExit",
    "handleScopeExit",  // Console
    "handleScopeExit",  // Mgmt
};
// clang-format on

// The twenty steps of the registration, each with the number of lines of consoleCalls that it
// makes, in order. Steps that make no line are not observable as calls (the flag, the reactor
// lookup and release) or find their descriptor made already (Vok::Entity).
struct ConsoleStep {
  int number;
  std::string_view operation;
  std::size_t lines;
};

inline constexpr ConsoleStep consoleSteps[] = {
    {1, "test the registered flag", 0},
    {2, "Vok::IntrospectionReactor::global()", 0},
    {3, "set the registered flag", 0},
    {4, "Mgmt::Console::Config::_fwkType()", 1},
    {5, "Vok::Entity::_fwkType()", 0},
    {6, "handleNameSpace Mgmt", 1},
    {7, "handleNameSpace Console", 1},
    {8, "handleType", 1},
    {9, "sizeIs", 1},
    {10, "isEntityIs", 1},
    {11, "hasGenericIfSupportIs", 1},
    {12, "constructorArgNameQEnq", 1},
    {13, "constructorArgTypeQEnq", 1},
    {14, "inherited attributes", 1},
    {15, "defNoninstantiatingAttr vokHasAttrLogInterface", 1},
    {16, "defNoninstantiatingAttr idleTimeout", 1},
    {17, "handleScopeExit Mgmt::Console::Config", 1},
    {18, "handleScopeExit Console", 1},
    {19, "handleScopeExit Mgmt", 1},
    {20, "release the reactor", 0},
};

}  // namespace golden
