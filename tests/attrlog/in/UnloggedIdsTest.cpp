// Every reader hands what it has no case for to the framework, unread: the ids its golden lists
// as unlogged constants, the negated id of a value, the id past its last attribute, the orphan
// announcement, ids before the first attribute and at either end of the range, and an envelope
// in a type without children.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "attrlog/Console.h"
#include "attrlog/DovrinSystem.h"
#include "attrlog/MgmtDefaults.h"
#include "attrlog/NetworkUrl.h"
#include "attrlog/Ssh.h"
#include "attrlog/Telnet.h"
#include "attrlog/Time.h"
#include "attrlog/in/InputFixture.h"
#include "entity/Factory.h"
#include "support/TypeLists.h"
#include "tests/attrlog/golden/Goldens.h"

namespace {

using namespace inputtest;
namespace g = golden::attrlog;

bool isValue(g::LogKind k) {
  return k != g::LogKind::keyed && k != g::LogKind::keyedByHost && k != g::LogKind::children &&
         k != g::LogKind::singleChild && k != g::LogKind::queue;
}

bool isChild(g::LogKind k) { return k == g::LogKind::children || k == g::LogKind::singleChild; }

template <class X>
class EveryReader : public ::testing::Test {};
using Types = DOVRIN_TEST_TYPES(DOVRIN_ALL_TYPES(DOVRIN_TEST_ENTITY_ROW));
TYPED_TEST_SUITE(EveryReader, Types);

TYPED_TEST(EveryReader, IdsWithoutACaseGoToTheFrameworkUnread) {
  g::LoggedEntity const& e = g::entityGolden(TypeParam::VokNboAttrLogSa::fullName);
  struct Case {
    Vok::AttributeId id;
    std::string why;
  };
  std::vector<Case> cases = {{g::orphanAnnouncementId, "the orphan announcement"},
                             {e.attributes.back().id + 1, "past the last attribute"},
                             {e.attributes.front().id - 1, "before the first attribute"},
                             {0, "id 0"},
                             {std::numeric_limits<Vok::AttributeId>::max(), "the largest id"},
                             {std::numeric_limits<Vok::AttributeId>::min(), "the smallest id"}};
  bool hasChildren = false;
  for (g::LoggedAttribute const& a : e.attributes) {
    if (isValue(a.kind)) cases.push_back({-a.id, std::string(a.name) + "'s negated id"});
    hasChildren = hasChildren || isChild(a.kind);
  }
  for (g::UnloggedConstant const& c : e.constants) cases.push_back({c.id, std::string(c.name)});
  if (!hasChildren) cases.push_back({g::envelopeId, "an envelope without children"});

  Receiver r(Dovrin::newEntity<TypeParam>(Vok::Name("e")));
  auto const payload = PayloadBuilder().u16(8).u16(0).i32(258).u32(0);
  for (Case const& c : cases) {
    std::uint32_t const before = r.sa->baseMessages();
    auto in = r.request(c.id, payload);
    EXPECT_EQ(in->unread(), 12u) << e.typeName << ", " << c.why;
    EXPECT_EQ(r.sa->baseMessages(), before + 1) << e.typeName << ", " << c.why;
    EXPECT_EQ(r.sa->lastBaseMessage().id, c.id) << e.typeName << ", " << c.why;
  }
  EXPECT_TRUE(r.written().empty()) << e.typeName;
}

}  // namespace
