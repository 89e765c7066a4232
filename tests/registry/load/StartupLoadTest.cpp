// libDovrin loaded under the test's control: each module's registration against its golden
// trace, the start-ups in module order with their type nodes and cache slots,
// inactive and late reactors, and a reactor that refuses each call of one module in turn.
#include <dlfcn.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vok/Entity.h>
#include <vok/VokType.h>

#include "support/GoldenForm.h"
#include "support/LoadHarness.h"
#include "tests/registry/GoldenStartup.h"
#include "tests/registry/GoldenTrace.h"

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using testsupport::LoadOutcome;
using testsupport::LoadProbe;
using testsupport::LoadSetup;

namespace {

constexpr std::size_t moduleCount = std::size(golden::moduleTraces);

// What the stand-in's Vok::Entity descriptor holds in its attribute queue.
constexpr std::string_view entityQueue[] = {"name", "vokNboAttrLogSaForMsgChannel"};

// A module's registration as the stand-in receives it: the inherited attributes spelled out,
// and the "value" that the stand-in embeds in each enumeration's scope.
std::vector<std::string> registration(std::size_t module) {
  return golden::withEnumerationValues(
      golden::expand(golden::moduleTraces[module].calls, entityQueue));
}

// A module's whole load: its registration at the first accessor call, then its start-up's own
// calls.
std::vector<std::string> moduleLoad(std::size_t module) {
  std::vector<std::string> lines = registration(module);
  std::vector<std::string> const own = golden::startupCalls(golden::startupModules[module]);
  lines.insert(lines.end(), own.begin(), own.end());
  return lines;
}

std::vector<std::string> loadFrom(std::size_t firstModule) {
  std::vector<std::string> lines;
  for (std::size_t m = firstModule; m < moduleCount; ++m) {
    std::vector<std::string> const one = moduleLoad(m);
    lines.insert(lines.end(), one.begin(), one.end());
  }
  return lines;
}

LoadOutcome load(LoadSetup setup = {}) { return testsupport::loadInChild(LOADED_LIBRARY, setup); }

// The cache slots of every entity type, one report line each: the name of what each slot holds
// ("-" for null), "!" marking a slot that is not what the type's scope holds now.
using SlotsOf = Vok::VokAttr const* const* (*)(char const*, std::size_t*);

void reportSlots(LoadProbe& p) {
  auto slotsOf = reinterpret_cast<SlotsOf>(p.symbol("dovrinAttributeSlots"));
  if (!slotsOf) return p.report("no dovrinAttributeSlots");
  for (golden::EntityLookups const& e : golden::entityLookups) {
    std::string const entity(e.entity);
    std::size_t n = 0;
    Vok::VokAttr const* const* slots = slotsOf(entity.c_str(), &n);
    auto const* type = Vok::VokType::typeNode(Vok::Name(entity));
    std::string line = entity + ":";
    std::vector<std::string_view> const names = golden::slotNames(e);
    for (std::size_t i = 0; i < n; ++i) {
      Vok::VokAttr const* inScope =
          type && i < names.size() ? type->attrScope()->attr(Vok::Name(names[i])).ptr() : nullptr;
      line += " ";
      line += slots[i] ? std::string(slots[i]->name().view()) : "-";
      if (slots[i] != inScope) line += "!";
    }
    p.report(line);
  }
}

// The slot lines when every name that the registration declares is found, and the stand-in's
// inherited "vokNboAttrLogSaForMsgChannel" too; or, with nothing declared, all null.
std::vector<std::string> expectedSlots(bool declared) {
  std::vector<std::string> lines;
  for (golden::EntityLookups const& e : golden::entityLookups) {
    std::string line = std::string(e.entity) + ":";
    for (std::string_view n : golden::slotNames(e)) {
      bool const found = declared && n != "domainListMetadata";
      line += " " + (found ? std::string(n) : std::string("-"));
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> slotsAfter(LoadSetup setup) {
  setup.afterLoad = reportSlots;
  LoadOutcome out = load(setup);
  EXPECT_TRUE(out.loaded);
  EXPECT_THAT(out.errors, IsEmpty());
  return out.report;
}

// Vok::Entity's derived types by full name, and every library type that has no type node.
void reportTypes(LoadProbe& p) {
  auto const& derived = Vok::Entity::_fwkType()->derivedTypeQ();
  for (Vok::VokType::DerivedTypeQueue::IteratorConst it(&derived, nullptr); !it.atEnd();
       it.advance()) {
    p.report("derived " + std::string(it->ptr()->typeNodeName().view()));
  }
  for (golden::StartupModule const& m : golden::startupModules) {
    for (golden::StartupType const& t : m.types) {
      if (!Vok::VokType::typeNode(Vok::Name(t.fullName))) {
        p.report("no type node " + std::string(t.fullName));
      }
    }
  }
}

TEST(Registration, EachModuleMakesTheCallsOfItsPartInModuleOrder) {
  LoadOutcome out = load();
  ASSERT_TRUE(out.loaded);
  EXPECT_THAT(out.errors, IsEmpty());
  EXPECT_THAT(out.openScopes, IsEmpty());
  std::vector<std::string> const trace = testsupport::goldenForm(out.trace);
  std::size_t at = 0;
  for (std::size_t m = 0; m < moduleCount; ++m) {
    std::vector<std::string> const expected = moduleLoad(m);
    std::size_t const end = std::min(trace.size(), at + expected.size());
    std::vector<std::string> const got(trace.begin() + static_cast<long>(at),
                                       trace.begin() + static_cast<long>(end));
    EXPECT_THAT(got, ElementsAreArray(expected)) << golden::moduleTraces[m].module;
    at = end;
  }
  EXPECT_EQ(at, trace.size());
}

TEST(Registration, ConsoleIsTheTwentyStepsOfItsExample) {
  std::vector<std::string> const trace = testsupport::goldenForm(load().trace);
  std::vector<std::string> const console = registration(5);
  EXPECT_NE(std::search(trace.begin(), trace.end(), console.begin(), console.end()), trace.end());
  // Step 14 takes four calls per attribute of Vok::Entity's queue.
  std::size_t lines = 0;
  for (golden::ConsoleStep const& step : golden::consoleSteps) {
    lines += step.number == 14 ? 4 * std::size(entityQueue) : step.lines;
  }
  EXPECT_EQ(lines, console.size());
}

TEST(Registration, NetConfigDeclaresNeither264NorItsQueueMetadata) {
  std::vector<std::string> const trace = testsupport::goldenForm(load().trace);
  auto const begin =
      std::find(trace.begin(), trace.end(), "handleType System::NetConfig base=Vok::Entity");
  ASSERT_NE(begin, trace.end());
  auto const end = std::find(begin, trace.end(), "handleScopeExit");
  std::vector<std::string> ids;
  for (auto it = begin; it != end; ++it) {
    EXPECT_EQ(it->find("domainListMetadata"), std::string::npos) << *it;
    if (std::size_t at = it->find(" id="); at != std::string::npos)
      ids.push_back(it->substr(at + 4));
  }
  EXPECT_THAT(ids, ElementsAreArray({"154", "258", "259", "260", "261", "262", "263", "265", "266",
                                     "267", "268", "269", "270", "271", "272"}));
}

TEST(Registration, NestedEnumerationsOpenInsideTheirEntity) {
  std::vector<std::string> const trace = testsupport::goldenForm(load().trace);
  std::vector<std::string> scopes;
  int checked = 0;
  for (std::string const& s : trace) {
    if (s.starts_with("handleType ")) {
      std::string const type = s.substr(11, s.find(' ', 11) - 11);
      if (type.ends_with("Enum")) {
        ASSERT_FALSE(scopes.empty());
        EXPECT_EQ(type, scopes.back() + "::" + type.substr(type.rfind("::") + 2));
        EXPECT_EQ(scopes.size(), 2u);  // System, then the entity
        ++checked;
      }
      scopes.push_back(type);
    } else if (s.starts_with("handleNameSpace ")) {
      scopes.push_back(s.substr(16));
    } else if (s == "handleScopeExit") {
      ASSERT_FALSE(scopes.empty());
      scopes.pop_back();
    }
  }
  EXPECT_EQ(checked, 2);
  EXPECT_THAT(scopes, IsEmpty());
}

TEST(Startup, ActiveReactorFillsEverySlotThatTheRegistrationDeclares) {
  EXPECT_THAT(slotsAfter({}), ElementsAreArray(expectedSlots(true)));
}

TEST(Startup, InactiveReactorDeclaresNothingAndStillNamesEveryType) {
  for (auto reactor : {LoadSetup::Reactor::none, LoadSetup::Reactor::recording}) {
    LoadSetup setup;
    setup.reactor = reactor;
    setup.active = false;
    setup.afterLoad = [](LoadProbe& p) {
      reportSlots(p);
      reportTypes(p);
    };
    LoadOutcome out = load(setup);
    EXPECT_TRUE(out.loaded);
    EXPECT_THAT(out.trace, IsEmpty());
    std::vector<std::string> expected = expectedSlots(false);
    // Each entity descriptor is made by its own accessor, in start-up order.
    expected.push_back("derived Acl::ServiceAclTypeVrfMap");
    for (golden::StartupModule const& m : golden::startupModules) {
      for (golden::StartupType const& t : m.types) {
        if (t.kind == golden::TypeKind::entity)
          expected.push_back("derived " + std::string(t.fullName));
      }
    }
    EXPECT_THAT(out.report, ElementsAreArray(expected));
  }
}

TEST(Startup, ActiveReactorEnrolsEachEntityOnceInCreationOrder) {
  LoadSetup setup;
  setup.afterLoad = reportTypes;
  LoadOutcome out = load(setup);
  std::vector<std::string> expected{"derived Acl::ServiceAclTypeVrfMap"};
  for (golden::ModuleTrace const& m : golden::moduleTraces) {
    for (std::string_view line : m.calls) {
      if (line.starts_with(golden::creationMark)) {
        expected.push_back("derived " + std::string(line.substr(line.rfind(' ') + 1)));
      }
    }
  }
  EXPECT_THAT(out.report, ElementsAreArray(expected));
}

// The recorder's entry of a golden "attr owner=T name=n" or "typeNodeIs T" line.
std::string recorderEntry(std::string const& goldenLine) {
  if (goldenLine.starts_with("typeNodeIs ")) {
    std::string const full = goldenLine.substr(11);
    return "typeNodeIs " + full.substr(full.rfind("::") + 2) + " " + full;
  }
  std::size_t const owner = goldenLine.find("owner=") + 6;
  std::size_t const name = goldenLine.find(" name=");
  return "attr " + goldenLine.substr(owner, name - owner) + " " + goldenLine.substr(name + 6);
}

TEST(Startup, AReactorActiveBeforeTheLastVokInitRegistersTheModuleThen) {
  for (std::size_t m = 0; m < moduleCount; ++m) {
    std::string const last = recorderEntry(golden::startupCalls(golden::startupModules[m]).back());
    LoadSetup setup;
    setup.active = false;
    setup.beforeCall = [last](testsupport::RecordingIntrospectionReactor& r, std::string const& c) {
      if (c == last) r.activeIs(true);
    };
    setup.afterLoad = reportSlots;
    LoadOutcome out = load(setup);
    ASSERT_TRUE(out.loaded) << m;
    EXPECT_THAT(out.openScopes, IsEmpty());
    // The switching lookup itself, the registration without creating anything, then the
    // later modules as usual.
    std::vector<std::string> expected{golden::startupCalls(golden::startupModules[m]).back()};
    std::vector<std::string> const late = golden::withoutCreation(registration(m));
    std::vector<std::string> const rest = loadFrom(m + 1);
    expected.insert(expected.end(), late.begin(), late.end());
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_THAT(testsupport::goldenForm(out.trace), ElementsAreArray(expected))
        << golden::moduleTraces[m].module;
    // Slots filled before the registration stay null (marked where the scope holds the
    // attribute now); earlier modules declare nothing, later ones are filled.
    std::vector<std::string> slots = expectedSlots(true);
    std::vector<std::string> const none = expectedSlots(false);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      golden::EntityLookups const& e = golden::entityLookups[i];
      for (std::size_t n = 0; n <= m; ++n) {
        for (golden::StartupType const& t : golden::startupModules[n].types) {
          if (t.fullName != e.entity) continue;
          slots[i] = std::string(e.entity) + ":";
          for (std::string_view name : golden::slotNames(e)) {
            bool const declaredLate = n == m && name != "domainListMetadata";
            slots[i] += declaredLate ? " -!" : " -";
          }
        }
      }
    }
    EXPECT_THAT(out.report, ElementsAreArray(slots)) << golden::moduleTraces[m].module;
  }
}

// Every type's full name as its short name marked unnamed, so that a line compares alike
// whether or not its type was named before the load stopped.
std::string unnamed(std::string line) {
  std::vector<std::string_view> names;
  for (golden::StartupModule const& m : golden::startupModules) {
    for (golden::StartupType const& t : m.types) names.push_back(t.fullName);
  }
  std::sort(names.begin(), names.end(),
            [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
  for (std::string_view n : names) {
    std::string const shortName = "?" + std::string(n.substr(n.rfind("::") + 2));
    for (std::size_t at; (at = line.find(n)) != std::string::npos;)
      line.replace(at, n.size(), shortName);
  }
  return line;
}

std::vector<std::string> unnamed(std::vector<std::string> lines) {
  for (std::string& s : lines) s = unnamed(std::move(s));
  return lines;
}

// A refusal anywhere in DovrinSystem's start-up stops that module where it was: its open
// scopes are closed, the load succeeds and every later module is complete.
TEST(StartupFaults, ARefusedCallStopsOnlyItsModuleAndItsScopesClose) {
  std::vector<std::string> const clean = load().trace;
  std::string const last = recorderEntry(golden::startupCalls(golden::startupModules[0]).back());
  auto const end = std::find(clean.begin(), clean.end(), last);
  ASSERT_NE(end, clean.end());
  std::size_t const moduleEnd = static_cast<std::size_t>(end - clean.begin()) + 1;
  std::vector<std::string> const rest(clean.begin() + static_cast<long>(moduleEnd), clean.end());
  std::vector<std::string> const cleanUnnamed = unnamed(clean);
  std::vector<std::string> const restUnnamed = unnamed(rest);
  for (std::size_t at = 0; at < moduleEnd; ++at) {
    LoadSetup setup;
    setup.throwAt = static_cast<long>(at);
    LoadOutcome out = load(setup);
    ASSERT_TRUE(out.loaded) << at;
    EXPECT_THAT(out.errors, IsEmpty()) << at;
    EXPECT_THAT(out.openScopes, IsEmpty()) << at;
    std::vector<std::string> expected(cleanUnnamed.begin(),
                                      cleanUnnamed.begin() + static_cast<long>(at) + 1);
    std::vector<std::string> const before(clean.begin(), clean.begin() + static_cast<long>(at));
    int const open = golden::openScopes(testsupport::goldenForm(before));
    expected.insert(expected.end(), static_cast<std::size_t>(open), "handleScopeExit");
    expected.insert(expected.end(), restUnnamed.begin(), restUnnamed.end());
    ASSERT_THAT(unnamed(out.trace), ElementsAreArray(expected)) << at;
  }
}

}  // namespace
