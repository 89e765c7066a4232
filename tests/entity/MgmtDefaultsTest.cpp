// Module MgmtDefaults: the attribute table, the scalar, and its setter's replacement by a
// derived configuration.
#include <gtest/gtest.h>

#include "support/ScalarTable.h"
#include "tests/entity/AttributeTable.h"
#include "tests/entity/Recorders.h"

namespace {

using testsupport::expectScalarTable;
using testsupport::scalarCase;
using namespace Mgmt::Defaults;

TEST(MgmtDefaultsScalars, Config) {
  expectScalarTable<recorders::DefaultsConfig>(
      configFactory,
      {scalarCase("hashAlgorithm", 258, &Config::hashAlgorithm, &Config::hashAlgorithmIs,
                  HashAlgorithm::sha512, HashAlgorithm::md5)});
}

TEST(MgmtDefaultsSetter, IsVirtual) {
  struct Md5Refusing : Config {
    using Config::Config;
    void hashAlgorithmIs(HashAlgorithm v) override {
      if (v != HashAlgorithm::md5) Config::hashAlgorithmIs(v);
    }
  };
  Vok::Ptr<Config> c = Vok::adoptCreated<Config>(new Md5Refusing("d"));
  c->hashAlgorithmIs(HashAlgorithm::md5);
  EXPECT_EQ(c->hashAlgorithm(), HashAlgorithm::sha512);
  EXPECT_EQ(c->version(), 0u);
}

// The one virtual setter.
TEST(MgmtDefaultsAttributes, Table) {
  golden::expectAttributes<Config>({{258, "hashAlgorithm", golden::virtualScalar}});
}

}  // namespace
