// The start-up of one module and the modules' attribute-descriptor caches.
#include "registry/Startup.h"

namespace Dovrin::registry {

namespace {

// The started modules, newest first.
ModuleStartup* started = nullptr;

void startUp(ModuleRegistration const& m, std::span<Vok::VokAttr const*> slots) {
  std::size_t next = 0;
  auto fill = [&](Accessor type, std::string_view name) {
    Vok::Name const n(name);
    Vok::Ptr<Vok::VokAttr> found = type()->attrScope()->attr(n);
    slots[next++] = found.ptr();
  };
  forEachInStartupOrder(m, [&](TypeRegistration const& t) {
    Vok::VokType::typeNodeIs(t.type(), Vok::Name(t.fullName));
    if (t.kind != TypeKind::entity) return;
    fill(t.type, msgChannelSlot);
    fill(t.type, logInterfaceSlot);
    for (AttributeDescriptor const& a : t.attributes) fill(t.type, a.name);
    if (t.keyedChild) fill(t.type, frameworkKeySlot);
  });
}

}  // namespace

ModuleStartup::ModuleStartup(ModuleRegistration const& module, void (*init)(),
                             std::span<Vok::VokAttr const*> slots) noexcept
    : module_(module), slots_(slots), next_(started) {
  started = this;
  try {
    startUp(module, slots);
    init();
  } catch (...) {
    // Contained: a library whose start-up throws would end the process that loads it.
  }
}

// At unload only the stream clean-up runs: the list of started modules goes with the library.
ModuleStartup::~ModuleStartup() = default;

std::span<Vok::VokAttr const* const> ModuleStartup::slotsOf(std::string_view entityFullName) {
  for (ModuleStartup const* s = started; s; s = s->next_) {
    std::size_t offset = 0;
    std::span<Vok::VokAttr const* const> found;
    forEachInStartupOrder(s->module_, [&](TypeRegistration const& t) {
      std::size_t const n = registry::slotsOf(t);
      if (t.kind == TypeKind::entity && t.fullName == entityFullName) {
        found = s->slots_.subspan(offset, n);
      }
      offset += n;
    });
    if (!found.empty()) return found;
  }
  return {};
}

}  // namespace Dovrin::registry

Vok::VokAttr const* const* dovrinAttributeSlots(char const* entityFullName, std::size_t* count) {
  std::span<Vok::VokAttr const* const> s =
      Dovrin::registry::ModuleStartup::slotsOf(entityFullName ? entityFullName : "");
  if (count) *count = s.size();
  return s.empty() ? nullptr : s.data();
}
