// The load harness, proved on a library of its own: loads under each kind of reactor, a
// start-up that throws, a reactor that becomes active during the start-up.
#include "support/LoadHarness.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vok/Builtin.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testsupport::LoadOutcome;
using testsupport::LoadProbe;
using testsupport::LoadSetup;

namespace {

// The probe library's declarations, transcribed from what it declares.
std::vector<std::string> probeTrace() {
  std::string size = std::to_string(sizeof(Vok::Entity));
  return {
      "derivedTypeQEnq Vok::Entity Probe::Widget",
      "handleNameSpace Probe",
      "handleType Probe::Widget base Vok::Entity",
      "sizeIs Probe::Widget " + size,
      "isEntityIs Probe::Widget true",
      "typeFlagsDoEmbeddedWriteConstraints Probe::Widget",
      "inheritedAttrFor Vok::Entity::name Probe::Widget",
      "attributeQEnq Probe::Widget Probe::Widget::name",
      "handleAttr Probe::Widget::name",
      "handleAttrContextExit",
      "inheritedAttrFor Vok::Entity::vokNboAttrLogSaForMsgChannel Probe::Widget",
      "attributeQEnq Probe::Widget Probe::Widget::vokNboAttrLogSaForMsgChannel",
      "handleAttr Probe::Widget::vokNboAttrLogSaForMsgChannel",
      "handleAttrContextExit",
      "defNoninstantiatingAttr Probe::Widget count value Vok::Builtin<unsigned int> key null "
      "flags 0x220143/0x1000400 introspection 2 id 258",
      "handleScopeExit",
      "handleScopeExit",
      "typeNodeIs Widget Probe::Widget",
      "attr Probe::Widget count",
  };
}

// What the loaded library left: its type node, its cached slot and its scope.
void describe(LoadProbe& p) {
  auto* widget = Vok::VokType::typeNode(Vok::Name("Probe::Widget"));
  p.report(widget ? "type node" : "no type node");
  auto slot = reinterpret_cast<Vok::VokAttr const* (*)()>(p.symbol("probeCountSlot"))();
  p.report(slot ? "slot " + std::string(slot->name().view()) : "slot null");
  if (widget) p.report(widget->attrScope()->attr(Vok::Name("name")) ? "name" : "no name");
}

LoadOutcome load(LoadSetup setup) {
  setup.afterLoad = describe;
  return testsupport::loadInChild(LOADED_LIBRARY, setup);
}

TEST(LoadHarness, ActiveRecorderSeesTheStartUpCallForCall) {
  LoadOutcome out = load({});
  EXPECT_TRUE(out.loaded);
  EXPECT_THAT(out.errors, IsEmpty());
  EXPECT_THAT(out.trace, ElementsAreArray(probeTrace()));
  EXPECT_THAT(out.openScopes, IsEmpty());
  EXPECT_THAT(out.report, ElementsAre("type node", "slot count", "name"));
}

TEST(LoadHarness, WithoutAReactorOrWithAnInactiveOneNothingIsDeclared) {
  for (auto reactor : {LoadSetup::Reactor::none, LoadSetup::Reactor::recording}) {
    LoadSetup setup;
    setup.reactor = reactor;
    setup.active = false;
    LoadOutcome out = load(setup);
    EXPECT_TRUE(out.loaded);
    EXPECT_THAT(out.trace, IsEmpty());
    EXPECT_THAT(out.report, ElementsAre("type node", "slot null", "no name"));
  }
}

TEST(LoadHarness, DiscardingReactorTakesTheDeclarationsAndKeepsNoAttribute) {
  LoadSetup setup;
  setup.reactor = LoadSetup::Reactor::discarding;
  LoadOutcome out = load(setup);
  EXPECT_TRUE(out.loaded);
  // The inherited copies are the descriptors' own work; the declared attribute is discarded.
  EXPECT_THAT(out.report, ElementsAre("type node", "slot null", "name"));
  EXPECT_GT(out.loadCpuNs, 0);
}

// The probe library catches nothing, so every refused call ends its loader.
TEST(LoadHarness, AStartUpThatThrowsEndsTheChildWithItsTraceSoFar) {
  std::vector<std::string> const all = probeTrace();
  for (std::size_t at = 0; at < all.size(); ++at) {
    LoadSetup setup;
    setup.throwAt = static_cast<long>(at);
    LoadOutcome out = load(setup);
    EXPECT_FALSE(out.loaded) << at;
    std::vector<std::string> upToTheRefusal(all.begin(), all.begin() + at + 1);
    // Stopped before its handleType, the descriptor is known by its short name only.
    if (at < 2) upToTheRefusal[0] = "derivedTypeQEnq Vok::Entity ?Widget";
    EXPECT_THAT(out.trace, ElementsAreArray(upToTheRefusal)) << at;
    EXPECT_THAT(out.errors,
                ElementsAre(HasSubstr("introspection call " + std::to_string(at) + " refused"),
                            HasSubstr("child killed by signal")))
        << at;
  }
}

TEST(LoadHarness, ARecorderSwitchedOnByItsHookRecordsFromThatCallOn) {
  LoadSetup setup;
  setup.active = false;
  setup.beforeCall = [](testsupport::RecordingIntrospectionReactor& r, std::string const& call) {
    if (call.starts_with("typeNodeIs")) r.activeIs(true);
  };
  LoadOutcome out = load(setup);
  EXPECT_TRUE(out.loaded);
  EXPECT_THAT(out.trace,
              ElementsAre("typeNodeIs Widget Probe::Widget", "attr Probe::Widget count"));
  EXPECT_THAT(out.report, ElementsAre("type node", "slot null", "no name"));
}

}  // namespace
