// Module start-up: one static initializer per module, run by the loader in module order (the
// order of registry/Modules.h, kept by initialisation priorities whatever order the linker
// gives the object files), and each module's attribute-descriptor cache.
//
//   DOVRIN_MODULE(vokInitTelnet, tables::telnet);
//
// A start-up initialises the stream library, takes each type of its module in start-up order
// through its accessor and names it to the framework with typeNodeIs; right after an entity
// type is named it fills that type's cache slots by looking up, in the type's attribute scope,
// "vokNboAttrLogSaForMsgChannel", "vokHasAttrLogInterface", each attribute of its list and,
// for a keyed child type, "fwkKey" (a name not found leaves its slot null); last it calls
// vokInit<Module>() once more. A slot holds no reference: the scope holds the attribute.
//
// An exception from the framework stops the module's start-up where it was (its remaining
// slots stay null) and goes no further: the next module starts up and the load goes on.
#pragma once

#include <array>
#include <cstddef>
#include <ios>
#include <span>
#include <string_view>

#include <vok/VokType.h>

#include "entity/Export.h"
#include "registry/Modules.h"

namespace Dovrin::registry {

// The types of a module in start-up order: the enumerations nested in its entities, then the
// types in declaration order.
template <class F>
constexpr void forEachInStartupOrder(ModuleRegistration const& m, F&& f) {
  for (TypeRegistration const& t : m.types) {
    for (TypeRegistration const& n : t.nested) f(n);
  }
  for (TypeRegistration const& t : m.types) f(t);
}

inline constexpr std::string_view msgChannelSlot = "vokNboAttrLogSaForMsgChannel";
inline constexpr std::string_view logInterfaceSlot = "vokHasAttrLogInterface";
inline constexpr std::string_view frameworkKeySlot = "fwkKey";

constexpr std::size_t slotsOf(TypeRegistration const& t) {
  return t.kind == TypeKind::entity ? 2 + t.attributes.size() + (t.keyedChild ? 1 : 0) : 0;
}

constexpr std::size_t slotCount(ModuleRegistration const& m) {
  std::size_t n = 0;
  forEachInStartupOrder(m, [&](TypeRegistration const& t) { n += slotsOf(t); });
  return n;
}

class ModuleStartup {
 public:
  ModuleStartup(ModuleRegistration const& module, void (*init)(),
                std::span<Vok::VokAttr const*> slots) noexcept;
  ~ModuleStartup();
  ModuleStartup(ModuleStartup const&) = delete;
  ModuleStartup& operator=(ModuleStartup const&) = delete;

  // The cache slots of an entity type of a started module, in lookup order; empty for any
  // other name.
  static std::span<Vok::VokAttr const* const> slotsOf(std::string_view entityFullName);

 private:
  std::ios_base::Init streams_;
  ModuleRegistration const& module_;
  std::span<Vok::VokAttr const*> slots_;
  ModuleStartup* next_;
};

}  // namespace Dovrin::registry

// For inspection: the cache slots of the entity type of that full name, in lookup order, and
// their number (null and 0 for a name that is no entity type of the library).
extern "C" DOVRIN_EXPORT Vok::VokAttr const* const* dovrinAttributeSlots(char const* entityFullName,
                                                                         std::size_t* count);

// A module's registered flag, its file-local vokInit<Module>() INIT, its cache and its
// start-up, from its table TABLE.
#define DOVRIN_MODULE(INIT, TABLE)                                                    \
  namespace {                                                                         \
  bool registered = false;                                                            \
  void INIT() { Dovrin::registry::registerModule(TABLE, registered); }                \
  constexpr void (*moduleInit)() = &INIT;                                             \
  std::array<Vok::VokAttr const*, Dovrin::registry::slotCount(TABLE)> attributeSlots; \
  constexpr int priority = Dovrin::registry::startupPriority(TABLE.name);             \
  __attribute__((init_priority(priority)))                                            \
  Dovrin::registry::ModuleStartup startup(TABLE, INIT, attributeSlots);               \
  }                                                                                   \
  static_assert(true)
