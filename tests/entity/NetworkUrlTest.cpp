// Module NetworkUrl: the attribute table, creation and the key slot of its one collection.
#include <gtest/gtest.h>

#include "support/Support.h"
#include "tests/entity/AttributeTable.h"
#include "tests/entity/CollectionTable.h"
#include "tests/entity/Recorders.h"

namespace {

using namespace Mgmt::NetworkUrl;

TEST(NetworkUrlCreation, FactoryAndConfigIsEachMakeANewEntity) {
  Vok::Ptr<Config> a = configFactory("u");
  Vok::Ptr<Config> b = Config::ConfigIs("u");
  EXPECT_NE(a.ptr(), b.ptr());
  EXPECT_EQ(testsupport::refs(a), 1u);
  EXPECT_EQ(testsupport::refs(b), 1u);
  EXPECT_EQ(b->name(), "u");
}

TEST(NetworkUrlReactor, KeySlotStartsAtFtp) {
  testsupport::CallLog log;
  Vok::Ptr<recorders::NetworkUrlConfig> r =
      Vok::adoptCreated(new recorders::NetworkUrlConfig(&log, "r"));
  EXPECT_EQ(r->srcIntfNameSlot.key, Protocol::ftp);
  EXPECT_EQ(r->srcIntfNameSlot.pending, 0u);
}

TEST(NetworkUrlAttributes, Table) {
  golden::expectAttributes<Config>({{258, "srcIntfName", golden::keyed}});
}

TEST(NetworkUrlCollections, Config) {
  using X = Config;
  testsupport::expectCollectionTable<recorders::NetworkUrlConfig, X>(
      [] { return configFactory("u"); },
      {KEYED_CASE(X, srcIntfName, 258, "onSrcIntfName(key)", Protocol::ssh, Vok::String8("mgmt0"),
                  Vok::String8(""))});
}

TEST(NetworkUrlCollections, OneNamePerProtocolTheLaterKept) {
  auto c = configFactory("u");
  c->srcIntfNameIs(Protocol::tftp, "et1");
  c->srcIntfNameIs(Protocol::tftp, "et2");
  EXPECT_EQ(c->srcIntfName(Protocol::tftp), "et2");
  EXPECT_EQ(c->srcIntfNameDel(Protocol::tftp), "et2");
  EXPECT_EQ(c->srcIntfNameDel(Protocol::tftp), "");
}

}  // namespace
