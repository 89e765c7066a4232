// Golden registration traces: for each module, the calls that its vokInit<Module>() makes while
// the introspection reactor is active, on the reactor, on type descriptors and on attribute
// scopes and attributes, one line per call in call order. The tables are written by hand from the
// registration protocol of each module and never derived from the library; the recording
// introspection reactor's log, put in this form by tests/support/GoldenForm.h, gives exactly
// these lines, and the registry tests compare the two.
//
// A line is words separated by single spaces. A descriptor is printed by the full name of its
// type ("Mgmt::Console::Config", "Vok::Builtin<unsigned int>", "Vok::Name", "L3::VrfName"), an
// attribute as <full name of its owner>.<attribute name> ("Mgmt::Telnet::Config.vrfConfig"),
// null as "-". The owner of an attribute is the type whose attribute scope holds it; the copy
// that op1 makes of an inherited attribute belongs to the descriptor op1 is given. Library types
// are named to the framework (typeNodeIs) only after their registration, so a recorder that keeps
// descriptor pointers and prints its lines after the load sees every full name.
//
//   derivedTypeQEnq Vok::Entity <T>        T's accessor enrols the new entity descriptor T
//   handleNameSpace <component>
//   handleType <T> base=<B or ->
//   sizeIs <T>                             the size itself differs between builds: not printed
//   isEntityIs <T> 1                       a type-flag setter, printed only when it changes its
//   isValueIs <T> 1                        bit, which is when it calls
//   isEnumTypeIs <T> 1                     typeFlagsDoEmbeddedWriteConstraints() (that call has
//   hasGenericIfSupportIs <T> 1            no line of its own); a recorder that sees only that
//                                          call names the line after the bit that changed
//   constructorArgNameQEnq <T> <argument name>
//   constructorArgTypeQEnq <T> <argument type name>
//   defNoninstantiatingAttr owner=<T> name=<n> value=<V> key=<K or -> flags=<low>/<high>
//                           intro=<i> id=<id>
//   attrDel owner=<T> name=<n>             on T's attribute scope
//   attr owner=<T> name=<n>                lookup on T's attribute scope; what it finds shows in
//                                          the line that passes it on (attrIs key=, valAttrIs)
//   attrIs owner=<T> name=<n> element=<E> key=<attribute or -> second=<attribute or ->
//          flags=<low>/<high> id=<id>      on T's attribute scope
//   op1 <attribute> <T>                    the copy of an inherited attribute for T
//   op2 <attribute> <descriptor>           the seven numbered operations of an attribute, op2 to
//   op3 <attribute> <integer>              op7 on an attribute just made by attrIs
//   op4 <attribute> <integer>
//   op5 <attribute> <name>
//   op6 <attribute> <name>
//   op7 <attribute> <name>
//   attributeQEnq <T> <attribute>
//   handleAttr <attribute>
//   handleAttrContextExit
//   valAttrIs <T> <attribute or ->
//   handleScopeExit
//
// Attribute flags print both words in lower-case hex, low word first (0x220143/0x1000400), as do
// the integers of op3 and op4 (0x22, 0x2, 0x0); ids and introspection flags print in decimal.
//
// One line is a placeholder, not a call: "inherited <T>" stands for the inherited attributes of
// the entity type T, which depend on what Vok::Entity's attribute queue holds. expand() replaces
// it, for each attribute M of that queue in queue order, by
//   op1 Vok::Entity.M <T> / attributeQEnq <T> <T>.M / handleAttr <T>.M / handleAttrContextExit
// The tables assume that the queue holds "name": the key attribute of a child collection is the
// owner's copy of it (key=<T>.name); expand() prints key=- there when the queue holds no "name".
//
// Enumerations: the registration declares no attribute "value" for an enumeration, and the
// tables assume that an enumeration's scope holds none of its own, so its valAttrIs gets "-".
//
// Not in the traces, because no call on the reactor, a descriptor or an attribute shows them:
// the registered flag; Vok::IntrospectionReactor::global() and the release of the reactor (a
// test checks the reactor's reference count instead); the accessors themselves, the creation of
// value and enumeration descriptors and Vok::Entity::_fwkType() (each module's Creation table
// gives the whole creation order for tests that see it another way); the size; the read counts
// of descriptors and scopes; the results of defNoninstantiatingAttr and attrDel, released unread.
//
// A module that registers only at its start-up's final vokInit<Module>() call finds all its
// descriptors made already: its trace is withoutCreation() of the table.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/registry/golden/Console.h"
#include "tests/registry/golden/DovrinSystem.h"
#include "tests/registry/golden/MgmtDefaults.h"
#include "tests/registry/golden/NetworkUrl.h"
#include "tests/registry/golden/SessionTimeout.h"
#include "tests/registry/golden/Ssh.h"
#include "tests/registry/golden/Telnet.h"
#include "tests/registry/golden/Time.h"

