// Module Time: the attribute tables, every scalar's id, callback and default, and the
// constant.
#include <type_traits>

#include <gtest/gtest.h>

#include "support/ScalarTable.h"
#include "tests/entity/AttributeTable.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::expectScalarTable;
using testsupport::scalarCase;
using namespace Time::Zone;

// The default in this row has to match Config::defaultZone, which is checked on its own below.
TEST(TimeScalars, ZoneConfig) {
  expectScalarTable<recorders::ZoneConfig>(
      configFactory, {scalarCase("zone", 258, &Config::zone, &Config::zoneIs, "UTC", "CET")});
}

// UTC is the value that gets set here, while for Config it is the default.
TEST(TimeScalars, ZoneStatus) {
  expectScalarTable<recorders::ZoneStatus>(
      statusFactory, {scalarCase("zone", 258, &Status::zone, &Status::zoneIs, "", "UTC")});
}

TEST(TimeConstants, DefaultZone) {
  // The comparison with "UTC" would also pass for another type that compares equal to it, so the
  // exact type, const included, is pinned at build time.
  static_assert(std::is_same_v<decltype(Config::defaultZone), Vok::String8 const>);
  EXPECT_EQ(Config::defaultZone, "UTC");
  EXPECT_EQ(Config::defaultZoneId, 259);
}

TEST(TimeAttributes, Tables) {
  using namespace golden;
  // The scalar comes before its constant here, 258 then 259.
  expectAttributes<Config>({{258, "zone", scalar}, {259, "defaultZone", textConstant}});
  expectAttributes<Status>({{258, "zone", scalar}});
}

}  // namespace
