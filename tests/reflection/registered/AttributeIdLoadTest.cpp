// attributeId of every entity interface with its module registered and unregistered: the
// library loaded in a child under an active or an inactive introspection reactor, the probe
// loaded beside it.
#include <dlfcn.h>

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/LoadHarness.h"

namespace {

using Probe = void (*)(bool, std::vector<std::string>*);

testsupport::LoadOutcome loadAndProbe(bool active) {
  testsupport::LoadSetup setup;
  setup.active = active;
  setup.afterLoad = [active](testsupport::LoadProbe& probe) {
    void* handle = dlopen(ATTRIBUTE_ID_PROBE, RTLD_NOW);
    if (!handle) {
      probe.report(std::string("no probe: ") + dlerror());
      return;
    }
    auto run = reinterpret_cast<Probe>(dlsym(handle, "dovrinAttributeIdProbe"));
    std::vector<std::string> mismatches;
    run(active, &mismatches);
    for (std::string& m : mismatches) probe.report(std::move(m));
    probe.report("done");
  };
  return testsupport::loadInChild(LOADED_LIBRARY, setup);
}

TEST(RegisteredAttributeIds, EveryNameOfEveryTypeIsFoundInItsScope) {
  testsupport::LoadOutcome const o = loadAndProbe(true);
  EXPECT_TRUE(o.loaded);
  EXPECT_THAT(o.errors, ::testing::IsEmpty());
  EXPECT_THAT(o.report, ::testing::ElementsAre("done"));
}

TEST(RegisteredAttributeIds, UnregisteredEveryNameGoesToTheFramework) {
  testsupport::LoadOutcome const o = loadAndProbe(false);
  EXPECT_TRUE(o.loaded);
  EXPECT_THAT(o.errors, ::testing::IsEmpty());
  EXPECT_THAT(o.report, ::testing::ElementsAre("done"));
}

}  // namespace
