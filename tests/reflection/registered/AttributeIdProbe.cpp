// Loaded into a child that has loaded libDovrin under a test's control: asks every entity
// interface for the id of each name of its golden table, and some value interfaces for theirs,
// and writes down each answer that differs from the expected one.
#include <string>
#include <utility>
#include <vector>

#include <vok/Exception.h>

#include "entity/DovrinSystem.h"
#include "entity/Factory.h"
#include "entity/Modules.h"
#include "entity/SessionTimeout.h"
#include "entity/Ssh.h"
#include "reflection/EntityInterface.h"
#include "tests/reflection/EntityGolden.h"

namespace {

std::string answer(Vok::GenericIf const& iface, std::string const& name) {
  try {
    return std::to_string(iface.attributeId(Vok::String8(name.c_str())));
  } catch (Vok::UnknownAttrException const& e) {
    return "refused " + std::string(e.text().view());
  }
}

// Registered, the type's scope answers each name of its table; unregistered, the framework
// base answers, which refuses them.
template <class X>
void check(bool registered, std::vector<std::string>* out) {
  golden::EntityType const& g = golden::of<X>();
  Vok::Ptr<Vok::GenericIfEntity> iface =
      Dovrin::entityGenericIf(Dovrin::newEntity<X>(Vok::Name("e")), true);
  auto expect = [&](std::string const& name, std::string const& wanted) {
    std::string const got = answer(*iface, name);
    if (got != wanted) out->push_back(std::string(g.refusal) + " " + name + ": " + got);
  };
  for (golden::Attribute const& a : g.attributes) {
    if (a.name.empty()) continue;
    std::string const name(a.name);
    expect(name, registered ? std::to_string(a.id) : "refused " + name);
  }
  expect("vokHasAttrLogInterface", "154");
  expect("noSuchAttribute", "refused noSuchAttribute");
}

// Every entity type of the modules' lists.
void checkAll(bool registered, std::vector<std::string>* out) {
#define PROBE_CHECK(X, X_ATTRIBUTES) check<X>(registered, out);
#define PROBE_ROW(KIND, ...) DOVRIN_ON_ENTITY(PROBE_CHECK, KIND, __VA_ARGS__)
  DOVRIN_ALL_TYPES(PROBE_ROW)
#undef PROBE_ROW
#undef PROBE_CHECK
}

}  // namespace

// A value interface: its fields and constants are found as its registration declared them.
template <class V>
void checkValue(char const* type, std::vector<std::pair<std::string, int>> const& names,
                bool registered, std::vector<std::string>* out) {
  V const v{};
  Vok::Ptr<Vok::GenericIf> iface = V::_fwkType()->genericIf(&v, true);
  for (auto const& [name, id] : names) {
    std::string const wanted = registered ? std::to_string(id) : "refused " + name;
    std::string const got = answer(*iface, name);
    if (got != wanted) out->push_back(std::string(type) + " " + name + ": " + got);
  }
}

extern "C" __attribute__((visibility("default"))) void dovrinAttributeIdProbe(
    bool registered, std::vector<std::string>* mismatches) {
  checkAll(registered, mismatches);
  // One name, a different id in each type; a name of another type.
  auto net = Dovrin::entityGenericIf(Dovrin::newEntity<System::NetConfig>(Vok::Name("n")), false);
  if (registered && answer(*net, "vrfName") != "269") mismatches->push_back("vrfName of NetConfig");
  if (answer(*net, "zone") != "refused zone") mismatches->push_back("zone of NetConfig");
  checkValue<System::NameServerId>("NameServerId", {{"value", 2}, {"hash", 5}}, registered,
                                   mismatches);
  checkValue<Mgmt::SessionTimeout::SuccessfulLoginTimeout>(
      "SuccessfulLoginTimeout", {{"defaultTimeout", 3}}, registered, mismatches);
  checkValue<Mgmt::Ssh::ServerPort>(
      "ServerPort", {{"value", 2}, {"invalid", 3}, {"min", 4}, {"max", 5}, {"defaultPort", 6}},
      registered, mismatches);
  checkValue<Mgmt::Ssh::KnownHost>("KnownHost", {{"host", 2}, {"type", 3}, {"publicKey", 4}},
                                   registered, mismatches);
}
