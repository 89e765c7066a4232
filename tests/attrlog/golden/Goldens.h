// Every module's golden table of logged attributes, and the look-ups the tests use to take an
// attribute's id or dirty bit from the golden rather than writing it again.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "tests/attrlog/golden/AttrLogGolden.h"
#include "tests/attrlog/golden/Console.h"
#include "tests/attrlog/golden/DovrinSystem.h"
#include "tests/attrlog/golden/MgmtDefaults.h"
#include "tests/attrlog/golden/NetworkUrl.h"
#include "tests/attrlog/golden/Ssh.h"
#include "tests/attrlog/golden/Telnet.h"
#include "tests/attrlog/golden/Time.h"

namespace golden::attrlog {

inline constexpr ModuleGolden modules[] = {
    {"DovrinSystem", dovrinSystemLogged},
    {"Time", timeLogged},
    {"Telnet", telnetLogged},
    {"Ssh", sshLogged},
    {"Console", consoleLogged},
    {"NetworkUrl", networkUrlLogged},
    {"MgmtDefaults", mgmtDefaultsLogged},
};

// The golden of an entity type by its full name ("Mgmt::Ssh::Config").
constexpr LoggedEntity const& entityGolden(std::string_view typeName) {
  for (ModuleGolden const& m : modules) {
    for (LoggedEntity const& e : m.entities) {
      if (e.typeName == typeName) return e;
    }
  }
  throw std::out_of_range("no golden of this entity type");
}

// A logged attribute of an entity type by its name.
constexpr LoggedAttribute const& attributeGolden(std::string_view typeName, std::string_view name) {
  for (LoggedAttribute const& a : entityGolden(typeName).attributes) {
    if (a.name == name) return a;
  }
  throw std::out_of_range("no logged attribute of this name");
}

// The attribute's mask in VokDirtyBitSet0: its dirty bit, or a collection's has-synced bit.
constexpr std::uint32_t dirtyBit(std::string_view typeName, std::string_view name) {
  return 1u << attributeGolden(typeName, name).bit;
}

// The masks of several attributes of one type together.
constexpr std::uint32_t dirtyBits(std::string_view typeName,
                                  std::initializer_list<std::string_view> names) {
  std::uint32_t w = 0;
  for (std::string_view n : names) w |= dirtyBit(typeName, n);
  return w;
}

// The has-synced bits of a type: those of its keyed collections and child collections.
constexpr std::uint32_t syncedBits(std::string_view typeName) {
  std::uint32_t w = 0;
  for (LoggedAttribute const& a : entityGolden(typeName).attributes) {
    if (a.kind == LogKind::keyed || a.kind == LogKind::keyedByHost || a.kind == LogKind::children) {
      w |= 1u << a.bit;
    }
  }
  return w;
}

}  // namespace golden::attrlog
