// The short path of a list of one reactor holds its reactor through the callback as the long
// walk does: a reactor whose last other holder lets it go in its own callback ends only once
// the callback is over, with counting plain or thread-safe.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/Support.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::CallLog;
using Recorder = recorders::NetConfig;

struct LetGo {
  char const* name;
  bool threadSafe;
  bool throws;
  CallLog expected;
};

class SoleReactor : public ::testing::TestWithParam<LetGo> {};

TEST_P(SoleReactor, LetGoInItsOwnCallbackEndsWhenTheCallbackIsOver) {
  LetGo const& c = GetParam();
  std::optional<testsupport::ThreadSafePointers> safe;
  if (c.threadSafe) safe.emplace();
  CallLog log;
  Vok::Ptr<System::NetConfig> e = System::netConfigFactory("e");
  Vok::Ptr<Recorder> r = Vok::adoptCreated(new Recorder(&log, "r"));
  r->attach(e, true);
  r->throws = c.throws;
  r->hook = [&] {
    r = nullptr;
    log.push_back("let go");
  };
  EXPECT_NO_THROW(e->hostnameIs("a"));
  EXPECT_EQ(log, c.expected);
  EXPECT_EQ(e->reactorList().count(), 0u);
  EXPECT_EQ(e->hostname(), "a");
  EXPECT_EQ(e->version(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoleReactor,
    ::testing::Values(LetGo{"Plain", false, false, {"r:onHostname", "let go", "r:destroyed"}},
                      LetGo{"ThreadSafe", true, false, {"r:onHostname", "let go", "r:destroyed"}},
                      LetGo{"Throwing",
                            false,
                            true,
                            {"r:onHostname", "let go", "r:exception 258", "r:destroyed"}}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace
