// The enumerations: their enumerators' names in value order, and the range checks (the
// identity inside, the enumeration's name outside).
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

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
  std::vector<std::string> enumerators;
  std::function<std::vector<std::string>()> table;
  friend void PrintTo(EnumCase const& c, std::ostream* os) { *os << c.test; }
};

template <class E>
std::function<int(unsigned int)> asInt(E (*instance)(unsigned int)) {
  return [instance](unsigned int v) { return static_cast<int>(instance(v)); };
}

template <class E>
std::function<std::vector<std::string>()> namesOf() {
  return [] {
    std::vector<std::string> names;
    for (std::string_view n : Dovrin::enumerators<E>) names.emplace_back(n);
    return names;
  };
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

TEST_P(EnumerationRange, NamesItsEnumeratorsInValueOrder) {
  EnumCase const& c = GetParam();
  EXPECT_EQ(c.table(), c.enumerators);
  EXPECT_EQ(c.enumerators.size(), c.last + 1);
}

INSTANTIATE_TEST_SUITE_P(
    All, EnumerationRange,
    ::testing::Values(EnumCase{"ServerState",
                               asInt(System::ServerStateInstance),
                               2,
                               "ServerState",
                               {"disabled", "enabled", "globalDefault"},
                               namesOf<System::ServerState>()},
                      EnumCase{"CoredumpConfigEnum",
                               asInt(System::CoredumpControlConfig::CoredumpConfigEnumInstance),
                               2,
                               "CoredumpControlConfig::CoredumpConfigEnum",
                               {"defercompress", "compressed", "disabled"},
                               namesOf<System::CoredumpControlConfig::CoredumpConfigEnum>()},
                      EnumCase{"CoredumpStatusEnum",
                               asInt(System::CoredumpControlStatus::CoredumpStatusEnumInstance),
                               2,
                               "CoredumpControlStatus::CoredumpStatusEnum",
                               {"compressedDeferred", "compressed", "disabled"},
                               namesOf<System::CoredumpControlStatus::CoredumpStatusEnum>()},
                      EnumCase{"AuthenticationMode",
                               asInt(Mgmt::Ssh::AuthenticationModeInstance),
                               1,
                               "AuthenticationMode",
                               {"password", "keyboardInteractive"},
                               namesOf<Mgmt::Ssh::AuthenticationMode>()},
                      EnumCase{"KeyType",
                               asInt(Mgmt::Ssh::KeyTypeInstance),
                               4,
                               "KeyType",
                               {"rsa", "dsa", "ed25519", "ecdsa_nistp256", "ecdsa_nistp521"},
                               namesOf<Mgmt::Ssh::KeyType>()},
                      EnumCase{"RekeyUnit",
                               asInt(Mgmt::Ssh::RekeyUnitInstance),
                               2,
                               "RekeyUnit",
                               {"kbytes", "mbytes", "gbytes"},
                               namesOf<Mgmt::Ssh::RekeyUnit>()},
                      EnumCase{"LogLevel",
                               asInt(Mgmt::Ssh::LogLevelInstance),
                               8,
                               "LogLevel",
                               {"quiet", "fatal", "error", "info", "verbose", "debug", "debug1",
                                "debug2", "debug3"},
                               namesOf<Mgmt::Ssh::LogLevel>()},
                      EnumCase{"PermitEmptyPasswords",
                               asInt(Mgmt::Ssh::PermitEmptyPasswordsInstance),
                               2,
                               "PermitEmptyPasswords",
                               {"automatic", "permit", "deny"},
                               namesOf<Mgmt::Ssh::PermitEmptyPasswords>()},
                      EnumCase{"Protocol",
                               asInt(Mgmt::NetworkUrl::ProtocolInstance),
                               4,
                               "Protocol",
                               {"ftp", "http", "ssh", "tftp", "telnet"},
                               namesOf<Mgmt::NetworkUrl::Protocol>()},
                      EnumCase{"HashAlgorithm",
                               asInt(Mgmt::Defaults::HashAlgorithmInstance),
                               1,
                               "HashAlgorithm",
                               {"md5", "sha512"},
                               namesOf<Mgmt::Defaults::HashAlgorithm>()}),
    [](auto const& info) { return info.param.test; });

TEST(Enumerations, LastEnumerators) {
  EXPECT_EQ(Mgmt::Ssh::LogLevelInstance(8), Mgmt::Ssh::LogLevel::debug3);
  EXPECT_EQ(Mgmt::Ssh::KeyTypeInstance(4), Mgmt::Ssh::KeyType::ecdsa_nistp521);
  EXPECT_EQ(System::ServerStateInstance(0), System::ServerState::disabled);
}

}  // namespace
