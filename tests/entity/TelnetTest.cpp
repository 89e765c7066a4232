// Module Telnet: the attribute tables, every scalar's id, callback and default, and the
// constants.
#include <gtest/gtest.h>

#include "support/ScalarTable.h"
#include "tests/entity/AttributeTable.h"
#include "tests/entity/CollectionTable.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::expectScalarTable;
using testsupport::scalarCase;
using namespace Mgmt::Telnet;
using Mgmt::SessionTimeout::IdleSessionTimeout;
using System::ServerState;

// Every row gives a scalar's name, id, getter and setter, then its default and a second value. The
// two must differ, as 0 and 46 do for dscpValue, or a setter that did nothing would look like one
// that works.
TEST(TelnetScalars, Config) {
  expectScalarTable<recorders::TelnetConfig>(
      configFactory,
      {scalarCase("serverState", 259, &Config::serverState, &Config::serverStateIs,
                  ServerState::disabled, ServerState::enabled),
       scalarCase("idleTimeout", 260, &Config::idleTimeout, &Config::idleTimeoutIs,
                  IdleSessionTimeout(0.0), IdleSessionTimeout(600.0)),
       scalarCase("dscpValue", 263, &Config::dscpValue, &Config::dscpValueIs, 0u, 46u)});
}

// An id has meaning only together with its class: serverState is 258 and starts as globalDefault
// here, but is 259 and starts as disabled in Config.
TEST(TelnetScalars, VrfConfig) {
  expectScalarTable<recorders::TelnetVrfConfig>(
      vrfConfigFactory,
      {scalarCase("serverState", 258, &VrfConfig::serverState, &VrfConfig::serverStateIs,
                  ServerState::globalDefault, ServerState::disabled)});
}

// Both defaults must agree with the scalar rows of Config. Each constant has an id of its own, one
// below its scalar's: 258 before 259, 262 before 263.
TEST(TelnetConstants, ValuesAndIds) {
  EXPECT_EQ(Config::serverStateDefault, ServerState::disabled);
  EXPECT_EQ(Config::serverStateDefaultId, 258);
  EXPECT_EQ(Config::dscpValueDefault, 0u);
  EXPECT_EQ(Config::dscpValueDefaultId, 262);
}

TEST(TelnetAttributes, Tables) {
  using namespace golden;
  // The ids run from 258 to 264 without a gap. One that moves must also be changed in the scalar
  // rows, the constants or the collection cases.
  expectAttributes<Config>({{258, "serverStateDefault", constant},
                            {259, "serverState", scalar},
                            {260, "idleTimeout", scalar},
                            {261, "vrfConfig", children},
                            {262, "dscpValueDefault", constant},
                            {263, "dscpValue", checked},
                            {264, "serviceAclTypeVrfMap", child}});
  expectAttributes<VrfConfig>({{258, "serverState", scalar}});
}

TEST(TelnetCollections, Config) {
  using X = Config;
  // Ids 261 and 264 are the two that have no scalar row or constant. The callback text of the
  // keyed collection carries "(key)", that of the single child does not.
  testsupport::expectCollectionTable<recorders::TelnetConfig, X>(
      [] { return configFactory("t"); },
      {CHILDREN_CASE(X, vrfConfig, 261, "onVrfConfig(key)"),
       CHILD_CASE(X, serviceAclTypeVrfMap, 264, "onServiceAclTypeVrfMap")});
}

}  // namespace
