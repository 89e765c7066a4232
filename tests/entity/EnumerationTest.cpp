// The range checks of the enumerations: the identity inside, the enumeration's name outside.
#include <climits>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "entity/DovrinSystem.h"
#include "entity/MgmtDefaults.h"
#include "entity/NetworkUrl.h"
#include "entity/Ssh.h"

namespace {

struct EnumCase {
  std::string test;
  std::function<int(unsigned int)> instance;
  unsigned int last;
  std::string name;
  friend void PrintTo(EnumCase const& c, std::ostream* os) { *os << c.test; }
};

template <class E>
std::function<int(unsigned int)> asInt(E (*instance)(unsigned int)) {
  return [instance](unsigned int v) { return static_cast<int>(instance(v)); };
}

class EnumerationRange : public ::testing::TestWithParam<EnumCase> {};

TEST_P(EnumerationRange, AcceptsZeroToLastAndRefusesWithItsName) {
  EnumCase const& c = GetParam();
  for (unsigned int v = 0; v <= c.last; ++v) EXPECT_EQ(c.instance(v), static_cast<int>(v));
  for (unsigned int v : {c.last + 1, static_cast<unsigned int>(INT_MAX) + 1u, UINT_MAX}) {
    try {
      c.instance(v);
      ADD_FAILURE() << v << " accepted";
    } catch (Vok::RangeException const& e) {
      EXPECT_EQ(std::string(e.what()), c.name);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, EnumerationRange,
    ::testing::Values(
        EnumCase{"ServerState", asInt(System::ServerStateInstance), 2, "ServerState"},
        EnumCase{"CoredumpConfigEnum",
                 asInt(System::CoredumpControlConfig::CoredumpConfigEnumInstance), 2,
                 "CoredumpControlConfig::CoredumpConfigEnum"},
        EnumCase{"CoredumpStatusEnum",
                 asInt(System::CoredumpControlStatus::CoredumpStatusEnumInstance), 2,
                 "CoredumpControlStatus::CoredumpStatusEnum"},
        EnumCase{"AuthenticationMode", asInt(Mgmt::Ssh::AuthenticationModeInstance), 1,
                 "AuthenticationMode"},
        EnumCase{"KeyType", asInt(Mgmt::Ssh::KeyTypeInstance), 4, "KeyType"},
        EnumCase{"RekeyUnit", asInt(Mgmt::Ssh::RekeyUnitInstance), 2, "RekeyUnit"},
        EnumCase{"LogLevel", asInt(Mgmt::Ssh::LogLevelInstance), 8, "LogLevel"},
        EnumCase{"PermitEmptyPasswords", asInt(Mgmt::Ssh::PermitEmptyPasswordsInstance), 2,
                 "PermitEmptyPasswords"},
        EnumCase{"Protocol", asInt(Mgmt::NetworkUrl::ProtocolInstance), 4, "Protocol"},
        EnumCase{"HashAlgorithm", asInt(Mgmt::Defaults::HashAlgorithmInstance), 1,
                 "HashAlgorithm"}),
    [](auto const& info) { return info.param.test; });

TEST(Enumerations, LastEnumerators) {
  EXPECT_EQ(Mgmt::Ssh::LogLevelInstance(8), Mgmt::Ssh::LogLevel::debug3);
  EXPECT_EQ(Mgmt::Ssh::KeyTypeInstance(4), Mgmt::Ssh::KeyType::ecdsa_nistp521);
  EXPECT_EQ(System::ServerStateInstance(0), System::ServerState::disabled);
}

}  // namespace
