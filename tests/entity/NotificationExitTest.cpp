// A walk left by an exception part-way through a long list: the reactors not yet reached are
// not called, and every reference the snapshot took is returned exactly once.
#include <gtest/gtest.h>

#include "support/Support.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::CallLog;
using Recorder = recorders::NetConfig;

TEST(NotificationExit, AFailingHandlerPartWayReturnsEveryReference) {
  // Within the inline room and beyond it; the failing reactor after a skipped one, so that
  // the entries left behind are not contiguous from the start.
  for (int n : {6, 12}) {
    SCOPED_TRACE(n);
    CallLog log;
    Vok::Ptr<System::NetConfig> e = System::netConfigFactory("e");
    std::vector<Vok::Ptr<Recorder>> rs;
    for (int i = 0; i < n; ++i) {
      rs.push_back(Vok::adoptCreated(new Recorder(&log, "r" + std::to_string(i))));
      rs.back()->attach(e, true);
    }
    rs[0]->hook = [&] { rs[1] = nullptr; };
    rs[2]->throws = true;
    rs[2]->onExceptionThrows = true;
    EXPECT_THROW(e->hostnameIs("a"), std::runtime_error);
    EXPECT_EQ(log, (CallLog{"r0:onHostname", "r1:destroyed", "r2:onHostname", "r2:exception 258"}));
    EXPECT_EQ(e->hostname(), "a");
    EXPECT_EQ(e->version(), 1u);
    for (int i = 0; i < n; ++i) {
      if (i == 1) continue;
      EXPECT_EQ(rs[i]->references(), 1u) << i;
    }
    // The next write reaches every reactor still held, in order.
    log.clear();
    rs[2]->throws = false;
    e->hostnameIs("b");
    CallLog expected;
    for (int i = 0; i < n; ++i) {
      if (i != 1) expected.push_back("r" + std::to_string(i) + ":onHostname");
    }
    EXPECT_EQ(log, expected);
  }
}

}  // namespace