namespace golden {

struct ModuleTrace {
  std::string_view module;
  std::span<std::string_view const> creation;  // descriptor creation order, Vok::Entity included
  std::span<std::string_view const> calls;
};

// In module start-up order.
inline constexpr ModuleTrace moduleTraces[] = {
    {"DovrinSystem", dovrinSystemCreation, dovrinSystemCalls},
    {"Time", timeCreation, timeCalls},
    {"SessionTimeout", sessionTimeoutCreation, sessionTimeoutCalls},
    {"Telnet", telnetCreation, telnetCalls},
    {"Ssh", sshCreation, sshCalls},
    {"Console", consoleCreation, consoleCalls},
    {"NetworkUrl", networkUrlCreation, networkUrlCalls},
    {"MgmtDefaults", mgmtDefaultsCreation, mgmtDefaultsCalls},
};

inline constexpr std::string_view inheritedMark = "inherited ";
inline constexpr std::string_view creationMark = "derivedTypeQEnq ";

// The calls of a trace with its inherited attributes spelled out for the given contents of
// Vok::Entity's attribute queue.
inline std::vector<std::string> expand(std::span<std::string_view const> calls,
                                       std::span<std::string_view const> inherited) {
  bool const hasName = std::find(inherited.begin(), inherited.end(), "name") != inherited.end();
  std::vector<std::string> out;
  for (std::string_view line : calls) {
    if (line.starts_with(inheritedMark)) {
      std::string const owner(line.substr(inheritedMark.size()));
      for (std::string_view m : inherited) {
        std::string const attr = owner + "." + std::string(m);
        out.push_back("op1 Vok::Entity." + std::string(m) + " " + owner);
        out.push_back("attributeQEnq " + owner + " " + attr);
        out.push_back("handleAttr " + attr);
        out.push_back("handleAttrContextExit");
      }
      continue;
    }
    std::string s(line);
    if (!hasName && s.starts_with("attrIs ")) {
      std::size_t const key = s.find(" key=") + 5;
      std::size_t const end = s.find(' ', key);
      if (std::string_view(s).substr(key, end - key).ends_with(".name")) {
        s.replace(key, end - key, "-");
      }
    }
    out.push_back(std::move(s));
  }
  return out;
}

inline std::vector<std::string> expand(std::span<std::string_view const> calls,
                                       std::initializer_list<std::string_view> inherited) {
  return expand(calls, std::span<std::string_view const>(inherited.begin(), inherited.size()));
}

// For a framework whose enumeration scopes do hold an attribute "value" of their own (the
// stand-in embeds one when a type becomes an enumeration): what each enumeration's valAttrIs
// then receives in place of "-".
inline std::vector<std::string> withEnumerationValues(std::vector<std::string> calls) {
  std::vector<std::string> enumerations;
  for (std::string& s : calls) {
    std::string_view const v(s);
    if (v.starts_with("isEnumTypeIs ")) {
      enumerations.emplace_back(v.substr(13, v.find(' ', 13) - 13));
    } else if (v.starts_with("valAttrIs ") && v.ends_with(" -")) {
      std::string const type(v.substr(10, v.size() - 12));
      if (std::find(enumerations.begin(), enumerations.end(), type) != enumerations.end()) {
        s = "valAttrIs " + type + " " + type + ".value";
      }
    }
  }
  return calls;
}

inline std::vector<std::string> withoutCreation(std::vector<std::string> calls) {
  std::erase_if(calls, [](std::string const& s) { return s.starts_with(creationMark); });
  return calls;
}

// How many scopes are open after these calls: the number of handleScopeExit calls that a
// registration stopped after them owes.
inline int openScopes(std::span<std::string const> calls) {
  int depth = 0;
  for (std::string const& s : calls) {
    if (s.starts_with("handleNameSpace ") || s.starts_with("handleType ")) ++depth;
    if (s == "handleScopeExit") --depth;
  }
  return depth;
}

}  // namespace golden
