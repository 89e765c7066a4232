// Module Console: the attribute table, the scalar and the two ways to a new configuration.
#include <gtest/gtest.h>

#include "support/ScalarTable.h"
#include "support/Support.h"
#include "tests/entity/AttributeTable.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::expectScalarTable;
using testsupport::scalarCase;
using namespace Mgmt::Console;
using Mgmt::SessionTimeout::IdleSessionTimeout;

TEST(ConsoleScalars, Config) {
  expectScalarTable<recorders::ConsoleConfig>(
      configFactory, {scalarCase("idleTimeout", 258, &Config::idleTimeout, &Config::idleTimeoutIs,
                                 IdleSessionTimeout(0.0), IdleSessionTimeout(900.0))});
}

TEST(ConsoleCreation, FactoryAndConfigIsEachMakeANewEntity) {
  Vok::Ptr<Config> a = configFactory("n");
  Vok::Ptr<Config> b = Config::ConfigIs("n");
  EXPECT_NE(a.ptr(), b.ptr());
  for (auto const& c : {a, b}) {
    EXPECT_EQ(testsupport::refs(c), 2u);  // c and the one in a or b
    EXPECT_EQ(c->name(), "n");
    EXPECT_EQ(c->idleTimeout().timeout(), 0.0);
  }
}

TEST(ConsoleAttributes, Table) {
  golden::expectAttributes<Config>({{258, "idleTimeout", golden::scalar}});
}

}  // namespace
